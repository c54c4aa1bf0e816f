/*
 * Keeps the twelve bar positions and eight swatch colours of the environment dialog, and writes
 * each change straight into the shared EnvironmentSettings. It converts between integer control
 * values and float settings. Calls come as form_create once, load_from_settings, then form_show,
 * which remembers what cancel restores, then set_bar and swatch_chosen while the dialog is open,
 * and finally ok or cancel. Before a form_show, cancel has only the initial zeros and alphas to
 * put back. Swatch and preview colours are Windows colour values with red in the low byte.
 */
#include "molecule/scene/environment_dialog_model.h"

#include <algorithm>
#include <cmath>

#include "molecule/scene/scene_types.h"
#include "platform/message_box.h"

namespace molecule {

namespace {

// A setting as a control value: multiplied, truncated, kept within 0..maximum.
int control_value(float value, float factor, float offset, int maximum) {
  // The offset is added before scaling. A light coordinate of −5..5 with offset 5 and factor 1
  // gives 0..10, and an ambient value of 0.6 with factor 100 gives 60.
  const float scaled = (value + offset) * factor;
  if (!std::isfinite(scaled)) return 0;
  // The value is clamped before truncating so the int cast stays in range: 0.5 × 255 = 127.5
  // becomes 127, and 1.4 × 255 becomes 255.
  return static_cast<int>(std::clamp(scaled, 0.0f, static_cast<float>(maximum)));
}

// A 0..1 component as a byte: 1.0 gives 255 and 0.5 gives 127.
std::uint8_t byte_of(float component) { return static_cast<std::uint8_t>(control_value(component, 255, 0, 255)); }

// One byte of a colour value scaled to 0..1: 0x008000 with shift 8 gives 128 / 255 ≈ 0.502.
float byte_real(std::uint32_t value, int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; }

}  // namespace

EnvironmentDialogModel::EnvironmentDialogModel(EnvironmentSettings& environment, std::int32_t& modification_counter)
    : env_(environment), modification_counter_(modification_counter) {}

// Relies on the Bar order: three background bars, then six ambient and light bars, then three
// direction bars.
int EnvironmentDialogModel::bar_maximum(Bar bar) {
  if (bar <= background_blue) return 255;
  if (bar <= light_blue) return 100;
  return 10;
}

void EnvironmentDialogModel::form_create(bool picture_loaded, platform::MessageBoxes* messages) {
  if (!picture_loaded && messages != nullptr) messages->notice(kPictureMessage);
  preview_colour_ = 0;
  // Both the live settings and the saved copies get the fourth components, so a cancel puts back
  // the same 1 and 0.
  env_.ambient[3] = env_.light_diffuse[3] = env_.light_specular[3] = 1;
  env_.light_position[3] = 0;
  saved_ambient_[3] = saved_diffuse_[3] = saved_specular_[3] = 1;
  saved_light_position_[3] = 0;
}

void EnvironmentDialogModel::load_from_settings() {
  for (int i = 0; i < 3; ++i) {
    // Goes through set_bar so each moved bar's handler writes the truncated value back into the
    // settings: a background of 0.5 becomes 127 / 255. A bar whose position is unchanged leaves
    // its setting and preview_colour_ alone.
    set_bar(static_cast<Bar>(background_red + i), control_value(env_.background_colour[i], 255, 0, 255));
  }
  for (int i = 0; i < 3; ++i) set_bar(static_cast<Bar>(ambient_red + i), control_value(env_.ambient[i], 100, 0, 100));
  for (int i = 0; i < 3; ++i) {
    set_bar(static_cast<Bar>(light_red + i), control_value(env_.light_diffuse[i], 100, 0, 100));
  }
  for (int i = 0; i < 3; ++i) set_bar(static_cast<Bar>(light_x + i), control_value(env_.light_position[i], 1, 5, 10));
  for (int s = 0; s < swatch_count; ++s) {
    const Rgb& c = swatch_setting(static_cast<Swatch>(s));
    // The swatches are filled directly, not through swatch_chosen, so the colour settings
    // themselves are not rewritten here.
    swatches_[s] = colour_value(byte_of(c[0]), byte_of(c[1]), byte_of(c[2]));
  }
}

void EnvironmentDialogModel::form_show() {
  saved_positions_ = positions_;
  // The saved background comes from the bar positions, not the settings, so Cancel restores the
  // truncated value the bars show.
  for (int i = 0; i < 3; ++i) saved_background_[i] = static_cast<float>(positions_[background_red + i]) / 255.0f;
  for (int s = 0; s < swatch_count; ++s) {
    saved_colours_[s] = {byte_real(swatches_[s], 0), byte_real(swatches_[s], 8), byte_real(swatches_[s], 16)};
  }
  for (int i = 0; i < 3; ++i) {
    saved_ambient_[i] = static_cast<float>(positions_[ambient_red + i]) / 100.0f;
    // Diffuse and specular both follow the one light bar of each colour.
    saved_diffuse_[i] = saved_specular_[i] = static_cast<float>(positions_[light_red + i]) / 100.0f;
    saved_light_position_[i] = static_cast<float>(positions_[light_x + i] - 5);
  }
  // The light values are written as the bars show them; the background colour is not written here.
  env_.ambient = saved_ambient_;
  env_.light_diffuse = saved_diffuse_;
  env_.light_specular = saved_specular_;
  env_.light_position = saved_light_position_;
}

void EnvironmentDialogModel::set_bar(Bar bar, int position) {
  // An out-of-range bar is ignored, and a position is clamped: 300 on a background bar becomes
  // 255, and −3 becomes 0. An unchanged position runs no handler.
  if (bar < 0 || bar >= bar_count) return;
  position = std::clamp(position, 0, bar_maximum(bar));
  if (positions_[bar] == position) return;
  positions_[bar] = position;
  bar_changed(bar);
}

void EnvironmentDialogModel::bar_changed(Bar bar) {
  if (bar <= ambient_blue) {
    // One handler serves a background bar and the ambient bar of its colour.
    const int i = bar <= background_blue ? bar - background_red : bar - ambient_red;
    const int background = positions_[background_red + i];
    // Replaces only byte i: background_blue at 200 puts 0xC8 in bits 16..23 and keeps red and
    // green.
    preview_colour_ = (preview_colour_ & ~(0xFFu << (8 * i))) | (static_cast<std::uint32_t>(background) << (8 * i));
    env_.background_colour[i] = static_cast<float>(background) / 255.0f;
    // Background and ambient of that colour are both rewritten, whichever of the two bars moved.
    env_.ambient[i] = static_cast<float>(positions_[ambient_red + i]) / 100.0f;
  } else if (bar <= light_blue) {
    const int i = bar - light_red;
    env_.light_diffuse[i] = env_.light_specular[i] = static_cast<float>(positions_[bar]) / 100.0f;
  } else {
    // A direction bar at 7 gives a coordinate of 7 − 5 = 2.
    env_.light_position[bar - light_x] = static_cast<float>(positions_[bar] - 5);
  }
}

Rgb& EnvironmentDialogModel::swatch_setting(Swatch swatch) {
  switch (swatch) {
    case carbon:
      return env_.carbon_colour;
    case hydrogen:
      return env_.hydrogen_colour;
    case nitrogen:
      return env_.nitrogen_colour;
    case oxygen:
      return env_.oxygen_colour;
    case single_bond:
      return env_.single_bond_colour;
    case double_bond:
      return env_.double_bond_colour;
    case triple_bond:
      return env_.triple_bond_colour;
    // Reached for ring_bond and for any value outside the enum.
    default:
      return env_.ring_bond_colour;
  }
}

void EnvironmentDialogModel::swatch_chosen(Swatch swatch, std::optional<std::uint32_t> colour) {
  // Nothing is chosen after a cancelled chooser or an out-of-range swatch.
  if (!colour || swatch < 0 || swatch >= swatch_count) return;
  swatches_[swatch] = *colour & 0xFFFFFF;
  // Only the low 24 bits are kept: 0x336699 gives red 0x99/255 = 0.6, green 0.4 and blue 0.2.
  swatch_setting(swatch) = {byte_real(*colour, 0), byte_real(*colour, 8), byte_real(*colour, 16)};
}

void EnvironmentDialogModel::ok() { ++modification_counter_; }

void EnvironmentDialogModel::cancel() {
  // Moving the bars back runs their handlers, which also restores preview_colour_. The saved
  // floats then overwrite what the handlers wrote, including the alphas and the light position's
  // fourth component.
  for (int b = 0; b < bar_count; ++b) set_bar(static_cast<Bar>(b), saved_positions_[b]);
  for (int s = 0; s < swatch_count; ++s) swatch_setting(static_cast<Swatch>(s)) = saved_colours_[s];
  env_.background_colour = saved_background_;
  env_.ambient = saved_ambient_;
  env_.light_position = saved_light_position_;
  env_.light_diffuse = saved_diffuse_;
  env_.light_specular = saved_specular_;
}

}  // namespace molecule

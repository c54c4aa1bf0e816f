/*
 * Keeps the scene's owned lists, its camera defaults and its change generation. Items join a list
 * at its end and record their slot in list_index. Destroying an item empties that slot rather than
 * erasing it, so every other item's list_index stays right until a clear. Adding, destroying or
 * clearing objects and 3-D texts, and picking, take a new generation from one counter shared by
 * every scene. box_with_scale rebuilds the drawing's turn matrix for the view tests, and
 * highlight_hit reads an OpenGL selection buffer.
 */
#include "molecule/scene/scene.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace molecule {

namespace {

template <class T>
T* append(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> item) {
  // A null item adds nothing and gets no index.
  if (!item) return nullptr;
  // The slot it is about to take; slots are never erased except by a whole clear, so the index
  // stays valid.
  item->list_index = static_cast<decltype(item->list_index)>(list.size());
  list.push_back(std::move(item));
  return list.back().get();
}

template <class T>
void destroy_at(std::vector<std::unique_ptr<T>>& list, const T* item, double index) {
  // Checked as a double, so a negative, non-finite or too-large index of any list_index type
  // leaves the list untouched.
  if (item == nullptr || !std::isfinite(index) || index < 0 || index >= static_cast<double>(list.size())) return;
  auto& entry = list[static_cast<std::size_t>(index)];
  // Only the very object at that slot is freed; the slot stays as an empty entry, which every list
  // walk must skip.
  if (entry.get() == item) entry.reset();
}

std::uint64_t next_generation() {
  // A static atomic counter shared by all scenes; the first call returns 1, so no generation is
  // ever 0.
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

}  // namespace

TSence::TSence(float new_height, float new_width) : object_generation_(next_generation()) {
  set_camera_defaults(new_height, new_width);
}

void TSence::mark_objects_changed() { object_generation_ = next_generation(); }

TSence::~TSence() = default;

void TSence::set_camera_defaults(float new_height, float new_width) {
  projection_mode = 2;
  clear_colour = {0, 0, 0, 1};
  zoom_divisor = 20;
  rotation_step = 2;
  width = new_width;
  height = new_height;
  near_plane = -80;
  far_plane = 80;
  view_angle_x = view_angle_y = view_angle_z = 0;
  scale_x = scale_y = scale_z = 1;
  light_model_ambient = {0.3f, 0.3f, 0.3f, 1};
}

void TSence::reset_view(float new_height, float new_width) { set_camera_defaults(new_height, new_width); }

void TSence::resize(float new_height, float new_width) {
  height = new_height == 0 ? 1 : new_height;
  width = new_width;
}

void TSence::apply_ambient() { loaded_ambient_ = light_model_ambient; }

void TSence::set_local_viewer(std::uint8_t flag) { local_viewer_ = flag; }

void TSence::enable_normalize() { normalize_ = true; }

bool TSence::bond_axis_absent() const {
  return std::abs(bond_axis_direction.x) < 0.0001f && std::abs(bond_axis_direction.y) < 0.0001f &&
         std::abs(bond_axis_direction.z) < 0.0001f;
}

TOGLObject* TSence::add_object(std::unique_ptr<TOGLObject> object) {
  mark_objects_changed();
  return append(objects_, std::move(object));
}

TOTexts* TSence::add_outline_text(std::unique_ptr<TOTexts> text) {
  mark_objects_changed();
  return append(outline_texts_, std::move(text));
}

TBTexts* TSence::add_bitmap_text(std::unique_ptr<TBTexts> text) {
  if (text) bitmap_glyph_font_ = text->font;  // every new flat text rebuilds the shared glyph lists
  return append(bitmap_texts_, std::move(text));
}

TLight* TSence::add_light(std::unique_ptr<TLight> light) { return append(lights_, std::move(light)); }

void TSence::destroy_object(const TOGLObject* object) {
  if (object != nullptr) destroy_at(objects_, object, object->list_index);
  // The generation changes even when nothing was freed.
  mark_objects_changed();
}

void TSence::destroy_outline_text(const TOTexts* text) {
  if (text != nullptr) destroy_at(outline_texts_, text, text->list_index);
  mark_objects_changed();
}

void TSence::destroy_bitmap_text(const TBTexts* text) {
  // Flat texts and lights take no part in the generation, so their removal does not mark a change.
  if (text != nullptr) destroy_at(bitmap_texts_, text, text->list_index);
}

void TSence::destroy_light(const TLight* light) {
  if (light != nullptr) destroy_at(lights_, light, light->list_index);
}

void TSence::reset_lists() {
  clear_lists();
  if (status_panel_text) status_panel_text("");
}

void TSence::clear_lists() {
  objects_.clear();
  mark_objects_changed();
  outline_texts_.clear();
  bitmap_texts_.clear();
}

ViewBox TSence::view_box() const { return box_with_scale({scale_x, scale_y, scale_z}); }

ViewBox TSence::turn_box() const { return box_with_scale({1, 1, 1}); }

// Each row i of the matrix is Rx·Ry·Rz scaled by scale[i]; with all angles 0 and scale (2, 1, 1)
// it is diag(2, 1, 1).
ViewBox TSence::box_with_scale(const float (&scale)[3]) const {
  ViewBox box;
  // The modelview of draw_all: scale, then turns about x, y and z.
  const float rad = 3.14159265f / 180.0f;
  const float ax = view_angle_x * rad, ay = view_angle_y * rad, az = view_angle_z * rad;
  const float rx[3][3] = {{1, 0, 0}, {0, std::cos(ax), -std::sin(ax)}, {0, std::sin(ax), std::cos(ax)}};
  const float ry[3][3] = {{std::cos(ay), 0, std::sin(ay)}, {0, 1, 0}, {-std::sin(ay), 0, std::cos(ay)}};
  const float rz[3][3] = {{std::cos(az), -std::sin(az), 0}, {std::sin(az), std::cos(az), 0}, {0, 0, 1}};
  float xy[3][3] = {};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) xy[i][j] += rx[i][k] * ry[k][j];
    }
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      float v = 0;
      for (int k = 0; k < 3; ++k) v += xy[i][k] * rz[k][j];
      box.matrix[i][j] = scale[i] * v;
    }
  }
  box.half_width = view_half_width();
  box.half_height = view_half_height();
  box.near_plane = near_plane;
  box.far_plane = far_plane;
  return box;
}

void TSence::highlight_hit(const std::array<std::uint32_t, kPickBufferSize>& buffer, int hits) {
  // Each record: the name count, the least and greatest depth, the names.
  // A full buffer (hits -1) holds as many records as fitted; on equal
  // depths the first drawn wins.
  const int records = hits < 0 ? kPickBufferSize : hits;
  std::uint32_t name = 0;
  // Starts above every 32-bit depth, so the first named record is taken even at depth 0xFFFFFFFF.
  std::uint64_t nearest = 0x100000000u;
  std::size_t at = 0;
  for (int h = 0; h < records && at + 3 <= buffer.size(); ++h) {
    const std::size_t count = buffer[at];
    // A record that would run past the buffer ends the walk.
    if (at + 3 + count > buffer.size()) break;
    if (count >= 1 && buffer[at + 1] < nearest) {
      nearest = buffer[at + 1];
      // The names fill at+3 to at+2+count, so this is the last one.
      name = buffer[at + 2 + count];  // the innermost name of the record
    }
    at += 3 + count;
  }
  // Selection edits objects in place, so the drawing's arrays must be rebuilt.
  mark_objects_changed();
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    auto& object = objects_[i];
    if (!object) continue;
    // Names are list positions plus one, so a name of 0, meaning no hit, selects nothing.
    if (i + 1 == name) {
      object->selected = 1;
      // Each new selection restores the default highlight colour.
      object->highlight_colour = {0.9f, 0.9f, 0.9f, 1};
    } else {
      object->selected = 0;
    }
  }
}

}  // namespace molecule

#pragma once
// TSence: the molecule program's one 3-D scene.
//
// It keeps the view state (angles, scales, zoom divisor, rotation step, the
// bond-rotation axis), the lists of drawable objects, texts and lights, and
// the state that the objects' material and light operations load. It is
// plain data: a SceneRenderer (scene_renderer.h) draws and picks it inside
// an OpenGL context.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "molecule/model/point3f.h"
#include "molecule/scene/bitmap_texts.h"
#include "molecule/scene/light.h"
#include "molecule/scene/material_state.h"
#include "molecule/scene/ogl_object.h"
#include "molecule/scene/outline_texts.h"
#include "molecule/scene/scene_font.h"
#include "molecule/scene/scene_types.h"
#include "molecule/scene/view_box.h"

namespace molecule {

class TSence {
 public:
  static constexpr int kPickBufferSize = 512;

  TSence(float height, float width);
  ~TSence();
  TSence(const TSence&) = delete;
  TSence& operator=(const TSence&) = delete;

  // Every camera default of construction, at the given size.
  void reset_view(float height, float width);
  // The new size (a height of 0 becomes 1); the viewport and projection follow it.
  void resize(float height, float width);
  // Loads light_model_ambient as the global ambient light.
  void apply_ambient();
  void set_local_viewer(std::uint8_t flag);
  void enable_normalize();

  // The lists own what is added; each returns the object it now holds and
  // stores the list position in the object's list_index.
  TOGLObject* add_object(std::unique_ptr<TOGLObject> object);
  TOTexts* add_outline_text(std::unique_ptr<TOTexts> text);
  TBTexts* add_bitmap_text(std::unique_ptr<TBTexts> text);
  TLight* add_light(std::unique_ptr<TLight> light);

  // Frees the object at its list_index; the emptied entry stays until
  // reset_lists and clear_lists. Nothing happens for an empty entry or an
  // object that is not the one at its index.
  void destroy_object(const TOGLObject* object);
  void destroy_outline_text(const TOTexts* text);
  void destroy_bitmap_text(const TBTexts* text);
  void destroy_light(const TLight* light);

  // Empties the object and text lists (not the lights) and the status text.
  void reset_lists();
  void clear_lists();

  // Selects the object of the hit record nearest the viewer (smallest
  // depth) among the first `hits` records, so a click on an atom in front
  // of another picks the front one; none for no hit. Clears every other
  // selection.
  void highlight_hit(const std::array<std::uint32_t, kPickBufferSize>& buffer, int hits);

  // Drawing keeps its vertex arrays until the objects change: whatever edits
  // an object in place (selection, colour, points, sizes) marks the change.
  // Adding, destroying and clearing objects and 3-D texts mark it. Generations
  // are unique across scenes, so a renderer never mistakes one scene's
  // objects for another's.
  void mark_objects_changed();
  std::uint64_t object_generation() const { return object_generation_; }

  const std::vector<std::unique_ptr<TOGLObject>>& objects() const { return objects_; }
  const std::vector<std::unique_ptr<TLight>>& lights() const { return lights_; }
  const std::vector<std::unique_ptr<TOTexts>>& outline_texts() const { return outline_texts_; }
  const std::vector<std::unique_ptr<TBTexts>>& bitmap_texts() const { return bitmap_texts_; }

  // The material the next frame draws with (see material_state.h).
  MaterialState& material() { return material_; }
  const MaterialState& material() const { return material_; }
  const Rgba& loaded_ambient() const { return loaded_ambient_; }
  std::uint8_t local_viewer() const { return local_viewer_; }
  bool normalize() const { return normalize_; }
  // The font of the newest flat text: every flat text is drawn in it.
  const std::optional<SceneFont>& bitmap_glyph_font() const { return bitmap_glyph_font_; }

  // The visible range in model units: width / zoom_divisor either side of the centre.
  float view_half_width() const { return width / zoom_divisor; }
  float view_half_height() const { return height / zoom_divisor; }
  // The scene's turn, scale and visible box, as the objects are drawn.
  ViewBox view_box() const;
  // The same without the scale: 3-D texts carry it in their vertices.
  ViewBox turn_box() const;
  // True while the bond-rotation axis is absent (every direction component below 0.0001).
  bool bond_axis_absent() const;

  // Shown in panel 1 of the main window's status bar; reset_lists empties it.
  std::function<void(const std::string&)> status_panel_text;
  // Picking looks this many pixels below the given point (the main window's
  // frame lies above its view); 0 for a view that fills its own widget.
  int pick_offset_y = 20;

  float width = 0;
  float height = 0;
  float near_plane = -80;
  float far_plane = 80;
  std::array<std::uint32_t, kPickBufferSize> pick_buffer{};
  Point3f bond_axis_point;
  Point3f bond_axis_direction;
  float view_angle_x = 0;
  float view_angle_y = 0;
  float view_angle_z = 0;
  float zoom_divisor = 20;
  float rotation_step = 2;
  std::uint8_t projection_mode = 2;
  Rgba clear_colour{0, 0, 0, 1};
  Rgba light_model_ambient{0.3f, 0.3f, 0.3f, 1};
  float scale_x = 1;
  float scale_y = 1;
  float scale_z = 1;

 private:
  void set_camera_defaults(float new_height, float new_width);
  ViewBox box_with_scale(const float (&scale)[3]) const;

  std::vector<std::unique_ptr<TOGLObject>> objects_;
  std::vector<std::unique_ptr<TLight>> lights_;
  std::vector<std::unique_ptr<TOTexts>> outline_texts_;
  std::vector<std::unique_ptr<TBTexts>> bitmap_texts_;

  MaterialState material_;
  Rgba loaded_ambient_{0.2f, 0.2f, 0.2f, 1};  // OpenGL's own default until apply_ambient
  std::uint8_t local_viewer_ = 0;
  bool normalize_ = false;
  std::optional<SceneFont> bitmap_glyph_font_;  // the font of the newest flat text
  std::uint64_t object_generation_;
};

}  // namespace molecule

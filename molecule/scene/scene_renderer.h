#pragma once
// SceneRenderer: draws and picks a scene inside the OpenGL context of its
// host (the program's view, or an offscreen context in tests, pictures and
// benchmarks). It keeps what lives inside that context: the quadric shapes,
// glyphs, the vertex arrays of the objects and the shading programs. Every
// member function needs the host's context current.

#include <memory>

#include "molecule/scene/gl_resources.h"
#include "molecule/scene/object_batch.h"
#include "molecule/scene/outline_text_batch.h"
#include "molecule/scene/scene.h"

namespace molecule {

class FlatTextDrawing;
class ShadedPrograms;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The state the scene's construction sets up, once the context exists.
  void initialize(const TSence& scene);
  // One frame of the scene.
  void render(TSence& scene);
  // Selects the object under the window point (see TSence::pick_offset_y)
  // through the OpenGL selection mode and TSence::highlight_hit.
  void pick(TSence& scene, int x, int y);
  // Deletes what the renderer keeps inside the context.
  void release();

  // Without the shading programs the renderer draws tessellated spheres,
  // bitmap glyph lists and 3-D text glyph by glyph through display lists,
  // as on a context that cannot run the programs.
  void use_programs(bool use) { use_programs_ = use; }
  // Whether flat texts that would show no pixel are left out (they are
  // unless a comparison asks for every text to be drawn).
  void leave_out_hidden_texts(bool leave_out) { leave_out_hidden_texts_ = leave_out; }
  // Likewise spheres, and the parts of spheres, hidden behind nearer ones.
  void leave_out_hidden_spheres(bool leave_out) { batch_.leave_out_hidden_spheres(leave_out); }
  // Whether thin bonds take fewer sides (ObjectBatch::simplify_thin_tubes).
  void simplify_thin_tubes(bool simplify) { batch_.simplify_thin_tubes(simplify); }

  GlResources& gl() { return gl_; }
  const ObjectBatch& batch() const { return batch_; }
  const OutlineTextBatch& outline_texts() const { return outline_texts_; }
  // Null until the first frame.
  const FlatTextDrawing* flat_texts() const { return flat_texts_.get(); }

 private:
  void draw_all(TSence& scene);
  void draw_objects_for_pick(const TSence& scene);
  void load_state_into_gl(const TSence& scene);

  GlResources gl_;
  ObjectBatch batch_;
  OutlineTextBatch outline_texts_;
  std::unique_ptr<ShadedPrograms> programs_;
  std::unique_ptr<FlatTextDrawing> flat_texts_;
  bool use_programs_ = true;
  bool leave_out_hidden_texts_ = true;
};

}  // namespace molecule

/*
 * Draws and picks a scene in the current OpenGL context. Each frame and each pick first runs
 * load_state_into_gl, which drops the programs, the flat-text drawing and the cached batches when
 * the context has changed. It then creates whatever is missing and loads the projection, ambient
 * light, lights and material from the scene. draw_all copies the scene's scale and view angles
 * into every object and text, draws the objects as one batch under a single transformation, then
 * draws the outline and flat texts through the programs or through the fallback path.
 */
#include "molecule/scene/scene_renderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QOpenGLContext>
#include <algorithm>
#include <cmath>

#include "molecule/scene/flat_text_drawing.h"
#include "molecule/scene/object_drawing.h"
#include "molecule/scene/shaded_programs.h"

namespace molecule {

namespace {

// The orthographic box spans ±width / zoom_divisor across and ±height / zoom_divisor up. With a
// width of 800 and zoom_divisor 4, x runs from -200 to 200, so zoom_divisor / 2 pixels make one
// unit.
void apply_viewport_and_projection(const TSence& s) {
  glViewport(0, 0, static_cast<GLsizei>(s.width), static_cast<GLsizei>(s.height));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-s.width / s.zoom_divisor, s.width / s.zoom_divisor, -s.height / s.zoom_divisor,
          s.height / s.zoom_divisor, s.near_plane, s.far_plane);
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::initialize(const TSence& s) {
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glClearColor(s.clear_colour[0], s.clear_colour[1], s.clear_colour[2], s.clear_colour[3]);
  apply_viewport_and_projection(s);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDepthFunc(GL_LESS);
  glShadeModel(GL_FLAT);
}

void SceneRenderer::load_state_into_gl(const TSence& s) {
  const void* context = QOpenGLContext::currentContext();
  if (gl_.context() != context) {
    programs_.reset();  // they belonged to the context drawn in before
    flat_texts_.reset();
    batch_.forget();
    outline_texts_.forget();
  }
  gl_.use_context(context);
  // These are created lazily so their construction runs with a context current; after a context
  // change they are made afresh here.
  if (!programs_) programs_ = std::make_unique<ShadedPrograms>();
  if (!flat_texts_) flat_texts_ = std::make_unique<FlatTextDrawing>();
  programs_->enable(use_programs_);
  apply_viewport_and_projection(s);
  glLoadIdentity();
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, s.loaded_ambient().data());
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, s.local_viewer());
  if (s.normalize()) glEnable(GL_NORMALIZE);
  for (const auto& light : s.lights()) {
    if (light) load_light_into_gl(*light);
  }
  const MaterialState& material = s.material();
  if (material.loaded) {
    // Colour material lets the drawing colour stand for the ambient and diffuse material on the
    // same faces, and smooth shading replaces the flat model that initialize set.
    const GLenum face = material.face == MaterialFace::front ? GL_FRONT : GL_FRONT_AND_BACK;
    glMaterialfv(face, GL_AMBIENT, material.ambient.data());
    glMaterialfv(face, GL_DIFFUSE, material.diffuse.data());
    glMaterialfv(face, GL_SPECULAR, material.specular.data());
    glMaterialf(face, GL_SHININESS, material.shininess);
    glMaterialfv(face, GL_EMISSION, material.emission.data());
    glColorMaterial(face, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glShadeModel(GL_SMOOTH);
  }
}

void SceneRenderer::render(TSence& s) {
  load_state_into_gl(s);
  glClearColor(s.clear_colour[0], s.clear_colour[1], s.clear_colour[2], s.clear_colour[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  draw_all(s);
  glFlush();
}

void SceneRenderer::draw_all(TSence& s) {
  const float largest_scale = std::max({std::abs(s.scale_x), std::abs(s.scale_y), std::abs(s.scale_z)});
  // Example: a largest-axis scale of 1.5 and zoom_divisor 4 give 1.5 × 4 / 2 = 3 pixels per model
  // unit. A zero-height scene passes 0.
  gl_.set_pixels_per_unit(s.height > 0 ? largest_scale * s.zoom_divisor / 2 : 0);
  for (const auto& object : s.objects()) {
    if (!object) continue;
    object->scene_scale_x = s.scale_x;
    object->scene_scale_y = s.scale_y;
    object->scene_scale_z = s.scale_z;
    object->scene_angle_x = s.view_angle_x;
    object->scene_angle_y = s.view_angle_y;
    object->scene_angle_z = s.view_angle_z;
  }
  // Every object now carries the scene's scale and turn: draw them together
  // under that one transformation.
  glPushMatrix();
  glScalef(s.scale_x, s.scale_y, s.scale_z);
  turn_by_view_angles(s.view_angle_x, s.view_angle_y, s.view_angle_z);
  batch_.draw(s, gl_, *programs_);
  glPopMatrix();
  // Texts take the scene's scale and turn and draw under their own.
  const auto take_view = [&](auto& text) {
    text.scene_scale = {s.scale_x, s.scale_y, s.scale_z};
    text.scene_angle_x = s.view_angle_x;
    text.scene_angle_y = s.view_angle_y;
    text.scene_angle_z = s.view_angle_z;
  };
  glNormal3f(0, 0, 1);  // flat texts take their raster colour through the light
  for (const auto& text : s.outline_texts()) {
    if (!text) continue;
    take_view(*text);
    // Without programs each outline text draws itself here; with them, the batch below draws them
    // all once every text has taken the view.
    if (!use_programs_) draw_outline_text(*text, gl_);
  }
  if (use_programs_) {
    glPushMatrix();
    turn_by_view_angles(s.view_angle_x, s.view_angle_y, s.view_angle_z);
    outline_texts_.draw(s);
    glPopMatrix();
  }
  for (const auto& text : s.bitmap_texts()) {
    if (text) take_view(*text);
  }
  // Flat texts need a glyph font. The flat-text drawing is used only when it reports ok and
  // programs are on; otherwise each text draws through the bitmap font in turn.
  if (s.bitmap_glyph_font() && !s.bitmap_texts().empty()) {
    if (flat_texts_->ok() && use_programs_) {
      flat_texts_->draw(s.bitmap_texts(), *s.bitmap_glyph_font(), leave_out_hidden_texts_);
    } else {
      gl_.use_bitmap_font(*s.bitmap_glyph_font());
      for (const auto& text : s.bitmap_texts()) {
        if (text) draw_bitmap_text(*text);
      }
    }
  }
  for (const auto& light : s.lights()) {
    if (light) light->switch_on();
  }
}

void SceneRenderer::pick(TSence& s, int x, int y) {
  // pick_offset_y shifts the window point first; the view sets it to 0 for its own widget.
  y += s.pick_offset_y;
  load_state_into_gl(s);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  glSelectBuffer(TSence::kPickBufferSize, s.pick_buffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  // A placeholder name gives glLoadName an entry on the name stack to replace for each object.
  glPushName(0xFFFFFFFFu);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Window y counts from the top and GL counts from the bottom: with a viewport 600 high, y = 100
  // becomes 500. The pick region is one pixel square.
  gluPickMatrix(x, viewport[3] - y, 1, 1, viewport);
  glOrtho(-s.width / s.zoom_divisor, s.width / s.zoom_divisor, -s.height / s.zoom_divisor, s.height / s.zoom_divisor,
          s.near_plane, s.far_plane);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gl_.set_selecting(true);
  draw_objects_for_pick(s);
  gl_.set_selecting(false);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  const GLint hits = glRenderMode(GL_RENDER);
  // When nothing is hit, the buffer is zeroed so highlight_hit cannot read records left from an
  // earlier pick. glRenderMode returns a negative count when the buffer overflows.
  if (hits == 0) s.pick_buffer.fill(0);
  s.highlight_hit(s.pick_buffer, hits);
  glFlush();
  s.resize(static_cast<float>(viewport[3]), static_cast<float>(viewport[2]));
  apply_viewport_and_projection(s);
}

void SceneRenderer::draw_objects_for_pick(const TSence& s) {
  const auto& objects = s.objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]) continue;
    // Names are the object's index plus one, with null entries still counted, so subtracting one
    // from a hit name gives its place in objects().
    glLoadName(static_cast<GLuint>(i + 1));
    draw_object(*objects[i], gl_);
  }
}

void SceneRenderer::release() {
  if (flat_texts_) flat_texts_->release();
  flat_texts_.reset();
  programs_.reset();
  batch_.forget();
  outline_texts_.forget();
  gl_.release();
}

}  // namespace molecule

/*
 * Issues the immediate-mode OpenGL calls for one scene object, one text or one light. Each object
 * and text drawer comes in two layers. The outer one pushes the matrix and applies the scene scale
 * and view turn the item carries. The body sets colour and position, and for objects a switch on
 * the kind places the shape and builds it through the quadric helpers of GlResources. Bitmap text
 * gets its raster colour lit here by ContextLighting before the glyph display lists run. Every
 * call works on the current context and its matrix stack, and each push is matched by a pop before
 * return.
 */
#include "molecule/scene/object_drawing.h"

#include <GL/gl.h>

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

#include "molecule/scene/gl_resources.h"
#include "molecule/scene/context_lighting.h"

namespace molecule {

// The scale goes on the stack before the turn, so each vertex is first turned by the view angles
// and then scaled.
void draw_object(const TOGLObject& o, GlResources& gl) {
  glPushMatrix();
  glScalef(o.scene_scale_x, o.scene_scale_y, o.scene_scale_z);
  turn_by_view_angles(o.scene_angle_x, o.scene_angle_y, o.scene_angle_z);
  draw_object_body(o, gl);
  glPopMatrix();
}

// A selected object is drawn in its highlight colour, and the push keeps the shape's translate and
// rotate out of the caller's matrix.
void draw_object_body(const TOGLObject& o, GlResources& gl) {
  const Rgba& c = o.selected ? o.highlight_colour : o.colour;
  glColor3f(c[0], c[1], c[2]);
  glPushMatrix();
  draw_object_shape(o, gl);
  glPopMatrix();
}

void draw_object_shape(const TOGLObject& o, GlResources& gl) {
  const Vertex4& a = o.points[0];
  // An object whose first point is not finite draws nothing, whatever its kind.
  if (!is_finite(a)) return;
  // A zero or non-finite angle means no rotation is applied, so a NaN angle never reaches
  // glRotatef.
  const bool turned = o.rotation_angle != 0 && std::isfinite(o.rotation_angle);
  switch (o.kind) {
    case object_kind::line: {
      // A line with only one stored point falls back to that point, which gives a line of no
      // length.
      const Vertex4& b = o.points.size() > 1 ? o.points[1] : a;
      if (!is_finite(b)) return;
      glDisable(GL_CULL_FACE);
      // Widths below one, zero included, are raised to one pixel.
      glLineWidth(std::max(o.line_width, 1.0f));
      glNormal3f(0, 0, 1);
      glBegin(GL_LINES);
      glVertex3f(a.x, a.y, a.z);
      glVertex3f(b.x, b.y, b.z);
      glEnd();
      break;
    }
    case object_kind::point:
      glPointSize(std::max(o.line_width, 1.0f));
      glBegin(GL_POINTS);
      glVertex3f(a.x, a.y, a.z);
      glEnd();
      break;
    case object_kind::polygon:
      glDisable(GL_CULL_FACE);
      glBegin(GL_POLYGON);
      // The declared count and the stored points both bound the loop, so a count larger than the
      // vector reads no further than its end.
      for (int i = 0; i < o.point_count && static_cast<std::size_t>(i) < o.points.size(); ++i) {
        glVertex3f(o.points[i].x, o.points[i].y, o.points[i].z);
      }
      glEnd();
      break;
    case object_kind::sphere:
      // The negated comparison rejects a NaN radius as well as a zero or negative one.
      if (!(o.radius > 0) || !std::isfinite(o.radius)) return;
      glTranslatef(a.x, a.y, a.z);
      if (turned) glRotatef(o.rotation_angle, o.rotation_axis[0], o.rotation_axis[1], o.rotation_axis[2]);
      // One pass without culling shows the same as a pass of back faces
      // followed by one of front faces, at half the vertex work.
      glDisable(GL_CULL_FACE);
      gl.sphere(o.radius, tessellation_count(o.slices, 2), tessellation_count(o.stacks, 2));
      break;
    case object_kind::cylinder:
    case object_kind::cone:
      // A bond of no length (or of no finite length) has nothing to show.
      if (!(o.height > 0) || !std::isfinite(o.height)) return;
      glTranslatef(a.x, a.y, a.z);
      // Cylinders and cones turn by the negated angle, while spheres and disks turn by the angle
      // itself, so the same set_orientation values turn them opposite ways.
      if (turned) glRotatef(-o.rotation_angle, o.rotation_axis[0], o.rotation_axis[1], o.rotation_axis[2]);
      glDisable(GL_CULL_FACE);
      // Slices are at least two and stacks at least one, through tessellation_count; slices of
      // 0.5, for example, become 2.
      gl.cylinder(o.base_radius, o.top_radius, o.height, tessellation_count(o.slices, 2), tessellation_count(o.stacks, 1));
      break;
    case object_kind::disk:
      glDisable(GL_CULL_FACE);
      glTranslatef(a.x, a.y, a.z);
      if (turned) glRotatef(o.rotation_angle, o.rotation_axis[0], o.rotation_axis[1], o.rotation_axis[2]);
      // A negative inner radius is drawn as zero, which gives a full disk from the centre.
      gl.disk(std::max(o.inner_radius, 0.0f), o.outer_radius, tessellation_count(o.slices, 2),
              tessellation_count(o.loops, 1));
      break;
    default:
      break;
  }
}

namespace {

// The raster position at the origin, in the colour the context's lighting
// gives it, worked out here rather than by the driver (see context_lighting.h).
// The current colour stays the text's.
void set_raster_position_lit(const std::array<float, 3>& colour) {
  // Elements 12 to 14 of the modelview matrix are where the origin lands in eye space, the point
  // whose lighting is worked out together with the current normal.
  std::array<float, 16> modelview{};
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
  std::array<float, 4> normal{0, 0, 1, 0};
  glGetFloatv(GL_CURRENT_NORMAL, normal.data());
  const std::array<float, 3> lit = ContextLighting().lit(colour, eye_normal(modelview, {normal[0], normal[1], normal[2]}),
                                                  {modelview[12], modelview[13], modelview[14]});
  const bool lighting = glIsEnabled(GL_LIGHTING) == GL_TRUE;
  // With lighting off, the raster position takes the current colour as it stands, so the lit
  // colour set just before glRasterPos becomes the text's colour. The text colour is then put
  // back, and lighting is enabled again only if it was on.
  glDisable(GL_LIGHTING);
  glColor3f(lit[0], lit[1], lit[2]);
  glRasterPos3f(0, 0, 0);
  glColor3f(colour[0], colour[1], colour[2]);
  if (lighting) glEnable(GL_LIGHTING);
}

}  // namespace

void draw_bitmap_text(const TBTexts& t) {
  glPushMatrix();
  turn_by_view_angles(t.scene_angle_x, t.scene_angle_y, t.scene_angle_z);
  draw_bitmap_text_body(t);
  glPopMatrix();
}

void draw_bitmap_text_body(const TBTexts& t) {
  // glListBase adds the base to each byte of the text to find the display list of its glyph.
  const std::string bytes = t.drawable_bytes();
  glListBase(GlResources::kBitmapListBase);
  glColor3f(t.colour[0], t.colour[1], t.colour[2]);
  glPushMatrix();
  glScalef(t.scene_scale[0], t.scene_scale[1], t.scene_scale[2]);
  glTranslatef(t.position[0], t.position[1], t.position[2]);
  // The raster position is set after the scale and translate, so the text starts at its own
  // position in the scaled scene.
  set_raster_position_lit({t.colour[0], t.colour[1], t.colour[2]});
  // An empty text still moves the raster position but calls no lists.
  if (!bytes.empty()) glCallLists(static_cast<GLsizei>(bytes.size()), GL_UNSIGNED_BYTE, bytes.data());
  glPopMatrix();
}

void draw_outline_text(const TOTexts& t, GlResources& gl) {
  glPushMatrix();
  turn_by_view_angles(t.scene_angle_x, t.scene_angle_y, t.scene_angle_z);
  draw_outline_text_body(t, gl);
  glPopMatrix();
}

void draw_outline_text_body(const TOTexts& t, GlResources& gl) {
  glColor3f(t.colour[0], t.colour[1], t.colour[2]);
  glPushMatrix();
  glScalef(t.scene_scale[0], t.scene_scale[1], t.scene_scale[2]);
  glTranslatef(t.position[0], t.position[1], t.position[2]);
  glScalef(t.own_scale[0], t.own_scale[1], t.own_scale[2]);
  // The UTF-8 text is turned into code points through QString, so each character reaches
  // outline_glyph once rather than each of its bytes.
  for (char32_t code : QString::fromStdString(t.text).toStdU32String()) gl.outline_glyph(t.font, code, t.extrusion);
  glPopMatrix();
}

void load_light_into_gl(const TLight& light) {
  const TLight::Loaded* loaded = light.loaded();
  // A light with no loaded values sends nothing and leaves lighting and the light's enable
  // untouched.
  if (loaded == nullptr) return;
  const GLenum id = light.light_id;
  glLightfv(id, GL_AMBIENT, loaded->ambient.data());
  glLightfv(id, GL_DIFFUSE, loaded->diffuse.data());
  glLightfv(id, GL_SPECULAR, loaded->specular.data());
  // OpenGL carries the position through the current modelview, which is why the header asks for
  // identity.
  glLightfv(id, GL_POSITION, loaded->position.data());
  glLightf(id, GL_CONSTANT_ATTENUATION, loaded->constant_attenuation);
  glLightf(id, GL_LINEAR_ATTENUATION, loaded->linear_attenuation);
  glLightf(id, GL_QUADRATIC_ATTENUATION, loaded->quadratic_attenuation);
  // Lighting as a whole is enabled even when this light is then disabled.
  glEnable(GL_LIGHTING);
  if (light.switched_on()) {
    glEnable(id);
  } else {
    glDisable(id);
  }
}

}  // namespace molecule

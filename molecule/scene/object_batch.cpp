/*
 * Gathers the scene's objects into a few large arrays so that a frame needs few draw calls.
 * Spheres, equal-radius cylinders and disks become copies of cached unit meshes, each scaled,
 * rotated and moved into one indexed triangle array. Lines go into a line array split into runs by
 * width. Spheres may instead become screen squares drawn through the sphere program. Every other
 * object is kept and drawn one by one. draw() rebuilds and uploads only when its build key
 * changes, then draws only the groups of objects whose bounding boxes lie in view.
 */
#include "molecule/scene/object_batch.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "molecule/scene/gl_resources.h"
#include "molecule/scene/object_drawing.h"
#include "molecule/scene/scene.h"
#include "molecule/scene/shaded_programs.h"

namespace molecule {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Every 32 appended objects (or 32 squares) close a group with its own bounding box, the unit of
// the view test.
constexpr int kGroupObjects = 32;  // objects per group of the view test

struct Matrix3 {
  float m[3][3];
};

// The rotation glRotatef makes: `degrees` about the axis (normalised).
Matrix3 rotation(float degrees, const std::array<float, 3>& axis) {
  // The result is the identity for a zero or non-finite angle, or for an axis shorter than 1e-4.
  // Otherwise it is the axis-angle matrix: 90 degrees about z gives c = 0, s = 1, so m[0][1] = -1
  // and m[1][0] = 1, turning (1, 0, 0) into (0, 1, 0).
  Matrix3 r{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const float len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  if (degrees == 0 || !std::isfinite(degrees) || !(len > 1e-4f) || !std::isfinite(len)) return r;
  const float x = axis[0] / len, y = axis[1] / len, z = axis[2] / len;
  const float a = degrees * static_cast<float>(kPi) / 180.0f;
  const float c = std::cos(a), s = std::sin(a), t = 1 - c;
  r.m[0][0] = x * x * t + c, r.m[0][1] = x * y * t - z * s, r.m[0][2] = x * z * t + y * s;
  r.m[1][0] = y * x * t + z * s, r.m[1][1] = y * y * t + c, r.m[1][2] = y * z * t - x * s;
  r.m[2][0] = x * z * t - y * s, r.m[2][1] = y * z * t + x * s, r.m[2][2] = z * z * t + c;
  return r;
}

void turn(const Matrix3& r, float& x, float& y, float& z) {
  // All three results are computed before any is stored, since each row reads the original x, y
  // and z.
  const float a = r.m[0][0] * x + r.m[0][1] * y + r.m[0][2] * z;
  const float b = r.m[1][0] * x + r.m[1][1] * y + r.m[1][2] * z;
  const float c = r.m[2][0] * x + r.m[2][1] * y + r.m[2][2] * z;
  x = a, y = b, z = c;
}

}  // namespace

// Meshes are cached by kind, radii and counts, so every sphere of the same detail shares one unit
// mesh. The seam column and both poles are repeated: 8 slices and 4 stacks give 5 * 9 = 45
// vertices and 4 * 8 * 6 = 192 indices. On a unit sphere the normal equals the position; the
// trailing zeros are the colour, which append fills in.
const ObjectBatch::Mesh& ObjectBatch::sphere_mesh(int slices, int stacks) {
  auto [it, added] = meshes_.try_emplace({object_kind::sphere, 1.0f, 1.0f, slices, stacks});
  Mesh& mesh = it->second;
  if (!added) return mesh;
  // Rings of latitude from +z to -z, slices around z; normals point outwards.
  for (int j = 0; j <= stacks; ++j) {
    const double theta = kPi * j / stacks;
    for (int i = 0; i <= slices; ++i) {
      const double phi = 2 * kPi * i / slices;
      const auto x = static_cast<float>(std::sin(theta) * std::sin(phi));
      const auto y = static_cast<float>(std::sin(theta) * std::cos(phi));
      const auto z = static_cast<float>(std::cos(theta));
      mesh.vertices.push_back({x, y, z, x, y, z, 0, 0, 0});
    }
  }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (int j = 0; j < stacks; ++j) {
    for (int i = 0; i < slices; ++i) {
      const std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      const std::uint32_t b = a + row;
      // Each quad between rings j and j + 1 becomes two triangles.
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return mesh;
}

// The vertices are 2 * (slices + 1) on the two rims. The normal (s, c, slope) is divided by sqrt(1
// + slope^2) to unit length. build only asks for radii 1 and 1, where slope is 0 and the normals
// are purely radial.
const ObjectBatch::Mesh& ObjectBatch::tube_mesh(float base_radius, float top_radius, int slices) {
  auto [it, added] = meshes_.try_emplace({object_kind::cylinder, base_radius, top_radius, slices, 1});
  Mesh& mesh = it->second;
  if (!added) return mesh;
  // One unit long along z; the side slope tilts the normals of a cone.
  const float slope = base_radius - top_radius;
  for (int end = 0; end <= 1; ++end) {
    const float r = end == 0 ? base_radius : top_radius;
    for (int i = 0; i <= slices; ++i) {
      const double phi = 2 * kPi * i / slices;
      const auto s = static_cast<float>(std::sin(phi));
      const auto c = static_cast<float>(std::cos(phi));
      const float n = std::sqrt(1 + slope * slope);
      mesh.vertices.push_back({r * s, r * c, static_cast<float>(end), s / n, c / n, slope / n, 0, 0, 0});
    }
  }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
    mesh.indices.insert(mesh.indices.end(), {i, i + 1, row + i, i + 1, row + i + 1, row + i});
  }
  return mesh;
}

const ObjectBatch::Mesh& ObjectBatch::disk_mesh(float inner_radius, float outer_radius, int slices, int loops) {
  auto [it, added] = meshes_.try_emplace({object_kind::disk, inner_radius, outer_radius, slices, loops});
  Mesh& mesh = it->second;
  if (!added) return mesh;
  for (int l = 0; l <= loops; ++l) {
    // The radii step evenly from inner to outer: inner 0, outer 1 and 2 loops give rings at 0, 0.5
    // and 1. Every normal is +z.
    const float r = inner_radius + (outer_radius - inner_radius) * static_cast<float>(l) / static_cast<float>(loops);
    for (int i = 0; i <= slices; ++i) {
      const double phi = 2 * kPi * i / slices;
      mesh.vertices.push_back(
          {r * static_cast<float>(std::sin(phi)), r * static_cast<float>(std::cos(phi)), 0, 0, 0, 1, 0, 0, 0});
    }
  }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (int l = 0; l < loops; ++l) {
    for (int i = 0; i < slices; ++i) {
      const std::uint32_t a = static_cast<std::uint32_t>(l) * row + static_cast<std::uint32_t>(i);
      const std::uint32_t b = a + row;
      mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  }
  return mesh;
}

// Scales the unit mesh per axis, turns positions and normals by the same rotation, moves them to
// the object's first point, and colours them with the highlight colour when the object is
// selected. The mesh's indices are offset by the vertex count before the append, so they address
// this copy.
void ObjectBatch::append(const Mesh& mesh, const TOGLObject& object, float sx, float sy, float sz, float angle) {
  const Matrix3 r = rotation(angle, object.rotation_axis);
  const Vertex4& at = object.points[0];
  const Rgba& c = object.selected ? object.highlight_colour : object.colour;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (Vertex v : mesh.vertices) {
    v.x *= sx, v.y *= sy, v.z *= sz;
    turn(r, v.x, v.y, v.z);
    turn(r, v.nx, v.ny, v.nz);
    v.x += at.x, v.y += at.y, v.z += at.z;
    v.r = c[0], v.g = c[1], v.b = c[2];
    vertices_.push_back(v);
  }
  for (std::uint32_t i : mesh.indices) indices_.push_back(base + i);
  if (++group_objects_ == kGroupObjects) close_group();
}

void ObjectBatch::close_group() {
  BoundingBox box;
  // The box covers only vertices appended since the last close, which are exactly this group's.
  for (std::size_t v = group_start_vertex_; v < vertices_.size(); ++v) box.add(vertices_[v].x, vertices_[v].y, vertices_[v].z);
  groups_.add(group_start_index_, indices_.size(), box);
  group_start_vertex_ = vertices_.size();
  group_start_index_ = indices_.size();
  group_objects_ = 0;
}

// Each sphere square is four corners at the same centre, with the corner offsets in radii (plus or
// minus 1) that draw_squares sends as texture coordinates. The sphere also goes into spheres_ in
// the same order, so sphere i owns corners 4i to 4i + 3.
void ObjectBatch::append_square(const TOGLObject& object) {
  const Vertex4& at = object.points[0];
  const Rgba& c = object.selected ? object.highlight_colour : object.colour;
  constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& corner : kCorners) {
    sphere_corners_.push_back({at.x, at.y, at.z, corner[0], corner[1], object.radius, c[0], c[1], c[2]});
  }
  spheres_.push_back({at.x, at.y, at.z, object.radius});
  // 4 * 32 corners means 32 spheres since the last sphere group closed.
  if (sphere_corners_.size() - sphere_group_start_ == 4 * kGroupObjects) close_sphere_group();
}

void ObjectBatch::close_sphere_group() {
  BoundingBox box;
  for (std::size_t v = sphere_group_start_; v < sphere_corners_.size(); v += 4) {
    const SphereCorner& c = sphere_corners_[v];
    // Every fourth corner is a sphere's first, and the box grows by that sphere's radius around
    // its centre.
    box.add(c.x, c.y, c.z, c.radius);
  }
  sphere_groups_.add(sphere_group_start_, sphere_corners_.size(), box);
  sphere_group_start_ = sphere_corners_.size();
}

void ObjectBatch::append_line(const TOGLObject& object) {
  const Vertex4& a = object.points[0];
  // A line with one point is drawn from that point to itself. Only the second point is checked
  // here, because build has already skipped a non-finite first point.
  const Vertex4& b = object.points.size() > 1 ? object.points[1] : a;
  if (!is_finite(b)) return;
  const float width = std::max(object.line_width, 1.0f);
  // A new run starts whenever the width differs from the previous line's. Widths 1, 1, 2, 1 give
  // three runs of 4, 2 and 2 vertices.
  if (line_runs_.empty() || line_runs_.back().width != width) line_runs_.push_back({width, line_vertices_.size(), 0});
  const Rgba& c = object.selected ? object.highlight_colour : object.colour;
  line_vertices_.push_back({a.x, a.y, a.z, 0, 0, 1, c[0], c[1], c[2]});
  line_vertices_.push_back({b.x, b.y, b.z, 0, 0, 1, c[0], c[1], c[2]});
  line_runs_.back().count += 2;
}

void ObjectBatch::build(const std::vector<std::unique_ptr<TOGLObject>>& objects, const GlResources& gl,
                        bool square_spheres) {
  // Every array and group counter is reset, so a build always starts from scratch rather than
  // adding to the previous frame's arrays.
  sphere_corners_.clear();
  spheres_.clear();
  sphere_groups_.clear();
  sphere_group_start_ = 0;
  vertices_.clear();
  indices_.clear();
  line_vertices_.clear();
  line_runs_.clear();
  one_by_one_.clear();
  groups_.clear();
  group_start_vertex_ = group_start_index_ = 0;
  group_objects_ = 0;
  // A bond a pixel or two thick is most of a crowded frame's triangles, and
  // at that size a prism of three or four sides strays no further from the
  // round tube than the half pixel every shape's detail allows.
  const int least_tube_sides = simplify_thin_tubes_ ? 4 : 6;
  for (const auto& entry : objects) {
    const TOGLObject* o = entry.get();
    // A null entry or a non-finite position is left out of every array, including the one-by-one
    // list.
    if (o == nullptr || !is_finite(o->points[0])) continue;
    switch (o->kind) {
      case object_kind::sphere: {
        // Written as !(radius > 0) so that a NaN radius is refused as well as zero or a negative
        // one.
        if (!(o->radius > 0) || !std::isfinite(o->radius)) break;
        if (square_spheres) {
          append_square(*o);
          break;
        }
        // gl.detail picks the slice and stack counts from the radius and the object's own counts,
        // so spheres of the same size and counts share a cached mesh.
        const int slices = gl.detail(o->radius, tessellation_count(o->slices, 2));
        const int stacks = gl.detail(o->radius, tessellation_count(o->stacks, 2));
        append(sphere_mesh(slices, stacks), *o, o->radius, o->radius, o->radius, o->rotation_angle);
        break;
      }
      case object_kind::cylinder:
        // A bond of no length (or of no finite length) has nothing to show.
        if (!(o->height > 0) || !std::isfinite(o->height)) break;
        // Only straight tubes share the unit tube, scaled by base_radius across and height along
        // z, with the object's angle negated. A cone with unequal radii is drawn on its own.
        if (o->base_radius == o->top_radius) {
          append(tube_mesh(1, 1, gl.detail(o->base_radius, tessellation_count(o->slices, 2), least_tube_sides)), *o,
                 o->base_radius, o->base_radius, o->height, -o->rotation_angle);
        } else {
          one_by_one_.push_back(o);
        }
        break;
      case object_kind::disk:
        // Disks keep their real radii in the mesh key and are not scaled; a negative inner radius
        // is taken as 0.
        append(disk_mesh(std::max(o->inner_radius, 0.0f), o->outer_radius, tessellation_count(o->slices, 2),
                         tessellation_count(o->loops, 1)),
               *o, 1, 1, 1, o->rotation_angle);
        break;
      case object_kind::line:
        append_line(*o);
        break;
      default:
        one_by_one_.push_back(o);
        break;
    }
  }
  // The last, partly filled groups are closed here, or their triangles and squares would belong to
  // no group and never be drawn.
  close_group();
  close_sphere_group();
  // rebuilds_ counts every build, including the rebuilds that draw triggers.
  ++rebuilds_;
}

void ObjectBatch::upload() {
  vertex_array_.upload(vertices_);
  index_array_.upload(indices_);
  line_array_.upload(line_vertices_);
}

void ObjectBatch::forget() {
  built_ = false;
  // The arrays drop their GL buffers and built_ is cleared, so the next draw builds and uploads
  // again.
  for (GlArray* array : {&vertex_array_, &index_array_, &line_array_, &shown_sphere_array_}) array->forget();
}

void ObjectBatch::draw_arrays(const ViewBox& view) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  triangles_drawn_ = 0;
  if (!indices_.empty()) {
    const std::uintptr_t v = vertex_array_.bind(vertices_.data());
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), gl_address(v, offsetof(Vertex, x)));
    glNormalPointer(GL_FLOAT, sizeof(Vertex), gl_address(v, offsetof(Vertex, nx)));
    glColorPointer(3, GL_FLOAT, sizeof(Vertex), gl_address(v, offsetof(Vertex, r)));
    const std::uintptr_t i = index_array_.bind(indices_.data());
    // Neighbouring groups in view go out in one draw.
    groups_.for_runs_in_view(view, [&](std::size_t first, std::size_t count) {
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     gl_address(i, first * sizeof(std::uint32_t)));
      // count is in indices, three per triangle.
      triangles_drawn_ += count / 3;
    });
    index_array_.release();
  }
  if (!line_vertices_.empty()) {
    const std::uintptr_t v = line_array_.bind(line_vertices_.data());
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), gl_address(v, offsetof(Vertex, x)));
    glNormalPointer(GL_FLOAT, sizeof(Vertex), gl_address(v, offsetof(Vertex, nx)));
    glColorPointer(3, GL_FLOAT, sizeof(Vertex), gl_address(v, offsetof(Vertex, r)));
    // glLineWidth cannot change inside one draw, so each width run is its own draw.
    for (const LineRun& run : line_runs_) {
      glLineWidth(run.width);
      glDrawArrays(GL_LINES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
  }
  // Released even when there were no triangles, as the line array may have bound it.
  vertex_array_.release();
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

void ObjectBatch::draw_squares(const ViewBox& view) {
  if (sphere_corners_.empty()) return;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Only a depth test that keeps the nearer of two pixels (and depth
  // writes) make a nearer sphere hide one behind it, whatever the order.
  GLint depth_function = GL_LESS;
  GLboolean depth_writes = GL_TRUE;
  glGetIntegerv(GL_DEPTH_FUNC, &depth_function);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_writes);
  const bool depth_hides = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE && depth_writes == GL_TRUE &&
                           (depth_function == GL_LESS || depth_function == GL_LEQUAL);
  // Hidden spheres are only worked out when the depth state makes nearer pixels win and the
  // setting asks for it; otherwise the previous occlusion result is cleared.
  if (depth_hides && leave_out_hidden_spheres_) {
    occlusion_.compute(spheres_, view, viewport[2], viewport[3]);
  } else {
    occlusion_.clear();
  }
  // The spheres left to draw, in their order, each square cut down to the
  // part that may show.
  shown_corners_.clear();
  sphere_groups_.for_runs_in_view(view, [&](std::size_t first, std::size_t count) {
    for (std::size_t corner = first; corner < first + count; corner += 4) {
      // Corners are grouped in fours in the same order as spheres_, so corner / 4 is the sphere's
      // index in the occlusion result.
      const std::size_t sphere = corner / 4;
      if (occlusion_.hidden(sphere)) continue;
      const SphereOcclusion::Part part = occlusion_.shown_part(sphere);
      // The cut-down square keeps the corner order left-bottom, right-bottom, right-top, left-top
      // of kCorners.
      const float across[4] = {part.left, part.right, part.right, part.left};
      const float up[4] = {part.bottom, part.bottom, part.top, part.top};
      for (int k = 0; k < 4; ++k) {
        SphereCorner c = sphere_corners_[corner + static_cast<std::size_t>(k)];
        c.across = across[k], c.up = up[k];
        shown_corners_.push_back(c);
      }
      triangles_drawn_ += 2;
    }
  });
  if (shown_corners_.empty()) return;
  // The shown squares change with the view and the occlusion, so they are uploaded again on each
  // drawn frame.
  shown_sphere_array_.upload(shown_corners_);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  const std::uintptr_t v = shown_sphere_array_.bind(shown_corners_.data());
  glVertexPointer(3, GL_FLOAT, sizeof(SphereCorner), gl_address(v, offsetof(SphereCorner, x)));
  glTexCoordPointer(3, GL_FLOAT, sizeof(SphereCorner), gl_address(v, offsetof(SphereCorner, across)));
  glColorPointer(3, GL_FLOAT, sizeof(SphereCorner), gl_address(v, offsetof(SphereCorner, r)));
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(shown_corners_.size()));
  shown_sphere_array_.release();
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// Picks squares or meshes for spheres, rebuilds when the key changes, then draws the triangle and
// line arrays, the squares under the sphere program, and finally the objects kept for one-by-one
// drawing.
void ObjectBatch::draw(const TSence& scene, GlResources& gl, ShadedPrograms& programs) {
  const ShadingState shading = ShadingState::of_context();
  const float scale = std::abs(scene.scale_x);
  // A square shows a sphere only under one scale for all three axes; flat
  // shading shows the facets of the tessellation, which a square has not.
  const bool squares = programs.ok() && scale > 0 && std::isfinite(scale) && std::abs(scene.scale_y) == scale &&
                       std::abs(scene.scale_z) == scale && (shading.smooth || !shading.lighting);
  // Any change to the objects, the pixel size of a unit, the square mode or the thin-tube setting
  // forces a full rebuild and upload.
  const BuildKey key{scene.object_generation(), gl.pixels_per_unit(), squares, simplify_thin_tubes_};
  if (!built_ || !(key == built_for_)) {
    build(scene.objects(), gl, squares);
    upload();
    built_for_ = key;
    built_ = true;
  }
  const ViewBox view = scene.view_box();
  // Face culling is switched off for all that follows and is not switched back on here.
  glDisable(GL_CULL_FACE);
  draw_arrays(view);
  if (squares) {
    programs.bind_spheres(shading, scale);
    draw_squares(view);
    programs.release();
  }
  // Cones and the kinds with no batch form are drawn last, each through draw_object_body.
  for (const TOGLObject* o : one_by_one_) draw_object_body(*o, gl);
}

}  // namespace molecule

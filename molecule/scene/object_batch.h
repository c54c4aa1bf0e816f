#pragma once
// Draws the scene's spheres, cylinders, disks and lines in a few large
// vertex arrays instead of one OpenGL draw per object: the software
// renderer pays dearly for every draw, and a full store has thousands of
// objects. Spheres are one square each, shaded per pixel by the sphere
// program (shaded_programs.h) where the context runs it; the other shapes
// have the tessellation of the GLU quadrics (slices around the axis,
// stacks along it, loops across a disk), with fewer slices where they are
// small on the screen, placed and turned as each object's own drawing
// would. The arrays are made again only when the scene marks its objects
// changed, or the level of detail or the way spheres are drawn changes, and
// are kept in buffer objects of the context between those changes. The
// spheres' squares go out afresh each frame, cut down to what may show of
// each (SphereOcclusion).

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "molecule/scene/gl_array.h"
#include "molecule/scene/ogl_object.h"
#include "molecule/scene/sphere_occlusion.h"
#include "molecule/scene/view_box.h"
#include "molecule/scene/view_groups.h"

namespace molecule {

class GlResources;
class ShadedPrograms;
class TSence;

class ObjectBatch {
 public:
  // Draws every object of the scene under the current modelview matrix (the
  // scene's view turn and scale). Groups of objects wholly outside the view
  // are left out. Objects the batch does not cover (points, polygons, cones)
  // are drawn one by one. Needs the context current.
  void draw(const TSence& scene, GlResources& gl, ShadedPrograms& programs);
  // Whether spheres, and the parts of spheres, hidden behind nearer ones are
  // left out (they are unless a comparison asks for all of them).
  void leave_out_hidden_spheres(bool leave_out) { leave_out_hidden_spheres_ = leave_out; }
  // Whether bonds a few pixels thick get as few sides as keep them within
  // half a pixel of round (down to three), or at least the six every other
  // shape keeps (they do unless a comparison asks for six).
  void simplify_thin_tubes(bool simplify) { simplify_thin_tubes_ = simplify; }
  // The next draw builds the arrays again (a new context, or the context
  // about to go: it must be current then).
  void forget();

  struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    float r, g, b;
  };
  // A corner of a sphere's square: the centre, the corner (-1 or 1 across
  // and up) with the radius, and the colour.
  struct SphereCorner {
    float x, y, z;
    float across, up, radius;
    float r, g, b;
  };
  // The arrays of the last draw (for tests).
  const std::vector<Vertex>& triangle_vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& triangle_indices() const { return indices_; }
  const std::vector<Vertex>& line_vertices() const { return line_vertices_; }
  const std::vector<SphereCorner>& sphere_corners() const { return sphere_corners_; }
  int rebuilds() const { return rebuilds_; }
  // Triangles drawn by the last draw (those of the groups in view; a
  // sphere's square counts two, and spheres hidden behind nearer ones are
  // left out).
  std::size_t triangles_drawn() const { return triangles_drawn_; }

  // Fills the arrays for the objects (no OpenGL); with `square_spheres`
  // spheres become squares for the sphere program.
  void build(const std::vector<std::unique_ptr<TOGLObject>>& objects, const GlResources& gl, bool square_spheres);

 private:
  struct Mesh {
    std::vector<Vertex> vertices;  // colour unset
    std::vector<std::uint32_t> indices;
  };
  // What the arrays were built for.
  struct BuildKey {
    std::uint64_t generation;
    float pixels_per_unit;
    bool square_spheres;
    bool simplify_thin_tubes;
    friend bool operator==(const BuildKey&, const BuildKey&) = default;
  };
  struct LineRun {
    float width;
    std::size_t first;
    std::size_t count;
  };
  const Mesh& sphere_mesh(int slices, int stacks);
  const Mesh& tube_mesh(float base_radius, float top_radius, int slices);
  const Mesh& disk_mesh(float inner_radius, float outer_radius, int slices, int loops);
  void append(const Mesh& mesh, const TOGLObject& object, float sx, float sy, float sz, float angle);
  void append_line(const TOGLObject& object);
  void append_square(const TOGLObject& object);
  void upload();
  void draw_arrays(const ViewBox& view);
  void draw_squares(const ViewBox& view);
  void close_group();
  void close_sphere_group();

  std::map<std::tuple<int, float, float, int, int>, Mesh> meshes_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Vertex> line_vertices_;
  std::vector<LineRun> line_runs_;
  // Consecutive objects whose triangles (or squares) lie within a sphere.
  ViewGroups groups_;
  std::size_t group_start_vertex_ = 0;
  std::size_t group_start_index_ = 0;
  int group_objects_ = 0;
  std::size_t triangles_drawn_ = 0;
  std::vector<const TOGLObject*> one_by_one_;
  std::vector<SphereCorner> sphere_corners_;
  std::vector<SphereOcclusion::Sphere> spheres_;  // one per square
  SphereOcclusion occlusion_;
  std::vector<SphereCorner> shown_corners_;  // of the frame's spheres to draw
  ViewGroups sphere_groups_;
  std::size_t sphere_group_start_ = 0;
  GlArray vertex_array_{QOpenGLBuffer::VertexBuffer};
  GlArray index_array_{QOpenGLBuffer::IndexBuffer};
  GlArray line_array_{QOpenGLBuffer::VertexBuffer};
  GlArray shown_sphere_array_{QOpenGLBuffer::VertexBuffer};
  BuildKey built_for_{};
  bool built_ = false;
  bool leave_out_hidden_spheres_ = true;
  bool simplify_thin_tubes_ = true;
  int rebuilds_ = 0;
};

}  // namespace molecule

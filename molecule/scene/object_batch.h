#pragma once
// Draws the scene's spheres, cylinders, disks and lines in a few large
// vertex arrays instead of one OpenGL draw per object: the software
// renderer pays dearly for every draw, and a full store has thousands of
// objects. The shapes have the tessellation of the GLU quadrics (slices
// around the axis, stacks along it, loops across a disk), placed and turned
// as each object's own drawing would; the arrays are made again only when
// an object or the level of detail changed.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "molecule/scene/ogl_object.h"

namespace molecule {

class GlResources;

// What the view shows: the scene's turn and scale as a matrix from model to
// view coordinates, and the orthographic box around the view's centre.
struct ViewBox {
  float matrix[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float half_width = 0;
  float half_height = 0;
  float near_plane = -80;
  float far_plane = 80;
};

class ObjectBatch {
 public:
  // Draws every object of the list under the current modelview matrix (the
  // scene's view turn and scale, which `view` repeats). Groups of objects
  // wholly outside the view are left out. Objects the batch does not cover
  // (points, polygons, cones) are drawn one by one. Needs the context current.
  void draw(const std::vector<std::unique_ptr<TOGLObject>>& objects, GlResources& gl, const ViewBox& view);

  struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    float r, g, b;
  };
  // The arrays of the last draw (for tests).
  const std::vector<Vertex>& triangle_vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& triangle_indices() const { return indices_; }
  const std::vector<Vertex>& line_vertices() const { return line_vertices_; }
  int rebuilds() const { return rebuilds_; }
  // Triangles drawn by the last draw (those of the groups in view).
  std::size_t triangles_drawn() const { return triangles_drawn_; }

  // Fills the arrays for the objects (no OpenGL).
  void build(const std::vector<std::unique_ptr<TOGLObject>>& objects, const GlResources& gl);

 private:
  struct Mesh {
    std::vector<Vertex> vertices;  // colour unset
    std::vector<std::uint32_t> indices;
  };
  // Consecutive objects whose triangles lie within a sphere.
  struct Group {
    std::size_t first_index;
    std::size_t index_count;
    float centre[3];
    float radius;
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
  void draw_arrays(const ViewBox& view);
  void close_group();
  static bool in_view(const Group& group, const ViewBox& view);
  static std::uint64_t signature(const std::vector<std::unique_ptr<TOGLObject>>& objects, const GlResources& gl);

  std::map<std::tuple<int, float, float, int, int>, Mesh> meshes_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Vertex> line_vertices_;
  std::vector<LineRun> line_runs_;
  std::vector<Group> groups_;
  std::size_t group_start_vertex_ = 0;
  std::size_t group_start_index_ = 0;
  int group_objects_ = 0;
  std::size_t triangles_drawn_ = 0;
  std::vector<const TOGLObject*> one_by_one_;
  std::uint64_t signature_ = 0;
  bool built_ = false;
  int rebuilds_ = 0;
};

}  // namespace molecule

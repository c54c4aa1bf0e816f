/*
 * Turns the scene into the lines of a VRML world. vrml_lines writes a header that opens a Group,
 * then one node per table object by kind, then the flat texts and the outline texts. The closing
 * caption also closes that Group. save_vrml_file joins the lines with CR LF and writes them. Every
 * number passes through vrml_number, and scene lengths are divided by 8 first.
 */
#include "molecule/export/vrml_writer.h"

#include <algorithm>
#include <cmath>

#include "molecule/export/export_file.h"
#include "molecule/scene/molecule_scene.h"
#include "platform/number_text.h"

namespace molecule {
namespace {

using platform::LineList;

// Coordinates, radii and heights of the file are the scene's divided by 8.
constexpr double kUnitDivisor = 8;
// Text sizes are the character font's point size divided by 30.
constexpr double kFontDivisor = 30;

std::string n(double value) { return vrml_number(value); }
// For example, 12.0 becomes 1.5.
std::string scaled(float value) { return n(static_cast<double>(value) / kUnitDivisor); }

// Only red, green and blue are written; alpha is dropped.
std::string rgb(const Rgba& c) { return n(c[0]) + " " + n(c[1]) + " " + n(c[2]); }

void append(LineList& lines, std::initializer_list<std::string_view> block) {
  for (std::string_view line : block) lines.emplace_back(line);
}

// A VRML string field: the text between double quotes, with the quote and
// the backslash escaped so the string cannot end early.
std::string quoted(std::string_view text) {
  // Each quote or backslash gets a backslash in front of it: say "hi" becomes "say \"hi\"".
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void header(LineList& lines, const MoleculeScene& scene) {
  const Rgb& sky = scene.model.environment.background_colour;
  // The closing bracket is part of the string, so the sky and ground lines each end their own
  // list.
  const std::string background = n(sky[0]) + " " + n(sky[1]) + " " + n(sky[2]) + "]";
  // A scene without a light gets a white light whose position is (1,1,1,0).
  const Rgba diffuse = scene.light != nullptr ? scene.light->diffuse : Rgba{1, 1, 1, 1};
  const std::array<float, 4> position = scene.light != nullptr ? scene.light->position : std::array<float, 4>{1, 1, 1, 0};
  lines.push_back("#VRML V2.0 utf8");
  lines.push_back("#Quenvarolistex-三维分子模型-虚拟现实网页语言");
  lines.push_back("#" + std::string(kVrmlWebAddress));
  lines.push_back("Background {");
  lines.push_back("skyColor  [" + background);
  lines.push_back("groundColor  [" + background);
  append(lines, {"}", "Group{", "children[", "DirectionalLight{"});
  lines.push_back("color " + rgb(diffuse));
  // The direction is the negated light position, so position (1,1,1) gives "direction -1 -1 -1".
  // The fourth component is not used.
  lines.push_back("direction " + n(-position[0]) + " " + n(-position[1]) + " " + n(-position[2]));
  lines.push_back("},");
}

void sphere(LineList& lines, const TOGLObject& o) {
  const Point3f p = o.point(0);
  lines.push_back("Transform {");
  lines.push_back("translation " + scaled(p.x) + "," + scaled(p.y) + "," + scaled(p.z));
  append(lines, {"children [", "Shape {", "appearance Appearance {", "material Material {", "ambientIntensity 0.40"});
  lines.push_back("diffuseColor " + rgb(o.colour));
  append(lines, {"shininess 0.20", "specularColor 0.8 0.8 0.9", "}", "}", "geometry Sphere {"});
  lines.push_back("radius " + scaled(o.radius));
  append(lines, {"}", "}", "]", "}"});
}

// The direction of a cylinder as the file turns it: the unit vector from
// its first point to its second and the angle from the Y axis, each kept in
// single precision. Coinciding points give the Y axis itself.
struct CylinderTurn {
  // The defaults describe no turn: the Y axis at angle 0.
  float ux = 0, uy = 1, uz = 0, angle = 0;
};

CylinderTurn cylinder_turn(const TOGLObject& o) {
  const Point3f a = o.point(0);
  const Point3f b = o.point(1);
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  const auto length = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy +
                                                   static_cast<double>(dz) * dz));
  // Writing !(length > 0) also catches NaN, and a non-finite length gives the default turn as
  // well.
  if (!(length > 0) || !std::isfinite(length)) return {};
  CylinderTurn t;
  t.ux = dx / length;
  t.uy = dy / length;
  t.uz = dz / length;
  // The clamp keeps acos defined when rounding pushes uy slightly past 1 or -1. For (0,0,0) to
  // (0,0,8), u is (0,0,1) and the angle is acos(0) = pi/2.
  t.angle = static_cast<float>(std::acos(std::clamp(static_cast<double>(t.uy), -1.0, 1.0)));
  return t;
}

void cylinder(LineList& lines, const TOGLObject& o) {
  const Point3f a = o.point(0);
  const CylinderTurn t = cylinder_turn(o);
  const double half = 0.5 * static_cast<double>(o.height);
  // A VRML cylinder is centred on its origin, so the translation is the first point plus half the
  // stored height along u. With a=(0,0,0), u=(0,0,1) and height 8, z is 4/8 = 0.5.
  auto middle = [&](float u, float start) { return n((u * half + start) / kUnitDivisor); };
  lines.push_back("Transform {");
  lines.push_back("translation " + middle(t.ux, a.x) + "," + middle(t.uy, a.y) + "," + middle(t.uz, a.z));
  // The axis (uz, 0, -ux) is the Y axis crossed with u, and turning about it by the angle carries
  // Y onto u.
  lines.push_back("rotation " + n(t.uz) + " " + n(0) + " " + n(-t.ux) + " " + n(t.angle));
  append(lines, {"children [", "Shape {", "appearance Appearance {", "material Material {",
                 "specularColor 0.8 0.8 0.9"});
  lines.push_back("diffuseColor " + rgb(o.colour));
  append(lines, {"shininess 0.20", "ambientIntensity 0.40", "}", "}", "geometry Cylinder {"});
  lines.push_back("radius " + scaled(o.base_radius));
  lines.push_back("height " + scaled(o.height));
  append(lines, {"}", "}", "]", "}"});
}

// The opening of a white line set up to its point list, and its colour part.
void line_set_start(LineList& lines) {
  // Emissive white makes the line show whatever the lighting.
  append(lines, {"Shape {", "appearance Appearance {", "material Material {", "specularColor 1.0 1.0 1.0",
                 "diffuseColor 1.0 1.0 1.0", "emissiveColor 1.0 1.0 1.0", "}", "}", "geometry IndexedLineSet {",
                 "coord Coordinate {", "point ["});
}

void line_set_end(LineList& lines, const TOGLObject& o) {
  append(lines, {"color Color {", "color ["});
  lines.push_back(rgb(o.colour));
  // colorPerVertex FALSE with colour index 0 gives the whole polyline the object's single colour.
  append(lines, {"]", "}", "colorIndex [", "0", "]", "colorPerVertex  FALSE", "}", "}"});
}

std::string point_text(float x, float y, float z) { return scaled(x) + " " + scaled(y) + " " + scaled(z); }

void ring(LineList& lines, const TOGLObject& o) {
  line_set_start(lines);
  for (int k = 0; k < TOGLObject::kRingPoints; ++k) lines.push_back(point_text(o.ring_x[k], o.ring_y[k], o.ring_z[k]) + ",");
  append(lines, {"]", "}", "coordIndex ["});
  // This writes one polyline through consecutive points. The last pair, kRingPoints-1 then 0,
  // closes the circle, and a single -1 ends it.
  for (int k = 0; k < TOGLObject::kRingPoints; ++k)
    lines.push_back(std::to_string(k) + "," + std::to_string((k + 1) % TOGLObject::kRingPoints) + ", ");
  append(lines, {"-1", "]"});
  line_set_end(lines, o);
}

void line(LineList& lines, const TOGLObject& o) {
  const Point3f a = o.point(0);
  const Point3f b = o.point(1);
  line_set_start(lines);
  lines.push_back(point_text(a.x, a.y, a.z) + ",");
  lines.push_back(point_text(b.x, b.y, b.z));
  append(lines, {"]", "}", "coordIndex [", "0, 1, -1", "]"});
  line_set_end(lines, o);
}

// A text node; the flat texts carry two more material lines than the outline texts.
void text(LineList& lines, const std::array<float, 3>& at, const Rgba& colour, std::string_view string,
          int font_size, bool flat) {
  lines.push_back("Transform {");
  // Text positions are scaled by 8 like the other coordinates.
  lines.push_back("translation " + point_text(at[0], at[1], at[2]));
  append(lines, {"children [", "Shape  {", "appearance Appearance {", "material Material {"});
  lines.push_back(flat ? "specularColor 0.8 0.8 0.9" : "specularColor 1.0 1.0 1.0");
  lines.push_back("diffuseColor " + rgb(colour));
  if (flat) append(lines, {"shininess 0.20", "ambientIntensity 0.40"});
  append(lines, {"}", "}", "geometry Text {", "string"});
  lines.push_back(quoted(string));
  lines.push_back("fontStyle FontStyle {");
  // For example, a 12-point font gives size 0.4.
  lines.push_back("size " + n(font_size / kFontDivisor));
  append(lines, {"}", "}", "}", "]", "}"});
}

void caption(LineList& lines) {
  append(lines, {"Transform {", "translation 3,3,0", "children [", "Shape  {", "appearance Appearance {",
                 "material Material {", "specularColor 1.0 1.0 1.0", "diffuseColor 1.0 1.0 0.0", "}", "}",
                 "geometry Text {", "string"});
  lines.push_back(quoted(kVrmlCaption));
  // After the caption's own nodes, the last "]" and "}" close the children list and Group opened
  // by header, so the caption has to be written last.
  append(lines, {"fontStyle FontStyle {", "size 0.5", "}", "}", "}", "]", "}", "]", "}"});
}

}  // namespace

// Uses 15 significant digits; the header describes the resulting form.
std::string vrml_number(double value) { return platform::format_real(value, 15); }

LineList vrml_lines(const MoleculeScene& scene) {
  LineList lines;
  header(lines, scene);
  // Null entries are skipped, and kinds without a case add nothing.
  for (const TOGLObject* o : scene.tables.object_table) {
    if (o == nullptr) continue;
    switch (o->kind) {
      case object_kind::sphere: sphere(lines, *o); break;
      case object_kind::cylinder: cylinder(lines, *o); break;
      case object_kind::disk: ring(lines, *o); break;
      case object_kind::line: line(lines, *o); break;
      default: break;
    }
  }
  // One size, the character font's, is used for every text.
  const int size = scene.character_font.point_size;
  for (const TBTexts* t : scene.tables.bitmap_text_table)
    if (t != nullptr) text(lines, t->position, t->colour, t->text, size, true);
  for (const TOTexts* t : scene.tables.outline_text_table)
    if (t != nullptr) text(lines, t->position, t->colour, t->text, size, false);
  caption(lines);
  return lines;
}

platform::Status save_vrml_file(const std::filesystem::path& path, const LineList& lines) {
  std::string bytes;
  // Every line gets CR LF, the last one included.
  for (const std::string& line : lines) bytes += line + "\r\n";
  // Any write failure is reported with the cannot-create message and the path, in place of the
  // writer's own error.
  if (!write_export_file(path, bytes)) return platform::Error{std::string(kMessageCannotCreateFile) + path.string()};
  return platform::Status::success();
}

}  // namespace molecule

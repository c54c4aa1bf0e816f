// The VRML world of the scene: block layout line by line, number text,
// cylinder turns, text blocks after object blocks, a strict grammar read of
// every style for an example molecule and a library structure, coordinates
// divided by 8, UTF-8 and "." whatever the locale, and a refused write.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "molecule/build/new_molecules.h"
#include "molecule/export/vrml_writer.h"
#include "molecule/model/model_file.h"
#include "molecule/scene/molecule_scene.h"
#include "vrml_check.h"

namespace molecule {
namespace {

using testing::placed_nodes;
using testing::read_vrml;
using testing::VrmlNode;

namespace fs = std::filesystem;

// Style list indices.
constexpr int kBallStickI = 0, kBallStickII = 1, kSpaceFilling = 2, kCharacters3d = 3, kCharactersFlat = 4,
              kWireframe = 5;

// build makes a fresh scene over whatever model holds at that point, so a test can replace model
// first; scene is declared after model, so it is destroyed before it.
struct World {
  std::unique_ptr<Model> model = std::make_unique<Model>();
  std::unique_ptr<MoleculeScene> scene;

  MoleculeScene& build(int style) {
    scene = std::make_unique<MoleculeScene>(*model, 400, 600);
    // The style index selects from the style list, and rebuild_scene fills the object table that
    // vrml_lines writes.
    choose_style(scene->style, style);
    scene->rebuild_scene();
    return *scene;
  }
  platform::LineList lines() const { return vrml_lines(*scene); }
};

// Joins the lines with CRLF, the same line ending the test at the end expects in the saved file.
std::string joined(const platform::LineList& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

fs::path output(const std::string& name) {
  const fs::path folder = fs::path(CORVANE_TEST_OUTPUT_DIR) / "molecule_export";
  fs::create_directories(folder);
  return folder / name;
}

std::string file_bytes(const fs::path& path) {
  // Opened in binary mode so the CR LF bytes arrive exactly as written.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<Model> example(const std::string& name) {
  auto model = std::make_unique<Model>();
  const fs::path path = fs::path(CORVANE_DATA_DIR) / "三维例子" / (name + ".cv3");
  platform::Status read = open_model_file(*model, path);
  // EXPECT rather than ASSERT, so a failed read is reported and the model is still returned.
  EXPECT_TRUE(read) << path << ": " << read.error();
  return model;
}

// Three atoms labelled Na, Cl and Cl, with atom i at z = 2.5 * i, so atom 2 sits at (-7.25, 9.5,
// 5); two bonds run from atom 0 to atoms 1 and 2 and end exactly on their positions.
ShowStruct small_structure() {
  ShowStruct s;
  s.name = "三角";
  const float xs[] = {0, 12.5f, -7.25f};
  const float ys[] = {0, 3, 9.5f};
  for (int i = 0; i < 3; ++i) {
    Atom a;
    a.label = i == 0 ? "Na" : "Cl";
    a.x = xs[i];
    a.y = ys[i];
    a.z = static_cast<float>(i) * 2.5f;
    a.r1 = 9;
    a.r2 = 3;
    a.colour = {0.2f, 0.4f, 0.6f};
    s.atoms.push_back(a);
  }
  for (int i = 0; i < 2; ++i) {
    Bond b;
    b.x1 = xs[0], b.y1 = ys[0], b.z1 = 0;
    b.x2 = xs[i + 1], b.y2 = ys[i + 1], b.z2 = static_cast<float>(i + 1) * 2.5f;
    b.colour = {0.5f, 0.5f, 0.5f};
    b.radius = 1;
    s.bonds.push_back(b);
  }
  return s;
}

// Single-precision inputs show their float rounding in 15 significant digits; -0 is written as 0,
// and exponents use an upper-case E with no padding, so 2e15 gives "2E15" and 0.00001f/8 gives
// "1.24999996842234E-6".
TEST(VrmlNumber, FifteenDigitsOfTheSinglePrecisionValueWithAPoint) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.9f, "0.899999976158142"},
      {0.1f, "0.100000001490116"},
      {1, "1"},
      {0.5, "0.5"},
      {-0.25, "-0.25"},
      {0.125, "0.125"},
      {-0.0, "0"},
      {0.00001f / 8.0, "1.24999996842234E-6"},
      {8 / 30.0, "0.266666666666667"},
      {2e15, "2E15"},
      {static_cast<float>(M_PI), "3.14159274101257"},
  };
  for (const Case& c : cases) EXPECT_EQ(vrml_number(c.value), c.text) << c.value;
}

TEST(VrmlWorld, MethaneSpaceFillingIsHeaderFiveSpheresAndCaption) {
  World w;
  ASSERT_TRUE(add_methane_molecule(*w.model, 0, 0));
  w.build(kSpaceFilling);
  const platform::LineList lines = w.lines();
  // 125 lines = 13 header lines + 5 spheres of 18 lines each + 22 caption lines.
  ASSERT_EQ(lines.size(), 125u);  // 13 + 5 x 18 + 22
  const platform::LineList header(lines.begin(), lines.begin() + 13);
  const platform::LineList expected_header = {"#VRML V2.0 utf8",
                                              "#Quenvarolistex-三维分子模型-虚拟现实网页语言",
                                              "#http://www.tovasksoft.com/",
                                              "Background {",
                                              "skyColor  [0 0 0]",
                                              "groundColor  [0 0 0]",
                                              "}",
                                              "Group{",
                                              "children[",
                                              "DirectionalLight{",
                                              "color 0.899999976158142 0.899999976158142 0.899999976158142",
                                              "direction -1 -1 -1",
                                              "},"};
  EXPECT_EQ(header, expected_header);
  // The expected block is built from the first object in the table, so the test relies on the
  // scene putting that sphere first.
  const TOGLObject& carbon = *w.scene->tables.object_table[0];
  const platform::LineList first(lines.begin() + 13, lines.begin() + 31);
  // The position and radius are divided by 8, and the three translation components are joined by
  // commas without spaces.
  const platform::LineList expected_sphere = {
      "Transform {",
      "translation " + vrml_number(carbon.point(0).x / 8.0) + "," + vrml_number(carbon.point(0).y / 8.0) + "," +
          vrml_number(carbon.point(0).z / 8.0),
      "children [", "Shape {", "appearance Appearance {", "material Material {", "ambientIntensity 0.40",
      "diffuseColor " + vrml_number(carbon.colour[0]) + " " + vrml_number(carbon.colour[1]) + " " +
          vrml_number(carbon.colour[2]),
      "shininess 0.20", "specularColor 0.8 0.8 0.9", "}", "}", "geometry Sphere {",
      "radius " + vrml_number(carbon.radius / 8.0), "}", "}", "]", "}"};
  EXPECT_EQ(first, expected_sphere);
  // Every 18 lines a new Transform begins, which checks that all five sphere blocks line up.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(lines[13 + 18 * k], "Transform {") << k;
  // The last two lines, "]" and "}", close the children list and the Group that the header opened.
  const platform::LineList caption(lines.end() - 22, lines.end());
  const platform::LineList expected_caption = {
      "Transform {", "translation 3,3,0", "children [", "Shape  {", "appearance Appearance {", "material Material {",
      "specularColor 1.0 1.0 1.0", "diffuseColor 1.0 1.0 0.0", "}", "}", "geometry Text {", "string",
      "\"www.tovasksoft.com\"", "fontStyle FontStyle {", "size 0.5", "}", "}", "}", "]", "}", "]", "}"};
  EXPECT_EQ(caption, expected_caption);
}

TEST(VrmlWorld, CylindersTurnTheYAxisOntoTheirDirection) {
  struct Case {
    Point3f to;
    const char* rotation;
    const char* translation;
  } cases[] = {
      {{0, 16, 0}, "rotation 0 0 0 0", "translation 0,0.5,0"},
      {{0, -16, 0}, "rotation 0 0 0 3.14159274101257", "translation 0,-0.5,0"},
      {{16, 0, 0}, "rotation 0 0 -1 1.57079637050629", "translation 0.5,0,0"},
      {{0, 0, 16}, "rotation 1 0 0 1.57079637050629", "translation 0,0,0.5"},
      {{0, 0, 0}, "rotation 0 0 0 0", "translation 0,0.5,0"},  // no direction: written upright
  };
  // With to = (16,0,0) and height 8, the middle lies 4 units along X, which divided by 8 gives
  // "0.5,0,0"; the rotation turns +Y by a quarter turn about -Z onto +X.
  for (const Case& c : cases) {
    World w;
    MoleculeScene& s = w.build(kBallStickI);
    const Point3f points[] = {{0, 0, 0}, c.to};
    auto cylinder = std::make_unique<TOGLObject>(object_kind::cylinder, 2, points);
    cylinder->height = 8;  // drawn over half the distance: the middle is at a quarter
    cylinder->base_radius = 2;
    s.tables.add(s.scene, std::move(cylinder));
    const platform::LineList lines = w.lines();
    // The model is empty, so the only object is the added cylinder: 13 header lines, 20 cylinder
    // lines and 22 caption lines.
    ASSERT_EQ(lines.size(), 13u + 20 + 22);
    EXPECT_EQ(lines[14], c.translation) << c.rotation;
    EXPECT_EQ(lines[15], c.rotation);
    EXPECT_EQ(lines[27], "radius 0.25");
    EXPECT_EQ(lines[28], "height 1");
  }
}

TEST(VrmlWorld, BenzeneWireframeRingIsOneClosedLoopOfSixtyPoints) {
  World w;
  ASSERT_TRUE(add_benzene_molecule(*w.model, 0, 0));
  MoleculeScene& s = w.build(kWireframe);
  const platform::LineList lines = w.lines();
  auto ring = std::find(lines.begin(), lines.end(), "emissiveColor 1.0 1.0 1.0");
  // The first line set drawn: find the block whose point list has 60 entries.
  int rings = 0;
  // The scene must hold exactly one disk object for the offsets below to point at it.
  for (const TOGLObject* o : s.tables.object_table) rings += o->kind == object_kind::disk;
  ASSERT_EQ(rings, 1);
  // The offset adds 29 lines for each line object ahead of the disk and nothing for any other
  // kind.
  std::size_t start = 13;
  for (const TOGLObject* o : s.tables.object_table) {
    if (o->kind == object_kind::disk) break;
    start += o->kind == object_kind::line ? 29 : 0;
  }
  ASSERT_NE(ring, lines.end());
  EXPECT_EQ(lines[start], "Shape {");
  EXPECT_EQ(lines[start + 10], "point [");
  // Sixty points each end with a comma; the index pairs then run from line start+74 ("0,1, ") to
  // start+133 ("59,0, "), which is 60 pairs, and the last pair closes the loop before -1 ends it.
  for (std::size_t k = 0; k < 60; ++k) EXPECT_EQ(lines[start + 11 + k].back(), ',') << k;
  EXPECT_EQ(lines[start + 71], "]");
  EXPECT_EQ(lines[start + 74], "0,1, ");
  EXPECT_EQ(lines[start + 132], "58,59, ");
  EXPECT_EQ(lines[start + 133], "59,0, ");
  EXPECT_EQ(lines[start + 134], "-1");
  EXPECT_EQ(lines[start + 144], "colorPerVertex  FALSE");
}

TEST(VrmlWorld, TextsFollowEveryObjectFlatOnesFirstAtTheCharacterFontSize) {
  World w;
  ASSERT_TRUE(add_methane_molecule(*w.model, 0, 0));
  w.model->structures.push_back(small_structure());
  w.build(kCharacters3d);
  const platform::LineList lines = w.lines();
  std::vector<std::size_t> text_starts, object_starts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A text block opens with two spaces in "Shape  {" and an object block with one, which is how
    // the two are told apart here.
    if (lines[i] == "Shape  {") text_starts.push_back(i);
    if (lines[i] == "Shape {") object_starts.push_back(i);
  }
  ASSERT_FALSE(object_starts.empty());
  // Nine text blocks: three labels from small_structure, five atom symbols for methane and the
  // caption.
  ASSERT_EQ(text_starts.size(), 3u + 5 + 1);  // structure labels, methane's symbols, caption
  // The last object block begins before the first text block.
  EXPECT_LT(object_starts.back(), text_starts.front());
  // Flat texts (structure labels, with the shininess line) before outline texts.
  for (std::size_t k = 0; k < text_starts.size() - 1; ++k) {
    // The flat texts have two more lines before their size than the other texts, so their size
    // sits at +13 instead of +11; the caption is left out of the loop because its size is 0.5.
    const bool flat = k < 3;
    EXPECT_EQ(lines[text_starts[k] + 3], flat ? "specularColor 0.8 0.8 0.9" : "specularColor 1.0 1.0 1.0") << k;
    const std::size_t size_line = text_starts[k] + (flat ? 13 : 11);
    EXPECT_EQ(lines[size_line], "size 0.266666666666667") << k;
  }
  // The first flat text is the label of the structure's first atom.
  EXPECT_EQ(lines[text_starts[0] + 11], "\"Na\"");
}

TEST(VrmlWorld, EveryStyleOfEthanolAndAStructureReadsAsStrictVrmlWithCoordinatesOverEight) {
  for (int style : {kBallStickI, kBallStickII, kSpaceFilling, kCharacters3d, kCharactersFlat, kWireframe}) {
    World w;
    w.model = example("乙醇");
    w.model->structures.push_back(small_structure());
    MoleculeScene& s = w.build(style);
    const std::string text = joined(w.lines());
    auto roots = read_vrml(text);
    ASSERT_TRUE(roots) << "style " << style << ": " << roots.error();
    const auto nodes = placed_nodes(*roots);
    auto has_sphere_at = [&](float x, float y, float z) {
      for (const auto& placed : nodes) {
        // Only Shapes whose geometry is a Sphere are looked at; placed.translation is the
        // translation of the Transform around that Shape.
        const VrmlNode* g = placed.node->type == "Shape" ? &placed.node->field("geometry")->nodes[0] : nullptr;
        if (g == nullptr || g->type != "Sphere") continue;
        const auto& t = placed.translation;
        // Each expected point is divided by 8 and compared within 1e-9.
        if (std::abs(t[0] - x / 8.0) < 1e-9 && std::abs(t[1] - y / 8.0) < 1e-9 && std::abs(t[2] - z / 8.0) < 1e-9)
          return true;
      }
      return false;
    };
    int spheres = 0, drawn = 0;
    for (const auto& placed : nodes)
      if (placed.node->type == "Sphere") ++spheres;
    // In every style, the count of Sphere nodes must equal the count of sphere objects in the
    // scene.
    for (const TOGLObject* o : s.tables.object_table) drawn += o->kind == object_kind::sphere;
    EXPECT_EQ(spheres, drawn) << style;
    // Only the three ball and space-filling styles are checked for a sphere at each centre and
    // each structure atom.
    if (style != kBallStickI && style != kBallStickII && style != kSpaceFilling) continue;
    const Molecule& ethanol = w.model->store.molecules[0];
    for (int c = 0; c < ethanol.centres_in_use(); ++c) {
      const Centre& centre = ethanol.centres[c];
      EXPECT_TRUE(has_sphere_at(centre.x, centre.y, centre.z)) << "style " << style << " centre " << c;
    }
    for (const Atom& atom : w.model->structures[0].atoms)
      EXPECT_TRUE(has_sphere_at(atom.x, atom.y, atom.z)) << "style " << style << " atom " << atom.label;
  }
}

TEST(VrmlWorld, EtheneDoubleBondIsOneCylinderInTypeIAndTwoInTypeII) {
  struct Case {
    int style;
    long cylinders;
  } cases[] = {{kBallStickI, 4 + 1}, {kBallStickII, 4 + 2}};  // four C-H bonds and the C=C bond
  for (const Case& c : cases) {
    World w;
    w.model = example("乙烯");
    w.build(c.style);
    const platform::LineList lines = w.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "geometry Cylinder {"), c.cylinders) << c.style;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "geometry Sphere {"), 6) << c.style;
    // For type II, for example: 13 + 6*18 + 6*20 + 22 = 263 lines.
    EXPECT_EQ(lines.size(), 13u + 6 * 18 + static_cast<std::size_t>(c.cylinders) * 20 + 22) << c.style;
  }
}

// Each text gets the valid header, so only the body can be the reason it is refused.
TEST(VrmlCheck, RefusesWhatIsNotStrictVrml) {
  const std::string head = "#VRML V2.0 utf8\r\n";
  const char* broken[] = {
      "Group{ children[ Shape { geometry Sphere { radius 1 } } ]",                // not closed
      "Group{ children[ Shape { geometry Sphere { radius 1 size 2 } } ] }",       // unknown field
      "Transform { translation 1 2 children [] }",                               // two numbers for a vector
      "Background { skyColor [0,5 0,5 0,5] }",                                  // comma decimals
      "Shape { appearance Appearance { material Material { diffuseColor 1 2 0 } } }",  // colour above 1
      "Shape { geometry Text { string \"open } }",                               // string not closed
      "Shape { geometry Material { } }",                                        // wrong node in a field
  };
  for (const char* text : broken) EXPECT_FALSE(read_vrml(head + text)) << text;
  // A VRML 1.0 header is refused before any node is read.
  EXPECT_FALSE(read_vrml("#VRML V1.0 ascii\r\nGroup { }"));
  // Exponent notation with an upper-case E must be accepted.
  EXPECT_TRUE(read_vrml(head + "Group{ children[ Shape { geometry Sphere { radius 1.5E-2 } } ] }"));
}

TEST(VrmlWorld, WrittenAsUtf8WithPointsInACommaLocale) {
  World w;
  ASSERT_TRUE(add_benzene_molecule(*w.model, 0, 0));
  w.build(kCharactersFlat);
  // setlocale(LC_ALL, nullptr) only queries the locale; the name is copied because a later
  // setlocale call may overwrite the returned string.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  // Without de_DE.UTF-8 the test still runs, but in the current locale only.
  const bool comma_locale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  if (comma_locale) EXPECT_STREQ(probe, "0,5");  // the C library writes commas now
  const platform::LineList lines = w.lines();
  // The locale is restored straight after writing the lines, before the file is saved and read
  // back.
  std::setlocale(LC_ALL, saved.c_str());
  if (!comma_locale) GTEST_LOG_(INFO) << "no de_DE.UTF-8 locale: checked in the C locale only";
  const fs::path path = output("benzene.wrl");
  ASSERT_TRUE(save_vrml_file(path, lines));
  const std::string bytes = file_bytes(path);
  EXPECT_NE(bytes.find("#Quenvarolistex-三维分子模型-虚拟现实网页语言\r\n"), std::string::npos);
  // The file ends with CRLF after the Group's closing "]" and "}".
  EXPECT_EQ(bytes.substr(bytes.size() - 6), "]\r\n}\r\n");
  auto roots = read_vrml(bytes);
  EXPECT_TRUE(roots) << roots.error();
  // The light colour keeps its decimal points although the lines were built under the comma
  // locale.
  EXPECT_EQ(lines[10], "color 0.899999976158142 0.899999976158142 0.899999976158142");
}

TEST(VrmlWorld, AReadOnlyFileIsNotCreatedAndStaysAsItWas) {
  const fs::path path = output("read_only.wrl");
  fs::remove(path);
  std::ofstream(path) << "old";
  // All write permission is removed, so save_vrml_file cannot open the file for writing.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  platform::Status written = save_vrml_file(path, {"#VRML V2.0 utf8"});
  EXPECT_FALSE(written);
  // The message is compared exactly, including the full path.
  EXPECT_EQ(written.error(), "Cannot create file " + path.string());
  EXPECT_EQ(file_bytes(path), "old");
  // Gives the owner write permission back, so the file is not left read-only.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
}  // namespace molecule

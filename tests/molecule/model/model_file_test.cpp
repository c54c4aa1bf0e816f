/*
 * Tests the line-based model file. model_file_lines renders a Model as text lines,
 * read_model_lines builds a new model from lines on top of a given current model, and the open,
 * write and save functions wrap these around real files. An empty model takes 62 lines: 60 header
 * lines, the molecule count and the structure count. Each molecule adds a centre-count line plus
 * 46 lines per centre. Each structure adds three lines plus 109 per atom and 111 per bond. Refused
 * files must leave the target model untouched.
 */
#include "molecule/model/model_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <fstream>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "molecule/build/new_molecules.h"
#include "molecule/model/store_check.h"
#include "platform/line_list.h"
#include "tests/support/line_changes.h"

namespace molecule {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Gives each test its own directory under the build's test output folder, creating it if needed,
// so file tests do not overwrite one another.
fs::path output_dir(const std::string& name) {
  fs::path dir = fs::path(CORVANE_TEST_OUTPUT_DIR) / "molecule_model_file" / name;
  fs::create_directories(dir);
  return dir;
}

// One methane with its carbon at (12.5, -3.25), the model most layout tests count lines from.
std::unique_ptr<Model> methane_model() {
  auto model = std::make_unique<Model>();
  EXPECT_TRUE(add_methane_molecule(*model, 12.5f, -3.25f));
  return model;
}

// A model that uses every part of the file: two molecules (one centre
// deleted), odd reals, and a structure of two atoms and two bonds.
std::unique_ptr<Model> rich_model() {
  auto model = std::make_unique<Model>();
  EXPECT_TRUE(add_benzene_molecule(*model, 30, 40));
  EXPECT_TRUE(add_methane_molecule(*model, -7.1f, 0.9f));
  model->store.molecules[1].centre_count = 2;  // centre 1 a deleted one
  model->store.molecules[0].centres[0].slots[1].dx = 1.2e-7f;  // written as 1.20000004244503E-7
  model->view = {10, -20.5f, 370, 2.5f, 2.5f, 2.5f, {0.1f, 0.2f, 0.3f, 1}, {1, 2, 3, 0}, {0.5f, 0.6f, 0.7f, 1}, {1, 1, 1, 1}};
  model->saved_view_angles = {1, 2, 3};
  model->reserved_reals = {0.0001f, 0.001f, 1e20f};
  model->library_element_count = 4;
  model->environment.line_width = 3;
  model->environment.oxygen_colour = {0.9f, 0.1f, 0.0f};
  ShowStruct s;
  s.name = "乙烷 (C2H6)";
  s.atoms = {Atom{"C(1)", 1.5f, 0.5f, 1, 2, 3, {0.25f, 0.5f, 1}, {}}, Atom{"C(2)", 1.5f, 0.5f, 4, 5, 6, {0, 0, 0}, {}}};
  s.bonds = {Bond{"B(1)", 1, 2, 3, 4, 5, 6, {1, 0, 0}, 0.3f, {}}, Bond{"B(2)", -1, -2, -3, 7, 8, 9, {0, 1, 0}, 0.2f, {}}};
  model->structures.push_back(s);
  return model;
}

// line_number is 1-based like the reader's messages; at() throws rather than writing past the end.
platform::LineList with_line(platform::LineList lines, std::size_t line_number, std::string text) {
  lines.at(line_number - 1) = std::move(text);
  return lines;
}

// 62 lines is the header alone: 60 lines, then a molecule count and a structure count, both 0.
TEST(ModelFileWriter, EmptyModelIs62Lines) {
  auto model = std::make_unique<Model>();
  platform::LineList lines = model_file_lines(*model);
  ASSERT_EQ(lines.size(), 62u);
  EXPECT_EQ(lines[0], "2107");
  EXPECT_EQ(lines[1], "1");
  EXPECT_EQ(lines[2], "TovaskSoftQuenvarolistex-三维结构");
  EXPECT_EQ(lines[28], "0.550000011920929");  // single-bond red
  EXPECT_EQ(lines[60], "0");
  EXPECT_EQ(lines[61], "0");

  auto read = read_model_lines(lines, *model);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->model->store.molecule_count, 0);
  EXPECT_EQ(read->model->structure_count(), 0);
  EXPECT_FALSE(read->wrong_version);
}

// A centre takes 6 lines (index, slot count, label, x, y, z) and its four slots take 10 each, so
// one methane is 60 + 1 + 1 + 46 + 1 = 109 lines. Slots are written in the order 0, 2, 3, 1; their
// serials show which slot each block holds.
TEST(ModelFileWriter, MethaneIs109LinesWithSlotsInTheOrder0231) {
  auto model = methane_model();
  platform::LineList lines = model_file_lines(*model);
  ASSERT_EQ(lines.size(), 109u);
  auto line = [&](int n) { return lines[n - 1]; };
  EXPECT_EQ(line(61), "1");   // molecule count
  EXPECT_EQ(line(62), "1");   // centre count
  EXPECT_EQ(line(63), "0");   // index
  EXPECT_EQ(line(64), "4");   // slot count
  EXPECT_EQ(line(65), "C1AAA");
  EXPECT_EQ(line(66), "12.5");
  EXPECT_EQ(line(67), "-3.25");
  EXPECT_EQ(line(68), "0");
  const int slot_starts[] = {69, 79, 89, 99};
  const char* hydrogens[] = {"H1AAB", "H1AAD", "H1AAE", "H1AAC"};  // slots 0, 2, 3, 1
  const char* bonds[] = {"BDAAA1", "BDAAC1", "BDAAD1", "BDAAB1"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(line(slot_starts[k]), "1");
    EXPECT_EQ(line(slot_starts[k] + 1), hydrogens[k]);
    EXPECT_EQ(line(slot_starts[k] + 5), "1");
    EXPECT_EQ(line(slot_starts[k] + 6), bonds[k]);
  }
  // Slot 0 sits 10.7 units along +y from the carbon: -3.25 + 10.7 computed in float is 7.45, whose
  // double value is printed to 15 digits.
  EXPECT_EQ(line(71), "12.5");              // slot 0 x
  EXPECT_EQ(line(72), "7.44999980926514");  // slot 0 y = -3.25 + 10.7 as a float
  EXPECT_EQ(line(73), "0");
  EXPECT_EQ(line(109), "0");                      // structure count
}

// A float's double value is printed with 15 significant digits and no trailing zeros. Exponent
// form with an unsigned positive exponent is used from 1E16 up and below 0.001, as 0.0001 shows.
// Negative zero, NaN and infinity all become "0".
TEST(ModelFileWriter, RealsAsText) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {1.0f, "1"},
      {0.55f, "0.550000011920929"},
      {10.7f, "10.6999998092651"},
      {0.9f, "0.899999976158142"},
      {0.0001f, "9.99999974737875E-5"},
      {0.001f, "0.00100000004749745"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {-2.5f, "-2.5"},
      {1e15f, "999999986991104"},
      {1e16f, "1.00000002725642E16"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
      {std::numeric_limits<float>::infinity(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(model_real_text(c.value), c.text) << c.value;
}

// Either '.' or ',' is accepted as the decimal mark, but not both and not twice. Surrounding
// spaces are allowed. NaN, infinity and anything outside the float range are refused, but a value
// that rounds to FLT_MAX is kept. 15 digits are more than the 9 a float needs, so the round trip
// below is exact.
TEST(ModelFileReader, RealsWithPointOrCommaOnly) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  const Case cases[] = {
      {"1", 1.0f},
      {"1.00", 1.0f},
      {"1,5", 1.5f},
      {"-2,5E-3", -0.0025f},
      {"9.99999974737875E-5", 0.0001f},
      {"1.2E-7", 1.2e-7f},
      {" 3.5 ", 3.5f},
      {"3.40282346638529E38", FLT_MAX},  // rounds to the largest float
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"1.5.0", std::nullopt},
      {"1,5.0", std::nullopt},
      {"1,2,3", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1e39", std::nullopt},
      {"-1e39", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_model_real(c.text), c.value) << c.text;
  // Every float survives writing and reading.
  for (float v : {1.2e-7f, 0.1f, 1.0f / 3, FLT_MAX, -FLT_MIN, 1e-45f, 123456.789f})
    EXPECT_EQ(parse_model_real(model_real_text(v)), v) << v;
}

// The expected count is 61 header lines and molecule count, 2 centre counts, 8 centres (6 benzene,
// 2 methane), the structure count, 3 structure lines, 2 atoms of 109 and 2 bonds of 111. The
// second write must match the first byte for byte, so no value drifts through a read.
TEST(ModelFile, WriteReadWriteIsByteIdentical) {
  auto model = rich_model();
  ASSERT_THAT(check_store_invariants(model->store), IsEmpty());
  platform::LineList first = model_file_lines(*model);
  EXPECT_EQ(first.size(), 61u + 2 + 46 * 8 + 1 + 3 + 2 * 109 + 2 * 111);

  fs::path path = output_dir("round_trip") / "rich.cv3";
  ASSERT_TRUE(write_model_file(path, *model));
  auto copy = std::make_unique<Model>();
  bool wrong_version = true;
  ASSERT_TRUE(open_model_file(*copy, path, &wrong_version));
  EXPECT_FALSE(wrong_version);
  EXPECT_EQ(model_file_lines(*copy), first);
  fs::path again = output_dir("round_trip") / "again.cv3";
  ASSERT_TRUE(write_model_file(again, *copy));
  EXPECT_TRUE(platform::read_file_bytes(path).value() == platform::read_file_bytes(again).value());

  const Model& m = *copy;
  EXPECT_EQ(m.store.molecules[1].centres[1].index, -1);
  EXPECT_EQ(m.store.molecules[0].centres[0].slots[1].dx, 1.2e-7f);
  EXPECT_EQ(m.store.molecules[1].centres[0].label, "C2AAA");
  EXPECT_EQ(m.reserved_reals, model->reserved_reals);
  EXPECT_EQ(m.environment.oxygen_colour, model->environment.oxygen_colour);
  EXPECT_EQ(m.environment.line_width, 3);
  // The second bond is read from the line after the first bond's integers.
  ASSERT_EQ(m.structures.size(), 1u);
  EXPECT_EQ(m.structures[0].name, "乙烷 (C2H6)");
  EXPECT_EQ(m.structures[0].bonds[1].label, "B(2)");
  EXPECT_EQ(m.structures[0].bonds[1].x2, 7);
  EXPECT_EQ(m.structures[0].bonds[1].radius, 0.2f);
  // The environment's ambient and light follow the view read.
  EXPECT_EQ(m.environment.ambient, model->view.light_model_ambient);
  EXPECT_EQ(m.environment.light_position, model->view.light_position);
  EXPECT_EQ(m.environment.light_diffuse, model->view.light_diffuse);
  EXPECT_EQ(m.environment.light_specular, model->view.light_specular);
  EXPECT_EQ(m.view.view_angle_z, 370);
}

// atoms_start is the 1-based number of the first atom's line. Atom 1's last integer is 109 lines
// on plus 108 (label, 8 reals, then integer 99). Bond 0's first integer follows its label and 10
// reals, hence +11.
TEST(ModelFile, StructureIntegersAreWrittenFromTheRecordsAndReadBack) {
  auto model = rich_model();
  model->structures[0].atoms[1].int_fields[99] = 77;
  model->structures[0].bonds[0].int_fields[0] = -5;
  model->structures[0].bonds[1].int_fields[50] = INT32_MIN;
  platform::LineList lines = model_file_lines(*model);
  const std::size_t atoms_start = lines.size() - 2 * 111 - 2 * 109 + 1;
  EXPECT_EQ(lines[atoms_start - 1], "C(1)");
  EXPECT_EQ(lines[atoms_start - 1 + 109 + 108], "77");       // last integer of atom 1
  EXPECT_EQ(lines[atoms_start - 1 + 2 * 109], "B(1)");
  EXPECT_EQ(lines[atoms_start - 1 + 2 * 109 + 11], "-5");    // first integer of bond 0
  auto read = read_model_lines(lines, Model());
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->model->structures[0].atoms[1].int_fields[99], 77);
  EXPECT_EQ(read->model->structures[0].bonds[0].int_fields[0], -5);
  EXPECT_EQ(read->model->structures[0].bonds[1].int_fields[50], INT32_MIN);
  EXPECT_EQ(model_file_lines(*read->model), lines);

  // Other text where an integer belongs still opens, as 0.
  lines[atoms_start - 1 + 2 * 109 + 12] = "not a number";
  read = read_model_lines(lines, Model());
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->model->structures[0].bonds[0].int_fields[1], 0);
  EXPECT_EQ(read->model->structures[0].bonds[1].label, "B(2)");
}

// Whatever a model file holds comes back when it is opened and saved: each
// line of a file using every part of the format, changed to another value
// of its kind, is either refused or written back as changed. Only the
// version and header lines are the writer's own.
TEST(ModelFile, EveryValueOfTheFileSurvivesOpenAndSave) {
  // rich_model's header and structure, a molecule with a deleted centre,
  // one atom and one bond: every kind of record, few lines of each.
  auto model = rich_model();
  // The methane store replaces the benzene so the file stays short; centre_count 2 keeps a deleted
  // centre in it.
  model->store = methane_model()->store;
  model->store.molecules[0].centre_count = 2;
  ShowStruct& structure = model->structures[0];
  structure.atoms.resize(1);
  structure.bonds.resize(1);
  // Distinct values (k + 1 and -k) make a change to any single integer line visible after the
  // round trip.
  for (int k = 0; k < kStructureIntFields; ++k) {
    structure.atoms[0].int_fields[k] = k + 1;
    structure.bonds[0].int_fields[k] = -k;
  }
  // round_trip reads each changed file on top of an empty model and writes it again; nullopt means
  // the reader refused it.
  const platform::LineList lines = model_file_lines(*model);
  const auto empty = std::make_unique<Model>();
  auto round_trip = [&empty](const platform::LineList& changed) -> std::optional<platform::LineList> {
    auto read = read_model_lines(changed, *empty);
    if (!read) return std::nullopt;
    return model_file_lines(*read->model);
  };
  auto real_text = [](double v) { return model_real_text(static_cast<float>(v)); };
  // Only the version line (read, but always written as 1) and the header text line are expected
  // back unchanged.
  EXPECT_THAT(test_support::changes_not_kept(lines, round_trip, real_text),
              ::testing::ElementsAre("line 2: 1 -> 2 came back as 1", "line 2: 1 -> 0 came back as 1",
                                     HasSubstr("line 3: ")));
}

// The reader takes the file name, precision settings and selection from the current model. It
// resets the counter to 0 and replaces the store wholesale, so benzene's second centre is blank
// afterwards.
TEST(ModelFileReader, KeepsWhatTheFileDoesNotCarry) {
  auto current = std::make_unique<Model>();
  current->current_file_name = "mine.cv3";
  current->environment.precision = 33;
  current->environment.precision_large = 28;
  current->selection.selected_centre = 2;
  current->modification_counter = 9;
  ASSERT_TRUE(add_benzene_molecule(*current, 0, 0));
  auto read = read_model_lines(model_file_lines(*methane_model()), *current);
  ASSERT_TRUE(read) << read.error();
  const Model& m = *read->model;
  EXPECT_EQ(m.current_file_name, "mine.cv3");
  EXPECT_EQ(m.environment.precision, 33);
  EXPECT_EQ(m.environment.precision_large, 28);
  EXPECT_EQ(m.selection.selected_centre, 2);
  EXPECT_EQ(m.modification_counter, 0);
  EXPECT_EQ(m.store.molecule_count, 1);
  EXPECT_EQ(m.store.molecules[0].centre_count, 1);
  EXPECT_TRUE(m.store.molecules[0].centres[1].label.empty());  // benzene gone
  EXPECT_THAT(check_store_invariants(m.store), IsEmpty());
}

TEST(ModelFileReader, VersionAndHeaderLines) {
  platform::LineList lines = model_file_lines(*methane_model());
  struct Case {
    std::size_t line;
    const char* text;
    bool wrong_version;
  };
  const Case cases[] = {
      {2, "1.0", false}, {2, "1.00", false}, {2, "1,0", false}, {2, "2", true}, {2, "0.9", true},
      {3, "", false},    {3, "任何内容", false},
  };
  for (const Case& c : cases) {
    auto read = read_model_lines(with_line(lines, c.line, c.text), Model());
    ASSERT_TRUE(read) << c.text << ": " << read.error();
    EXPECT_EQ(read->wrong_version, c.wrong_version) << c.text;
    EXPECT_EQ(read->model->store.molecules[0].centres[0].label, "C1AAA");
  }
}

// Every refused file leaves the model as it was: store, name and counter.
TEST(ModelFileReader, RefusesBadFilesAndLeavesTheModelAsItWas) {
  // structure_line is the 1-based number of the structure-count line: the lines before the
  // structure block, less the count line itself, plus one. The name follows it, then the atom
  // count (+2) and the bond count (+3).
  platform::LineList good = model_file_lines(*rich_model());
  const std::size_t structure_line = good.size() - (3 + 2 * 109 + 2 * 111) - 1 + 1;
  ASSERT_EQ(good[structure_line - 1], "1");
  // A one-molecule file is used so that only the count changes. The limits probed are 11
  // molecules, 101 centres or centre index 100, labels of 12 bytes, 5 structures and 2001 atoms or
  // bonds.
  platform::LineList too_many_molecules = model_file_lines(*methane_model());
  struct Case {
    const char* what;
    platform::LineList lines;
  };
  const Case cases[] = {
      {"magic 2106", with_line(good, 1, "2106")},
      {"magic not a number", with_line(good, 1, "x")},
      {"empty file", {}},
      {"version not a real", with_line(good, 2, "eins")},
      {"ends in the header", platform::LineList(good.begin(), good.begin() + 40)},
      {"ends in a centre", platform::LineList(good.begin(), good.begin() + 100)},
      {"ends in the last structure bond", platform::LineList(good.begin(), good.end() - 1)},
      {"count not an integer", with_line(good, 61, "2.0")},
      {"11 molecules", with_line(too_many_molecules, 61, "11")},
      {"negative molecule count", with_line(good, 61, "-1")},
      {"101 centres", with_line(good, 62, "101")},
      {"centre index 100", with_line(good, 63, "100")},
      {"label of 12 bytes", with_line(good, 65, "C1AAA*123456")},
      {"slot label of 12 bytes", with_line(good, 70, "H1AAG1234567")},
      {"atomic number 5", with_line(good, 69, "5")},
      {"bond order 4", with_line(good, 74, "4")},
      {"bond label of 12 bytes", with_line(good, 75, "BDAAA1*12345")},
      {"real not a number", with_line(good, 66, "十二")},
      {"real NaN", with_line(good, 20, "nan")},
      {"real too large", with_line(good, 5, "1e40")},
      {"5 structures", with_line(good, structure_line, "5")},
      {"2001 atoms", with_line(good, structure_line + 2, "2001")},
      {"2001 bonds", with_line(good, structure_line + 3, "2001")},
  };
  // Each case is checked twice: as lines, where the error must carry the fixed prefix, and as a
  // file opened over a real model. The whole rendered model, its name and its counter must be as
  // before.
  for (const Case& c : cases) {
    auto read = read_model_lines(c.lines, Model());
    ASSERT_FALSE(read) << c.what;
    EXPECT_THAT(read.error(), StartsWith("不能打开文件（")) << c.what;  // with its reason

    fs::path path = output_dir("refused") / "bad.cv3";
    ASSERT_TRUE(platform::save_lines(path, c.lines));
    auto model = methane_model();
    model->current_file_name = "keep.cv3";
    model->modification_counter = 4;
    platform::LineList before = model_file_lines(*model);
    EXPECT_FALSE(open_model_file(*model, path)) << c.what;
    EXPECT_EQ(model_file_lines(*model), before) << c.what;
    EXPECT_EQ(model->current_file_name, "keep.cv3");
    EXPECT_EQ(model->modification_counter, 4);
  }
  // The reason is put in parentheses after the prefix and names the file line it stopped at.
  EXPECT_EQ(read_model_lines(with_line(good, 1, "2106"), Model()).error(), "不能打开文件（第1行：不是三维分子模型文件）");
  EXPECT_THAT(read_model_lines(with_line(good, 74, "4"), Model()).error(), ::testing::HasSubstr("第74行"));
}

// An empty file says it is empty, on reading the lines and on opening the
// file; a file of one blank line is as empty.
TEST(ModelFileReader, AnEmptyFileSaysItIsEmpty) {
  // No lines and a single blank line give the same message. The two byte strings below check the
  // same rule through the file reader.
  EXPECT_EQ(read_model_lines({}, Model()).error(), "不能打开文件（文件是空的）");
  EXPECT_EQ(read_model_lines({""}, Model()).error(), "不能打开文件（文件是空的）");
  for (const char* bytes : {"", "\r\n"}) {
    const fs::path path = output_dir("empty") / "empty.cv3";
    { std::ofstream(path, std::ios::binary) << bytes; }
    auto model = methane_model();
    const platform::Status status = open_model_file(*model, path);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), "不能打开文件（文件是空的）");
    EXPECT_EQ(model->store.molecule_count, 1);
  }
}

// Every molecule is filled to kMaxCentres with empty records, giving 62 + M(1 + 46C) lines.
// Molecule 9's digit is ':'.
TEST(ModelFileReader, AcceptsTheCapacities) {
  auto model = std::make_unique<Model>();
  for (int m = 0; m < kMaxMolecules; ++m) {
    ASSERT_TRUE(add_methane_molecule(*model, m * 30.0f, 0));
    Molecule& molecule = model->store.molecules[m];
    molecule.centre_count = kMaxCentres;  // the rest are empty records
  }
  platform::LineList lines = model_file_lines(*model);
  EXPECT_EQ(lines.size(), 62u + kMaxMolecules * (1 + 46 * kMaxCentres));
  auto read = read_model_lines(lines, Model());
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->model->store.molecules[9].centres[0].label, "C:AAA");
  EXPECT_EQ(model_file_lines(*read->model), lines);
}

// A model at the store's capacity, four full library structures included,
// is saved and opened again through the file: the reader's limits take
// whatever the writer writes, with the widest reals and integers a
// structure can hold.
TEST(ModelFileReader, OpensAModelSavedAtFullCapacity) {
  auto model = std::make_unique<Model>();
  for (int m = 0; m < kMaxMolecules; ++m) {
    ASSERT_TRUE(add_methane_molecule(*model, m * 30.0f, 0));
    model->store.molecules[m].centre_count = kMaxCentres;
  }
  // Reals of many digits, as a crystal far from the origin writes them.
  const float at = -123.456789f;
  const float part = 0.123456789f;
  std::array<std::int32_t, kStructureIntFields> widest;
  widest.fill(INT32_MIN);
  for (int s = 0; s < kMaxStructures; ++s) {
    ShowStruct structure;
    structure.name = "晶体结构 " + std::to_string(s);
    for (int i = 0; i < kMaxStructureAtoms; ++i)
      structure.atoms.push_back({"Na(" + std::to_string(i) + ")", part, part, at, at, at, {part, part, part}, widest});
    for (int i = 0; i < kMaxStructureBonds; ++i)
      structure.bonds.push_back({"Na-Cl", at, at, at, at, at, at, {part, part, part}, part, widest});
    model->structures.push_back(std::move(structure));
  }
  const platform::LineList lines = model_file_lines(*model);
  EXPECT_EQ(lines.size(), kMaxModelFileLines);
  const fs::path path = output_dir("capacity") / "full.cv3";
  ASSERT_TRUE(write_model_file(path, *model));
  EXPECT_LE(fs::file_size(path), kMaxModelFileBytes);
  auto opened = methane_model();
  const platform::Status status = open_model_file(*opened, path);
  ASSERT_TRUE(status) << status.error();
  ASSERT_EQ(opened->structures.size(), static_cast<std::size_t>(kMaxStructures));
  EXPECT_EQ(opened->structures[3].atoms[kMaxStructureAtoms - 1].label, "Na(1999)");
  EXPECT_EQ(model_file_lines(*opened), lines);
}

// A file far beyond what a model can hold is refused from its first bytes
// or its size, without being read whole.
TEST(ModelFileReader, HugeFilesAreRefusedBeforeTheyAreRead) {
  const fs::path dir = output_dir("huge");
  struct Case {
    const char* what;
    std::string head;
    std::uintmax_t size;
    const char* reason;  // after "不能打开文件"
  };
  const Case cases[] = {
      {"a gigabyte of zero bytes", "", 1ull << 30, ""},
      {"larger than any model", "2107\r\n", kMaxModelFileBytes + 1, "文件太大"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / "huge.cv3";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.head;
    fs::resize_file(file, c.size);
    auto model = methane_model();
    const auto started = std::chrono::steady_clock::now();
    platform::Status status = open_model_file(*model, file);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.what;
    ASSERT_FALSE(status) << c.what;
    EXPECT_THAT(status.error(), StartsWith("不能打开文件")) << c.what;
    EXPECT_THAT(status.error(), HasSubstr(c.reason)) << c.what;
    EXPECT_EQ(model->store.molecule_count, 1) << c.what;
  }
}

// A missing path gives the same prefix and keeps the current model.
TEST(ModelFileReader, MissingFileIsRefused) {
  auto model = methane_model();
  platform::Status status = open_model_file(*model, output_dir("missing") / "nothing.cv3");
  ASSERT_FALSE(status);
  EXPECT_THAT(status.error(), StartsWith("不能打开文件"));
  EXPECT_EQ(model->store.molecule_count, 1);
}

// staging_file_path is built from WINDIR, hence the setenv. Saving to it keeps the counter, a
// normal save clears it, and a save that fails because the folder does not exist leaves the
// counter as it was.
TEST(SaveModelFile, ClearsTheCounterExceptForTheStagingFile) {
  fs::path windows = output_dir("windows");
  ::setenv("WINDIR", windows.c_str(), 1);
  auto model = methane_model();
  model->modification_counter = 3;
  ASSERT_EQ(staging_file_path(), windows / "temp" / "tovaskc3d.tmp");
  ASSERT_TRUE(save_model_file(*model, staging_file_path()));
  EXPECT_EQ(model->modification_counter, 3);
  EXPECT_TRUE(fs::exists(staging_file_path()));
  ASSERT_TRUE(save_model_file(*model, output_dir("save") / "saved.cv3"));
  EXPECT_EQ(model->modification_counter, 0);

  model->modification_counter = 2;
  EXPECT_FALSE(save_model_file(*model, output_dir("save") / "no" / "such" / "folder.cv3"));
  EXPECT_EQ(model->modification_counter, 2);
  ::unsetenv("WINDIR");
}

}  // namespace
}  // namespace molecule

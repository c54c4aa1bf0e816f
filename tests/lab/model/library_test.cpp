// Reagent and equation libraries: readers, writers, bad records, re-binding.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lab/model/document.h"
#include "lab/model/lab.h"
#include "lab/model/library_text.h"
#include "lab/model/messages.h"
#include "lab_fixture.h"
#include "platform/line_list.h"
#include "platform/number_text.h"
#include "tests/support/line_changes.h"

namespace lab {
namespace {

using platform::LineList;
using testing::LabWithServices;
using testing::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds a raw reagent record as the reader takes it: the </next> mark and twelve fields, thirteen
// lines in all. The molar mass is passed as text, so a test can put a non-number there.
LineList reagent_record(const std::string& full_name, const std::string& molar_mass = "18.015") {
  return {"</next>", full_name, full_name, molar_mass, "0", "液体", "2", "16315883", "1", "100", "1000", "", "0"};
}

// Builds a raw equation record: mark, id, the two counts, nr reactant names, np product names,
// then nr + np coefficients of which the first can be replaced, then nine trailing fields. For
// example, equation_record("x", 2, 1) gives 4 + 3 + 3 + 9 = 19 lines.
LineList equation_record(const std::string& id, int nr, int np, const std::string& coefficient = "1") {
  LineList r{"</next>", id, std::to_string(nr), std::to_string(np)};
  for (int i = 0; i < nr; ++i) r.push_back("R" + std::to_string(i) + "(固体)");
  for (int i = 0; i < np; ++i) r.push_back("P" + std::to_string(i) + "(气体)");
  for (int i = 0; i < nr + np; ++i) r.push_back(i == 0 ? coefficient : "1");
  for (const char* tail : {"0", "加热", "0.5", "100", "单向", "普通", "", "", ""}) r.push_back(tail);
  return r;
}

LineList join(std::initializer_list<LineList> parts) {
  LineList all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(ReagentLibraryReader, ReadsRecordsAndSkipsLinesBetweenThem) {
  // Lines before the first </next>, lines between records and lines after </over> all lie outside
  // any record.
  LineList lines = join({{"//-----Quenvarolistex药品库-----", "", "注释"},
                         reagent_record("H2O(液体)"),
                         {"// between"},
                         reagent_record("NaCl(固体)", "58.44"),
                         {"</over>", "</next>", "after the end"}});
  ReagentLibrary lib;
  LibraryReport report = lib.read(lines);
  EXPECT_TRUE(report.problems.empty());
  ASSERT_EQ(lib.count(), 2);
  EXPECT_EQ(lib[1].full_name, "NaCl(固体)");
  EXPECT_EQ(lib[1].molar_mass, 58.44);
  EXPECT_EQ(lib[0].color, 16315883);
  EXPECT_EQ(lib.find_yp("NaCl(固体)"), 1);
  // Lookup is exact: a trailing space or a different case finds nothing.
  EXPECT_EQ(lib.find_yp("NaCl(固体) "), -1);
  EXPECT_EQ(lib.find_yp("nacl(固体)"), -1);

  // Reading again replaces what the library held, so a file with no records leaves it empty.
  EXPECT_EQ(lib.read({"header", "</over>"}).loaded, 0);
  EXPECT_EQ(lib.count(), 0);
}

TEST(ReagentLibraryReader, SkipsBadRecordsAndLoadsTheGoodOnes) {
  std::string long_name(60, 'a');
  long_name += "(固体)中文名称过长的药品名称过长的药品名称过长";
  struct Case {
    const char* what;
    LineList bad;
  } cases[] = {
      {"number", reagent_record("Bad(液体)", "eighteen")},
      {"cut short", LineList{"</next>", "Bad(液体)", "Bad(液体)", "18"}},
      {"long name", reagent_record(long_name)},
  };
  for (const auto& c : cases) {
    ReagentLibrary lib;
    // Each bad record sits between two good ones, so the reader must pick up again at B's </next>
    // mark, even when the bad record is cut short.
    LineList lines = join({{"header"}, reagent_record("A(固体)"), c.bad, reagent_record("B(固体)"), {"</over>"}});
    LibraryReport report = lib.read(lines);
    EXPECT_EQ(lib.count(), 2) << c.what;
    EXPECT_EQ(lib.find_yp("B(固体)"), 1) << c.what;
    ASSERT_EQ(report.problems.size(), 1u) << c.what;
    EXPECT_NE(report.problems[0].find("第15行起"), std::string::npos) << report.problems[0];
  }
  // A file cut inside its last record keeps what came before.
  ReagentLibrary lib;
  // This file ends inside B's record and has no </over>.
  LibraryReport report = lib.read(join({{"header"}, reagent_record("A(固体)"), {"</next>", "B", "B", "1"}}));
  EXPECT_EQ(lib.count(), 1);
  EXPECT_EQ(report.problems.size(), 1u);
}

TEST(EquationLibraryReader, SkipsRecordsBeyondTenOrWithCoefficientBelowOne) {
  LineList lines = join({{"//-----Quenvarolistex方程式库-----"},
                         equation_record("方程式0", 2, 1),
                         equation_record("方程式1", 11, 1),
                         equation_record("方程式2", 1, 2, "0"),
                         equation_record("方程式3", 1, 10),
                         equation_record("方程式4", 2, 3, "x"),
                         {"</over>"}});
  // Records 1 (eleven reactants), 2 (coefficient 0) and 4 (coefficient x) are rejected. Record 3,
  // with ten products, is kept, so ten per side is allowed.
  EquationLibrary lib;
  LibraryReport report = lib.read(lines);
  ASSERT_EQ(lib.count(), 2);
  EXPECT_EQ(lib[0].id, "方程式0");
  EXPECT_EQ(lib[1].id, "方程式3");
  EXPECT_EQ(lib[1].np, 10);
  EXPECT_EQ(lib[1].products[9], "P9(气体)");
  // There is one problem per rejected record, in file order.
  ASSERT_EQ(report.problems.size(), 3u);
  EXPECT_NE(report.problems[0].find("多于10"), std::string::npos) << report.problems[0];
  EXPECT_NE(report.problems[1].find("系数小于1"), std::string::npos) << report.problems[1];
}

TEST(LibraryReaders, StopAfterAThousandRecords) {
  LineList lines{"header"};
  // The five records past capacity give one problem, not five. The last kept id shows the capacity
  // is 1000.
  for (int i = 0; i < kLibraryCapacity + 5; ++i) {
    LineList r = equation_record("方程式" + std::to_string(i), 1, 1);
    lines.insert(lines.end(), r.begin(), r.end());
  }
  lines.push_back("</over>");
  EquationLibrary lib;
  LibraryReport report = lib.read(lines);
  EXPECT_EQ(lib.count(), kLibraryCapacity);
  EXPECT_EQ(lib[kLibraryCapacity - 1].id, "方程式999");
  EXPECT_EQ(report.problems.size(), 1u);
}

TEST(LibraryFiles, RoundTripByteIdentically) {
  TempDir dir;
  ReagentLibrary reagents;
  testing::add_sample_reagents(reagents);
  YAOPIN odd = testing::reagent("甲基橙(指示剂)", kIndicator, 327.33, 0x00A5FF, 0);
  odd.valence = -2;
  odd.text_c = "说明";
  odd.molar_mass = 1.0 / 3.0;
  reagents.append(odd);
  EquationLibrary equations;
  testing::add_sample_equations(equations);
  FANGCHENGSHI e = testing::equation("方程式1", {{"H2O(液体)", 1}}, {{"H+(离子)", 1}, {"OH-(离子)", 1}});
  e.tag = "水的电离";
  e.equilibrium = 1e-7;
  e.mode = "可逆";
  equations.append(e);

  // save writes CRLF line ends and finishes with the </over> line. Loading and saving again must
  // give the same bytes.
  ASSERT_TRUE(reagents.save(dir / "allyp.txt"));
  ASSERT_TRUE(equations.save(dir / "allfcs.txt"));
  for (const char* name : {"allyp.txt", "allfcs.txt"}) {
    auto first = platform::read_file_bytes(dir / name);
    ASSERT_TRUE(first);
    EXPECT_NE(first->find("\r\n"), std::string::npos);
    EXPECT_NE(first->find("</over>\r\n"), std::string::npos);
    ReagentLibrary r2;
    EquationLibrary e2;
    if (std::string(name) == "allyp.txt") {
      ASSERT_TRUE(r2.load(dir / name));
      ASSERT_TRUE(r2.save(dir / "again.txt"));
      // Index 5 is the reagent appended after the five samples.
      EXPECT_EQ(r2[5].molar_mass, 0.333333333333333);  // 15 significant digits
    } else {
      ASSERT_TRUE(e2.load(dir / name));
      ASSERT_TRUE(e2.save(dir / "again.txt"));
      EXPECT_EQ(e2[1].tag, "水的电离");
    }
    EXPECT_EQ(*platform::read_file_bytes(dir / "again.txt"), *first) << name;
  }
  auto header = platform::load_lines(dir / "allyp.txt");
  EXPECT_EQ((*header)[0], "//-----Quenvarolistex药品库-----");
}

// Whatever a library holds comes back when it is read and written again:
// each line of a record with every field set, changed to another value of
// its kind, is either reported as a bad record or written back as changed.
TEST(LibraryFiles, EveryValueOfARecordSurvivesReadAndWrite) {
  YAOPIN reagent = testing::reagent("甲基橙(指示剂)", kIndicator, 327.33, 0x00A5FF, 1.25, 0.5);
  reagent.key_name = "甲基橙";
  reagent.valence = -2;
  reagent.text_c = "说明";
  reagent.value100 = 7.5;
  reagent.value1000 = -0.25;
  ReagentLibrary reagents;
  reagents.append(reagent);
  FANGCHENGSHI e = testing::equation("方程式1", {{"H2O(液体)", 2}}, {{"H+(离子)", 3}, {"OH-(离子)", 4}});
  e.heat = -12.5;
  e.condition = "加热 点燃";
  e.rate = 0.75;
  e.equilibrium = 1e-7;
  e.mode = "可逆";
  e.type = "离子";
  e.effect = "火焰";
  e.text_d = "备注";
  e.tag = "水的电离";
  EquationLibrary equations;
  equations.append(e);

  auto real_text = [](double v) { return platform::format_real(v); };
  // through copies an empty library into a mutable lambda. The lambda reads the changed lines and
  // writes them back, or gives nothing when the read reports any problem.
  auto through = [](auto library) {
    return [library](const LineList& changed) mutable -> std::optional<LineList> {
      if (!library.read(changed).problems.empty()) return std::nullopt;
      return library.write();
    };
  };
  // The header is the writer's own; a changed record mark makes the record
  // lines between records, which are skipped.
  EXPECT_THAT(test_support::changes_not_kept(reagents.write(), through(ReagentLibrary()), real_text),
              ElementsAre(HasSubstr("line 1: "), HasSubstr("line 2: </next>")));
  EXPECT_THAT(test_support::changes_not_kept(equations.write(), through(EquationLibrary()), real_text),
              ElementsAre(HasSubstr("line 1: "), HasSubstr("line 2: </next>")));
}

// Both libraries at their capacity, with names at the longest the readers
// take and the other texts as long as a document takes an equation's
// condition and mode, are saved and loaded again through their files'
// limits, with room to spare.
TEST(LibraryFiles, FullLibrariesAreReadBackThroughTheirLimits) {
  // text(bytes, n) is exactly bytes long and ends in n, so entries stay distinct; for example,
  // text(8, 12) is xxxxxx12.
  auto text = [](std::size_t bytes, int number) {
    std::string tail = std::to_string(number);
    return std::string(bytes - tail.size(), 'x') + tail;
  };
  // A sign, fifteen significant digits and a three-digit exponent make this a long real to write.
  const double widest_real = -1.23456789012345e-100;
  ReagentLibrary reagents;
  EquationLibrary equations;
  for (int i = 0; i < kLibraryCapacity; ++i) {
    // INT32_MIN as the color, and INT32_MAX as each coefficient below, give the longest integer
    // texts.
    YAOPIN r = testing::reagent(text(kMaxLibraryNameBytes, i), kLiquid, widest_real, INT32_MIN, widest_real,
                                widest_real);
    r.key_name = text(kMaxLibraryNameBytes, i);
    r.text_a = r.text_c = text(kMaxNameBytes, i);
    r.valence = r.value100 = r.value1000 = widest_real;
    ASSERT_TRUE(reagents.append(r));
    FANGCHENGSHI e;
    e.id = text(kMaxLibraryNameBytes, i);
    // Each side is filled to kMaxEquationSide entries.
    for (int k = 0; k < kMaxEquationSide; ++k) {
      ASSERT_TRUE(e.add_reactant(text(kMaxLibraryNameBytes, k), INT32_MAX));
      ASSERT_TRUE(e.add_product(text(kMaxLibraryNameBytes, k), INT32_MAX));
    }
    e.heat = e.rate = e.equilibrium = widest_real;
    e.condition = text(kMaxConditionBytes, i);
    e.mode = e.type = e.effect = e.text_d = e.tag = text(kMaxNameBytes, i);
    ASSERT_TRUE(equations.append(e));
  }
  TempDir dir;
  ASSERT_TRUE(reagents.save(dir / "allyp.txt"));
  ASSERT_TRUE(equations.save(dir / "allfcs.txt"));
  for (const char* name : {"allyp.txt", "allfcs.txt"}) {
    const LineList written = std::string(name) == "allyp.txt" ? reagents.write() : equations.write();
    // Half of each reader limit, in both lines and bytes, is the room to spare.
    EXPECT_LE(written.size(), kMaxLibraryLines / 2) << name;
    EXPECT_LE(std::filesystem::file_size(dir / name), kMaxLibraryBytes / 2) << name;
  }
  ReagentLibrary reagents_again;
  auto reagent_report = reagents_again.load(dir / "allyp.txt");
  ASSERT_TRUE(reagent_report) << reagent_report.error();
  EXPECT_THAT(reagent_report->problems, ::testing::IsEmpty());
  // Comparing the written lines checks every field at once.
  EXPECT_EQ(reagents_again.write(), reagents.write());
  EquationLibrary equations_again;
  auto equation_report = equations_again.load(dir / "allfcs.txt");
  ASSERT_TRUE(equation_report) << equation_report.error();
  EXPECT_THAT(equation_report->problems, ::testing::IsEmpty());
  EXPECT_EQ(equations_again.write(), equations.write());
}

TEST(LabLibraries, ReloadRebindsVesselsByFullNameAndNeverDangles) {
  TempDir dir;
  LabWithServices lab;
  testing::fill_sample_bench(*lab);
  // Keeps a pointer to the water entry the vessel held before the reload.
  const YAOPIN* old_water = lab->allrq[0].yp[0].get();

  ReagentLibrary fresh;
  fresh.append(testing::reagent("H2O(液体)", kLiquid, 18.0, 0x123456));
  ASSERT_TRUE(fresh.save(dir / "allyp.txt"));
  // load_allyp rebinds each vessel's entries, by full name, to the new library's entries.
  ASSERT_TRUE(lab->load_allyp(dir / "allyp.txt"));

  // Water is now a new entry carrying the new color, and the lab's water entry is that same
  // object.
  EXPECT_NE(lab->allrq[0].yp[0].get(), old_water);
  EXPECT_EQ(lab->allrq[0].yp[0]->color, 0x123456);
  EXPECT_EQ(lab->water_entry.get(), lab->allrq[0].yp[0].get());
  // "HCl(溶解)" is gone from the library: the vessel keeps its old entry alive.
  EXPECT_EQ(lab->allrq[0].yp[1]->full_name, "HCl(溶解)");
  EXPECT_EQ(lab->allrq[0].yp[1]->molar_mass, 36.46);

  // A file that cannot be read leaves the library as it was.
  EXPECT_FALSE(lab->load_allyp(dir / "missing.txt"));
  // The library still holds the one entry from the earlier load. There is one message, and it
  // begins with kCannotReadLibrary (rfind at 0 tests for a prefix).
  EXPECT_EQ(lab->allyp.count(), 1);
  ASSERT_EQ(lab.messages().size(), 1u);
  EXPECT_EQ(lab.messages()[0].rfind(msg::kCannotReadLibrary, 0), 0u);
}

TEST(LabLibraries, MissingWaterIsReportedOnceAndBadRecordsInOneNotice) {
  TempDir dir;
  LabWithServices lab;
  EXPECT_TRUE(platform::save_lines(dir / "allyp.txt", join({{"h"}, reagent_record("NaCl(固体)"), {"</over>"}})));
  // Loading twice checks that a library without water reports kNoWater only once.
  ASSERT_TRUE(lab->load_allyp(dir / "allyp.txt"));
  ASSERT_TRUE(lab->load_allyp(dir / "allyp.txt"));
  EXPECT_EQ(lab->water_entry, nullptr);
  EXPECT_EQ(lab.messages(), std::vector<std::string>{std::string(msg::kNoWater)});

  // Two bad records (twelve reactants, and coefficient -3) come before one good record.
  ASSERT_TRUE(platform::save_lines(dir / "allfcs.txt", join({{"h"},
                                                             equation_record("方程式0", 12, 1),
                                                             equation_record("方程式1", 1, 1, "-3"),
                                                             equation_record("方程式2", 1, 1),
                                                             {"</over>"}})));
  ASSERT_TRUE(lab->load_allfcs(dir / "allfcs.txt"));
  EXPECT_EQ(lab->allfcs.count(), 1);
  ASSERT_EQ(lab.messages().size(), 2u);
  EXPECT_NE(lab.messages()[1].find("第2行起"), std::string::npos) << lab.messages()[1];
  EXPECT_NE(lab.messages()[1].find("系数小于1"), std::string::npos) << lab.messages()[1];
}

TEST(ReagentLibraryEdits, VesselsSeeInPlaceEditsAndSurviveErase) {
  LabWithServices lab;
  testing::fill_sample_bench(*lab);
  int i = lab->find_yp("HCl(溶解)");
  YAOPIN edited = lab->allyp[i];
  edited.color = 0xABCDEF;
  // set_entry changes the entry in place, so the vessel that holds it sees the new color.
  ASSERT_TRUE(lab->allyp.set_entry(i, edited));
  EXPECT_EQ(lab->allrq[0].yp[1]->color, 0xABCDEF);
  // Erasing water moves HCl down one index, while the vessel still holds its water entry.
  ASSERT_TRUE(lab->allyp.erase(0));
  EXPECT_EQ(lab->find_yp("HCl(溶解)"), i - 1);
  EXPECT_EQ(lab->allrq[0].yp[0]->full_name, "H2O(液体)");
  // An index past the end is refused.
  EXPECT_FALSE(lab->allyp.insert(99, edited));
}

}  // namespace
}  // namespace lab

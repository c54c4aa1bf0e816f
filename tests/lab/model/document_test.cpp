// The lab document: exact lines, round trips, old versions, refusals,
// placeholders, file names and opening by name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "lab/model/document.h"
#include "lab/model/document_limits.h"
#include "lab/model/file_names.h"
#include "lab/model/lab.h"
#include "lab/model/messages.h"
#include "lab_fixture.h"
#include "platform/line_list.h"
#include "platform/number_text.h"
#include "tests/support/line_changes.h"

namespace lab {
namespace {

using platform::LineList;
using testing::fill_sample_bench;
using testing::LabWithServices;
using testing::TempDir;

const LineList kEmptyBench{
    "Quenvarolistex Tovask V3.0",
    "0", "0", "0", "0",                                   // objects, serial, tubes, serial
    "1", "0", "0", "0", "t", "时间变量", "0", "0",          // the time variable
    "0",                                                  // curve objects
    "0",                                                  // annotations
    "1", "0", "3", "0", "0",                              // one empty program
    "1",                                                  // zoom
    "0",                                                  // buttons
};

// One beaker at (x, y) holding `substance` as a document of the version.
LineList object_block(int version, const std::string& substance, int x, int y) {
  LineList b{"1", "容器0", "102", "100", std::to_string(x), std::to_string(y), "0", "0", "100", "0"};
  for (int k = 0; k < 18; ++k) b.push_back(k == 5 || k == 11 ? "6579300" : "0");
  for (const char* s : {"", "0", "20"}) b.push_back(s);
  if (version >= 3) b.insert(b.end(), {"图片.bmp", "", ""});
  for (const char* s : {"0", "0", "1", "0", "0", "0", "1"}) b.push_back(s);
  b.insert(b.end(), {substance, "10", "0.5", "0"});
  if (version >= 3)
    for (int k = 0; k < 20; ++k) b.push_back(k == 1 ? "1" : k == 2 ? "10" : "0");
  return b;
}

LineList one_object_document(int version, const std::string& substance, int x, int y, const std::string& zoom) {
  static const char* kVersionLines[] = {"", "Quenvarolistex Tovask Dolvek V1.0", "Quenvarolistex Tovask Dolvek V2.0",
                                        "Quenvarolistex Tovask V3.0"};
  LineList d{kVersionLines[version], "1", "1", "0", "0"};
  LineList b = object_block(version, substance, x, y);
  d.insert(d.end(), b.begin(), b.end());
  d.insert(d.end(), {"变量甲", ""});                                          // bindings
  d.insert(d.end(), {"1", "0", "0", "0", "t", "时间变量", "0", "0", "0", "0"});  // variables, curves, annotations
  d.insert(d.end(), {"1", "3", "3", "0", "0", "a=1", "b=2", "c=3"});            // one program of 3 lines
  if (version == 2)
    for (int i = 3; i < 500; ++i) d.push_back("// " + std::to_string(i));
  if (version >= 2) d.push_back(zoom);
  if (version >= 3) {
    d.push_back("0");  // buttons
    d.insert(d.end(), {"0", "0", "90", "0", "0", "134", "8388608", "-14", "0", "11", "0", "0", "0", "0", "宋体", "0"});
  }
  return d;
}

class RecordingHost : public LabHost {
 public:
  void set_rq_bitmap(Lab&) override { calls.push_back("bitmap"); }
  void set_rq_buble_and_deposit(Lab&) override { calls.push_back("particles"); }
  void stop_run(Lab& lab) override {
    calls.push_back("stop run=" + std::to_string(lab.run_state));
    lab.run_state = kStopped;
  }
  void prepar(Lab&) override { calls.push_back("prepar"); }
  void undo_state_changed(bool u, bool r) override {
    calls.push_back(std::string("undo ") + (u ? "1" : "0") + (r ? "1" : "0"));
  }
  std::vector<std::string> calls;
};

TEST(Document, EmptyBenchWritesExactGbkLinesAndRereadsByteIdentically) {
  TempDir dir;
  LabWithServices lab;
  lab->new_all_data();
  ASSERT_TRUE(lab->save_file((dir / "empty.cvn").string(), 1));
  EXPECT_EQ(lab->document_lines, kEmptyBench);

  auto bytes = platform::read_file_bytes(dir / "empty.cvn");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->substr(0, 34), "Quenvarolistex Tovask V3.0\r\n0\r\n0\r\n");
  EXPECT_NE(bytes->find("t\r\n\xCA\xB1\xBC\xE4\xB1\xE4\xC1\xBF\r\n0\r\n"), std::string::npos);
  EXPECT_EQ(bytes->substr(bytes->size() - 8), "\r\n1\r\n0\r\n");

  LabWithServices again;
  ASSERT_TRUE(again->open_file((dir / "empty.cvn").string(), 1));
  ASSERT_TRUE(again->save_file((dir / "again.cvn").string(), 1));
  EXPECT_EQ(*platform::read_file_bytes(dir / "again.cvn"), *bytes);
}

TEST(Document, SampleBenchAtZoomOneAndAHalfRoundTrips) {
  LabWithServices lab;
  lab->zoom = 1.5;
  fill_sample_bench(*lab);
  EXPECT_TRUE(lab->save_file("", 0));
  const LineList written = lab->document_lines;

  LabWithServices other;
  other->zoom = 1.0;
  other->document_lines = written;
  ASSERT_TRUE(other->open_file("", 0));
  EXPECT_EQ(other->zoom, 1.5);
  ASSERT_EQ(other->rq_count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(other->allrq[i].x, lab->allrq[i].x, 1) << i;
    EXPECT_NEAR(other->allrq[i].y, lab->allrq[i].y, 1) << i;
  }
  EXPECT_NEAR(other->alldg[1].x2, 420, 1);
  EXPECT_NEAR(other->allzhushi[0].x, 17, 1);
  EXPECT_NEAR(other->allbutton[0].y, 99, 1);
  EXPECT_NEAR(other->allgraph[0].x, 640, 1);
  EXPECT_EQ(other->allrq[0].label.y, 90);  // offsets are not scaled

  // Every stored field survives.
  const RONGQI& b = other->allrq[0];
  EXPECT_EQ(b.yp_count, 2);
  EXPECT_EQ(b.yp[1].get(), other->allyp.find_ref("HCl(溶解)").get());
  EXPECT_NEAR(b.yp_mol[0], 50 / 18.015, 1e-14);  // 15 significant digits are stored
  EXPECT_EQ(b.mol_bl[1], "酸量");
  EXPECT_EQ(b.fcs_count, 1);
  EXPECT_EQ(b.fcs[0].fcs_id0, 7);
  EXPECT_EQ(b.fcs[0].np, 3);
  EXPECT_EQ(b.fcs[0].products[2], "H2O(液体)");
  EXPECT_TRUE(b.fcs[0].type.empty());  // not stored in documents
  EXPECT_EQ(b.text2, "烧杯提示");
  EXPECT_EQ(b.temperature, 23.25);
  EXPECT_EQ(b.liquid_height, 37.5);
  EXPECT_EQ(b.label.lines, (std::vector<std::string>{"稀盐酸", "{酸量} mol"}));
  EXPECT_TRUE(b.label.font_style.bold);
  EXPECT_EQ(other->allrq[1].state, kTilted);
  EXPECT_EQ(other->alldg[1].end1_kind, kTubeEnd2Kind);
  EXPECT_EQ(other->allzhushi[0].lines[1], "");
  EXPECT_TRUE(other->allzhushi[0].font_style.italic);
  EXPECT_EQ(other->allbutton[0].caption, "加热");
  EXPECT_EQ(other->allcx.count, 2);
  EXPECT_EQ(other->allcx.cx[1].lines[1], "结束判断1");
  EXPECT_EQ(other->allgraph[0].y_bl[0], "酸量");
  EXPECT_EQ(other->allgraph[0].last_x[0], 0.125);
  EXPECT_EQ(other->allbl.count, 2);
  EXPECT_EQ(other->allbl.bl[1].note, "盐酸的物质的量");
  EXPECT_EQ(other->rq_serial, 3);
  EXPECT_EQ(other->dg_serial, 2);

  EXPECT_TRUE(other->save_file("", 0));
  EXPECT_EQ(other->document_lines, written);
}

// Whatever a document holds comes back when it is opened and saved: each
// line of a bench that uses every table, changed to another value of its
// kind, is either refused or written back as changed.
TEST(Document, EveryValueOfTheDocumentSurvivesOpenAndSave) {
  LabWithServices lab;
  lab->zoom = 1.5;
  fill_sample_bench(*lab);
  lab->remove_rq(2);  // the flask and the lamp write what the beaker writes
  lab->remove_rq(1);
  ASSERT_TRUE(lab->save_file("", 0));
  const LineList& lines = lab->document_lines;
  LabWithServices other;
  auto round_trip = [&other](const LineList& changed) -> std::optional<LineList> {
    other->document_lines = changed;
    if (!other->open_file("", 0)) return std::nullopt;
    if (!other->save_file("", 0)) return std::nullopt;
    return other->document_lines;
  };
  auto real_text = [](double v) { return platform::format_real(v); };
  // Values the writer never writes, read as the format's own: a curve
  // object, annotation or button not in use is a free slot, and a style
  // flag is set by "1" alone (the annotation's, the button's, the label's).
  const std::vector<std::string> format_own = {
      "line 163: 1 -> 0 came back as 1",  "line 219: 1 -> 0 came back as 2",  "line 229: 0 -> -1 came back as 0",
      "line 230: 1 -> 2 came back as 0",  "line 231: 0 -> -1 came back as 0", "line 232: 0 -> -1 came back as 0",
      "line 252: 1 -> 0 came back as 1",  "line 262: 0 -> -1 came back as 0", "line 263: 0 -> -1 came back as 0",
      "line 264: 0 -> -1 came back as 0", "line 265: 0 -> -1 came back as 0", "line 288: 1 -> 2 came back as 0",
      "line 289: 0 -> -1 came back as 0", "line 290: 0 -> -1 came back as 0", "line 291: 0 -> -1 came back as 0"};
  EXPECT_THAT(test_support::changes_not_kept(lines, round_trip, real_text), ::testing::ElementsAreArray(format_own));
}

// A text of exactly `bytes` bytes (ASCII, so as many GBK bytes) that ends
// in the number, so that names stay unique.
std::string longest_text(std::size_t bytes, int number = 0) {
  std::string tail = std::to_string(number);
  return std::string(bytes - tail.size(), 'x') + tail;
}

// Every table at its capacity and every text at the longest the reader
// takes; annotations and labels of `note_lines` lines (nothing else limits
// how many lines they hold).
void fill_full_bench(Lab& lab, int note_lines) {
  const double widest_real = -1.23456789012345e-100;
  for (int k = 0; k < kMaxSubstances; ++k)
    ASSERT_TRUE(lab.allyp.append(testing::reagent(longest_text(kMaxLibraryNameBytes, k), kLiquid, 18)));
  FANGCHENGSHI e;
  e.id = longest_text(kMaxLibraryNameBytes);
  e.nr = e.np = kMaxEquationSide;
  for (std::size_t i = 0; i < kMaxEquationSide; ++i) {
    e.reactants[i] = e.products[i] = longest_text(kMaxLibraryNameBytes, static_cast<int>(i));
    e.rcoef[i] = e.pcoef[i] = std::numeric_limits<int>::min();
  }
  e.heat = e.rate = e.equilibrium = widest_real;
  e.condition = longest_text(kMaxConditionBytes);
  e.mode = longest_text(kMaxNameBytes);
  const std::vector<std::string> note(static_cast<std::size_t>(note_lines), longest_text(kMaxTextLineBytes));
  for (int j = 0; j < kMaxObjects; ++j) {
    RONGQI& rq = lab.allrq[static_cast<std::size_t>(lab.create_rq(kBeaker, 100, 10 * j, 400))];
    rq.name = longest_text(kMaxNameBytes, j);
    rq.support_name = longest_text(kMaxNameBytes);
    rq.text1 = rq.text2 = rq.text3 = longest_text(kMaxPathBytes);
    rq.capacity = rq.temperature = rq.dval0 = widest_real;
    for (int k = 0; k < kMaxSubstances; ++k) {
      const auto kk = static_cast<std::size_t>(rq.add_yp(lab.allyp.find_ref(longest_text(kMaxLibraryNameBytes, k))));
      rq.yp_mass[kk] = rq.yp_mol[kk] = widest_real;
      rq.mol_bl[kk] = rq.mass_bl[kk] = longest_text(kMaxNameBytes);
    }
    for (int k = 0; k < kMaxObjectEquations; ++k) rq.add_fcs(e);
    rq.label.in_use = 1;
    rq.label.lines = note;
    rq.label.font_name = longest_text(kMaxNameBytes);
  }
  for (int j = 0; j < kMaxTubes; ++j) {
    DAOGUAN& dg = lab.alldg[static_cast<std::size_t>(lab.create_dg(0, 0, 10, 10, 1))];
    dg.name = longest_text(kMaxNameBytes, j);
    dg.end1_name = dg.end2_name = longest_text(kMaxNameBytes);
  }
  Variable v;
  v.note = v.value = v.init_value = longest_text(kMaxNameBytes);
  for (int k = lab.allbl.count; k < kMaxVariables; ++k) {
    v.name = longest_text(kMaxNameBytes, k);
    ASSERT_TRUE(lab.allbl.add_bl(v));
  }
  for (int s = 0; s < kUsableCurves; ++s) {
    FUN_GRAPH& g = lab.allgraph[static_cast<std::size_t>(lab.add_fun_graph())];
    g.x_bl.fill(longest_text(kMaxNameBytes));
    g.y_bl.fill(longest_text(kMaxNameBytes));
  }
  for (int s = 0; s < kUsableAnnotations; ++s) {
    ZHU_SHI_S& a = lab.allzhushi[static_cast<std::size_t>(lab.add_zhu_shi_s())];
    a.lines = note;
    a.font_name = longest_text(kMaxNameBytes);
  }
  for (int s = 0; s < kUsableButtons; ++s) {
    BUTTON& b = lab.allbutton[static_cast<std::size_t>(lab.add_button())];
    b.caption = b.font_name = longest_text(kMaxNameBytes);
  }
  while (lab.allcx.count < kMaxPrograms) ASSERT_GE(lab.allcx.add_cx(), 0);
  for (Program& p : lab.allcx.cx) {
    p.line_count = kMaxProgramLines;
    std::fill(p.lines.begin(), p.lines.end(), longest_text(kMaxTextLineBytes));
  }
}

// A bench at the tables' capacity, with the longest texts, written and
// read again. Written to a file and read through the file's limits it would
// take some twenty seconds here, so the lines and the bytes on disk (CR LF
// included) are counted instead: they must stay well within the reader's
// limits, leaving room for annotations and labels of many more lines.
TEST(Document, ABenchAtFullCapacityStaysWellWithinTheDocumentLimits) {
  LabWithServices lab;
  fill_full_bench(*lab, 20);
  ASSERT_EQ(lab->rq_count(), kMaxObjects);
  ASSERT_TRUE(lab->save_file("", 0));
  const LineList written = lab->document_lines;
  // A GBK text takes no more bytes than its UTF-8.
  std::uintmax_t bytes = 0;
  for (const std::string& line : written) bytes += line.size() + 2;
  EXPECT_LE(written.size(), kMaxDocumentLines / 2);
  EXPECT_LE(bytes, kMaxDocumentBytes / 2);

  LabWithServices other;
  other->document_lines = written;
  ASSERT_TRUE(other->open_file("", 0));
  EXPECT_EQ(other->rq_count(), kMaxObjects);
  EXPECT_EQ(other->allcx.cx[kMaxPrograms - 1].lines[kMaxProgramLines - 1], lab->allcx.cx[0].lines[0]);
}

TEST(Document, OlderVersionsKeepTheirDefaults) {
  struct Case {
    int version;
    const char* zoom_line;
    double current_zoom, expected_zoom;
  } cases[] = {
      {1, "", 1.5, 1.5},     // no zoom line: placed at the current zoom
      {2, "1.2", 1.0, 1.2},
      {3, "2", 1.0, 2.0},
  };
  for (const auto& c : cases) {
    LabWithServices lab;
    lab->zoom = c.current_zoom;
    lab->document_lines = one_object_document(c.version, "H2O(液体)", 100, 41, c.zoom_line);
    ASSERT_TRUE(lab->open_file("", 0)) << c.version;
    EXPECT_EQ(lab->zoom, c.expected_zoom);
    const RONGQI& rq = lab->allrq[0];
    EXPECT_EQ(rq.x, static_cast<int>(100 * c.expected_zoom + 0.5)) << c.version;
    EXPECT_EQ(rq.y, static_cast<int>(41 * c.expected_zoom + 0.5)) << c.version;
    EXPECT_EQ(rq.ext[1], c.version >= 3 ? 1 : 0) << c.version;
    EXPECT_EQ(rq.ext[2], 10);
    EXPECT_EQ(rq.text1, c.version >= 3 ? "图片.bmp" : "");
    EXPECT_EQ(rq.mol_bl[0], "变量甲");
    const Program& p = lab->allcx.cx[0];
    EXPECT_EQ(p.line_count, 3);
    EXPECT_EQ(p.lines[2], "c=3");
    EXPECT_EQ(p.lines[499], c.version == 2 ? "// 499" : "") << c.version;
  }
}

// Opening scales stored positions by the zoom and saving divides them back;
// both round halves away from zero, so that open -> save gives every stored
// position back, below zero as above, at every zoom.
TEST(Document, OpenThenSaveGivesEveryPositionBackAtEveryZoom) {
  for (const char* zoom : {"1", "1.3", "1.5", "2"}) {
    for (const int stored : {-10, -1, 0, 1, 10, -333, 333}) {
      const LineList doc = one_object_document(3, "H2O(液体)", stored, -stored, zoom);
      LabWithServices lab;
      lab->document_lines = doc;
      ASSERT_TRUE(lab->open_file("", 0)) << zoom << " " << stored;
      const int x = lab->allrq[0].x;
      EXPECT_EQ(lab->allrq[0].y, -x) << zoom << " " << stored << ": the same distance on both sides of zero";
      for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(lab->save_file("", 0));
        EXPECT_EQ(lab->document_lines, doc) << zoom << " " << stored << " round " << round;
        ASSERT_TRUE(lab->open_file("", 0));
        EXPECT_EQ(lab->allrq[0].x, x) << zoom << " " << stored << " round " << round;
      }
    }
  }
}

TEST(Document, CanvasPositionsAreStoredRoundedWithHalvesAwayFromZero) {
  struct Case {
    double zoom;
    int canvas;
    const char* stored;
  } cases[] = {
      {2.0, -1, "-1"}, {2.0, 1, "1"},   {2.0, -3, "-2"}, {2.0, 3, "2"},
      {1.5, -10, "-7"}, {1.5, 10, "7"}, {1.3, -13, "-10"}, {1.3, 13, "10"}, {1.0, -10, "-10"},
  };
  for (const auto& c : cases) {
    LabWithServices lab;
    lab->zoom = c.zoom;
    lab->create_rq(kBeaker, 100, c.canvas, 5);
    const LineList doc = write_lab_document(*lab);
    EXPECT_EQ(doc[9], c.stored) << c.zoom << " " << c.canvas;  // the object's x
  }
}

TEST(Document, ProgramSectionIsOptionalInAVersionOneDocument) {
  LabWithServices lab;
  LineList d = one_object_document(1, "H2O(液体)", 1, 1, "");
  d.resize(d.size() - 8);  // drop the program section
  lab->document_lines = d;
  ASSERT_TRUE(lab->open_file("", 0));
  EXPECT_EQ(lab->allcx.count, 1);
  EXPECT_EQ(lab->allcx.cx[0].line_count, 0);
}

TEST(Document, UnknownSubstanceKeepsAPlaceholderAndResavesTheSameLines) {
  LabWithServices lab;
  const LineList doc = one_object_document(3, "未知物(溶解)", 7, 8, "1");
  lab->document_lines = doc;
  ASSERT_TRUE(lab->open_file("", 0));
  const YAOPIN& entry = *lab->allrq[0].yp[0];
  EXPECT_TRUE(entry.placeholder);
  EXPECT_EQ(entry.state, kDissolved);
  EXPECT_EQ(entry.molar_mass, 20.0);
  EXPECT_EQ(entry.density, 1.0);
  EXPECT_EQ(lab->unknown_reagents, std::vector<std::string>{"未知物(溶解)"});
  EXPECT_TRUE(lab->save_file("", 0));
  EXPECT_EQ(lab->document_lines, doc);
}

TEST(Document, FaultyDocumentIsRefusedNamingTheLineAndChangesNothing) {
  LineList sample;
  {
    LabWithServices lab;
    fill_sample_bench(*lab);
    EXPECT_TRUE(lab->save_file("", 0));
    sample = lab->document_lines;
  }
  struct Case {
    const char* what;
    bool use_sample;
    std::size_t line;
    const char* value;  // nullptr: cut the document at `line`
    const char* expected;
  } cases[] = {
      {"version", false, 0, "Quenvarolistex Tovask V4.0", "不能打开这个版本的文件。"},
      {"objects above 100", false, 1, "101", "第2行"},
      {"variables above 300", false, 5, "301", "第6行"},
      {"curve objects above 8", false, 13, "9", "第14行"},
      {"annotations above 100", false, 14, "101", "第15行"},
      {"program above 500 lines", false, 16, "501", "第17行"},
      {"zoom out of range", false, 20, "0", "第21行"},
      {"zoom not a number", false, 20, "1,5", "第21行"},
      {"capacity not a number", true, 13, "abc", "第14行"},
      {"substances above 100", true, 45, "101", "第46行"},
      {"position out of range", true, 9, "99999999", "第10行"},
      {"ends early", true, 200, nullptr, "提前结束"},
      {"empty", false, 0, nullptr, "不能打开这个版本的文件。"},
  };
  for (const auto& c : cases) {
    LabWithServices lab;
    RecordingHost host;
    lab->set_host(&host);
    fill_sample_bench(*lab);
    lab->zoom = 1.3;
    EXPECT_TRUE(lab->save_file("", 0));
    const LineList before = lab->document_lines;

    LineList bad = c.use_sample ? sample : kEmptyBench;
    if (c.value) {
      bad[c.line] = c.value;
    } else {
      bad.resize(c.line);
    }
    lab->document_lines = bad;
    EXPECT_FALSE(lab->open_file("", 0)) << c.what;
    ASSERT_EQ(lab.messages().size(), 1u) << c.what;
    EXPECT_NE(lab.messages()[0].find(c.expected), std::string::npos) << c.what << ": " << lab.messages()[0];
    EXPECT_TRUE(host.calls.empty()) << c.what;
    EXPECT_EQ(lab->document_lines, bad);
    EXPECT_EQ(lab->zoom, 1.3);
    EXPECT_EQ(write_lab_document(*lab), before) << c.what;
  }
}

// Each field takes text up to the length it can use, counted as stored
// (GBK: two bytes a Chinese character); a longer line is refused naming it,
// before a 10 MB annotation line can slow every frame.
TEST(Document, TextsLongerThanTheirFieldAreRefusedNamingTheLine) {
  LineList sample;
  {
    LabWithServices lab;
    fill_sample_bench(*lab);
    EXPECT_TRUE(lab->save_file("", 0));
    sample = lab->document_lines;
  }
  const auto index_of = [&](const std::string& line) {
    return static_cast<std::size_t>(std::find(sample.begin(), sample.end(), line) - sample.begin());
  };
  const std::string chinese_char = "字";
  const auto chinese = [&](std::size_t n) {
    std::string t;
    for (std::size_t i = 0; i < n; ++i) t += chinese_char;
    return t;
  };
  struct Case {
    const char* field;
    std::string original;  // the sample's line that is replaced
    std::string longest;   // still taken
    std::string too_long;
  } cases[] = {
      {"object name", "容器0", std::string(255, 'n'), std::string(256, 'n')},
      {"substance name", "HCl(溶解)", std::string(99, 's'), chinese(50)},
      {"label line", "稀盐酸", chinese(499) + "x", std::string(10 << 20, 'a')},
      {"program line", "结束判断1", std::string(999, 'p'), std::string(1000, 'p')},
      {"variable note", "盐酸的物质的量", chinese(127) + "x", chinese(128)},
  };
  for (const auto& c : cases) {
    const std::size_t line = index_of(c.original);
    ASSERT_LT(line, sample.size()) << c.field;
    for (const bool refused : {false, true}) {
      LabWithServices lab;
      fill_sample_bench(*lab);
      EXPECT_TRUE(lab->save_file("", 0));
      LineList doc = sample;
      doc[line] = refused ? c.too_long : c.longest;
      lab->document_lines = doc;
      EXPECT_EQ(static_cast<bool>(lab->open_file("", 0)), !refused) << c.field;
      if (!refused) {
        EXPECT_TRUE(lab.messages().empty()) << c.field << ": " << lab.messages()[0];
        continue;
      }
      ASSERT_EQ(lab.messages().size(), 1u) << c.field;
      const std::string text = lab.messages()[0];
      EXPECT_NE(text.find("第" + std::to_string(line + 1) + "行"), std::string::npos) << c.field << ": " << text;
      EXPECT_NE(text.find("太长"), std::string::npos) << c.field << ": " << text;
      EXPECT_EQ(lab->rq_count(), 3) << c.field << ": the open bench stays";
    }
  }
}

// An object of a kind no apparatus has is kept and written back, and the
// user is told once, with the line, when the document is opened.
TEST(Document, AnUnknownObjectKindIsNamedOnceWithItsLine) {
  TempDir dir;
  LineList doc = one_object_document(3, "H2O(液体)", 100, 41, "1");
  ASSERT_EQ(doc[7], "102");  // the object's kind, line 8
  doc[7] = "99999";
  const std::string path = (dir / "odd.cvn").string();
  ASSERT_TRUE(platform::save_lines(path, doc));

  LabWithServices lab;
  ASSERT_TRUE(lab->open_file(path, 1));
  EXPECT_EQ(lab->rq_count(), 1);
  ASSERT_EQ(lab.messages().size(), 1u);
  const std::string text = lab.messages()[0];
  for (const char* part : {"第8行", "99999", "odd.cvn"}) EXPECT_NE(text.find(part), std::string::npos) << text;

  EXPECT_TRUE(lab->save_file("", 0));
  EXPECT_EQ(lab->document_lines, doc);
  ASSERT_TRUE(lab->open_file("", 0));  // undo and Stop read from memory: nothing new to say
  EXPECT_EQ(lab.messages().size(), 1u);
}

// Objects and tubes are found by name: a file where a later one repeats an
// earlier name opens with the later one renamed from the running serial,
// says so once, and reads the same again from memory (undo, Stop).
TEST(Document, RepeatedObjectAndTubeNamesAreMadeUniqueWithANotice) {
  TempDir dir;
  LabWithServices sample;
  fill_sample_bench(*sample);
  sample->allrq[1].name = sample->allrq[0].name;  // two "容器0"
  sample->alldg[1].name = sample->alldg[0].name;  // two "导管0"
  const int rq_serial = sample->rq_serial;
  const int dg_serial = sample->dg_serial;
  ASSERT_TRUE(sample->save_file((dir / "twins.cvn").string(), 1));

  LabWithServices lab;
  ASSERT_TRUE(lab->open_file((dir / "twins.cvn").string(), 1));
  const std::string new_object = "容器" + std::to_string(rq_serial + 1);
  const std::string new_tube = "导管" + std::to_string(dg_serial + 1);
  EXPECT_EQ(lab->allrq[0].name, "容器0");
  EXPECT_EQ(lab->allrq[1].name, new_object);
  EXPECT_EQ(lab->alldg[0].name, "导管0");
  EXPECT_EQ(lab->alldg[1].name, new_tube);
  EXPECT_EQ(lab->alldg[1].end1_name, "导管0") << "a binding keeps meaning the first of the name";
  ASSERT_EQ(lab.messages().size(), 1u);
  for (const std::string& part : {std::string("twins.cvn"), "容器0→" + new_object, "导管0→" + new_tube})
    EXPECT_NE(lab.messages()[0].find(part), std::string::npos) << lab.messages()[0];

  EXPECT_TRUE(lab->save_file("", 0));
  const LineList renamed = lab->document_lines;
  ASSERT_TRUE(lab->open_file("", 0));
  EXPECT_TRUE(lab->save_file("", 0));
  EXPECT_EQ(lab->document_lines, renamed) << "a fixed point once renamed";
  EXPECT_EQ(lab.messages().size(), 1u);
}

TEST(Document, SuccessfulReadMarksObjectsAndLetsTheHostBuildPictures) {
  LabWithServices lab;
  RecordingHost host;
  lab->set_host(&host);
  fill_sample_bench(*lab);
  EXPECT_TRUE(lab->save_file("", 0));
  lab->move_mark = {};
  lab->run_state = kRunning;
  ASSERT_TRUE(lab->open_file("", 0));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"bitmap", "particles"}));
  EXPECT_EQ(lab->move_mark[0], 1);
  EXPECT_EQ(lab->move_mark[2], 1);
  EXPECT_EQ(lab->move_mark[3], 0);
  EXPECT_EQ(lab->run_state, kStopped);
}

TEST(Document, MissingFileLeavesLabAndLinesAsTheyWere) {
  TempDir dir;
  LabWithServices lab;
  fill_sample_bench(*lab);
  EXPECT_TRUE(lab->save_file("", 0));
  const LineList before = lab->document_lines;
  EXPECT_FALSE(lab->open_file((dir / "none.cvn").string(), 1));
  EXPECT_EQ(lab->document_lines, before);
  EXPECT_EQ(lab->rq_count(), 3);
  ASSERT_EQ(lab.messages().size(), 1u);
  EXPECT_EQ(lab.messages()[0].rfind(msg::kCannotOpenDocument, 0), 0u);
}

// Saving a document reached through a link writes the linked file; saving
// one that has a second hard link tells the user the two names part ways.
TEST(Document, SavingThroughLinksKeepsTheLinkAndTellsAboutHardLinks) {
  TempDir dir;
  LabWithServices lab;
  fill_sample_bench(*lab);
  const std::string real = (dir / "real.cvn").string();
  ASSERT_TRUE(lab->save_file(real, 1));
  std::filesystem::create_symlink("real.cvn", dir / "link.cvn");
  lab->create_rq(kBeaker, 100, 10, 10);
  ASSERT_TRUE(lab->save_file((dir / "link.cvn").string(), 1));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.cvn"));
  EXPECT_EQ(*platform::load_lines(real), lab->document_lines);
  EXPECT_TRUE(lab.messages().empty());

  std::filesystem::create_hard_link(real, dir / "copy.cvn");
  ASSERT_TRUE(lab->save_file(real, 1));
  ASSERT_EQ(lab.messages().size(), 1u);
  EXPECT_NE(lab.messages()[0].find("硬链接"), std::string::npos) << lab.messages()[0];
}

TEST(FileNames, SplitAtTheLastSeparator) {
  struct Case {
    const char* path;
    const char* folder;
    const char* single;
  } cases[] = {
      {"C:\\实验\\a.cvn", "C:\\实验", "a.cvn"},
      {"/home/u/b.cvn", "/home/u", "b.cvn"},
      {"c.cvn", "", "c.cvn"},
      {"d\\", "d", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetFilePath(c.path), c.folder) << c.path;
    EXPECT_EQ(GetFileSinglename(c.path), c.single) << c.path;
  }
}

TEST(OpenFileByName, StopsTheRunThenOpensBesideTheCurrentDocument) {
  TempDir dir;
  {
    LabWithServices writer;
    fill_sample_bench(*writer);
    ASSERT_TRUE(writer->save_file((dir / "b.cvn").string(), 1));
  }
  LabWithServices lab;
  RecordingHost host;
  lab->set_host(&host);

  EXPECT_FALSE(lab->OpenFile_By_Name("b.cvn"));
  EXPECT_EQ(lab.messages(), std::vector<std::string>{std::string(msg::kSaveFirst)});
  EXPECT_TRUE(host.calls.empty());

  lab->file_name = (dir / "a.cvn").string();
  lab->run_state = kRunning;
  ASSERT_TRUE(lab->OpenFile_By_Name("b.cvn"));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"stop run=1", "bitmap", "particles", "prepar"}));
  EXPECT_EQ(lab->file_name, (dir / "b.cvn").string());
  EXPECT_EQ(lab->rq_count(), 3);

  // A failed read keeps the lab and the current file name.
  EXPECT_FALSE(lab->OpenFile_By_Name("missing.cvn"));
  EXPECT_EQ(lab->file_name, (dir / "b.cvn").string());
  EXPECT_EQ(lab->rq_count(), 3);
  // Names leaving the folder are refused.
  for (const char* name : {"..\\b.cvn", "../b.cvn", "/etc/passwd", "C:\\x.cvn", ""}) {
    EXPECT_FALSE(lab->OpenFile_By_Name(name)) << name;
    EXPECT_EQ(lab->file_name, (dir / "b.cvn").string());
  }
}

}  // namespace
}  // namespace lab

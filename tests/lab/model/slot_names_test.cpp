// Kind-dependent slots are read by the names their kind's table gives them.
// A numbered read elsewhere (rq.opt[12], rq.ext[3], rq.dval2, dg.dg_int[4])
// hides which kind's meaning it takes and drifts from the table unseen.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "lab/model/rongqi_slots.h"
#include "lab/model/tube.h"

namespace lab {
namespace {

namespace fs = std::filesystem;

// The record, its slot tables and the document reader and writer (which
// store the slots in order) own the numbers; a few tests pin the numbering
// itself against the stored layout (creation defaults by field number, what
// a paste carries, what a zoom change rescales), so that a table that names
// the wrong slot fails there.
const std::set<std::string> kOwners = {
    "lab/model/rongqi.h",
    "lab/model/rongqi.cpp",
    "lab/model/rongqi_slots.h",
    "lab/model/slots.h",
    "lab/model/tube.h",
    "lab/model/document_reader.cpp",
    "lab/model/document_writer.cpp",
    "tests/lab/model/slot_names_test.cpp",
    "tests/lab/model/records_test.cpp",
    "tests/lab/model/document_test.cpp",
    "tests/lab/creation/object_creation_test.cpp",
    "tests/lab/creation/clipboard_test.cpp",
    "tests/editor/core/zoom_test.cpp",
};

const std::vector<std::string> kFolders = {"lab",   "editor", "player", "plugin",   "installer",
                                           "tools", "bench",  "fuzz",   "platform", "tests"};

bool is_source(const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; }

std::vector<std::string> numbered_reads() {
  const fs::path root = CORVANE_SOURCE_DIR;
  const std::regex numbered(R"((\.|->)\s*(opt|ext|dg_int)\s*\[|\bdval[0-3]\b)");
  std::vector<std::string> found;
  for (const std::string& folder : kFolders) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || !is_source(entry.path())) continue;
      const std::string name = entry.path().lexically_relative(root).generic_string();
      if (kOwners.contains(name)) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n)
        if (std::regex_search(line, numbered)) found.push_back(name + ":" + std::to_string(n) + ": " + line);
    }
  }
  return found;
}

TEST(SlotNames, NoNumberedSlotOutsideTheTablesAndTheDocument) {
  const std::vector<std::string> found = numbered_reads();
  std::string listing;
  for (const std::string& f : found) listing += f + "\n";
  EXPECT_TRUE(found.empty()) << "numbered slots read by number:\n" << listing;
}

// A name reaches the very storage the document stores in order, so the
// named and the numbered views of one record agree.
TEST(SlotNames, NamesReachTheStoredSlots) {
  RONGQI rq;
  rq[StandSlots::ring_height] = 72;
  rq[BalanceSlots::right_pan.y] = -3;
  rq[ReactionSlots::speed] = 19;
  rq[KippSlots::opening] = 0.5;
  rq[BalanceSlots::swing_speed] = 0.25;
  EXPECT_EQ(rq.opt[17], 72);
  EXPECT_EQ(rq.opt[10], -3);
  EXPECT_EQ(rq.ext[2], 19);
  EXPECT_DOUBLE_EQ(rq.dval3, 0.5);
  EXPECT_DOUBLE_EQ(rq.liquid_height, 0.25);
  rq.dval0 = 1;
  rq.dval1 = 2;
  rq.dval2 = 3;
  EXPECT_EQ(rq.kind_reals(), (std::array<double, 4>{1, 2, 3, 0.5}));
  DAOGUAN dg;
  dg[TubeSlots::flame_end] = 2;
  EXPECT_EQ(dg.dg_int[4], 2);
  const RONGQI& held = rq;
  EXPECT_EQ(&held[VesselSlots::stopper], &rq.opt[0]);
}

}  // namespace
}  // namespace lab

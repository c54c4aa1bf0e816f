/*
 * Checks the serial rule, which takes the largest serial found in the slot labels of a molecule's
 * first records. Serials are compared as strings, and the next one counts on letter by letter with
 * a carry, ending at ZZZ. Centre labels and records past the given count do not take part, but
 * deleted records do. new_serials hands out consecutive serials after the largest and returns
 * nothing when they would run past ZZZ.
 */
#include "molecule/build/serial_rule.h"

#include <gtest/gtest.h>

#include <array>

#include "molecule/build/new_molecules.h"

namespace molecule {
namespace {

TEST(SerialRule, LargestSlotSerialComparesAsStrings) {
  struct Case {
    std::vector<const char*> slot_labels;
    const char* largest;
    std::optional<Serial> next;
  };
  // The serial is the three characters after the element letter and digit, whatever follows them.
  // So "X1ABA--Cl" gives ABA, which beats AAZ. AZZ carries over to BAA, and ZZZ or an empty scan
  // has no next serial.
  const Case cases[] = {
      {{"H1AAZ"}, "AAZ", "ABA"},
      {{"H1AZZ", "H1AAZ"}, "AZZ", "BAA"},
      {{"H1AAZ", "X1ABA--Cl"}, "ABA", "ABB"},
      {{"H1ZZY"}, "ZZY", "ZZZ"},
      {{"H1ZZZ"}, "ZZZ", std::nullopt},
      {{}, "", std::nullopt},
  };
  for (const Case& c : cases) {
    std::array<Centre, 2> records{};
    for (std::size_t i = 0; i < c.slot_labels.size(); ++i)
      records[i % 2].slots[i / 2].label = AtomLabel::of(c.slot_labels[i]);
    EXPECT_EQ(largest_slot_serial(records, 2), c.largest);
    EXPECT_EQ(next_serial(largest_slot_serial(records, 2)), c.next);
  }
}

TEST(SerialRule, RecordsBeyondTheCountAndCentreLabelsDoNotCount) {
  std::array<Centre, 3> records{};
  records[0].label = AtomLabel::of("C1ZZZ");
  records[0].slots[1].label = AtomLabel::of("H1AAC");
  records[1].index = -1;  // deleted: still counts
  records[1].slots[3].label = AtomLabel::of("H1AAD");
  records[2].slots[0].label = AtomLabel::of("H1ZZZ");
  // A count of 2 scans records 0 and 1. Of their slot serials, AAC and AAD, AAD wins; the centre
  // label C1ZZZ and record 2's ZZZ are both left out.
  EXPECT_EQ(largest_slot_serial(records, 2), "AAD");
  // A count of 99 is cut down to the three records given, which brings record 2's ZZZ into the
  // scan. A negative count scans nothing and gives an empty serial.
  EXPECT_EQ(largest_slot_serial(records, 99), "ZZZ");  // clamped to the records given
  EXPECT_EQ(largest_slot_serial(records, -3), "");
}

TEST(SerialRule, NewSerialsRunOnFromTheLargestAndStopAtZZZ) {
  std::array<Centre, 1> methane{};
  ASSERT_TRUE(new_methane(0, 0, 0, methane, 0, 1));
  // The fresh methane's largest serial is AAE, so the next three run from AAF.
  EXPECT_EQ(new_serials(methane, 1, 3), (std::vector<Serial>{"AAF", "AAG", "AAH"}));
  EXPECT_EQ(make_atom_label('H', digit_char(1), "AAF").view(), "H1AAF");
  EXPECT_EQ(make_bond_label("AAF", digit_char(1)).view(), "BDAAF1");

  methane[0].slots[2].label = AtomLabel::of("H1ZZX");
  EXPECT_EQ(new_serials(methane, 1, 2), (std::vector<Serial>{"ZZY", "ZZZ"}));
  // Three serials after ZZX would pass ZZZ, so none are given rather than a shorter list.
  EXPECT_EQ(new_serials(methane, 1, 3), std::nullopt);
  EXPECT_EQ(digit_char(10), ':');
}

}  // namespace
}  // namespace molecule

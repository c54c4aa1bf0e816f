/*
 * Checks the fixed-width label type, the layout of atom and bond labels, and how serials advance.
 * Labels hold at most eleven bytes plus a NUL. An atom label is an element byte, a molecule digit,
 * a three-letter serial and an optional ring mark. A bond label is "BD", the serial, then the
 * digit. Serials run AAA to ZZZ, and a molecule's next serial follows the largest one in its
 * slots.
 */
#include <gtest/gtest.h>

#include "molecule/model/labels.h"
#include "molecule/model/serials.h"

namespace molecule {
namespace {

// A failed assign keeps the old text, while of() cuts to eleven bytes. Writing byte 11 is ignored,
// so the terminator always survives. Indexing past the end reads as NUL instead of touching
// memory.
TEST(FixedLabel, HoldsElevenBytesAndReadsAsACString) {
  AtomLabel label;
  EXPECT_TRUE(label.empty());
  EXPECT_TRUE(label.assign("X1AAB--Cl"));
  EXPECT_EQ(label.view(), "X1AAB--Cl");
  EXPECT_TRUE(label.assign("ABCDEFGHIJK"));  // 11 bytes fit
  EXPECT_FALSE(label.assign("ABCDEFGHIJKL"));  // 12 do not: the label stays
  EXPECT_EQ(label.view(), "ABCDEFGHIJK");
  EXPECT_EQ(AtomLabel::of("ABCDEFGHIJKLMN").view(), "ABCDEFGHIJK");

  label.set(11, 'Z');  // the last byte stays NUL
  EXPECT_EQ(label.bytes()[11], '\0');
  label.set(3, '\0');  // text behind a NUL no longer counts
  EXPECT_EQ(label.view(), "ABC");
  EXPECT_EQ(label, AtomLabel::of("ABC"));
  EXPECT_EQ(label[20], '\0');
  label.clear();
  EXPECT_TRUE(label.empty());
}

// The digit is '1' plus the molecule index, so index 9 gives ':' as the next ASCII byte. Reading
// one back undoes this: '3' gives 2. ';' (index 10) and '0' (below '1') are out of range and give
// -1. label_serial takes the three bytes after the element and digit.
TEST(Labels, LayoutOfAtomAndBondLabels) {
  EXPECT_EQ(make_atom_label('C', '1', "AAA").view(), "C1AAA");
  EXPECT_EQ(make_atom_label('C', '2', "AAC", true).view(), "C2AAC*");
  EXPECT_EQ(make_bond_label("AAA", '1').view(), "BDAAA1");
  EXPECT_EQ(make_bond_label("AAB", '1', true).view(), "BDAAB1*");
  EXPECT_EQ(make_atom_label('C', '1', "AAA").bytes()[9], '\0');

  EXPECT_EQ(molecule_digit(0), '1');
  EXPECT_EQ(molecule_digit(9), ':');
  EXPECT_EQ(make_atom_label('C', molecule_digit(9), "AAA").view(), "C:AAA");
  EXPECT_EQ(molecule_of_atom_label(AtomLabel::of("C:AAA")), 9);
  EXPECT_EQ(molecule_of_bond_label(BondLabel::of("BDAAB3*")), 2);
  EXPECT_EQ(molecule_of_atom_label(AtomLabel::of("C;AAA")), -1);
  EXPECT_EQ(molecule_of_atom_label(AtomLabel::of("C0AAA")), -1);

  EXPECT_TRUE(is_ring_atom(AtomLabel::of("C1AAA*")));
  EXPECT_FALSE(is_ring_atom(AtomLabel::of("X1AAB--Cl")));
  EXPECT_TRUE(is_ring_bond(BondLabel::of("BDAAB1*")));
  EXPECT_FALSE(is_ring_bond(BondLabel::of("BDAAB1")));
  EXPECT_EQ(label_serial(AtomLabel::of("X1ABZ--Br")), "ABZ");
  EXPECT_EQ(label_serial(AtomLabel()), "");
}

// Carry runs from the last letter leftward, as in AAZ to ABA. ZZZ has no successor. Any serial
// that is not exactly three capital letters has none either.
TEST(SerialAfter, CarriesFromZToA) {
  struct Case {
    const char* serial;
    std::optional<Serial> next;
  };
  const Case cases[] = {
      {"AAA", "AAB"}, {"AAZ", "ABA"}, {"AZZ", "BAA"}, {"ZZY", "ZZZ"}, {"ZZZ", std::nullopt},
      {"", std::nullopt}, {"AA", std::nullopt}, {"aaa", std::nullopt}, {"AA*", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(serial_after(c.serial), c.next) << c.serial;
}

// Only slot labels are read, over every centre below centre_count, deleted ones included. Here the
// largest is ABC, so the next is ABD. Once ZZZ appears in range there is nothing after it.
TEST(NextSerial, SuccessorOfTheLargestSlotSerial) {
  Molecule molecule;
  molecule.centre_count = 2;
  molecule.centres[0].label = AtomLabel::of("C1ZZZ");  // centre labels are not read
  molecule.centres[0].slots[1].label = AtomLabel::of("H1AAZ");
  molecule.centres[0].slots[3].label = AtomLabel::of("X1ABA--Cl");  // ABA > AAZ
  molecule.centres[1].index = -1;                                    // deleted, still counted
  molecule.centres[1].slots[2].label = AtomLabel::of("H1ABC");
  molecule.centres[2].slots[0].label = AtomLabel::of("H1ZZZ");  // beyond the count
  EXPECT_EQ(largest_slot_serial(molecule), "ABC");
  EXPECT_EQ(next_serial(molecule), "ABD");

  molecule.centres[1].slots[0].label = AtomLabel::of("H1ZZZ");
  EXPECT_EQ(next_serial(molecule), std::nullopt);  // serials used up
  EXPECT_EQ(next_serial(Molecule()), std::nullopt);
}

}  // namespace
}  // namespace molecule

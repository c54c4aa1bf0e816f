#pragma once
// A store to react in: molecules made by the builders or written by hand,
// the scene objects the view would hold for them (a sphere per atom and a
// cylinder per bond, named by their labels), and lookups of bonds and
// atoms by label.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "build_test_support.h"
#include "molecule/reactions/addition.h"

namespace molecule::testing {

// One slot written by hand: the neighbour's label, element and position,
// the bond order and label. An empty label leaves the slot empty.
struct HandSlot {
  const char* label = "";
  std::int32_t atomic_number = 0;
  Point3f position;
  std::int32_t order = 0;
  const char* bond = "";
};

class ReactionBench : public BuildingStore {
 public:
  ReactionBench();

  // Writes centre `index` of molecule 0 (directions from the positions) and
  // raises the count to cover it; the molecule count becomes at least 1.
  void put_centre(int index, const char* label, Point3f position, std::initializer_list<HandSlot> slots);

  // The scene objects for the store as it is now.
  void rebuild_objects();
  std::vector<TOGLObject*>& objects() { return table_; }
  TOGLObject* object(const std::string& name);

  // Rebuilds the objects, then reacts the bond.
  AdditionOutcome react(const std::string& bond_label, AdditionKind kind);

  // The bond label of the bond between two centres (by label); "" when none.
  std::string bond_between(const std::string& first, const std::string& second, int m = 0);
  // The slot of centre `holder` naming `label`; fails the test when missing.
  const BondSlot& slot_named(const std::string& holder, const std::string& label, int m = 0);
  // The slot of centre `holder` whose bond label is `bond`.
  const BondSlot& slot_by_bond(const std::string& holder, const std::string& bond, int m = 0);
  float distance(const std::string& first, const std::string& second, int m = 0);

 private:
  std::vector<std::unique_ptr<TOGLObject>> owned_;
  std::vector<TOGLObject*> table_;
};

// The angle in degrees between two vectors.
float degrees_between(Point3f a, Point3f b);

}  // namespace molecule::testing

#pragma once
// A store to build in, as the buttons do: new molecules, a pick of one slot
// and the dispatcher; plus lookups by label and the checks the builder
// tests share.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "molecule/build/attach_group.h"
#include "molecule/build/group_kind.h"
#include "molecule/model/model.h"

namespace molecule::testing {

void expect_near(Point3f actual, Point3f expected, float tolerance = 1e-3f);

class BuildingStore {
 public:
  BuildingStore() : model_(std::make_unique<Model>()) {}

  Model& model() { return *model_; }
  MoleculeStore& store() { return model_->store; }
  Molecule& molecule(int m = 0) { return model_->store.molecules[static_cast<std::size_t>(m)]; }

  // A new methane or benzene as the view's click places it; its index.
  int methane(float x = 0, float y = 0);
  int benzene(float x = 0, float y = 0);

  // The centre labelled `label` in molecule m; fails the test when missing.
  Centre& centre(const std::string& label, int m = 0);
  int centre_index(const std::string& label, int m = 0);
  // The first slot of the centre holding a hydrogen; -1 for none.
  int first_hydrogen(const std::string& label, int m = 0);

  // Picks slot `slot` of the centre (-1: its first hydrogen) and runs the
  // dispatcher with the kind, as a button does after a pick.
  AttachOutcome attach(GroupKind kind, const std::string& centre_label, int slot = -1, int m = 0);
  AttachOutcome attach(GroupKind kind, int centre, int slot = -1, int m = 0);

  // Picks as attach() does and runs the kind's builder alone (no
  // re-centring), counting its centres on success.
  bool build_only(GroupKind kind, const std::string& centre_label, int slot = -1, int m = 0);
  // The first hydrogen slot of centre c; -1 for none.
  int first_hydrogen(int c, int m = 0);

  // The model's file text: what would be saved.
  std::string text() const;

 private:
  std::unique_ptr<Model> model_;
};

// One step of a build sequence: attach `kind` at slot `slot` (-1 first
// hydrogen) of the centre labelled `centre`.
struct BuildStep {
  GroupKind kind;
  int centre;     // index in molecule 0
  int slot = -1;  // -1: the centre's first hydrogen
};

// A parent at the origin whose picked slot 0 points along z and whose
// slot 1 holds a carbon along (0.9428, 0, -0.3333): the reference the
// worked figures of the group builders use. Largest slot serial AAE.
std::array<Centre, 8> worked_parent(char element);

}  // namespace molecule::testing

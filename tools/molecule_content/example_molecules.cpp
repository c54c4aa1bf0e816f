// The example models of the folder "三维例子": each molecule is what the
// building buttons make of a new methane or benzene, step by step: pick a
// hydrogen, choose a group; pick a carbon, delete it.

#include "example_molecules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "molecule/build/attach_group.h"
#include "molecule/build/delete_carbon.h"
#include "molecule/build/group_kind.h"
#include "molecule/build/new_molecules.h"

namespace molecule_content {
namespace {

using molecule::GroupKind;
using molecule::Point3f;

// The building commands on molecule 0 of a model, without a window.
class Buttons {
 public:
  explicit Buttons(molecule::Model& model) : model_(model) {}

  void methane() { check(molecule::add_methane_molecule(model_, 0, 0), "methane"); }
  void benzene() { check(molecule::add_benzene_molecule(model_, 0, 0), "benzene"); }

  // Picks the hydrogen in `slot` of `centre` and attaches the group; the
  // index of the group's first new centre.
  int attach(GroupKind kind, int centre, int slot) {
    const int first = molecule().centre_count;
    at(centre).slots[static_cast<std::size_t>(slot)].selected_mark = 1;
    const auto outcome = molecule::attach_group(model_.store, static_cast<std::uint8_t>(kind), 0, centre, true);
    check(outcome == molecule::AttachOutcome::attached, "attach");
    return first;
  }

  // Picks the carbon and deletes it.
  void remove(int centre) {
    check(molecule::delete_carbon(molecule().centres, centre, molecule().centre_count), "delete");
  }

  // The hydrogen slot of `centre` pointing most nearly along `direction`.
  int hydrogen_along(int centre, Point3f direction) const {
    int best = -1;
    float best_dot = -2;
    for (int s = 0; s < molecule::kSlotsPerCentre; ++s) {
      const molecule::BondSlot& slot = molecule().centres[static_cast<std::size_t>(centre)].slots[s];
      if (slot.atomic_number != molecule::kHydrogen || dot(slot.direction(), direction) <= best_dot) continue;
      best_dot = dot(slot.direction(), direction);
      best = s;
    }
    check(best >= 0, "hydrogen");
    return best;
  }

  // The first hydrogen slot of a centre.
  int hydrogen(int centre) const { return hydrogen_along(centre, {0, 0, 0}); }

  Point3f position(int centre) const { return molecule().centres[static_cast<std::size_t>(centre)].position(); }

 private:
  const molecule::Molecule& molecule() const { return model_.store.molecules[0]; }
  molecule::Molecule& molecule() { return model_.store.molecules[0]; }
  molecule::Centre& at(int centre) { return molecule().centres[static_cast<std::size_t>(centre)]; }
  static void check(bool done, const char* what) {
    if (!done) throw std::logic_error(std::string("example step refused: ") + what);
  }

  molecule::Model& model_;
};

using Recipe = std::function<void(Buttons&)>;

struct Example {
  const char* file_name;
  Recipe build;
};

// Ethane's second carbon, or a chain's next one, continuing the zig-zag:
// its new bond runs parallel to the bond two steps back.
int zig_zag_methyl(Buttons& b, int before, int last) {
  const Point3f along = b.position(last) - b.position(before);
  return b.attach(GroupKind::methyl, last, b.hydrogen_along(last, along / length(along)));
}

// -COOH: an aldehyde group whose hydrogen becomes a hydroxyl.
int carboxyl(Buttons& b, int parent, int slot) {
  const int carbon = b.attach(GroupKind::aldehyde, parent, slot);
  b.attach(GroupKind::hydroxyl, carbon, 1);
  return carbon;
}

const Example kExamples[] = {
    {"甲烷", [](Buttons& b) { b.methane(); }},
    {"乙烷", [](Buttons& b) {
       b.methane();
       b.attach(GroupKind::methyl, 0, 0);
     }},
    {"丙烷", [](Buttons& b) {
       b.methane();
       const int c2 = b.attach(GroupKind::methyl, 0, 0);
       zig_zag_methyl(b, 0, c2);
     }},
    {"正丁烷", [](Buttons& b) {
       b.methane();
       const int c2 = b.attach(GroupKind::methyl, 0, 0);
       const int c3 = zig_zag_methyl(b, 0, c2);
       zig_zag_methyl(b, c2, c3);  // anti to C1
     }},
    {"乙烯", [](Buttons& b) {
       b.methane();
       b.attach(GroupKind::alkenyl, 0, 0);
     }},
    {"丙烯", [](Buttons& b) {
       b.methane();
       const int c2 = b.attach(GroupKind::methyl, 0, 0);
       b.attach(GroupKind::alkenyl, c2, b.hydrogen(c2));
     }},
    {"甲醇", [](Buttons& b) {
       b.methane();
       b.attach(GroupKind::hydroxyl, 0, 0);
     }},
    {"乙醇", [](Buttons& b) {
       b.methane();
       const int c2 = b.attach(GroupKind::methyl, 0, 0);
       b.attach(GroupKind::hydroxyl, c2, b.hydrogen(c2));
     }},
    // Formaldehyde and formic acid: acetaldehyde and acetic acid without
    // their methyl carbon.
    {"甲醛", [](Buttons& b) {
       b.methane();
       b.attach(GroupKind::aldehyde, 0, 0);
       b.remove(0);
     }},
    {"乙醛", [](Buttons& b) {
       b.methane();
       b.attach(GroupKind::aldehyde, 0, 0);
     }},
    {"甲酸", [](Buttons& b) {
       b.methane();
       carboxyl(b, 0, 0);
       b.remove(0);
     }},
    {"乙酸", [](Buttons& b) {
       b.methane();
       carboxyl(b, 0, 0);
     }},
    {"苯", [](Buttons& b) { b.benzene(); }},
    {"甲苯", [](Buttons& b) {
       b.benzene();
       b.attach(GroupKind::methyl, 0, 1);
     }},
    {"苯酚", [](Buttons& b) {
       b.benzene();
       b.attach(GroupKind::hydroxyl, 0, 1);
     }},
    {"苯甲醛", [](Buttons& b) {
       b.benzene();
       b.attach(GroupKind::aldehyde, 0, 1);
     }},
    {"苯甲酸", [](Buttons& b) {
       b.benzene();
       carboxyl(b, 0, 1);
     }},
};

// The largest distance of an atom from the origin, plus room for its ball.
double extent(const molecule::Model& model) {
  double far = 0;
  const molecule::Molecule& m = model.store.molecules[0];
  for (int c = 0; c < m.centres_in_use(); ++c) {
    const molecule::Centre& centre = m.centres[static_cast<std::size_t>(c)];
    if (centre.index == -1) continue;
    far = std::max<double>(far, length(centre.position()));
    for (const molecule::BondSlot& s : centre.slots)
      if (!s.empty()) far = std::max<double>(far, length(s.position()));
  }
  return far + 3;
}

// The zoom (a step of 0.05 from 0.5 to 1) that keeps a molecule reaching
// `extent` units from its centre within some 30 units of the view centre.
float fitting_scale(double extent) {
  constexpr double kRoom = 30;
  if (extent <= kRoom) return 1;
  const double steps = std::floor(kRoom / extent * 20);
  return static_cast<float>(std::max(10.0, steps) / 20);
}

}  // namespace

std::vector<ExampleEntry> example_entries() {
  std::vector<ExampleEntry> entries;
  for (const Example& e : kExamples) {
    auto model = std::make_unique<molecule::Model>();
    Buttons buttons(*model);
    e.build(buttons);
    // The store is centred as after every attach; a settled centring.
    for (int i = 0; i < 4; ++i) molecule::recentre_model(model->store);
    molecule::clear_drawn_and_moved_marks(model->store);
    model->modification_counter = 0;
    // A slight turn shows the molecule's depth when the file is opened, and
    // a larger molecule is shown smaller so that it fits the view.
    model->view.view_angle_x = 20;
    model->view.view_angle_y = 20;
    const float scale = fitting_scale(extent(*model));
    model->view.scale_x = model->view.scale_y = model->view.scale_z = scale;
    entries.push_back({e.file_name, std::move(model)});
  }
  return entries;
}

}  // namespace molecule_content

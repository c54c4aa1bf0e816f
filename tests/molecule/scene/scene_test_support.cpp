/*
 * Builds the fixtures the scene tests share: a single QApplication made on first need, an
 * offscreen OpenGL view, small hand-built models, and helpers for rendering, comparing pixels and
 * naming output files. Each model builder fills model->store.molecules[0] directly and sets
 * molecule_count to 1, except lattice_model, which instead adds a library structure and its
 * element count. render makes the view's context current, copies the background colour,
 * initialises the renderer and draws, so a test can read back a lit frame with one call. Failures
 * inside the builders are recorded with EXPECT or ADD_FAILURE, so the test continues and the
 * object is still returned.
 */
#include "scene_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "molecule/build/new_molecules.h"

namespace molecule::testing {

void ensure_application() {
  // The application is created only once; later calls return at once.
  if (QApplication::instance() != nullptr) return;
  // With an X display present, the xcb platform is forced.
  if (std::getenv("DISPLAY") != nullptr) qputenv("QT_QPA_PLATFORM", "xcb");
  static int argc = 1;
  static char name[] = "molecule_scene_tests";
  // argc and argv are static because QApplication keeps references to them for its whole life.
  static char* argv[] = {name, nullptr};
  // The pointer is never deleted, so the application lasts until the process exits.
  static QApplication* app = new QApplication(argc, argv);  // the view widget needs widgets
  (void)app;
}

GlView::GlView(int width, int height) {
  ensure_application();
  gl = std::make_unique<OffscreenGl>(width, height);
  // ADD_FAILURE is not fatal, so the view is still built; callers check ok() before drawing.
  if (!gl->ok()) ADD_FAILURE() << "no OpenGL context: run the scene tests under xvfb-run";
}

std::unique_ptr<Model> methane_model(float x, float y) {
  auto model = std::make_unique<Model>();
  model->store.molecule_count = 1;
  model->store.molecules[0].centre_count = 1;
  // A false result from new_methane fails the test, but the model is still returned.
  EXPECT_TRUE(new_methane(x, y, 0, model->store.molecules[0].centres, 0, 1));
  return model;
}

std::unique_ptr<Model> benzene_model(float x, float y) {
  auto model = std::make_unique<Model>();
  model->store.molecule_count = 1;
  model->store.molecules[0].centre_count = 6;
  EXPECT_TRUE(new_benzene(x, y, 1, model->store.molecules[0].centres));
  return model;
}

namespace {

void hydrogen_slot(BondSlot& slot, Point3f centre, Point3f direction, const std::string& serial) {
  slot.atomic_number = kHydrogen;
  slot.label = make_atom_label('H', '1', serial);
  // The hydrogen sits 10.7 along direction, so direction must be a unit vector; the caller
  // normalises it.
  slot.set_position(centre + 10.7f * direction);
  slot.bond_order = 1;
  slot.bond_label = make_bond_label(serial, '1');
  slot.set_direction(direction);
}

}  // namespace

std::unique_ptr<Model> two_carbon_model(int order) {
  auto model = std::make_unique<Model>();
  model->store.molecule_count = 1;
  Molecule& molecule = model->store.molecules[0];
  molecule.centre_count = 2;
  const Point3f a{0, 0, 0};
  const Point3f b{13.4f, 0, 0};
  const char* serials[2][3] = {{"AAC", "AAD", "AAE"}, {"AAF", "AAG", "AAH"}};
  for (int i = 0; i < 2; ++i) {
    Centre& centre = molecule.centres[i];
    const Point3f here = i == 0 ? a : b;
    const Point3f there = i == 0 ? b : a;
    centre.index = i;
    // All four slots are counted whatever the order: slot 0 is the carbon-carbon bond and the
    // hydrogens fill the slots after it.
    centre.slot_count = 4;
    centre.label = make_atom_label('C', '1', i == 0 ? "AAA" : "AAB");
    centre.set_position(here);
    BondSlot& bond = centre.slots[0];
    bond.atomic_number = kCarbon;
    bond.label = make_atom_label('C', '1', i == 0 ? "AAB" : "AAA");
    bond.set_position(there);
    bond.bond_order = order;
    // Both carbons give their bond the same label "AAB", so the two halves name one bond.
    bond.bond_label = make_bond_label("AAB", '1');
    bond.set_direction(i == 0 ? Point3f{1, 0, 0} : Point3f{-1, 0, 0});
    const float away = i == 0 ? -1.0f : 1.0f;
    // away is -1 for the carbon at the origin, so its hydrogens point away from the other carbon.
    // With x 0.5 and y 0.866, each direction is about 120 degrees from the bond.
    const Point3f outward[3] = {{away * 0.5f, 0.866f, 0}, {away * 0.5f, -0.866f, 0}, {away, 0, 0}};
    // Order 1 gives 3 hydrogens and order 2 gives 2; any other order gives 1, placed straight out
    // along the bond axis.
    const int hydrogens = order == 1 ? 3 : order == 2 ? 2 : 1;
    for (int k = 0; k < hydrogens; ++k) {
      const Point3f d = hydrogens == 1 ? outward[2] : outward[k];
      // (0.5, 0.866) is slightly short of unit length, so it is normalised before use.
      hydrogen_slot(centre.slots[k + 1], here, d / length(d), serials[i][k]);
    }
  }
  return model;
}

ShowStruct lattice_structure(int side, int max_bonds, const std::string& name) {
  ShowStruct structure;
  structure.name = name;
  const float spacing = 20;
  // The offset centres the cube on the origin: for side 3 it is 20, which gives coordinates -20, 0
  // and 20.
  const float offset = (side - 1) * spacing / 2;
  auto at = [&](int i, int j, int k) { return Point3f{i * spacing - offset, j * spacing - offset, k * spacing - offset}; };
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      for (int k = 0; k < side; ++k) {
        Atom atom;
        // The label, radii and colour alternate with the parity of i + j + k, like a rock-salt
        // lattice.
        atom.label = (i + j + k) % 2 == 0 ? "Na" : "Cl";
        const Point3f p = at(i, j, k);
        atom.x = p.x, atom.y = p.y, atom.z = p.z;
        atom.r1 = (i + j + k) % 2 == 0 ? 9.5f : 18.1f;
        atom.r2 = (i + j + k) % 2 == 0 ? 3.0f : 5.0f;
        atom.colour = (i + j + k) % 2 == 0 ? Rgb{0.6f, 0.4f, 0.9f} : Rgb{0.2f, 0.8f, 0.2f};
        structure.atoms.push_back(atom);
      }
    }
  }
  // The limit is checked at every loop level, so building stops as soon as max_bonds bonds exist.
  for (int i = 0; i < side && structure.bond_count() < max_bonds; ++i) {
    for (int j = 0; j < side && structure.bond_count() < max_bonds; ++j) {
      for (int k = 0; k < side && structure.bond_count() < max_bonds; ++k) {
        const Point3f p = at(i, j, k);
        // Bonds go only to the +1 neighbour on each axis, so each pair is joined once. A full
        // side-3 cube gives 3 * 3 * 3 * 2 = 54 bonds.
        const Point3f next[3] = {at(i + 1, j, k), at(i, j + 1, k), at(i, j, k + 1)};
        const bool inside[3] = {i + 1 < side, j + 1 < side, k + 1 < side};
        for (int n = 0; n < 3 && structure.bond_count() < max_bonds; ++n) {
          if (!inside[n]) continue;
          Bond bond;
          bond.label = "b";
          bond.x1 = p.x, bond.y1 = p.y, bond.z1 = p.z;
          bond.x2 = next[n].x, bond.y2 = next[n].y, bond.z2 = next[n].z;
          bond.colour = {0.8f, 0.8f, 0.8f};
          bond.radius = 1.0f;
          structure.bonds.push_back(bond);
        }
      }
    }
  }
  return structure;
}

std::unique_ptr<Model> lattice_model(int side, int max_bonds) {
  auto model = std::make_unique<Model>();
  model->structures.push_back(lattice_structure(side, max_bonds));
  // The element count is atoms plus bonds, for example 27 + 54 = 81 for a full side-3 lattice.
  model->library_element_count = model->structures[0].atom_count() + model->structures[0].bond_count();
  return model;
}

QImage render(MoleculeScene& s, GlView& view) {
  // Without a context, or if making it current fails, an empty image is returned.
  if (!view.ok() || !view.gl->make_current()) return {};
  s.copy_background_colour();
  view.renderer.initialize(s.scene);
  // The program's first idle pass draws before anything is built and
  // switches the light on; frames after it are lit.
  if (!s.light->switched_on()) view.renderer.render(s.scene);
  view.renderer.render(s.scene);
  return view.gl->read_pixels();
}

int colour_distance(QColor a, QColor b) {
  // This is the largest channel difference: (10, 20, 30) against (12, 25, 29) gives 5.
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

std::string output_path(const std::string& file_name) {
  // The directory is created on every call; this is harmless when it already exists.
  std::filesystem::create_directories(CORVANE_TEST_OUTPUT_DIR);
  return (std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / file_name).string();
}

}  // namespace molecule::testing

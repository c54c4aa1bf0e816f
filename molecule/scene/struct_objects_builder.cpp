// MoleculeScene::build_struct_objects: the view-only library structures.
// Large structures get coarser spheres (300 atoms or more) and lines instead
// of cylinders (200 bonds or more).

#include <cmath>

#include "molecule/scene/builder_parts.h"
#include "molecule/scene/molecule_scene.h"

namespace molecule {

namespace {

constexpr int kCoarseSphereAtoms = 300;
constexpr int kLineBonds = 200;
// The character style shows the progress dialog only above kCharacterProgressElements library
// elements, and labels reports progress only for structures above kCharacterProgressAtoms atoms.
constexpr int kCharacterProgressElements = 500;
constexpr int kCharacterProgressAtoms = 200;

class StructureBuilder {
 public:
  explicit StructureBuilder(MoleculeScene& owner)
      : s_(owner), env_(owner.model.environment), step_(progress_step(owner.model.library_element_count)) {}

  // Progress positions are divided by this step: 250 elements give a step of 25, so position 100
  // shows as 4. Below 10 elements the step is 1, since element_count / 10 would be zero there.
  static int progress_step(int element_count) { return element_count < 10 ? 1 : element_count / 10; }

  void build() {
    const auto& structures = s_.model.structures;
    const std::uint8_t style = s_.style.model_style;
    if (style == style_byte::characters && s_.model.library_element_count > kCharacterProgressElements) {
      // The dialog is shown only here, yet close below runs after every build.
      if (s_.progress != nullptr) s_.progress->show();
    }
    // Structures past kMaxStructures are skipped; the name byte is i + 1, so the first structure
    // is byte 1, and only spheres and cylinders carry it.
    for (std::size_t i = 0; i < structures.size() && i < static_cast<std::size_t>(kMaxStructures); ++i) {
      const ShowStruct& structure = structures[i];
      const auto byte = static_cast<std::uint8_t>(i + 1);
      switch (style) {
        case style_byte::ball_and_stick:
        case style_byte::space_filling:
          spheres_and_bonds(structure, byte);
          break;
        case style_byte::characters:
          labels(structure);
          for (const Bond& bond : structure.bonds) plain_line(bond);
          break;
        case style_byte::wireframe:
          for (const Bond& bond : structure.bonds) plain_line(bond);
          break;
        // Any other style byte builds nothing for the structure.
        default:
          break;
      }
    }
    if (s_.progress != nullptr) s_.progress->close();
  }

 private:
  void progress(int position) {
    if (s_.progress != nullptr) s_.progress->set_position(position / step_);
  }

  void spheres_and_bonds(const ShowStruct& structure, std::uint8_t byte) {
    const bool ball_and_stick = s_.style.model_style == style_byte::ball_and_stick;
    const float precision =
        structure.atom_count() >= kCoarseSphereAtoms ? env_.precision_large : env_.precision;
    for (int j = 0; j < structure.atom_count(); ++j) {
      // Positions run over the atoms and then continue over the bonds at atom_count + b.
      progress(j);
      const Atom& atom = structure.atoms[static_cast<std::size_t>(j)];
      const Point3f at{atom.x, atom.y, atom.z};
      auto sphere = std::make_unique<TOGLObject>(object_kind::sphere, 1, std::span<const Point3f>(&at, 1));
      // Ball-and-stick takes r2 as the sphere radius, space-filling r1.
      sphere->set_geometry(object_kind::sphere, precision, 0, ball_and_stick ? atom.r2 : atom.r1, 0);
      sphere->set_name_byte(byte);
      sphere->colour = with_alpha(atom.colour, 1);
      sphere->apply_shiny_material(s_.scene.material());
      s_.tables.add(s_.scene, std::move(sphere));
    }
    const bool lines = structure.bond_count() >= kLineBonds;
    for (int b = 0; b < structure.bond_count(); ++b) {
      progress(structure.atom_count() + b);
      // Space-filling still walks its bonds so that progress advances, but draws no bonds.
      if (!ball_and_stick) continue;
      const Bond& bond = structure.bonds[static_cast<std::size_t>(b)];
      const Point3f a{bond.x1, bond.y1, bond.z1};
      const Point3f e{bond.x2, bond.y2, bond.z2};
      if (lines) {
        // Bonds drawn as lines get no name byte, unlike cylinders.
        auto line = make_line(a, e, env_.precision);
        line->line_width = env_.line_width;
        line->colour = with_alpha(bond.colour, 1);
        line->apply_shiny_material(s_.scene.material());
        s_.tables.add(s_.scene, std::move(line));
      } else {
        auto cylinder = make_cylinder(a, e, bond.radius, length(e - a), env_.precision);
        cylinder->line_width = 5;
        cylinder->set_name_byte(byte);
        cylinder->colour = with_alpha(bond.colour, 1);
        cylinder->apply_shiny_material(s_.scene.material());
        s_.tables.add(s_.scene, std::move(cylinder));
      }
    }
  }

  void labels(const ShowStruct& structure) {
    const SceneFont& font = s_.character_font;
    for (int j = 0; j < structure.atom_count(); ++j) {
      // Each atom advances the position by two; structures at or below kCharacterProgressAtoms
      // report nothing here.
      if (structure.atom_count() > kCharacterProgressAtoms) progress(2 * j);
      const Atom& atom = structure.atoms[static_cast<std::size_t>(j)];
      auto text = std::make_unique<TBTexts>(font, font.colour);
      text->position = {atom.x, atom.y, atom.z};
      text->text = atom.label;
      s_.tables.add(s_.scene, std::move(text));
    }
  }

  // Shared by the wireframe and character styles: these lines take apply_material rather than the
  // shiny material, and carry no name byte.
  void plain_line(const Bond& bond) {
    auto line = make_line({bond.x1, bond.y1, bond.z1}, {bond.x2, bond.y2, bond.z2}, env_.precision);
    line->line_width = env_.line_width;
    line->colour = with_alpha(bond.colour, 1);
    line->apply_material(s_.scene.material());
    s_.tables.add(s_.scene, std::move(line));
  }

  MoleculeScene& s_;
  const EnvironmentSettings& env_;
  int step_;
};

}  // namespace

// A fresh builder for each call; it holds references to the scene and its environment settings
// only while building.
void MoleculeScene::build_struct_objects() { StructureBuilder(*this).build(); }

}  // namespace molecule

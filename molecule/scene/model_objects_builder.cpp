// MoleculeScene::build_model_objects: the molecules in the ball-and-stick,
// space-filling and wireframe styles.

#include "molecule/model/vector_helpers.h"
#include "molecule/scene/builder_parts.h"
#include "molecule/scene/element_looks.h"
#include "molecule/scene/molecule_scene.h"

namespace molecule {

namespace {

// Ball-and-stick and space-filling builder, also reached by build_model_objects for any style byte
// other than characters and wireframe. It makes one sphere per undrawn centre and per filled slot,
// plus bond cylinders in ball-and-stick.
class SphereStyleBuilder {
 public:
  explicit SphereStyleBuilder(MoleculeScene& owner) : s_(owner), env_(owner.model.environment) {}

  // Each centre's sphere is made before its slots, so the centre's drawn_mark and mark_drawn_at
  // are set before any of its neighbours are visited.
  void build() {
    MoleculeStore& store = s_.model.store;
    for (int m = 0; m < store.molecules_in_use(); ++m) {
      Molecule& molecule = store.molecules[m];
      for (int c = 0; c < molecule.centres_in_use(); ++c) {
        Centre& centre = molecule.centres[c];
        centre_sphere(m, centre);
        for (int k = 0; k < kSlotsPerCentre; ++k) slot_objects(m, c, centre, k);
      }
    }
  }

 private:
  // True for style bytes 0 and 1 only; under any higher byte the spheres keep the radius the
  // constructor gave them.
  bool sets_radii() const { return s_.style.model_style <= style_byte::space_filling; }

  // With a known element, ball-and-stick takes ball_radius and space-filling takes space_radius.
  // The colour is always made opaque, whatever alpha the look carries.
  void look_sphere(TOGLObject& sphere, const std::optional<ElementLook>& look) {
    if (!look) return;  // an unknown element keeps the constructor's look
    if (sets_radii()) {
      const float radius =
          s_.style.model_style == style_byte::ball_and_stick ? look->ball_radius : look->space_radius;
      sphere.set_geometry(object_kind::sphere, env_.precision, 0, radius, 0);
    }
    sphere.colour = with_alpha(look->colour, 1);
  }

  void centre_sphere(int m, Centre& centre) {
    // A centre already marked (by its own earlier visit or by mark_drawn_at from another slot) or
    // not present gets no sphere.
    if (centre.drawn_mark != 0 || !centre.present()) return;
    const Point3f at = centre.position();
    auto sphere = std::make_unique<TOGLObject>(object_kind::sphere, 1, std::span<const Point3f>(&at, 1));
    look_sphere(*sphere, centre_look(centre.label, env_));
    // The centre's own mark is set first, then the store is handed the molecule and position
    // through mark_drawn_at.
    centre.drawn_mark = 1;
    mark_drawn_at(s_.model.store, m, at);
    // The material is loaded from the scene's current material at build time, not when the object
    // is drawn.
    sphere->apply_shiny_material(s_.scene.material());
    sphere->set_name(object_name(centre.label));
    s_.tables.add(s_.scene, std::move(sphere));
  }

  void slot_objects(int m, int c, Centre& centre, int k) {
    BondSlot& slot = centre.slots[k];
    // A slot is skipped when already marked, when it holds no atom (kNoAtom), or when its centre
    // is not present.
    if (slot.drawn_mark != 0 || slot.atomic_number == kNoAtom || !centre.present()) return;
    const Point3f at = slot.position();
    auto sphere = std::make_unique<TOGLObject>(object_kind::sphere, 1, std::span<const Point3f>(&at, 1));
    slot.drawn_mark = 1;
    // A ring neighbour is drawn again from its own centre, except that slot
    // 2 of every centre but the first marks it anyway.
    const bool skip_mark = is_ring_bond(slot.bond_label) && (k != 2 || c == 0);
    if (!skip_mark) mark_drawn_at(s_.model.store, m, at);
    look_sphere(*sphere, atomic_number_look(slot.atomic_number, env_));
    sphere->apply_shiny_material(s_.scene.material());
    sphere->set_name(object_name(slot.label));
    s_.tables.add(s_.scene, std::move(sphere));
    // Space-filling draws spheres only; bonds come only in ball-and-stick.
    if (s_.style.model_style == style_byte::ball_and_stick) bond_cylinders(centre, slot);
  }

  // Every bond cylinder runs from a, is given the full centre-to-slot length l even when its ends
  // are offset, is opaque, and gets the shiny material.
  void cylinder(Point3f a, Point3f b, float radius, float length, const Rgb& colour, const BondLabel& label) {
    auto made = make_cylinder(a, b, radius, length, env_.precision);
    made->colour = with_alpha(colour, 1);
    made->line_width = 5;
    made->apply_shiny_material(s_.scene.material());
    made->set_name(object_name(label));
    s_.tables.add(s_.scene, std::move(made));
  }

  // Single bonds and ring bonds give one cylinder of radius 0.5. A double bond gives one of radius
  // 0.6 in type I, or two of radius 0.5 along the lines of double_bond_lines in type II. The
  // triple test has no ring check, so a ring slot of order 3 gets the ring cylinder and the triple
  // cylinders as well.
  void bond_cylinders(const Centre& centre, const BondSlot& slot) {
    const Point3f c = centre.position();
    const Point3f p = slot.position();
    const float l = length(p - c);
    const bool ring = is_ring_bond(slot.bond_label);
    const bool type_one = s_.style.ball_stick_type != 0;
    const BondLabel& label = slot.bond_label;
    if (slot.bond_order == 1 && !ring) cylinder(c, p, 0.5f, l, env_.single_bond_colour, label);
    if (ring) cylinder(c, p, 0.5f, l, env_.ring_bond_colour, label);
    if (slot.bond_order == 2 && !ring) {
      if (type_one) {
        cylinder(c, p, 0.6f, l, env_.double_bond_colour, label);
      } else {
        const BondLinePair lines = double_bond_lines(c, p, 2.5f);
        cylinder(lines.first_start, lines.first_end, 0.5f, l, env_.double_bond_colour, label);
        cylinder(lines.second_start, lines.second_end, 0.5f, l, env_.double_bond_colour, label);
      }
    }
    if (slot.bond_order == 3) {
      if (type_one) {
        cylinder(c, p, 0.7f, l, env_.triple_bond_colour, label);
      } else {
        const Point3f d = slot.direction();
        // Each point q from points_around_axis starts a cylinder that reaches q + l * d, so the
        // three stay parallel to the bond direction.
        for (const Point3f& q : points_around_axis(d, c, 1.0f)) {
          cylinder(q, q + l * d, 0.5f, l, env_.triple_bond_colour, label);
        }
      }
    }
  }

  MoleculeScene& s_;
  const EnvironmentSettings& env_;
};

// Wireframe builder. It adds the ring circles of every molecule first. Then, for each centre, it
// marks the centre without drawing it and draws line objects for each of its slots; the centres
// themselves get no object.
class WireframeBuilder {
 public:
  explicit WireframeBuilder(MoleculeScene& owner) : s_(owner), env_(owner.model.environment) {}

  void build() {
    MoleculeStore& store = s_.model.store;
    const int molecules = store.molecules_in_use();
    // Circles for all molecules come before any bond line, so they sit ahead of the lines in the
    // object table.
    for (int m = 0; m < molecules; ++m) add_ring_circles(s_, store.molecules[m], kMaxCentres);
    for (int m = 0; m < molecules; ++m) {
      Molecule& molecule = store.molecules[m];
      for (int c = 0; c < molecule.centres_in_use(); ++c) {
        Centre& centre = molecule.centres[c];
        if (centre.drawn_mark == 0 && centre.present()) {
          centre.drawn_mark = 1;
          mark_drawn_at(store, m, centre.position());
        }
        for (BondSlot& slot : centre.slots) bond_lines(m, centre, slot);
      }
    }
  }

 private:
  // Wireframe lines take the plain material, unlike the shiny material of the sphere styles, and
  // are forced opaque.
  void finish(std::unique_ptr<TOGLObject> line, const BondLabel& label) {
    line->colour[3] = 1;
    line->apply_material(s_.scene.material());
    line->set_name(object_name(label));
    s_.tables.add(s_.scene, std::move(line));
  }

  std::unique_ptr<TOGLObject> coloured_line(Point3f a, Point3f b, const Rgb& colour) {
    auto line = make_line(a, b, env_.precision);
    line->colour = with_alpha(colour, 1);
    line->line_width = env_.line_width;
    return line;
  }

  // Traced by bond order. Order 1 gives one centre line in the single colour. A non-ring order 2
  // finishes the centre line, then the first offset line becomes last, making two lines. Order 3
  // gives the centre line and both offset lines, three in all. A ring slot recolours whichever
  // line is last in the ring colour. For a ring of order 2 that is the centre line alone.
  void bond_lines(int m, const Centre& centre, BondSlot& slot) {
    if (slot.drawn_mark != 0 || slot.atomic_number == kNoAtom || !centre.present()) return;
    const Point3f c = centre.position();
    const Point3f p = slot.position();
    const bool ring = is_ring_bond(slot.bond_label);
    const BondLabel& label = slot.bond_label;
    auto last = make_line(c, p, env_.precision);
    slot.drawn_mark = 1;
    // A ring neighbour's position is not handed to mark_drawn_at; only the slot's own mark is set.
    if (!ring) mark_drawn_at(s_.model.store, m, p);
    if (slot.bond_order == 1) {
      last->colour = with_alpha(env_.single_bond_colour, 1);
      last->line_width = env_.line_width;
    }
    if (slot.bond_order == 2 && !ring) {
      last->colour = with_alpha(env_.double_bond_colour, 1);
      last->line_width = env_.line_width;
      finish(std::move(last), label);
      const BondLinePair lines = double_bond_lines(c, p, env_.line_width);
      last = coloured_line(lines.first_start, lines.first_end, env_.double_bond_colour);
    }
    if (slot.bond_order == 3) {
      last->colour = with_alpha(env_.triple_bond_colour, 1);
      last->line_width = env_.line_width;
      finish(std::move(last), label);
      const BondLinePair lines = double_bond_lines(c, p, env_.line_width);
      finish(coloured_line(lines.first_start, lines.first_end, env_.triple_bond_colour), label);
      last = coloured_line(lines.second_start, lines.second_end, env_.triple_bond_colour);
    }
    if (ring) {
      last->colour = with_alpha(env_.ring_bond_colour, 1);
      last->line_width = env_.line_width;
    }
    finish(std::move(last), label);
  }

  MoleculeScene& s_;
  const EnvironmentSettings& env_;
};

}  // namespace

// With more molecules than kMaxMolecules nothing is built at all. Otherwise exactly one builder
// runs for the style byte, with characters going to build_text_objects.
void MoleculeScene::build_model_objects() {
  if (model.store.molecule_count > kMaxMolecules) return;
  switch (style.model_style) {
    case style_byte::characters:
      build_text_objects();
      return;
    case style_byte::wireframe:
      WireframeBuilder(*this).build();
      return;
    default:
      SphereStyleBuilder(*this).build();
      return;
  }
}

}  // namespace molecule

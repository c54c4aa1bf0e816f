// Molecules of life: a Watson-Crick guanine-cytosine base pair, beta-D-
// glucose in its chair form and a right-handed alpha helix of alanine.

#include <algorithm>
#include <array>

#include "structure_builder.h"

namespace molecule_content {
namespace {

constexpr molecule::Rgb kBioBond{0.85f, 0.85f, 0.75f};
constexpr double kRingBond = 1.39;

// --- Base pair ------------------------------------------------------------------

// A planar base in the x-y plane: atoms with their element and position.
struct BaseAtom {
  const Element* element;
  Vec3 p;
};

struct Base {
  std::vector<BaseAtom> atoms;
  std::vector<std::pair<int, int>> bonds;
  int add(const Element& e, Vec3 p) {
    atoms.push_back({&e, p});
    return static_cast<int>(atoms.size()) - 1;
  }
  void bond(int a, int b) { bonds.emplace_back(a, b); }
  // An atom bonded to `to`, `length` away along `direction`.
  int add_along(const Element& e, int to, Vec3 direction, double length) {
    const int id = add(e, atoms[to].p + unit(direction) * length);
    bond(to, id);
    return id;
  }
};

// The vertices of a regular hexagon with side kRingBond about `centre`,
// the first at angle `start` degrees, counter-clockwise.
std::array<Vec3, 6> hexagon(Vec3 centre, double start) {
  std::array<Vec3, 6> v;
  for (int k = 0; k < 6; ++k) {
    const double t = radians(start + 60.0 * k);
    v[k] = centre + Vec3{kRingBond * std::cos(t), kRingBond * std::sin(t), 0};
  }
  return v;
}

// The two hydrogens of an amino group on `n`, bonded to `carbon`: in the
// plane, 120 degrees from the N-C bond.
void amino_hydrogens(Base& base, int n, int carbon, int* first, int* second) {
  const Vec3 back = base.atoms[carbon].p - base.atoms[n].p;
  *first = base.add_along(element::hydrogen, n, turned(back, {0, 0, 1}, 120), 1.01);
  *second = base.add_along(element::hydrogen, n, turned(back, {0, 0, 1}, -120), 1.01);
}

struct Guanine {
  Base base;
  int n1, n1h, o6, n2, n2h[2];
};

Guanine make_guanine() {
  Guanine g;
  Base& b = g.base;
  // N1, C2, N3, C4, C5, C6 counter-clockwise about the origin, N1 facing
  // the partner along +x.
  const auto h = hexagon({0, 0, 0}, 0);
  const int n1 = b.add(element::nitrogen, h[0]), c2 = b.add(element::carbon, h[1]);
  const int n3 = b.add(element::nitrogen, h[2]), c4 = b.add(element::carbon, h[3]);
  const int c5 = b.add(element::carbon, h[4]), c6 = b.add(element::carbon, h[5]);
  for (int k = 0; k < 6; ++k) b.bond(k, (k + 1) % 6);
  // The five-membered ring on the edge C4-C5, away from the hexagon.
  const Vec3 mid = (h[3] + h[4]) * 0.5;
  const double apothem = kRingBond / (2 * std::tan(radians(36)));
  const Vec3 centre = mid + unit(mid) * apothem;
  const Vec3 from_centre = h[3] - centre;
  // Going from C4 round the far side: N9, C8, N7, then back to C5.
  const double turn = dot(cross(h[3] - centre, h[4] - centre), Vec3{0, 0, 1}) > 0 ? -72 : 72;
  const int n9 = b.add(element::nitrogen, centre + turned(from_centre, {0, 0, 1}, turn));
  const int c8 = b.add(element::carbon, centre + turned(from_centre, {0, 0, 1}, 2 * turn));
  const int n7 = b.add(element::nitrogen, centre + turned(from_centre, {0, 0, 1}, 3 * turn));
  b.bond(c4, n9);
  b.bond(n9, c8);
  b.bond(c8, n7);
  b.bond(n7, c5);
  b.add_along(element::hydrogen, c8, b.atoms[c8].p - centre, 1.08);
  b.add_along(element::hydrogen, n9, b.atoms[n9].p - centre, 1.01);  // where the sugar would be
  g.o6 = b.add_along(element::oxygen, c6, h[5], 1.24);
  g.n1 = n1;
  g.n1h = b.add_along(element::hydrogen, n1, h[0], 1.01);
  g.n2 = b.add_along(element::nitrogen, c2, h[1], 1.34);
  amino_hydrogens(b, g.n2, c2, &g.n2h[0], &g.n2h[1]);
  (void)n3;
  return g;
}

struct Cytosine {
  Base base;
  int n3, o2, n4, n4h[2];
};

// Facing guanine: N3 points along -x at the Watson-Crick distance from
// guanine's N1, so N4 faces O6 and O2 faces N2 on either side.
Cytosine make_cytosine(double n1_to_n3) {
  Cytosine c;
  Base& b = c.base;
  const Vec3 centre{2 * kRingBond + n1_to_n3, 0, 0};
  const auto h = hexagon(centre, 60);  // N1, C2, N3 (at 180 degrees), C4, C5, C6
  const int n1 = b.add(element::nitrogen, h[0]), c2 = b.add(element::carbon, h[1]);
  const int n3 = b.add(element::nitrogen, h[2]), c4 = b.add(element::carbon, h[3]);
  const int c5 = b.add(element::carbon, h[4]), c6 = b.add(element::carbon, h[5]);
  for (int k = 0; k < 6; ++k) b.bond(k, (k + 1) % 6);
  b.add_along(element::hydrogen, n1, h[0] - centre, 1.01);  // where the sugar would be
  c.o2 = b.add_along(element::oxygen, c2, h[1] - centre, 1.24);
  c.n4 = b.add_along(element::nitrogen, c4, h[3] - centre, 1.34);
  amino_hydrogens(b, c.n4, c4, &c.n4h[0], &c.n4h[1]);
  b.add_along(element::hydrogen, c5, h[4] - centre, 1.08);
  b.add_along(element::hydrogen, c6, h[5] - centre, 1.08);
  c.n3 = n3;
  return c;
}

}  // namespace

LibraryEntry guanine_cytosine_pair() {
  Guanine g = make_guanine();
  Cytosine c = make_cytosine(2.95);
  StructureBuilder b;
  std::vector<int> gid, cid;
  for (const BaseAtom& a : g.base.atoms) gid.push_back(b.add_atom(*a.element, a.p));
  for (const BaseAtom& a : c.base.atoms) cid.push_back(b.add_atom(*a.element, a.p));
  for (auto [x, y] : g.base.bonds) b.add_bond(gid[x], gid[y]);
  for (auto [x, y] : c.base.bonds) b.add_bond(cid[x], cid[y]);
  // The three hydrogen bonds, from each hydrogen to its acceptor.
  // Of each amino group the hydrogen nearer the partner's acceptor.
  auto nearer = [](const Base& base, const int (&pair)[2], Vec3 target) {
    return norm(base.atoms[pair[0]].p - target) < norm(base.atoms[pair[1]].p - target) ? pair[0] : pair[1];
  };
  b.add_bond(cid[nearer(c.base, c.n4h, g.base.atoms[g.o6].p)], gid[g.o6]);
  b.add_bond(gid[g.n1h], cid[c.n3]);
  b.add_bond(gid[nearer(g.base, g.n2h, c.base.atoms[c.o2].p)], cid[c.o2]);
  b.tilt(-20, 15);
  return {"DNA碱基对.txt", b.finish("DNA碱基对（鸟嘌呤-胞嘧啶）"), kBioBond};
}

// --- Glucose -------------------------------------------------------------------------

namespace {

// The two free tetrahedral directions of a ring atom whose ring bonds are b1, b2.
std::array<Vec3, 2> free_directions(Vec3 b1, Vec3 b2) {
  const Vec3 u = unit((unit(b1) + unit(b2)) * -1.0);
  const Vec3 n = unit(cross(b1, b2));
  const double half = radians(109.47 / 2);
  return {unit(u * std::cos(half) + n * std::sin(half)), unit(u * std::cos(half) - n * std::sin(half))};
}

// The equatorial one of the two: the one closer to the ring's plane.
Vec3 equatorial(const std::array<Vec3, 2>& d) { return std::fabs(d[0].z) < std::fabs(d[1].z) ? d[0] : d[1]; }
Vec3 axial(const std::array<Vec3, 2>& d) { return std::fabs(d[0].z) < std::fabs(d[1].z) ? d[1] : d[0]; }

void hydroxyl(StructureBuilder& b, int carbon, Vec3 direction, Vec3 ring_centre) {
  const Vec3 c = b.positions()[carbon];
  const Vec3 o = c + direction * 1.43;
  const int oxygen = b.add_atom(element::oxygen, o);
  b.add_bond(carbon, oxygen);
  // The hydrogen turned away from the ring.
  const Vec3 away = o - ring_centre;
  const Vec3 side = unit(away - direction * dot(away, direction));
  const int h = b.add_atom(element::hydrogen, o + unit(direction * std::cos(radians(71)) + side * std::sin(radians(71))) * 0.96);
  b.add_bond(oxygen, h);
}

}  // namespace

LibraryEntry glucose() {
  // The chair: ring atoms C1, C2, C3, C4, C5, O5 alternately above and below
  // the mean plane.
  std::array<Vec3, 6> ring;
  for (int k = 0; k < 6; ++k) {
    const double t = radians(60.0 * k);
    ring[k] = {1.43 * std::cos(t), 1.43 * std::sin(t), k % 2 == 0 ? 0.25 : -0.25};
  }
  // D or L follows from the direction of numbering: C5 must be R.
  auto c5_is_r = [&] {
    const Vec3 c5 = ring[4];
    const auto d = free_directions(ring[3] - c5, ring[5] - c5);
    const Vec3 c6 = c5 + equatorial(d);
    const Vec3 v1 = ring[5] - c5, v2 = ring[3] - c5, v3 = c6 - c5;  // O5 > C4 > C6 > H
    return dot(v1, cross(v2, v3)) < 0;
  };
  if (!c5_is_r())
    for (Vec3& p : ring) p.z = -p.z;

  StructureBuilder b;
  int ids[6];
  for (int k = 0; k < 6; ++k) ids[k] = b.add_atom(k == 5 ? element::oxygen : element::carbon, ring[k]);
  for (int k = 0; k < 6; ++k) b.add_bond(ids[k], ids[(k + 1) % 6]);
  const Vec3 centre{0, 0, 0};
  for (int k = 0; k < 5; ++k) {
    const auto d = free_directions(ring[(k + 5) % 6] - ring[k], ring[(k + 1) % 6] - ring[k]);
    const int h = b.add_atom(element::hydrogen, ring[k] + axial(d) * 1.09);
    b.add_bond(ids[k], h);
    if (k < 4) {
      hydroxyl(b, ids[k], equatorial(d), centre);  // beta: every hydroxyl equatorial
      continue;
    }
    // C5 carries C6 with its hydroxyl.
    const Vec3 c6p = ring[4] + equatorial(d) * 1.52;
    const int c6 = b.add_atom(element::carbon, c6p);
    b.add_bond(ids[4], c6);
    const Vec3 o6p = place(ring[5], ring[4], c6p, 1.43, 109.5, 180);
    const int o6 = b.add_atom(element::oxygen, o6p);
    b.add_bond(c6, o6);
    for (double torsion : {60.0, -60.0}) {
      const int hc = b.add_atom(element::hydrogen, place(ring[5], ring[4], c6p, 1.09, 109.5, torsion));
      b.add_bond(c6, hc);
    }
    const int ho = b.add_atom(element::hydrogen, place(ring[4], c6p, o6p, 0.96, 109.5, 180));
    b.add_bond(o6, ho);
  }
  b.tilt(-60, 10);
  return {"葡萄糖.txt", b.finish("β-D-葡萄糖"), kBioBond};
}

// --- Alpha helix ------------------------------------------------------------------------

LibraryEntry alpha_helix() {
  constexpr int kResidues = 10;
  constexpr double kPhi = -57, kPsi = -47, kOmega = 180;
  struct Residue {
    Vec3 n, ca, c, o, h, ha, cb;
  };
  std::vector<Residue> r(kResidues);
  r[0].n = {0, 0, 0};
  r[0].ca = {1.458, 0, 0};
  r[0].c = place({0, 1, 0}, r[0].n, r[0].ca, 1.525, 111.2, 0);
  for (int i = 1; i < kResidues; ++i) {
    r[i].n = place(r[i - 1].n, r[i - 1].ca, r[i - 1].c, 1.329, 116.2, kPsi);
    r[i].ca = place(r[i - 1].ca, r[i - 1].c, r[i].n, 1.458, 121.7, kOmega);
    r[i].c = place(r[i - 1].c, r[i].n, r[i].ca, 1.525, 111.2, kPhi);
  }
  for (int i = 0; i < kResidues; ++i) {
    const Vec3 next_n = i + 1 < kResidues ? r[i + 1].n : place(r[i].n, r[i].ca, r[i].c, 1.329, 116.2, kPsi);
    r[i].o = place(next_n, r[i].ca, r[i].c, 1.231, 120.5, 180);
    r[i].h = i == 0 ? place(r[i].c, r[i].ca, r[i].n, 1.01, 109.5, 180)
                    : r[i].n + unit(unit(r[i].n - r[i - 1].c) + unit(r[i].n - r[i].ca)) * 1.01;
    // The side chain of an L amino acid, and the hydrogen opposite.
    const Vec3 bv = r[i].ca - r[i].n, cv = r[i].c - r[i].ca, av = cross(bv, cv);
    r[i].cb = r[i].ca + av * -0.58273431 + bv * 0.56802827 + cv * -0.54067466;
    const Vec3 sum = unit(r[i].n - r[i].ca) + unit(r[i].c - r[i].ca) + unit(r[i].cb - r[i].ca);
    r[i].ha = r[i].ca - unit(sum) * 1.09;
  }
  StructureBuilder b;
  std::vector<int> n_ids, h_ids, o_ids, c_ids;
  for (const Residue& x : r) {
    const int n = b.add_atom(element::nitrogen, x.n), ca = b.add_atom(element::carbon, x.ca);
    const int c = b.add_atom(element::carbon, x.c), o = b.add_atom(element::oxygen, x.o);
    const int h = b.add_atom(element::hydrogen, x.h), ha = b.add_atom(element::hydrogen, x.ha);
    const int cb = b.add_atom(element::carbon, x.cb);
    b.add_bond(n, ca);
    b.add_bond(ca, c);
    b.add_bond(c, o);
    b.add_bond(n, h);
    b.add_bond(ca, ha);
    b.add_bond(ca, cb);
    if (!c_ids.empty()) b.add_bond(c_ids.back(), n);
    n_ids.push_back(n);
    h_ids.push_back(h);
    o_ids.push_back(o);
    c_ids.push_back(c);
  }
  // The hydrogen bonds of the helix: C=O of residue i to N-H of residue i + 4.
  for (int i = 0; i + 4 < kResidues; ++i)
    if (norm(r[i].o - r[i + 4].h) < 2.6) b.add_bond(o_ids[i], h_ids[i + 4]);
  // The helix axis along y: from the mean of the first turn to the last.
  Vec3 first, last;
  for (int i = 0; i < 4; ++i) {
    first = first + r[i].ca * 0.25;
    last = last + r[kResidues - 4 + i].ca * 0.25;
  }
  const Vec3 axis = unit(last - first);
  const Vec3 y{0, 1, 0};
  if (norm(cross(axis, y)) > 1e-9)
    b.turn(unit(cross(axis, y)), std::acos(std::clamp(dot(axis, y), -1.0, 1.0)) * 180 / kPi);
  b.tilt(10, 0);
  return {"蛋白质α螺旋.txt", b.finish("蛋白质α螺旋（聚丙氨酸）"), kBioBond};
}

}  // namespace molecule_content

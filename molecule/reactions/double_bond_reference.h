#pragma once
// The reference point of a chain of cumulated double bonds: walking from
// centre a through its slot k along the chain, the position of the first
// singly bonded neighbour of the first centre that carries exactly one
// double bond; (0.5, 0, 0.5) when the first neighbour carries none.

#include <span>

#include "molecule/model/molecule_store.h"

namespace molecule {

// `out` is preset by the caller and kept when the walk finds no answer: the
// chain's last centre has no single bond, a centre carries three or more
// double bonds, or the walk reaches an atom that is no centre (the O of a
// ketene). The walk never passes more centres than `count`.
void find_double_bond_reference(std::span<const Centre> centres, int a, int count, Point3f& out, int k);

}  // namespace molecule

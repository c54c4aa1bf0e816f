#pragma once
// Dissolution and precipitation inside one vessel, by the solubility of
// each substance in the water present.

#include "lab/model/lab.h"

namespace lab {

// A dissolved substance beyond its solubility precipitates at once into
// its solid (or else gas) form; every substance whose dissolved form the
// library knows dissolves up to its solubility, at most 0.1 mol per second
// of experiment time. Without water nothing dissolves. New forms are
// appended only while the object holds fewer than 100 substances.
void dissolve_rq(Lab& lab, int i);

}  // namespace lab

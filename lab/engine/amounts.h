#pragma once
// The amount bookkeeping of a vessel: masses, volumes and phase totals from
// the mol amounts, and the speed factor of its slider.

#include "lab/model/lab.h"

namespace lab {

// Masses and volumes of object i's substances from their amounts, and the
// totals liquid_ml, gas_mol, gas_ml, solid_ml and the free volume. An
// amount below -1e-10 mol stops a run with "容器中的药品mol量<0" and ends
// the count there. A density of 0 or below gives a volume of 0.
void count_rq_totals(Lab& lab, int i);
// The mass of `mol` of a substance of `molar_mass` when `stored_mass` was
// last written: the stored mass while it still stands for that amount (a
// mass typed as 3 g stays 3 g although its amount went through a rounded
// text), else the amount times the molar mass.
double mass_for_amount(double stored_mass, double mol, double molar_mass);
// count_rq_totals for every object of the kinds strictly between 100 and 300.
void count_all_rq_totals(Lab& lab);

// The speed factor of a speed slider setting (0..20): 0.1 .. 0.9 below 10,
// 1 at 10, 2 .. 10 above it.
double speed_factor(int slider);

}  // namespace lab

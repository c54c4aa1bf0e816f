#pragma once
// One placed object of the bench (RONGQI): a vessel, holder, tool or picture.
// Fields in the order the lab document stores them; the run sums and totals
// at the end are not stored.

#include <array>
#include <string>

#include "lab/model/annotation.h"
#include "lab/model/equation.h"
#include "lab/model/kinds.h"
#include "lab/model/reagent.h"
#include "lab/model/slots.h"

namespace lab {

struct RONGQI {
  RONGQI() { set_defaults(); }

  int rq_id = 0;         // creation mark: 1 from the create command, 0 after init_rq
  std::string name;      // "容器" + the running object serial
  int kind = 0;          // RONGQI_KIND
  int size = 0;          // variant or size of the kind
  int x = 0, y = 0;      // centre on the canvas (pixels at the current zoom)
  int state = 0;         // 0 upright, 1 inverted, 2 tilted
  double dval0 = 0;      // kind-dependent reals: named in rongqi_slots.h
  double capacity = 0;   // ml
  double liquid_height = 0;  // liquid column in pixels at zoom 1, set by drawing
  std::array<int, kOptSlots> opt{};  // kind-dependent: named in rongqi_slots.h
  std::string support_name;   // what it stands on or hangs from; empty: none
  int support_kind = 0;       // SUPPORT_KIND or the supporting object's kind
  double temperature = 20.0;  // °C
  std::string text1, text2, text3;  // text1: picture file of a picture object
  int burn_effect = 0;
  int heat_kind = 0;      // 0 none, 1 alcohol lamp, 2 blast lamp
  int auto_fcs = 1;       // automatic reaction handling
  double dval1 = 0;
  double dval2 = 0;
  double dval3 = 0;
  ZHU_SHI_S label;        // its own label; position relative to the object

  int yp_count = 0;  // substances held, at most 100; entries below are valid
  std::array<YpRef, kMaxSubstances> yp;               // library entry of substance k
  std::array<double, kMaxSubstances> yp_mass{};       // g
  std::array<double, kMaxSubstances> yp_volume{};     // ml (not stored)
  std::array<double, kMaxSubstances> yp_mol{};        // mol
  std::array<double, kMaxSubstances> yp_mol_copy{};   // lent by a burning spoon
  std::array<std::string, kMaxSubstances> mass_bl;    // variable bound to the mass
  std::array<std::string, kMaxSubstances> mol_bl;     // variable bound to the amount

  int fcs_count = 0;  // equations, at most 50
  std::array<FANGCHENGSHI, kMaxObjectEquations> fcs;

  // Further kind-dependent integers (reaction settings, the weight box's
  // weights): named in rongqi_slots.h.
  std::array<int, kExtSlots> ext{};

  // A kind-dependent slot by the name its kind's table gives it
  // (rongqi_slots.h).
  int& operator[](OptSlot s) { return opt[s.index]; }
  const int& operator[](OptSlot s) const { return opt[s.index]; }
  int& operator[](ExtSlot s) { return ext[s.index]; }
  const int& operator[](ExtSlot s) const { return ext[s.index]; }
  double& operator[](RealSlot s) { return this->*s.field; }
  const double& operator[](RealSlot s) const { return this->*s.field; }

  // The four kind-dependent reals in stored order, for readers that take
  // every slot whatever the kind (the drawing's fingerprint).
  std::array<double, 4> kind_reals() const { return {dval0, dval1, dval2, dval3}; }

  // Run sums, colour and totals: not stored.
  double gas_made = 0;
  double bubble_count = 0;
  int liquid_color = 0;
  std::array<double, kMaxSubstances> new_solid{};
  std::array<double, kMaxSubstances> deposited{};
  std::array<double, kMaxSubstances> settled{};  // of this run's precipitate, mol on the bottom
  double max_activity = 0;
  double liquid_ml = 0;
  double gas_mol = 0;
  double gas_ml = 0;
  double solid_ml = 0;
  int rq_int_end = 0;  // pour-stream phase 0..7
  int selected = 0;    // inside the rubber band

  // The defaults of a new object (init_rq without the pictures): see there.
  void set_defaults();

  // Appends a substance with zero amounts and no bindings; its index, or -1
  // when the object already holds 100 substances or the entry is null.
  int add_yp(const YpRef& entry);
  // Removes substance k, moving the later ones (amounts, bindings, run sums)
  // down; an index out of range does nothing.
  void remove_yp(int k);
  // Appends an equation; its index, or -1 when the object holds 50.
  int add_fcs(const FANGCHENGSHI& equation);
  // Index k < yp_count whose entry has this full name, or -1.
  int find_yp_in_rq(std::string_view full_name) const;

  // Field by field; substances compare by library entry.
  friend bool operator==(const RONGQI&, const RONGQI&) = default;
};

// One vessel's equation list kept aside while Stop restores the document
// (table allrqfcs).
struct T_RONGQI_FCS {
  int in_use = 1;
  std::string name;  // the vessel's name
  std::array<FANGCHENGSHI, kMaxObjectEquations> fcs;
  int fcs_count = 0;
};

}  // namespace lab

#pragma once
// What each kind keeps in the numbered slots of its RONGQI: one table per
// kind (or family of kinds sharing a use). Reading `rq[StandSlots::ring]`
// says what `rq.opt[13]` hid. Slots a kind does not name carry no
// behaviour for it; the document stores every slot whatever the kind.

#include <array>

#include "lab/model/rongqi.h"
#include "lab/model/slots.h"

namespace lab {

// Reaction settings of every object that holds reagents, chosen in the
// vessel dialog.
struct ReactionSlots {
  static constexpr ExtSlot ionic{0};        // "考虑离子反应"
  static constexpr ExtSlot dissolution{1};  // "计算物质的溶解与析出"; 1 for a new object
  static constexpr ExtSlot speed{2};        // speed slider 0..20; 10 for a new object
  static constexpr ExtSlot ignited{3};      // 1 while lit ("点燃" holds)
};

// Vessels (kinds 101..299): stoppers on one or two mouths, taps, and the
// gas state the engine keeps.
struct VesselSlots {
  // 0 none, 1 rubber stopper, 2 glass stopper, 3 covered by a glass slide.
  static constexpr OptSlot stopper{0};
  // The first mouth's stopper rectangle: offsets from the centre, pixels at
  // zoom 1.
  static constexpr OptBox stopper_box{OptSlot{1}, OptSlot{2}, OptSlot{3}, OptSlot{4}};
  static constexpr OptSlot stopper_colour{5};  // rubber 0x6E6E6E, glass 0xCBC8C8
  static constexpr OptSlot second_stopper{6};  // the second mouth: 0 none, 1 rubber, 2 glass
  static constexpr OptBox second_stopper_box{OptSlot{7}, OptSlot{8}, OptSlot{9}, OptSlot{10}};
  static constexpr OptSlot second_stopper_colour{11};
  // Burettes, separating funnel, dropper, bottles, trough: 1 closed.
  static constexpr OptSlot tap_closed{12};
  static constexpr OptSlot filter_paper{13};           // funnel: 1 with filter paper in it
  static constexpr RealSlot free_ml{&RONGQI::dval1};   // capacity - liquid; 0 below 1e-20
  static constexpr RealSlot pressure{&RONGQI::dval2};  // gas volume over free volume
};

// Kipp generator: the body (287) knows what sits on it, the valve (289)
// how far it is open.
struct KippSlots {
  static constexpr OptSlot funnel_seated{0};          // body
  static constexpr OptSlot valve_seated{6};           // body
  static constexpr OptSlot tube_fitted{0};            // valve
  static constexpr RealSlot opening{&RONGQI::dval3};  // valve: 0 closed .. 1 fully open
};

// Alcohol lamp (302) and blast lamp (315).
struct LampSlots {
  static constexpr OptSlot capped{0};         // 1 capped (out), else lit; new lamps are capped
  static constexpr OptSlot flame_form{6};     // 1 free, 0 flattened, 2 / 3 under a tube at 97° / 45°
  static constexpr OptSlot heating{9};        // 36 while it heats something
  static constexpr OptSlot flame_height{10};  // unzoomed pixels
};

// Thermometer (303).
struct ThermometerSlots {
  static constexpr OptSlot created{0};  // 1 from creation; read by nothing
};

// Platinum wire (312).
struct PlatinumWireSlots {
  static constexpr OptSlot in_flame{0};
  static constexpr OptPoint tip{OptSlot{1}, OptSlot{2}};  // offset from the centre, pixels at zoom 1
  static constexpr OptSlot flame_shape{6};
};

// Glass rod (311).
struct GlassRodSlots {
  static constexpr OptSlot in_vessel{0};  // its lower end dips into a vessel
  // The upper and lower end: offsets from the centre, pixels at zoom 1.
  static constexpr OptPoint upper_end{OptSlot{1}, OptSlot{2}};
  static constexpr OptPoint lower_end{OptSlot{3}, OptSlot{4}};
  static constexpr OptSlot draining{6};                                // liquid runs down it in this step
  static constexpr OptSlot surface_mark{8};                            // canvas row of the liquid surface it stands in
  static constexpr OptPoint stream_contact{OptSlot{14}, OptSlot{15}};  // where a pouring stream meets it
};

// Wooden block (316) and picture object (318).
struct PictureSlots {
  static constexpr OptSlot width{1};  // shown size, pixels at zoom 1
  static constexpr OptSlot height{2};
  static constexpr OptSlot own_width{3};  // picture object: the picture's own size
  static constexpr OptSlot own_height{4};
};

// pH paper (291): the test card (size 1).
struct PhCardSlots {
  static constexpr OptBox drop_spot{OptSlot{1}, OptSlot{2}, OptSlot{3}, OptSlot{4}};  // in its picture
  static constexpr RealSlot wet{&RONGQI::dval2};  // 10 after a drop lands, soaking down to 0
};

// Iron stand (301).
struct StandSlots {
  static constexpr OptSlot clamp{12};  // 1 with its clamp
  static constexpr OptSlot ring{13};   // 0 none, 1 ring, 2 ring with gauze
  // Heights of the clamp and the ring above the bottom of the stand's
  // picture, unzoomed pixels.
  static constexpr OptSlot clamp_height{15};
  static constexpr OptSlot ring_height{17};
  static constexpr RealSlot clamp_angle{&RONGQI::dval0};  // variant 1: 0, 45, 90 or 97 degrees
};

// Balance (305). The drawing writes the canvas points of the beam, pans
// and rider after each frame; the solvers read them.
struct BalanceSlots {
  static constexpr OptPoint beam{OptSlot{1}, OptSlot{2}};
  static constexpr OptPoint left_pan{OptSlot{7}, OptSlot{8}};
  static constexpr OptPoint right_pan{OptSlot{9}, OptSlot{10}};
  static constexpr OptSlot rider_place{12};  // along the beam, 0..112 unzoomed pixels
  static constexpr OptPoint rider{OptSlot{14}, OptSlot{15}};
  static constexpr RealSlot beam_angle{&RONGQI::dval0};  // degrees within ±5, positive: right pan down
  static constexpr RealSlot left_mass{&RONGQI::dval1};   // g
  static constexpr RealSlot right_mass{&RONGQI::dval2};  // g, the rider counted
  static constexpr RealSlot target_angle{&RONGQI::dval3};
  // The swinging beam borrows two fields a balance has no other use for.
  static constexpr RealSlot swing_end{&RONGQI::capacity};         // angle the current swing heads for
  static constexpr RealSlot swing_speed{&RONGQI::liquid_height};  // degrees per step
};

// Weight box (306): the canvas centre of each of its six weights (5, 10,
// 20, 20, 50 and 100 g) and where each lies: 306 in the box, 3051 on the
// left pan, 3052 on the right pan.
struct WeightBoxSlots {
  static constexpr std::array<OptPoint, 6> centre{{{OptSlot{1}, OptSlot{2}},
                                                   {OptSlot{3}, OptSlot{4}},
                                                   {OptSlot{7}, OptSlot{8}},
                                                   {OptSlot{9}, OptSlot{10}},
                                                   {OptSlot{14}, OptSlot{15}},
                                                   {OptSlot{16}, OptSlot{17}}}};
  static constexpr std::array<ExtSlot, 6> place{ExtSlot{0}, ExtSlot{1}, ExtSlot{2}, ExtSlot{3}, ExtSlot{4}, ExtSlot{5}};
};

// Pasting an object: the general integers the new object keeps instead of
// taking them from the copy, whatever the kind. Slot 14 is a glass rod's
// stream contact x, a balance's rider x and the 50 g weight's x; slot 16
// is the 100 g weight's x.
struct PasteSlots {
  static constexpr std::array<OptSlot, 2> not_carried{WeightBoxSlots::centre[4].x, WeightBoxSlots::centre[5].x};
  static_assert(not_carried[0].index == GlassRodSlots::stream_contact.x.index &&
                not_carried[0].index == BalanceSlots::rider.x.index);
};

// Combustion spoon (286).
struct SpoonSlots {
  static constexpr ExtSlot ignited = ReactionSlots::ignited;
  static constexpr ExtSlot smoke_colour{4};  // of the burning reagent
};

// Alkali-metal piece (320).
struct AlkaliMetalSlots {
  static constexpr RealSlot radius{&RONGQI::dval1};  // pixels at zoom 1
  static constexpr ExtSlot burning{3};               // counts its burning: 1 lit, 2.. burning frames
  static constexpr ExtSlot flame_frame{4};           // 1..7, the frame of its flame
};

}  // namespace lab

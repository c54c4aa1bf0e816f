#pragma once
// The glass (and porcelain and paper) vessels of the bench as models in
// their upright picture coordinates. Sizes and the places the lab's rules
// count on (mouths, spouts, inner floors, the burette's strip, the funnel's
// apex, the Kipp shelf) are those of the picture sheet.

#include "tools/pictures/glass_body.h"

namespace pictures {

// Reaction vessels.
GlassBody test_tube();            // 18 x 96, mouth at the top
GlassBody beaker(int ml);         // 100, 200, 500
GlassBody conical_flask(int ml);  // 100, 250
GlassBody round_flask();          // 48 x 90
GlassBody flat_flask();           // 50 x 86
GlassBody hard_glass_tube();      // standing: 18 x 100, open at both ends
GlassBody gas_jar();              // 38 x 62
GlassBody u_tube();               // 50 x 88
GlassBody evaporating_dish();     // 40 x 17, porcelain

// Holders and liquid tools.
GlassBody bottle(bool wide_mouth, bool brown);
GlassBody condenser();                               // 184 x 72, lying at 13 degrees
GlassBody dropper();                                 // 14 x 108, tip down
GlassBody burette(bool acid);                        // 40 x 250, liquid strip in columns 0..14
GlassBody funnel(bool with_paper);                   // 44 x 60, apex at the centre
GlassBody long_funnel();                             // 28 x 100
GlassBody separating_funnel();                       // 40 x 110
GlassBody water_trough();                            // 150 x 70
GlassBody cylinder(int ml, bool lying);              // 50, 100, 250; lying: body only
GlassBody volumetric_flask(int ml, bool stoppered);  // 50, 100, 250
GlassBody filter_paper();                            // 48 x 16, a folded paper tray

// The Kipp generator.
GlassBody kipp_body();    // 84 x 130, shelf 36 px above the bottom
GlassBody kipp_funnel();  // 52 x 160
GlassBody kipp_valve();   // 18 x 24, nozzle at (17, 14)

}  // namespace pictures

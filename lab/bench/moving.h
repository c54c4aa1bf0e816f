#pragma once
// One drag step: the rubber-band selection moves as a whole, or the
// selected thing (or the part of it that was grabbed) follows the mouse,
// carrying what rests on it, hangs in it or is plugged into it. Positions
// are not kept inside the bench; the only limits are a stand's clamp and
// ring heights (30..200), the balance rider (0..112) and the smallest
// resizable box (10 x 10).

#include <functional>

#include "lab/bench/bench_types.h"

namespace lab {

class Lab;

// Rebuilds the pictures of object i after its look or size changed (a
// resized wooden block or picture object, a tilted vessel). Programs load
// them through the renderer; tests may only record the call.
using PictureReload = std::function<void(Lab& lab, int index)>;

// Moves every band-marked object (with what it carries), tube segment,
// annotation and curve object by (dx, dy); nothing moves twice.
void move_all_selected(Lab& lab, int dx, int dy);

// When the grabbed thing belongs to the band selection, moves the whole
// selection so that the grabbed thing follows the mouse; true when it did.
bool mousemove_adjust_many(Lab& lab, BenchGrab& grab, int x, int y);

// Moves the selected thing or its grabbed part to follow the mouse.
void move_adjust_key(Lab& lab, BenchGrab& grab, int x, int y, const PictureReload& reload = {});

// Limits of the drag.
inline constexpr int kMinPartHeight = 30;   // stand clamp and ring
inline constexpr int kMaxPartHeight = 200;
inline constexpr int kMaxRiderPlace = 112;  // balance rider
inline constexpr int kMinBoxSide = 10;      // resizable boxes

}  // namespace lab

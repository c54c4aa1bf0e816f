#pragma once
// What rests on, stands in or is held by an object. A support is not taken
// away from under what it carries (the ring under an evaporating dish, the
// clamp holding a tube, the stand itself): the user is told to move the
// carried object first, instead of leaving it floating and still heated.

#include <optional>
#include <string_view>

#include "lab/model/lab.h"

namespace lab {

// The first object carried by object `support` with support kind `how`
// (any kind when `how` is 0); -1 when none.
int carried_object(const Lab& lab, int support, int how = 0);

// Why the pop-up command `item` (铁夹, 铁圈, 石棉网) may not change object
// `i` now; nothing when it may.
std::optional<std::string_view> part_removal_refusal(const Lab& lab, int i, std::string_view item);

// Why object `i` may not be deleted or cut now; nothing when it may.
std::optional<std::string_view> removal_refusal(const Lab& lab, int i);

inline constexpr std::string_view kClampHoldsSomething = "铁夹上还夹着物品，请先把它移开。";
inline constexpr std::string_view kRingHoldsSomething = "铁圈上还放着物品，请先把它移开。";
inline constexpr std::string_view kCarriesSomething = "它上面还放着（或夹着）其他物品，请先把它们移开。";

}  // namespace lab

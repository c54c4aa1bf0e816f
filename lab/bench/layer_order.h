#pragma once
// The drawers of a drag's moving layer, by name, in the two orders of the
// bench: at the press the moving things are drawn in the redraw's order
// with the buttons late; at every drag step the buttons come second and the
// tubes after the vessels, so a dragged tube end shows over the vessel it
// enters.

#include <span>
#include <string_view>

namespace lab {

enum class LayerOrder { press, drag };

std::span<const std::string_view> moving_layer_order(LayerOrder order);

}  // namespace lab

/*
 * Hands out one of two fixed lists of moving-layer drawer names by the requested order. The result
 * is a non-owning span over static arrays, so it stays valid for the whole run.
 */
#include "lab/bench/layer_order.h"

#include <array>

namespace lab {
namespace {

// Both lists hold the same 23 names. Only the places of draw_mybutton and draw_dg differ between
// them.
constexpr std::array<std::string_view, 23> kPress{
    "draw_fun_graph",  "draw_picobj",       "draw_tiejt1",          "draw_dg",           "draw_wendj",
    "draw_bolb",       "draw_bos",          "draw_ph",              "draw_hcb",          "draw_blp",
    "draw_ysbt",       "draw_rshch",        "draw_Alkali_Metal",    "draw__Kipp_Generator", "draw_Filter_Paper",
    "draw_rq",         "draw_rq_zhu_shi_s", "draw_muk",             "draw_jiujd",        "draw_tiejt2",
    "draw_Balance",    "draw_mybutton",     "draw_zhu_shi_s",
};

// Against the press list, draw_mybutton moves from second-to-last to second, and draw_dg moves
// from fourth to just after draw_rq.
constexpr std::array<std::string_view, 23> kDrag{
    "draw_fun_graph",  "draw_mybutton",  "draw_picobj",       "draw_tiejt1",          "draw_wendj",
    "draw_bolb",       "draw_bos",       "draw_ph",           "draw_hcb",             "draw_blp",
    "draw_ysbt",       "draw_rshch",     "draw_Alkali_Metal", "draw__Kipp_Generator", "draw_Filter_Paper",
    "draw_rq",         "draw_dg",        "draw_rq_zhu_shi_s", "draw_muk",             "draw_jiujd",
    "draw_tiejt2",     "draw_Balance",   "draw_zhu_shi_s",
};

}  // namespace

std::span<const std::string_view> moving_layer_order(LayerOrder order) {
  // Any value other than press, including an out-of-range cast, yields the drag list.
  return order == LayerOrder::press ? std::span<const std::string_view>(kPress) : std::span<const std::string_view>(kDrag);
}

}  // namespace lab

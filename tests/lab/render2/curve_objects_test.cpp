// Curve objects: the empty plot with its grid and scale labels, plotting
// step by step, the rebuild, deleting, and drawing onto the bench.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "lab/render/curve_objects.h"
#include "render_fixture.h"

namespace lab::test {
namespace {

// Keeps the labels lying on one line: with along_x the labels placed along the horizontal axis,
// whose y equals `at`, and otherwise those whose x equals `at`. The "0" label is dropped so the
// origin counts on neither axis, and the multiset lets a repeated text show up as two entries.
std::multiset<std::string> labels_at(const std::vector<ScaleLabel>& labels, bool along_x, int at) {
  std::multiset<std::string> texts;
  for (const ScaleLabel& l : labels)
    if ((along_x ? l.y : l.x) == at && l.text != "0") texts.insert(l.text);
  return texts;
}

TEST(CurvePlot, DefaultAxesCrossInTheMiddleWithLabelsOnEveryGridLine) {
  FUN_GRAPH graph;  // origin 120, 120
  const auto labels = scale_labels(graph);
  EXPECT_EQ(labels_at(labels, true, 120), (std::multiset<std::string>{"1", "2", "3", "-1", "-2", "-3", "-4"}));
  // Labels along the vertical axis sit three pixels right of it, at x 123 for an axis at 120.
  EXPECT_EQ(labels_at(labels, false, 123), (std::multiset<std::string>{"1", "2", "3", "-1", "-2", "-3"}));
  const auto minus4 = std::find_if(labels.begin(), labels.end(), [](const ScaleLabel& l) { return l.text == "-4"; });
  ASSERT_NE(minus4, labels.end());
  // Grid lines are 30 pixels apart, so -4 falls on x 120 - 4 * 30 = 0, and its text starts two
  // pixels left of that.
  EXPECT_EQ(minus4->x, -2);  // on the left edge

  // Scales multiply the step numbers: step 3 times 0.1 gives "0.3", and step -3 times 2.5 gives
  // "-7.5".
  graph.x_scale = 0.1;
  graph.y_scale = 2.5;
  const auto scaled = scale_labels(graph);
  EXPECT_TRUE(labels_at(scaled, true, 120).count("0.3"));
  EXPECT_TRUE(labels_at(scaled, false, 123).count("-7.5"));

  platform::Bitmap plot;
  make_fun_graph_bitmap(plot, graph);
  ASSERT_EQ(plot.width(), 240);
  const platform::TColor grid = 0xBDBDBD;  // 3/4 white, 1/4 black
  // Horizontal grid lines lie every 30 pixels. The line at 120 is the axis, drawn black, and 45
  // lies between two lines.
  for (int y : {0, 30, 60, 90, 150, 180, 210}) EXPECT_EQ(plot.pixel(200, y), grid) << y;
  EXPECT_EQ(plot.pixel(200, 120), platform::kBlack);
  EXPECT_EQ(plot.pixel(200, 45), platform::kWhite);
}

TEST(CurvePlot, NewObjectPutsItsOriginNearTheBottomLeftCorner) {
  FUN_GRAPH graph;
  graph.origin_x = 0;
  // origin_height counts up from the bottom edge, so the origin is at y 240 - 13 = 227, and one
  // unit of x moves 30 pixels to x 30.
  graph.origin_height = 13;
  const auto pixel = fun_graph_pixel(graph, 1, 0);
  ASSERT_TRUE(pixel);
  EXPECT_EQ(pixel->x, 30);
  EXPECT_EQ(pixel->y, 227);
  // With the origin in the bottom-left corner every step is positive, so no label carries a minus
  // sign.
  for (const ScaleLabel& l : scale_labels(graph)) EXPECT_EQ(l.text.find('-'), std::string::npos) << l.text;

  graph.x_scale = 0;
  // A zero scale or a NaN value gives no pixel at all, never a point at infinity.
  EXPECT_FALSE(fun_graph_pixel(graph, 1, 0));
  graph.x_scale = 1;
  EXPECT_FALSE(fun_graph_pixel(graph, std::nan(""), 0));
}

TEST(CurvePlot, FarOffOriginsDrawQuicklyAndSafely) {
  FUN_GRAPH graph;
  for (double origin : {1e300, -1e300, 1e9, std::nan(""), std::numeric_limits<double>::infinity()}) {
    graph.origin_x = origin;
    graph.origin_height = -origin;
    platform::Bitmap plot;
    make_fun_graph_bitmap(plot, graph);
    // With the origin far off the plot, at most one label may be made, so building the labels does
    // not walk through billions of grid steps.
    EXPECT_LE(scale_labels(graph).size(), 1u);
  }
}

class CurveObjects : public RenderFixture {
 protected:
  // Finds the variable by name, adding it first when absent, then sets its value as text.
  void set_variable(const std::string& name, const std::string& value) {
    int k = lab->allbl.find_bl(name);
    if (k < 0) {
      Variable v;
      v.name = name;
      ASSERT_TRUE(lab->allbl.add_bl(v));
      k = lab->allbl.find_bl(name);
    }
    lab->allbl.bl[static_cast<std::size_t>(k)].value = value;
  }
  FUN_GRAPH& graph(int g) { return lab->allgraph[static_cast<std::size_t>(g)]; }
};

TEST_F(CurveObjects, PlottingDrawsOneSegmentPerStepFromTheVariablesValues) {
  const int g = lab->add_fun_graph();
  ASSERT_EQ(g, 0);
  set_variable("v", "0");
  graph(g).x_bl[0] = "t";
  graph(g).y_bl[0] = "v";
  graph(g).x_bl[1] = "gone";  // names no variable: reset by the rebuild
  graph(g).y_bl[1] = "v";
  graph(g).color[0] = 0x0000FF;
  // The rebuild also creates the curve's bitmap in slot kCurveBitmapSlot + g, which the next lines
  // read.
  prepar_fun_graph(*lab);
  EXPECT_EQ(graph(g).x_bl[1], kNoVariable);
  platform::Bitmap* plot = slot(kCurveBitmapSlot + g);
  ASSERT_NE(plot, nullptr);

  set_variable("t", "2");
  set_variable("v", "1");
  // The segment starts at the last point (0, 0), at pixel (0, 227). t 2 gives x 60, and v 1 gives
  // y 227 - 30 = 197.
  plot_fun_graph(*lab);
  // From (0, 227) to (60, 197): the middle of the segment is red.
  EXPECT_EQ(plot->pixel(30, 212), 0x0000FF);
  EXPECT_DOUBLE_EQ(graph(g).last_x[0], 2);
  EXPECT_DOUBLE_EQ(graph(g).last_y[0], 1);

  // A scale of 0 plots nothing but the curve still moves on.
  const platform::Bitmap before = *plot;
  graph(g).y_scale = 0;
  set_variable("t", "3");
  plot_fun_graph(*lab);
  EXPECT_TRUE(platform::same_pixels(before, *plot));
  EXPECT_DOUBLE_EQ(graph(g).last_x[0], 3);

  // A value that is not a number counts as 0.
  graph(g).y_scale = 1;
  set_variable("v", "abc");
  plot_fun_graph(*lab);
  EXPECT_DOUBLE_EQ(graph(g).last_y[0], 0);
}

TEST_F(CurveObjects, DeletingObjectTwoOfFiveMovesThreeAndFourDown) {
  std::array<LabPicture*, 5> bitmaps{};
  for (int g = 0; g < 5; ++g) {
    ASSERT_EQ(lab->add_fun_graph(), g);
    graph(g).x = 100 + g;
    create_slot_bitmap(*lab, kCurveBitmapSlot + g)->set_size(240, 240);
    bitmaps[static_cast<std::size_t>(g)] = lab->allbitmap[static_cast<std::size_t>(g)].get();
  }
  // Object 2 is marked unused, so the delete closes the gap: objects 3 and 4 move down with their
  // bitmaps, and the last slot is freed.
  graph(2).in_use = 0;
  delete_fun_graph(*lab);
  EXPECT_EQ(graph(2).x, 103);
  EXPECT_EQ(graph(3).x, 104);
  EXPECT_EQ(graph(4).in_use, 0);
  EXPECT_EQ(lab->allbitmap[2].get(), bitmaps[3]);
  EXPECT_EQ(lab->allbitmap[3].get(), bitmaps[4]);
  EXPECT_EQ(lab->fun_graph_count(), 4);

  // With slots 0 to 8 all in use nothing moves.
  for (int g = 0; g < 9; ++g) graph(g).in_use = 1;
  graph(0).x = 7;
  delete_fun_graph(*lab);
  EXPECT_EQ(graph(0).x, 7);
}

TEST_F(CurveObjects, TransparentPlotsShowTheBenchAndSelectedOnesAreFramed) {
  bench.fill(0x808080);
  for (int g = 0; g < 2; ++g) {
    ASSERT_EQ(lab->add_fun_graph(), g);
    // x and y are the plot's centre on a 240-pixel plot, so x - 120 is its left edge and x + 15, y
    // - 15 lies inside it.
    graph(g).x = 150 + 300 * g;
    graph(g).y = 200;
  }
  graph(1).transparent = 1;
  set_rq_bitmap(*lab, pictures);
  lab->sel_type = kCurveKind;
  lab->sel_index = 1;
  DrawContext dc = context();
  draw_fun_graph(dc);
  EXPECT_EQ(bench.pixel(150 + 15, 185), platform::kWhite);  // opaque background
  EXPECT_EQ(bench.pixel(450 + 15, 185), 0x808080);          // bench through a see-through one
  // Only the selected plot, index 1 of the curve kind, gets the frame colour on its left edge.
  EXPECT_EQ(bench.pixel(450 - 120, 200), 0x0000FF);           // frame of the selected one
  EXPECT_NE(bench.pixel(150 - 120, 200), 0x0000FF);
}

}  // namespace
}  // namespace lab::test

// Every shipped example (三维例子) and every library structure (模型) opens
// in the program's window and is drawn in two styles, as a teacher opens
// them: the examples from the command line, the structures through the
// library picker. Nothing in them sits on top of anything else.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "molecule/model/atom_clash.h"
#include "window_test_support.h"

namespace molecule {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> files_in(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

// Pixels off the background, on a 4-pixel grid.
int lit_pixels(const QImage& image) {
  int lit = 0;
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4) lit += is_background(image.pixel(x, y)) ? 0 : 1;
  return lit;
}

// The styles each model is drawn in: ball and stick, and space filling.
constexpr const char* kStyles[] = {"N89", "N37"};

class ShippedModels : public MainWindowGl {
 protected:
  // Draws the window's model in each style; saves the pictures as
  // <stem>_<style>.png.
  void expect_drawn_in_each_style(const std::string& stem) {
    for (const char* style : kStyles) {
      SCOPED_TRACE(style);
      choose(style);
      window_->sync();
      const QImage image = frame();
      save(image, (stem + "_" + style + ".png").c_str());
      EXPECT_GT(c().scene().tables.object_count(), 0);
      EXPECT_GT(lit_pixels(image), 100);
    }
  }
};

TEST_F(ShippedModels, EveryExampleOpensAndIsDrawnWithNoAtomOnAnother) {
  const std::vector<fs::path> examples = files_in(fs::path(CORVANE_DATA_DIR) / "三维例子", ".cv3");
  ASSERT_EQ(examples.size(), 17u);
  for (const fs::path& example : examples) {
    SCOPED_TRACE(example.filename().string());
    window_->form_show(example.string());
    ASSERT_TRUE(window_->windowTitle().endsWith("[" + QString::fromStdString(example.string()) + "]"));
    EXPECT_GT(c().model().store.molecule_count, 0);
    EXPECT_FALSE(any_clash(c().model().store));
    expect_drawn_in_each_style("example_" + example.stem().string());
    // The next file opens into an unchanged window: no save prompt.
    c().model().modification_counter = 0;
  }
}

// The shortest distance between two atoms of a structure, against its
// shortest bond: atoms drawn on one spot would come far closer.
float closest_atoms(const ShowStruct& s) {
  float closest = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < s.atoms.size(); ++i)
    for (std::size_t j = i + 1; j < s.atoms.size(); ++j)
      closest = std::min(closest, std::hypot(s.atoms[i].x - s.atoms[j].x, s.atoms[i].y - s.atoms[j].y,
                                             s.atoms[i].z - s.atoms[j].z));
  return closest;
}

float shortest_bond(const ShowStruct& s) {
  float shortest = std::numeric_limits<float>::max();
  for (const Bond& b : s.bonds) shortest = std::min(shortest, std::hypot(b.x2 - b.x1, b.y2 - b.y1, b.z2 - b.z1));
  return shortest;
}

TEST_F(ShippedModels, EveryLibraryStructureOpensFromThePickerAndIsDrawn) {
  const std::vector<fs::path> structures = files_in(fs::path(CORVANE_DATA_DIR) / "模型", ".txt");
  ASSERT_EQ(structures.size(), 13u);
  for (const fs::path& file : structures) {
    const QString name = QString::fromStdString(file.filename().string());
    SCOPED_TRACE(file.filename().string());
    c().model().modification_counter = 0;  // no save prompt before the picker
    DialogAnswer picker(pick_structure(name));
    window_->findChild<QToolButton*>("SpeedButton25")->click();
    settle();
    EXPECT_TRUE(picker.seen().startsWith("molecule::TForm8:"));
    ASSERT_EQ(c().model().structures.size(), 1u);
    const ShowStruct& structure = c().model().structures.front();
    EXPECT_GT(structure.atom_count(), 0);
    if (structure.bond_count() > 0) EXPECT_GT(closest_atoms(structure), 0.5f * shortest_bond(structure));
    expect_drawn_in_each_style("library_" + file.stem().string());
  }
}

}  // namespace
}  // namespace molecule

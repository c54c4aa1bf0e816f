/*
 * Each test's Harness gets a fresh folder named after the running test suite and test, holding the
 * library and examples folders, and a controller wired to the fake port, the test seams and two
 * manual timers. The input helpers drive the controller the way a user would: a button press
 * followed by a mouse down and up at a view point. pick_next installs a handler that the fake port
 * runs on the controller's next pick. library_lines builds the text of a one-structure library
 * file, which write_library_file then stores in the library folder.
 */
#include "app_test_support.h"

#include <gtest/gtest.h>

#include "molecule/app/app_texts.h"
#include "platform/line_list.h"

namespace molecule::testing {

Harness::Harness() {
  folder = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "molecule_app" /
           ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // The folder is cleared first so that files left by an earlier run of the same test cannot reach
  // this one.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / std::string(kLibraryFolder));
  std::filesystem::create_directories(folder / std::string(kExamplesFolder));
  // The snapshots have a folder of their own, as in the user's temporary folder.
  MainController::Folders folders{folder, folder / "snapshots"};
  controller = std::make_unique<MainController>(port, seams.services(), timer, frame_timer, folders, kWidth, kHeight);
}

Harness::~Harness() = default;

void Harness::click(int x, int y) {
  controller->FormMouseDown(MouseButton::left, x, y);
  controller->FormMouseUp(MouseButton::left, x, y);
}

void Harness::place_methane(int x, int y) {
  controller->click_button("SpeedButton2");
  click(x, y);
}

void Harness::place_benzene(int x, int y) {
  controller->click_button("SpeedButton6");
  click(x, y);
}

void Harness::pick_next(const std::string& name) {
  // The handler replaces any earlier one and stays installed for later picks. Only the first
  // object with a matching name gets selected set to 1, and every other object is set to 0. So at
  // most one object ends up selected, and none at all when no name matches.
  port.on_pick = [this, name](int, int) {
    bool found = false;
    for (TOGLObject* object : scene().tables.object_table) {
      const bool hit = !found && object->name_view() == name;
      object->selected = hit ? 1 : 0;
      found = found || hit;
    }
  };
}

void Harness::write_library_file(const std::string& name, const std::vector<std::string>& lines) {
  ASSERT_TRUE(platform::save_lines(folder / std::string(kLibraryFolder) / name, lines));
}

std::vector<std::string> library_lines(const std::string& name, const std::vector<float>& xs) {
  // For an empty xs the second count is 0 rather than xs.size() - 1, which would wrap around as an
  // unsigned value.
  std::vector<std::string> lines = {"2107", name, std::to_string(xs.size()),
                                    std::to_string(xs.empty() ? 0 : xs.size() - 1), "0.5", "0.5", "0.5"};
  for (std::size_t i = 0; i < xs.size(); ++i) {
    // Each atom takes nine lines: its label C(i+1), five fixed values, and then the point (xs[i],
    // 0, 0).
    for (const std::string& v : {std::string("C(") + std::to_string(i + 1) + ")", std::string("0.4"),
                                 std::string("0.2"), std::string("0.2"), std::string("0.2"), std::string("0.2"),
                                 std::to_string(xs[i]), std::string("0"), std::string("0")})
      lines.push_back(v);
  }
  // Testing i + 1 < size avoids unsigned underflow when xs is empty. For xs {0, 1.5} the result is
  // 7 header lines, then 2×9 atom lines, then 7 lines for bond B1, which makes 32 lines.
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    for (const std::string& v : {std::string("B") + std::to_string(i + 1), std::to_string(xs[i]), std::string("0"),
                                 std::string("0"), std::to_string(xs[i + 1]), std::string("0"), std::string("0")})
      lines.push_back(v);
  }
  return lines;
}

}  // namespace molecule::testing

/*
 * Sets up a lab on the generated data folder, with recorded services and dialogs that answer from
 * a script. CreationLab owns the Lab. Its constructor wires in the services and the data path,
 * picks picture set 1, loads the libraries, and points the CreationContext at its own
 * BenchPictures and ScriptedDialogs. click arms a tool and passes to mousedown_left_create.
 * messages reads back what the recorded message service showed. Tests set ScriptedDialogs' public
 * fields before clicking, and the counters tell them afterwards which dialogs ran.
 */
#pragma once
// A lab on the generated data folder (libraries and pictures) with
// recording seams and scripted creation dialogs.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lab/bench/object_creation.h"
#include "lab/render/picture_tables.h"
#include "platform/services.h"

namespace lab::testing {

class ScriptedDialogs final : public CreationDialogs {
 public:
  // Counts every call. It replaces the lines of annotation k only when annotation_text is
  // non-empty, so an empty script keeps whatever lines creation gave it.
  void edit_annotation(Lab& lab, int k) override {
    ++annotation_edits;
    if (!annotation_text.empty()) lab.allzhushi[static_cast<std::size_t>(k)].lines = annotation_text;
  }
  bool edit_button(Lab& lab, int k) override {
    ++button_edits;
    // Declining returns before the caption is written, but the call is still counted.
    if (!confirm_button) return false;
    lab.allbutton[static_cast<std::size_t>(k)].caption = "开始";
    return true;
  }
  bool choose_alkali_metal(Lab& lab, RONGQI& piece) override {
    if (!metal) return false;
    // Runs the real confirm_alkali_metal check and succeeds only when it returns no error. With no
    // metal scripted, the dialog acts as cancelled.
    return !confirm_alkali_metal(lab, piece, metal->first, metal->second).has_value();
  }
  // nullopt acts as a cancelled file dialog.
  std::optional<std::string> choose_picture() override { return picture; }

  std::vector<std::string> annotation_text;
  int annotation_edits = 0;
  bool confirm_button = true;
  int button_edits = 0;
  std::optional<std::pair<std::string, std::string>> metal;  // name, mass text
  std::optional<std::string> picture;
};

struct CreationLab {
  platform::TestServices services;
  std::unique_ptr<Lab> lab = std::make_unique<Lab>();
  BenchPictures pictures;
  ScriptedDialogs dialogs;
  CreationContext context;

  // A failed library load is a non-fatal expectation, so the test still runs on and reports it.
  CreationLab() {
    lab->services = services.services();
    lab->app_path = CORVANE_DATA_DIR;
    lab->set_picture_set(1);
    EXPECT_TRUE(lab->load_libraries());
    context.pictures = &pictures;
    context.dialogs = &dialogs;
  }
  Lab& operator*() { return *lab; }
  Lab* operator->() { return lab.get(); }

  // Arms the tool and clicks at (x, y).
  bool click(int kind, int size, int x, int y) {
    // The tool kind and size are written into the lab just before the click, as the toolbar would
    // leave them. The creation result is returned unchanged.
    lab->tool_type = kind;
    lab->tool_size = size;
    return mousedown_left_create(*lab, context, x, y);
  }
  // Only the texts, in the order they were shown.
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& m : services.messages.shown) texts.push_back(m.text);
    return texts;
  }
};

}  // namespace lab::testing

#pragma once
// The browse-open dialog: a document open dialog that reports every file
// the user highlights, so the bench behind it can preview it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"

namespace editor {

class BrowseDialog {
 public:
  virtual ~BrowseDialog() = default;
  // Shows the dialog; `highlighted` runs for each highlighted path. The
  // chosen path, or nothing when cancelled.
  virtual std::optional<std::string> browse(const platform::FileDialogRequest& request,
                                            const std::function<void(const std::string&)>& highlighted) = 0;
};

// Highlights a scripted list of paths, then answers (tests).
class ScriptedBrowseDialog final : public BrowseDialog {
 public:
  std::optional<std::string> browse(const platform::FileDialogRequest& request,
                                    const std::function<void(const std::string&)>& highlighted) override {
    requests.push_back(request);
    for (const auto& path : highlights) highlighted(path);
    return answer;
  }

  std::vector<std::string> highlights;
  std::optional<std::string> answer;
  std::vector<platform::FileDialogRequest> requests;
};

}  // namespace editor

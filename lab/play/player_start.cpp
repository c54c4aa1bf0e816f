#include "lab/play/player_start.h"

#include <ctime>

#include "lab/package/payload_extraction.h"
#include "platform/canvas/color.h"

namespace lab {
namespace fs = std::filesystem;

namespace {

// Every message of the start reports a failure: the warning icon.
void show(Lab& lab, std::string_view text, std::string_view caption = {}) {
  if (lab.services.messages)
    lab.services.messages->show_warning(std::string(text), std::string(caption), platform::Buttons::Ok);
}

void reset(Lab& lab) {
  lab.new_all_data();
  if (lab.services.random) lab.services.random->seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

// Copies the payload out; false (after the message) when the start ends.
bool extract(Lab& lab, const fs::path& executable, const fs::path& data) {
  const package::ExtractResult extracted = package::extract_payload(executable, data);
  switch (extracted.outcome) {
    case package::ExtractOutcome::extracted:
      return true;
    case package::ExtractOutcome::unreadable:
      show(lab, kUnreadableProgram, kUnreadableProgramCaption);
      return false;
    case package::ExtractOutcome::no_payload:
      show(lab, kNoExperiment);
      return false;
    case package::ExtractOutcome::folder_failed:
      show(lab, std::string(kCannotPrepareFolder) + extracted.error);
      return false;
  }
  return false;
}

}  // namespace

fs::path player_data_root(const fs::path& windows_folder) { return windows_folder / "temp" / "tovask_chem"; }

platform::Result<platform::ProcessFolder> make_player_data_folder(const fs::path& windows_folder) {
  return platform::ProcessFolder::make(player_data_root(windows_folder));
}

PlayerStart start_player(RunOnlyBench& bench, const fs::path& executable, const fs::path& data) {
  Lab& lab = bench.lab();
  lab.document_lines.clear();
  reset(lab);
  lab.allbl.clear_bl();

  lab.app_path = data;
  if (!extract(lab, executable, data)) return PlayerStart::quit;
  if (platform::Status unpacked = package::unpack_archive(data); !unpacked)
    show(lab, std::string(kCannotUnpack) + "\n" + unpacked.error());

  // The libraries (and the water entry); a library that cannot be read
  // has been reported by the lab and ends the start.
  if (!lab.load_libraries()) return PlayerStart::empty_bench;
  bench.engine().invalidate_library();
  // Whatever set the archive held, its pictures are in "res".
  lab.bmp_path = data / "res";
  lab.move_mark[kRunSnapshotMark] = 0;
  reset(lab);
  lab.ground_color = platform::kWhite;
  bench.resized();
  bench.drawing().load_fixed_pictures(lab);

  const fs::path document = data / package::kDocumentCopy;
  return bench.open_document(document.string()) ? PlayerStart::ready : PlayerStart::empty_bench;
}

}  // namespace lab

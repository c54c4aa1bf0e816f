#pragma once
// What a FileName put starts: the name resolved against the page address,
// a download into the Windows temp folder (W/temp/corvan.tmp) or a local
// file, the courseware's document extracted to W/temp/corvan.nem, and the
// load. The status texts (connected, bytes received so far) go to the
// control's status label. A failure shows one message that names the
// address or the file and the reason, and leaves the bench as it was.
//
// Programs sharing the Windows folder load one at a time: the finished
// download takes corvan.tmp's place, and corvan.nem is written and read,
// under one lock, so each loads its own courseware.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/http/http_client.h"
#include "platform/message_box.h"
#include "platform/result.h"

namespace platform {
class Timer;
}

namespace plugin {

class CoursewareFetcher {
 public:
  // `temp_folder` is W/temp; `http_timer` moves downloads on.
  CoursewareFetcher(platform::Timer& http_timer, platform::MessageBoxes* messages, std::filesystem::path temp_folder);

  // The load of an extracted document with its picture set (Dlv_Init).
  std::function<platform::Status(const std::filesystem::path& document, int picture_set)> on_load;
  // The status label's text changed.
  std::function<void(const std::string&)> on_status;

  // The FileName put with the current caption. A download returns at once
  // and loads later from the timer's ticks. Failures are shown to the
  // user, once, by the control itself.
  void set_file_name(const std::string& caption, const std::string& name);
  // Loads a courseware file on this machine, showing its path as status.
  platform::Status open(const std::filesystem::path& courseware);

  const std::string& status() const { return status_; }
  platform::http::HttpClient& http() { return http_; }
  std::filesystem::path download_target() const { return temp_folder_ / "corvan.tmp"; }
  std::filesystem::path document_path() const { return temp_folder_ / "corvan.nem"; }
  std::filesystem::path load_lock() const { return temp_folder_ / "corvan.lock"; }

 private:
  platform::Status load_courseware(const std::filesystem::path& courseware);
  void set_status(const std::string& text);
  void network_failed(const std::string& address, const std::string& why);

  platform::http::HttpClient http_;
  platform::MessageBoxes* messages_;
  std::filesystem::path temp_folder_;
  std::string address_;  // of the download under way
  std::string status_;
};

}  // namespace plugin

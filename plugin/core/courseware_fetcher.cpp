#include "plugin/core/courseware_fetcher.h"

#include "platform/file_lock.h"
#include "plugin/core/address_resolution.h"
#include "plugin/core/control_texts.h"
#include "plugin/core/courseware_file.h"

namespace plugin {

CoursewareFetcher::CoursewareFetcher(platform::Timer& http_timer, platform::MessageBoxes* messages,
                                     std::filesystem::path temp_folder)
    : http_(http_timer), messages_(messages), temp_folder_(std::move(temp_folder)) {
  http_.publish_lock = load_lock();
  http_.events.on_connect = [this] { set_status(std::string(text::kConnected)); };
  http_.events.on_packet_received = [this](std::int64_t received, std::int64_t total) {
    set_status(text::received_text(received, total));
  };
  // Runs while the download's client holds the load lock.
  http_.events.on_success = [this](platform::http::Command command) {
    if (command != platform::http::Command::get) return;
    set_status("");
    // As with a local file: a courseware that does not load has said why.
    (void)load_courseware(download_target());
  };
  http_.events.on_failure = [this](platform::http::Command, const std::string& why) { network_failed(address_, why); };
  http_.events.on_invalid_host = [this] { network_failed(address_, http_.failure_reason()); };
}

void CoursewareFetcher::set_file_name(const std::string& caption, const std::string& name) {
  const CoursewareAddress address = resolve_courseware_address(caption, name);
  if (address.kind == AddressKind::download) {
    address_ = address.address;
    if (!http_.get(address.address, download_target())) network_failed(address_, http_.failure_reason());
    return;
  }
  // A file that does not load has said why in its one message; the put
  // itself went through, so the page (the host) has nothing to add.
  (void)open(address.address);
}

platform::Status CoursewareFetcher::open(const std::filesystem::path& courseware) {
  set_status(courseware.string());
  std::error_code ec;
  std::filesystem::create_directories(temp_folder_, ec);
  platform::FileLock lock(load_lock());
  return load_courseware(courseware);
}

platform::Status CoursewareFetcher::load_courseware(const std::filesystem::path& courseware) {
  const auto extracted = extract_courseware(courseware, document_path());
  if (!extracted) {
    if (messages_) messages_->warn(extracted.error());
    return platform::Error{extracted.error()};
  }
  if (!on_load) return platform::Status::success();
  return on_load(document_path(), extracted->picture_set);
}

void CoursewareFetcher::set_status(const std::string& text) {
  status_ = text;
  if (on_status) on_status(status_);
}

void CoursewareFetcher::network_failed(const std::string& address, const std::string& why) {
  set_status(std::string(text::kNetworkFailed));
  if (messages_) messages_->warn(text::network_failed_text(address, why));
}

}  // namespace plugin

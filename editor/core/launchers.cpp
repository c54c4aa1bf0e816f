/*
 * Menu commands that hand work to the desktop through the shell service, with notices through the
 * message service when something is missing. Either call is skipped when its service is absent.
 */
#include "editor/core/launchers.h"

#include <cstdlib>
#include <system_error>

namespace editor {
namespace {

void notice(const platform::Services& services, const std::string& text) {
  if (services.messages) services.messages->notice(text);
}

}  // namespace

// Each colon-separated PATH folder is checked for a regular file of that name, skipping empty
// entries; a file system error counts as not found. With PATH "/usr/bin::/bin" it tries /usr/bin,
// skips the empty entry, then tries /bin.
bool program_on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) {
      std::error_code ec;
      const std::filesystem::path candidate = std::filesystem::path(folder) / program;
      if (std::filesystem::is_regular_file(candidate, ec)) return true;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

void show_help(const std::filesystem::path& app_path, const platform::Services& services) {
  const std::filesystem::path page = app_path / std::string(kHelpPage);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(page, ec)) {
    notice(services, std::string(kNoHelpPage) + page.string());
    return;
  }
  if (services.shell) services.shell->open(page.string());
}

void start_calculator(const platform::Services& services, const ProgramFinder& finder) {
  // Returns after the first calculator the finder accepts, even when there is no shell, so the
  // notice shows only when none is found.
  for (const char* program : kCalculators) {
    if (!finder(program)) continue;
    if (services.shell) services.shell->start_program(program, {});
    return;
  }
  notice(services, std::string(kNoCalculator));
}

void open_home_page(const platform::Services& services) {
  if (services.shell) services.shell->open(std::string(kHomePage));
}

void mail_to_work_group(const platform::Services& services) {
  if (services.shell) services.shell->open(std::string(kMailToWorkGroup));
}

}  // namespace editor

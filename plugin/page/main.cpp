// corvane-page: opens a courseware page by its path or http:// address,
// embeds the controls the page names and carries out the page's script.

#include <QApplication>
#include <QMessageBox>

#include "plugin/core/page_document.h"
#include "plugin/page/page_host.h"
#include "plugin/page/page_window.h"
#include "platform/qt/program_setup.h"
#include "platform/qt/window_icons/window_icon.h"

int main(int argc, char** argv) {
  platform::prepare_program_start();
  QApplication app(argc, argv);
  platform::finish_program_start(app, platform::window_icon_png("corvane_page"));
  QApplication::setApplicationName("corvane-page");
  if (argc != 2) {
    QMessageBox::information(nullptr, "corvane-page", QString::fromUtf8("用法：corvane-page 页面文件或 http:// 地址"));
    return 2;
  }
  const std::string target = argv[1];
  // The window is there at once and says what it is opening; the event
  // loop runs while the page arrives.
  plugin::PageWindow window;
  window.show_opening(target);
  window.show();
  const auto bytes = plugin::read_page(
      target, [&window](std::int64_t received, std::int64_t total) { window.show_progress(received, total); });
  if (!bytes) {
    QMessageBox::warning(&window, "corvane-page", QString::fromStdString(bytes.error()));
    return 1;
  }
  const plugin::PageDocument page = plugin::parse_page(plugin::page_text_to_utf8(*bytes));
  const std::string location = plugin::page_location(target);
  // What could not be shown is said on the page itself.
  (void)window.show_page(page, location);
  return QApplication::exec();
}

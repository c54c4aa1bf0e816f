#include "plugin/page/page_window.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/registry/registry.h"

namespace plugin {

PageWindow::PageWindow() { resize(900, 760); }

PageWindow::~PageWindow() {
  // The control's widget goes with its object, before the window's own
  // children are deleted.
  if (control_ && control_->embedding) control_->embedding->AttachToParent(nullptr);
  control_.reset();
}

platform::Status PageWindow::show_page(const PageDocument& page, const std::string& location) {
  setWindowTitle(QString::fromStdString(page.title.empty() ? location : page.title));
  auto* scroll = new QScrollArea(this);
  auto* content = new QWidget(scroll);
  auto* layout = new QVBoxLayout(content);
  bool heading = true;
  for (const std::string& text : page.paragraphs) {
    auto* label = new QLabel(QString::fromStdString(text), content);
    label->setWordWrap(true);
    if (heading && text == page.title) {
      QFont font = label->font();
      font.setPointSize(font.pointSize() * 2);
      font.setBold(true);
      label->setFont(font);
      label->setAlignment(Qt::AlignHCenter);
    }
    heading = false;
    layout->addWidget(label);
  }
  slot_ = new QWidget(content);
  slot_->setObjectName("Qvrl1");
  layout->addWidget(slot_, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  setCentralWidget(scroll);

  if (!page.object) return platform::Error{"页面中没有控件。"};
  if (!page.object->clsid) return platform::Error{"页面中的控件没有正确的 classid。"};
  const int width = page.object->width > 0 ? page.object->width : 300;
  const int height = page.object->height > 0 ? page.object->height : 150;
  slot_->setFixedSize(width, height);

  const auto registry = platform::registry::Registry().load();
  if (!registry) return platform::Error{registry.error()};
  auto created = create_registered_control(*page.object->clsid, *registry);
  if (!created) return platform::Error{created.error()};
  control_ = *created;
  control_->embedding->SetExtent(width, height);
  control_->embedding->AttachToParent(slot_);
  show();
  return run_assignments(*control_->dispatch, page, location);
}

}  // namespace plugin

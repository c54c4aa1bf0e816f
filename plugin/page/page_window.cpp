#include "plugin/page/page_window.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/registry/registry.h"

namespace plugin {

namespace {

QString q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A note of the host's on the page, in red so it is not taken for the
// page's own text.
QLabel* page_note(const std::string& text, QWidget* parent) {
  auto* note = new QLabel(q(text), parent);
  note->setObjectName("page_note");
  note->setWordWrap(true);
  note->setStyleSheet("color: #b00000");
  note->setAlignment(Qt::AlignHCenter);
  return note;
}

std::string size_note(const PageObject& object, const ControlSize& size) {
  return "页面要求的控件大小 " + std::to_string(object.width) + "×" + std::to_string(object.height) +
         " 超出了允许的范围（宽度" + std::to_string(kMinControlWidth) + "～" + std::to_string(kMaxControlWidth) +
         "，高度" + std::to_string(kMinControlHeight) + "～" + std::to_string(kMaxControlHeight) + "），控件按 " +
         std::to_string(size.width) + "×" + std::to_string(size.height) + " 显示。";
}

}  // namespace

PageWindow::PageWindow() { resize(900, 760); }

PageWindow::~PageWindow() {
  // The controls' widgets go with their objects, before the window's own
  // children are deleted.
  for (const auto& control : controls_)
    if (control && control->embedding) control->embedding->AttachToParent(nullptr);
  controls_.clear();
}

void PageWindow::show_opening(const std::string& address) {
  setWindowTitle(q(address));
  opening_ = new QLabel(q("正在打开页面：" + address), this);
  opening_->setObjectName("opening");
  opening_->setAlignment(Qt::AlignCenter);
  opening_->setWordWrap(true);
  setCentralWidget(opening_);
}

void PageWindow::show_progress(std::int64_t received, std::int64_t total) {
  if (!opening_) return;
  const std::string head = opening_->text().section('\n', 0, 0).toStdString();
  opening_->setText(q(head + "\n已经收到" + std::to_string(received) + "字节,总共" + std::to_string(total) + "字节"));
}

platform::Status PageWindow::show_page(const PageDocument& page, const std::string& location) {
  setWindowTitle(q(page.title.empty() ? location : page.title));
  opening_ = nullptr;
  auto* scroll = new QScrollArea(this);
  auto* content = new QWidget(scroll);
  auto* layout = new QVBoxLayout(content);
  bool heading = true;
  for (const std::string& text : page.paragraphs) {
    auto* label = new QLabel(q(text), content);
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
  // The page stands before its controls load: a local courseware file
  // loads at once, and what it may have to say shows over the page.
  std::vector<QWidget*> object_slots;
  for (const PageObject& object : page.objects) {
    const ControlSize size = control_size(object);
    if (size.clamped) layout->addWidget(page_note(size_note(object, size), content));
    auto* slot = new QWidget(content);
    slot->setObjectName(q(object.id.empty() ? std::string("control") : object.id));
    slot->setFixedSize(size.width, size.height);
    layout->addWidget(slot, 0, Qt::AlignHCenter);
    object_slots.push_back(slot);
  }
  slots_ = object_slots;
  layout->addStretch(1);
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  setCentralWidget(scroll);
  show();

  platform::Status first_failure = platform::Status::success();
  if (page.objects.empty()) {
    first_failure = platform::Error{"页面中没有控件。"};
    layout->insertWidget(layout->count() - 1, page_note(first_failure.error(), content));
  }
  for (std::size_t i = 0; i < page.objects.size(); ++i) {
    const platform::Status embedded = embed(page.objects[i], page, location, object_slots[i]);
    if (!embedded) {
      layout->insertWidget(layout->indexOf(object_slots[i]) + 1, page_note("这个控件不能显示：" + embedded.error(), content));
      if (first_failure) first_failure = embedded;
    }
  }
  return first_failure;
}

platform::Status PageWindow::embed(const PageObject& object, const PageDocument& page, const std::string& location,
                                   QWidget* slot) {
  if (!object.clsid) return platform::Error{"页面中的控件没有正确的 classid。"};
  const auto registry = platform::registry::Registry().load();
  if (!registry) return platform::Error{registry.error()};
  auto created = create_registered_control(*object.clsid, *registry);
  if (!created) return platform::Error{created.error()};
  controls_.push_back(*created);
  EmbeddedControl& control = *controls_.back();
  control.embedding->SetExtent(slot->width(), slot->height());
  control.embedding->AttachToParent(slot);
  return run_assignments(*control.dispatch, page, object.id, location);
}

}  // namespace plugin

#include "platform/qt/qt_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QProcess>
#include <QSoundEffect>
#include <QStringList>
#include <QUrl>

namespace platform {
namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

struct ButtonSet {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton default_button;
};

ButtonSet button_set(Buttons b) {
  switch (b) {
    case Buttons::Ok:
      return {QMessageBox::Ok, QMessageBox::Ok};
    case Buttons::OkCancel:
      return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok};
    case Buttons::YesNo:
      return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
    case Buttons::YesNoCancel:
      return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes};
  }
  return {QMessageBox::Ok, QMessageBox::Ok};
}

Answer to_answer(int clicked, Buttons b) {
  switch (clicked) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
  }
  // Closed by the window frame: the safe answer.
  return b == Buttons::Ok ? Answer::Ok : b == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

// The frame's icon, buttons and margins beside a caption.
constexpr int kCaptionFrame = 110;

// A box no wider than its short text would have its caption cut by the
// window manager ("Q..."); it is widened to show the caption whole.
void fit_caption(QMessageBox& box) {
  QFont bold = box.font();
  bold.setBold(true);
  const int wanted = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kCaptionFrame;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QString filter_text(const FileFilter& f) {
  if (f.extensions.empty()) return q(f.caption) + " (*)";
  QStringList patterns;
  for (const auto& e : f.extensions) patterns << "*." + q(e);
  QString caption = q(f.caption);
  // Captions may already carry their patterns: "实验文件(*.cvn)".
  if (caption.contains('(')) return caption;
  return caption + " (" + patterns.join(' ') + ")";
}

}  // namespace

// A box raised from an open dialog (a refused entry) belongs to that dialog,
// not to the main window: a dialog that stays on top would otherwise cover
// the box that explains why it is still open.
QWidget* QtMessageBoxes::box_owner() const {
  if (QWidget* dialog = QApplication::activeModalWidget()) return dialog;
  return parent_.data();
}

Answer QtMessageBoxes::show(const std::string& text, const std::string& caption, Buttons buttons) {
  return show_box(text, caption, buttons, false);
}

Answer QtMessageBoxes::show_warning(const std::string& text, const std::string& caption, Buttons buttons) {
  return show_box(text, caption, buttons, true);
}

Answer QtMessageBoxes::show_box(const std::string& text, const std::string& caption, Buttons buttons, bool warning) {
  ButtonSet set = button_set(buttons);
  const QMessageBox::Icon icon =
      warning ? QMessageBox::Warning : (buttons == Buttons::Ok ? QMessageBox::Information : QMessageBox::Question);
  QWidget* owner = box_owner();
  QMessageBox box(icon,
                  caption.empty() ? QApplication::applicationName() : q(caption), q(text), set.buttons, owner);
  if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.setDefaultButton(set.default_button);
  const std::pair<QMessageBox::StandardButton, const char*> labels[] = {
      {QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是"}, {QMessageBox::No, "否"}};
  for (const auto& [button, label] : labels)
    if (QAbstractButton* b = box.button(button)) b->setText(label);
  fit_caption(box);
  return to_answer(box.exec(), buttons);
}

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

void QtSound::play_async(const std::filesystem::path& wav) {
  auto& effect = effects_[wav.string()];
  if (!effect) {
    effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(q(wav.string())));
  }
  effect->play();
}

void QtSound::stop_all() {
  for (auto& [name, effect] : effects_) effect->stop();
}

void QtSound::beep() { QApplication::beep(); }

bool has_url_scheme(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(text[0])) return false;
  for (char c : text.substr(1, colon - 1)) {
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

QUrl shell_url(const std::string& file_or_url) {
  const QString target = q(file_or_url);
  return has_url_scheme(file_or_url) ? QUrl(target) : QUrl::fromLocalFile(target);
}

bool QtShell::open(const std::string& file_or_url) { return QDesktopServices::openUrl(shell_url(file_or_url)); }

bool QtShell::start_program(const std::string& program, const std::vector<std::string>& args) {
  QStringList list;
  for (const auto& a : args) list << q(a);
  return QProcess::startDetached(q(program), list);
}

std::optional<FileDialogAnswer> QtFileDialogs::open_file(const FileDialogRequest& request) {
  return run(request, false);
}

std::optional<FileDialogAnswer> QtFileDialogs::save_file(const FileDialogRequest& request) {
  return run(request, true);
}

std::optional<FileDialogAnswer> QtFileDialogs::run(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(parent_.data(), q(request.title), q(request.folder));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList filters;
  for (const auto& f : request.filters) filters << filter_text(f);
  dialog.setNameFilters(filters);
  if (request.filter_index >= 0 && request.filter_index < filters.size())
    dialog.selectNameFilter(filters[request.filter_index]);
  if (!request.file_name.empty()) dialog.selectFile(q(request.file_name));
  // A name typed without an extension gets the one extension of the only
  // filter before the dialog asks whether to replace an existing file.
  if (save && request.filters.size() == 1 && request.filters[0].extensions.size() == 1)
    dialog.setDefaultSuffix(q(request.filters[0].extensions[0]));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  FileDialogAnswer answer;
  answer.path = dialog.selectedFiles().front().toStdString();
  answer.filter_index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  if (answer.filter_index < 0) answer.filter_index = 0;
  return answer;
}

QtTimer::QtTimer() {
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
}

}  // namespace platform

/*
 * Shows an EnvironmentDialogModel as four groups of three bars, eight colour swatches, a preview
 * and OK/Cancel buttons. run() attaches the model, copies its values into the widgets and runs the
 * dialog modally. Bar moves and swatch choices write back into the model as they happen; OK calls
 * the model's ok, and any other close calls its cancel. The updating_ flag stops show_model's own
 * value changes from flowing back into the model.
 */
#include "environment_form.h"

#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

#include "windows_colour.h"
#include "platform/qt/ok_cancel_buttons.h"

namespace molecule {
namespace {

using Bar = EnvironmentDialogModel::Bar;
using Swatch = EnvironmentDialogModel::Swatch;

// A widget object name and its caption, used for both the bar table and the swatch table.
struct BarRow {
  const char* name;
  const char* caption;
};

// Group caption, then its three bars in the order of EnvironmentDialogModel::Bar.
const char* const kGroups[4] = {"背景色设置", "环境光设置", "照射光设置", "灯光空间方向"};
// Indexed by Bar value, so group g holds entries 3g to 3g+2.
const BarRow kBars[EnvironmentDialogModel::bar_count] = {
    {"ScrollBar1", "红色分量"}, {"ScrollBar2", "绿色分量"}, {"ScrollBar3", "蓝色分量"},
    {"ScrollBar4", "红光量"},   {"ScrollBar5", "绿光量"},   {"ScrollBar6", "蓝光量"},
    {"ScrollBar7", "红光量"},   {"ScrollBar8", "绿光量"},   {"ScrollBar9", "蓝光量"},
    {"TrackBar1", "X--坐标方向"}, {"TrackBar2", "Y--坐标方向"}, {"TrackBar3", "Z--坐标方向"}};
const BarRow kSwatches[EnvironmentDialogModel::swatch_count] = {
    {"Label5", "碳原子颜色"}, {"Label7", "氢原子颜色"}, {"Label32", "氮原子颜色"}, {"Label33", "氧原子颜色"},
    {"Label8", "单键颜色"},   {"Label9", "双键颜色"},   {"Label6", "叁键颜色"},   {"Label10", "苯环键颜色"}};

}  // namespace

TForm2::TForm2(QWidget* parent, const QString& picture_path) : QDialog(parent), picture_(picture_path) {
  setObjectName("Form2");
  setWindowTitle("环境设置");
  // Black pixels of the picture become transparent, so the preview colour painted beneath shows
  // through them.
  if (!picture_.isNull()) picture_.setMask(picture_.createMaskFromColor(Qt::black));
  auto* layout = new QGridLayout(this);
  for (int g = 0; g < 4; ++g) {
    auto* group = new QGroupBox(kGroups[g], this);
    auto* rows = new QGridLayout(group);
    for (int i = 0; i < 3; ++i) {
      const int b = g * 3 + i;
      QAbstractSlider* bar = nullptr;
      // Bars from light_x on are sliders with -5 and 5 labels at their ends; the earlier ones are
      // scroll bars.
      if (b >= Bar::light_x) {
        auto* slider = new QSlider(Qt::Horizontal, group);
        slider->setTickPosition(QSlider::TicksBelow);
        bar = slider;
        rows->addWidget(new QLabel("-5", group), i, 1);
        rows->addWidget(new QLabel("5", group), i, 3);
      } else {
        bar = new QScrollBar(Qt::Horizontal, group);
      }
      bar->setObjectName(kBars[b].name);
      // Each widget itself runs from 0 to the model's maximum for that bar; the -5 and 5 labels
      // are text only.
      bar->setRange(0, EnvironmentDialogModel::bar_maximum(static_cast<Bar>(b)));
      bar->setMinimumWidth(160);
      rows->addWidget(new QLabel(kBars[b].caption, group), i, 0);
      rows->addWidget(bar, i, 2);
      bars_[static_cast<std::size_t>(b)] = bar;
      // b is captured by value, so each handler knows its bar. Changes made while updating_ is
      // set, or while no model is attached, are ignored.
      connect(bar, &QAbstractSlider::valueChanged, this, [this, b](int v) {
        if (updating_ || model_ == nullptr) return;
        model_->set_bar(static_cast<Bar>(b), v);
        paint_preview();
      });
    }
    // The groups fill a 2×2 grid at row g/2, column g%2. The colour swatches and the preview take
    // row 2, and the buttons take row 3.
    layout->addWidget(group, g / 2, g % 2);
  }
  auto* colours = new QGroupBox("颜色设置", this);
  auto* swatch_rows = new QGridLayout(colours);
  for (int s = 0; s < EnvironmentDialogModel::swatch_count; ++s) {
    auto* swatch = new QLabel(colours);
    swatch->setObjectName(kSwatches[s].name);
    swatch->setFixedSize(36, 18);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    swatch->setCursor(Qt::PointingHandCursor);
    // A click on a swatch reaches eventFilter, which opens the colour dialog for it.
    swatch->installEventFilter(this);
    swatches_[static_cast<std::size_t>(s)] = swatch;
    swatch_rows->addWidget(new QLabel(kSwatches[s].caption, colours), s / 2, (s % 2) * 2);
    swatch_rows->addWidget(swatch, s / 2, (s % 2) * 2 + 1);
  }
  layout->addWidget(colours, 2, 0);
  preview_ = new QLabel(this);
  preview_->setObjectName("Image1");
  // Without a picture the preview is 160×120.
  preview_->setFixedSize(picture_.isNull() ? QSize(160, 120) : picture_.size());
  layout->addWidget(preview_, 2, 1, Qt::AlignCenter);
  auto* buttons = new QHBoxLayout;
  const auto [ok, cancel] = platform::add_ok_cancel<QToolButton>(*buttons, this, "SpeedButton1", "SpeedButton2");
  layout->addLayout(buttons, 3, 0, 1, 2);
  // OK commits the model before accepting. Cancel only rejects, and run() then calls the model's
  // cancel.
  connect(ok, &QToolButton::clicked, this, [this] {
    if (model_ != nullptr) model_->ok();
    accept();
  });
  connect(cancel, &QToolButton::clicked, this, &QDialog::reject);
  // At construction no model is attached yet, so the canvas is filled black.
  paint_preview();
}

void TForm2::run(EnvironmentDialogModel& model) {
  model_ = &model;
  show_model();
  model.form_show();
  exec();
  // "取消" and every other way of closing put the remembered values back.
  if (result() != QDialog::Accepted) {
    model.cancel();
    show_model();
  }
  // After this, bar changes and swatch clicks are ignored and the preview fills black until run()
  // attaches a model again.
  model_ = nullptr;
}

void TForm2::show_model() {
  // setValue emits valueChanged; without the flag, each bar would write its own value back into
  // the model.
  updating_ = true;
  for (int b = 0; b < EnvironmentDialogModel::bar_count; ++b)
    bars_[static_cast<std::size_t>(b)]->setValue(model_->bar(static_cast<Bar>(b)));
  for (int s = 0; s < EnvironmentDialogModel::swatch_count; ++s) {
    QPalette palette = swatches_[static_cast<std::size_t>(s)]->palette();
    // The model keeps swatch colours as Windows colour values, converted here for the palette.
    palette.setColor(QPalette::Window, from_windows_colour(model_->swatch(static_cast<Swatch>(s))));
    swatches_[static_cast<std::size_t>(s)]->setPalette(palette);
  }
  updating_ = false;
  paint_preview();
}

void TForm2::paint_preview() {
  QPixmap canvas(preview_->size());
  // The model's preview colour fills the canvas and the masked picture is drawn over it. With no
  // picture, a white box with a black outline is drawn instead.
  canvas.fill(model_ != nullptr ? from_windows_colour(model_->preview_colour()) : QColor(Qt::black));
  QPainter painter(&canvas);
  if (!picture_.isNull()) {
    painter.drawPixmap(0, 0, picture_);
  } else {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(canvas.rect().adjusted(0, 0, -1, -1));
  }
  painter.end();
  preview_->setPixmap(canvas);
}

void TForm2::choose_swatch(int swatch) {
  if (model_ == nullptr) return;
  const QColor initial = from_windows_colour(model_->swatch(static_cast<Swatch>(swatch)));
  const QColor chosen = QColorDialog::getColor(initial, this);
  // A cancelled colour dialog gives an invalid colour, passed on as nullopt. show_model repaints
  // the swatches in both cases.
  model_->swatch_chosen(static_cast<Swatch>(swatch),
                        chosen.isValid() ? std::optional<std::uint32_t>(to_windows_colour(chosen)) : std::nullopt);
  show_model();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  // The colour dialog opens on release, not press. Events on any other object go on to QDialog.
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int s = 0; s < EnvironmentDialogModel::swatch_count; ++s) {
      if (watched == swatches_[static_cast<std::size_t>(s)]) {
        choose_swatch(s);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace molecule

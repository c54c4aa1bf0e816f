/*
 * Builds the environment dialog's widgets from two constant tables and ties each bar and swatch to
 * EnvironmentDialogModel. It also repaints a preview of the background colour behind a picture. A
 * moved bar goes to model_.set_bar and repaints the preview. A swatch click goes through
 * eventFilter to the colour chooser and model_.swatch_chosen. show_model copies every model value
 * back into the controls, and while it does, showing_model_ stops the resulting valueChanged
 * signals from feeding back into the model. The constructor calls form_create before its first
 * show_model, and showEvent refreshes the controls before form_show remembers the values that 取消
 * later restores.
 */
#include "molecule/scene/dialogs/environment_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/folders.h"

namespace molecule {

namespace {

using Model = EnvironmentDialogModel;

// One size serves the blank picture, the preview image and the label's fixed size. A loaded
// picture of another size is drawn from the top-left corner without scaling.
constexpr int kPreviewWidth = 160;
constexpr int kPreviewHeight = 120;

// One row of a bar group: the model bar it edits, the object name its widget gets, and the caption
// label beside it.
struct BarRow {
  Model::Bar bar;
  const char* object_name;
  const char* caption;
};

// One group box: a title and exactly three bar rows, which the constructor lays out as grid rows 0
// to 2.
struct BarGroup {
  const char* title;
  std::array<BarRow, 3> rows;
};

// The four groups in model bar order, twelve rows in all, each Model::Bar once. show_model
// dereferences every bars_ entry, so a Bar left out here would stay a null pointer there.
constexpr std::array<BarGroup, 4> kBarGroups = {{
    {"背景色设置",
     {{{Model::background_red, "ScrollBar1", "红色分量"},
       {Model::background_green, "ScrollBar2", "绿色分量"},
       {Model::background_blue, "ScrollBar3", "蓝色分量"}}}},
    {"环境光设置",
     {{{Model::ambient_red, "ScrollBar4", "红光量"},
       {Model::ambient_green, "ScrollBar5", "绿光量"},
       {Model::ambient_blue, "ScrollBar6", "蓝光量"}}}},
    {"照射光设置",
     {{{Model::light_red, "ScrollBar7", "红光量"},
       {Model::light_green, "ScrollBar8", "绿光量"},
       {Model::light_blue, "ScrollBar9", "蓝光量"}}}},
    {"灯光空间方向",
     {{{Model::light_x, "TrackBar1", "X--坐标方向"},
       {Model::light_y, "TrackBar2", "Y--坐标方向"},
       {Model::light_z, "TrackBar3", "Z--坐标方向"}}}},
}};

// One swatch row: the model swatch, the label's object name and its caption.
struct SwatchRow {
  Model::Swatch swatch;
  const char* object_name;
  const char* caption;
};

// All eight Model::Swatch values once each; show_model and eventFilter walk every swatches_ entry,
// so each one needs its label here.
constexpr std::array<SwatchRow, 8> kSwatches = {{
    {Model::carbon, "Label5", "碳原子颜色"},
    {Model::hydrogen, "Label7", "氢原子颜色"},
    {Model::nitrogen, "Label32", "氮原子颜色"},
    {Model::oxygen, "Label33", "氧原子颜色"},
    {Model::single_bond, "Label8", "单键颜色"},
    {Model::double_bond, "Label9", "双键颜色"},
    {Model::triple_bond, "Label6", "叁键颜色"},
    {Model::ring_bond, "Label10", "苯环键颜色"},
}};

// Reads a Windows colour value with red in the low byte: 0x0000FF gives red 255, and 0xFF0000
// gives blue 255. Bits above the third byte are ignored.
QColor qcolour(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// Direction bars become ticked sliders with one tick per step; the other bars become scroll bars.
// Every bar's range is 0..bar_maximum, for example 0..10 for a direction bar, shown between "-5"
// and "5".
QAbstractSlider* make_bar(Model::Bar bar, const char* object_name, QWidget* parent) {
  QAbstractSlider* slider = nullptr;
  // Relies on the Bar order: light_x, light_y and light_z are the last three values.
  if (bar >= Model::light_x) {
    auto* track = new QSlider(Qt::Horizontal, parent);
    track->setTickPosition(QSlider::TicksBelow);
    track->setTickInterval(1);
    slider = track;
  } else {
    slider = new QScrollBar(Qt::Horizontal, parent);
  }
  slider->setObjectName(object_name);
  slider->setRange(0, Model::bar_maximum(bar));
  slider->setMinimumWidth(160);
  return slider;
}

}  // namespace

EnvironmentDialog::EnvironmentDialog(EnvironmentDialogModel& model, const std::filesystem::path& program_folder,
                                     platform::MessageBoxes* messages, ColourChooser choose_colour, QWidget* parent)
    : QDialog(parent), model_(model), choose_colour_(std::move(choose_colour)) {
  setObjectName("Form2");
  setWindowTitle("环境设置");
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  layout->addLayout(left);
  for (const BarGroup& group : kBarGroups) {
    auto* box = new QGroupBox(group.title, this);
    auto* grid = new QGridLayout(box);
    for (int r = 0; r < 3; ++r) {
      const BarRow& row = group.rows[static_cast<std::size_t>(r)];
      grid->addWidget(new QLabel(row.caption, box), r, 0);
      QAbstractSlider* slider = make_bar(row.bar, row.object_name, box);
      // Indexed by the Bar value, so show_model and bar() find a widget by its model bar.
      bars_[row.bar] = slider;
      // Direction bars sit between their two end labels; the others span columns 1 to 3 of the
      // grid.
      if (row.bar >= Model::light_x) {
        grid->addWidget(new QLabel("-5", box), r, 1);
        grid->addWidget(slider, r, 2);
        grid->addWidget(new QLabel("5", box), r, 3);
      } else {
        grid->addWidget(slider, r, 1, 1, 3);
      }
      const Model::Bar bar = row.bar;
      connect(slider, &QAbstractSlider::valueChanged, this, [this, bar](int value) {
        // Skips the writes and repaints caused by show_model's own setValue calls; show_model
        // paints once at its end instead of once per bar.
        if (showing_model_) return;
        model_.set_bar(bar, value);
        paint_preview();
      });
    }
    left->addWidget(box);
  }
  auto* right = new QVBoxLayout;
  layout->addLayout(right);
  image_ = new QLabel(this);
  image_->setObjectName("Image1");
  image_->setFixedSize(kPreviewWidth, kPreviewHeight);
  right->addWidget(image_);
  auto* colours = new QGridLayout;
  right->addLayout(colours);
  for (std::size_t i = 0; i < kSwatches.size(); ++i) {
    const SwatchRow& row = kSwatches[i];
    colours->addWidget(new QLabel(row.caption, this), static_cast<int>(i), 0);
    auto* swatch = new QLabel(this);
    swatch->setObjectName(row.object_name);
    swatch->setFixedSize(40, 16);
    swatch->setAutoFillBackground(true);
    swatch->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so presses on a swatch are caught in eventFilter.
    swatch->installEventFilter(this);
    swatches_[row.swatch] = swatch;
    colours->addWidget(swatch, static_cast<int>(i), 1);
  }
  auto* buttons = new QHBoxLayout;
  right->addStretch();
  right->addLayout(buttons);
  ok_ = new QPushButton("确定", this);
  ok_->setObjectName("SpeedButton1");
  cancel_ = new QPushButton("取消", this);
  cancel_->setObjectName("SpeedButton2");
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  // The settings were already edited live while the bars moved; OK only lets the model count a
  // modification before closing.
  connect(ok_, &QPushButton::clicked, this, [this] {
    model_.ok();
    accept();
  });
  // The model first restores its remembered values. show_model then moves the widgets back to
  // them, so the hidden dialog and the preview agree with the restored settings.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    model_.cancel();
    show_model();
    reject();
  });

  // The blank preview is white inside a black outline; a loaded picture replaces it.
  picture_ = QImage(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
  picture_.fill(Qt::white);
  {
    QPainter painter(&picture_);
    painter.setPen(Qt::black);
    // The outline is drawn at width − 1 and height − 1 so its right and bottom edges fall inside
    // the 160 × 120 image.
    painter.drawRect(0, 0, kPreviewWidth - 1, kPreviewHeight - 1);
  }
  QImage loaded;
  const bool picture_loaded =
      loaded.load(QString::fromStdString(platform::data_path(program_folder, "myres\\chem.bmp").string()));
  // On a failed load the blank outlined picture stays; the loaded one is converted so
  // paint_preview always starts from RGB32.
  if (picture_loaded) picture_ = loaded.convertToFormat(QImage::Format_RGB32);
  // The model shows the picture message through messages when the load failed, then sets its
  // initial preview colour and light alphas before the controls first read them.
  model_.form_create(picture_loaded, messages);
  show_model();
}

// The controls are refreshed from the model before form_show remembers their positions as the
// values that a later Cancel restores.
void EnvironmentDialog::showEvent(QShowEvent* event) {
  show_model();
  model_.form_show();
  QDialog::showEvent(event);
}

// A press on a swatch opens the chooser with the swatch's current colour. A cancelled choice
// arrives as nothing and swatch_chosen ignores it. Either way the press is consumed, and any other
// event goes to the base class.
bool EnvironmentDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int s = 0; s < Model::swatch_count; ++s) {
      if (watched != swatches_[static_cast<std::size_t>(s)]) continue;
      const auto swatch = static_cast<Model::Swatch>(s);
      // Without a chooser nothing is chosen, but the controls are still refreshed.
      if (choose_colour_) model_.swatch_chosen(swatch, choose_colour_(model_.swatch(swatch)));
      show_model();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void EnvironmentDialog::show_model() {
  showing_model_ = true;
  for (int b = 0; b < Model::bar_count; ++b) {
    bars_[static_cast<std::size_t>(b)]->setValue(model_.bar(static_cast<Model::Bar>(b)));
  }
  for (int s = 0; s < Model::swatch_count; ++s) {
    QLabel* swatch = swatches_[static_cast<std::size_t>(s)];
    QPalette palette = swatch->palette();
    // The Window role is the one filled because the swatch has autoFillBackground set.
    palette.setColor(QPalette::Window, qcolour(model_.swatch(static_cast<Model::Swatch>(s))));
    swatch->setPalette(palette);
  }
  showing_model_ = false;
  // Painted here once, after all the guarded setValue calls.
  paint_preview();
}

void EnvironmentDialog::paint_preview() {
  // The picture stands on the background colour: its black pixels let it through.
  preview_ = QImage(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
  preview_.fill(qcolour(model_.preview_colour()));
  // ARGB32 gives each pixel an alpha channel, so black pixels can be made transparent before the
  // picture is drawn over the background.
  QImage masked = picture_.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < masked.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
    for (int x = 0; x < masked.width(); ++x) {
      // Only exact black matches, and alpha is ignored by the mask: 0xFF000000 becomes 0 (fully
      // transparent), while 0xFF000001 stays opaque.
      if ((line[x] & 0xFFFFFF) == 0) line[x] = 0;
    }
  }
  {
    QPainter painter(&preview_);
    painter.drawImage(0, 0, masked);
  }
  // preview_ is kept as painted so preview() returns the last frame.
  image_->setPixmap(QPixmap::fromImage(preview_));
}

}  // namespace molecule

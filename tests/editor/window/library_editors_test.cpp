// The reagent and equation library editors driven through their windows:
// a teacher adds a reagent and an equation that uses it, and an editor
// started afresh on the saved libraries reacts them in a beaker.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "editor/app/main_window.h"
#include "lab/engine/amounts.h"
#include "lab/model/kinds.h"
#include "platform/services.h"
#include "tests/support/window_app.h"

namespace {

using test_support::application;
using test_support::WindowSeams;

// Runs `act` on the dialog named `name` once it is shown (inside its own
// modal loop), polling until it appears. The dialogs here nest, so each is
// found by name rather than as the active modal one. A dialog that never
// appears within the deadline, or is still open after its answer, fails the
// test and is rejected, so the test never hangs.
void when_dialog_shown(const char* name, std::function<void(QDialog&)> act, bool* done) {
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(w);
      if (dialog && dialog->objectName() == name && dialog->isVisible()) {
        timer->stop();
        QPointer<QDialog> answered(dialog);
        act(*dialog);
        *done = true;
        if (answered && answered->isVisible()) {
          ADD_FAILURE() << name << " was still open after its answer";
          answered->reject();
        }
        break;
      }
    }
    if (timer->isActive() && clock->elapsed() > 20000) {
      ADD_FAILURE() << name << " never appeared";
      timer->stop();
    }
    if (!timer->isActive()) {
      delete clock;
      timer->deleteLater();
    }
  });
  timer->start();
}

void click(QDialog& dialog, const char* button) {
  auto* b = dialog.findChild<QAbstractButton*>(button);
  ASSERT_NE(b, nullptr) << button;
  QTest::mouseClick(b, Qt::LeftButton);
}

void type(QDialog& dialog, const char* edit, const char* text) {
  auto* e = dialog.findChild<QLineEdit*>(edit);
  ASSERT_NE(e, nullptr) << edit;
  e->clear();
  // Typed key by key; QTest knows keys of ASCII characters only.
  for (QChar c : QString::fromUtf8(text)) {
    if (c.unicode() < 0x80)
      QTest::keyClick(e, c.toLatin1());
    else
      e->insert(QString(c));
  }
}

void set_cell(QDialog& dialog, const char* grid, int row, int column, const char* text) {
  auto* g = dialog.findChild<QTableWidget*>(grid);
  ASSERT_NE(g, nullptr) << grid;
  g->setItem(row, column, new QTableWidgetItem(QString::fromUtf8(text)));
}

void save_picture(QWidget& widget, const char* name) {
  const auto dir = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "editor_window";
  std::filesystem::create_directories(dir);
  widget.grab().save(QString::fromStdString((dir / name).string()));
}

class LibraryEditors : public ::testing::Test {
 protected:
  LibraryEditors() {
    folder_ = std::filesystem::temp_directory_path() / ("corvane-libwin-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const std::filesystem::path data(CORVANE_DATA_DIR);
    for (const char* sub : {"res", "sound", "help"})
      std::filesystem::copy(data / sub, folder_ / sub, std::filesystem::copy_options::recursive);
  }
  ~LibraryEditors() override {
    window_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void open(const std::string& document) {
    application();
    window_ = std::make_unique<editor::MainWindow>(seams_.services(), nullptr, folder_, document);
    window_->setGeometry(0, 0, 900, 640);
    window_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->started(); }, 5000));
  }
  void trigger(const char* action) {
    auto* a = window_->findChild<QAction*>(action);
    ASSERT_NE(a, nullptr) << action;
    ASSERT_TRUE(a->isEnabled()) << action;
    a->trigger();
  }

  std::filesystem::path folder_;
  WindowSeams seams_;
  std::unique_ptr<editor::MainWindow> window_;
};

TEST_F(LibraryEditors, ANewReagentAndEquationReactAfterARestart) {
  open("");
  bool equation_editor_seen = false;
  bool reagent_editor_seen = false;
  when_dialog_shown(
      "TForm_fcs_edit",
      [&](QDialog& equations) {
        // Owned by the main window, the editor stays above it while its
        // messages are shown.
        EXPECT_EQ(equations.parentWidget(), window_.get());
        when_dialog_shown(
            "TForm_yp_edit",
            [&](QDialog& reagents) {
              EXPECT_EQ(reagents.parentWidget(), window_.get());
              type(reagents, "Edit1", "Dye(溶解)");
              type(reagents, "Edit2", "100");
              type(reagents, "Edit3", "1");
              type(reagents, "Edit4", "30");
              click(reagents, "BitBtn4");
              save_picture(reagents, "reagent_library_editor.png");
              click(reagents, "BitBtn3");
            },
            &reagent_editor_seen);
        click(equations, "BitBtn7");
        set_cell(equations, "StringGrid2", 0, 0, "1");
        set_cell(equations, "StringGrid2", 0, 1, "Dye(溶解)");
        set_cell(equations, "StringGrid2", 1, 0, "1");
        set_cell(equations, "StringGrid2", 1, 1, "NaOH(溶解)");
        for (int r = 2; r < 10; ++r) set_cell(equations, "StringGrid2", r, 0, "");
        set_cell(equations, "StringGrid3", 0, 0, "1");
        set_cell(equations, "StringGrid3", 0, 1, "NaCl(溶解)");
        for (int r = 1; r < 10; ++r) set_cell(equations, "StringGrid3", r, 0, "");
        type(equations, "Edit1", "");
        type(equations, "Edit2", "1");
        type(equations, "Edit5", "100");
        click(equations, "BitBtn4");
        save_picture(equations, "equation_library_editor.png");
        click(equations, "BitBtn3");
      },
      &equation_editor_seen);
  trigger("N32");
  ASSERT_TRUE(equation_editor_seen);
  ASSERT_TRUE(reagent_editor_seen);
  for (const auto& m : seams_.messages.shown)
    EXPECT_TRUE(m.text == "添加完成。") << "unexpected message: " << m.text;
  window_.reset();

  // A document with a beaker of water holding both reactants.
  lab::Lab lab;
  lab.app_path = folder_;
  ASSERT_TRUE(lab.load_libraries().ok());
  lab.set_water_entry();
  const int v = lab.create_rq(lab::kBeaker, 250, 200, 300);
  ASSERT_GE(v, 0);
  auto& rq = lab.allrq[static_cast<std::size_t>(v)];
  rq.capacity = 250;
  for (auto [name, mol] : {std::pair{"H2O(液体)", 5.0}, {"Dye(溶解)", 0.01}, {"NaOH(溶解)", 0.01}}) {
    const int k = rq.add_yp(lab.allyp.find_ref(name));
    ASSERT_GE(k, 0) << name << " is not in the saved library";
    rq.yp_mol[static_cast<std::size_t>(k)] = mol;
  }
  const std::string document = (folder_ / "dye.cvn").string();
  ASSERT_TRUE(lab.save_file(document, 1).ok());

  open(document);
  trigger("N23");
  auto product = [&] {
    const auto& beaker = window_->editor().lab().allrq[0];
    const int k = beaker.find_yp_in_rq("NaCl(溶解)");
    return k < 0 ? 0.0 : beaker.yp_mol[static_cast<std::size_t>(k)];
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return product() > 0.001; }, 30000)) << "the new equation never ran";
  window_->editor().stop();
}

// Both library editors' lists and command rows: the list is read-only and
// picked by whole rows; each row holds its buttons left to right, 确定 and
// 取消 last; Enter presses none of them but the reagent editor's 名称查询.
struct CommandRow {
  std::vector<const char*> buttons;
};

void expect_rows(QDialog& dialog, int list_columns, const std::vector<CommandRow>& rows, const char* default_name) {
  auto* list = dialog.findChild<QTableWidget*>("StringGrid1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->columnCount(), list_columns);
  EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
  for (const CommandRow& row : rows) {
    int last_x = -1;
    for (const char* name : row.buttons) {
      auto* button = dialog.findChild<QPushButton*>(name);
      ASSERT_NE(button, nullptr) << dialog.objectName().toStdString() << " " << name;
      EXPECT_GT(button->x(), last_x) << name << " is out of its place in the row";
      last_x = button->x();
      EXPECT_FALSE(button->autoDefault()) << name;
      EXPECT_EQ(button->isDefault(), default_name && std::string_view(name) == default_name) << name;
    }
  }
}

TEST_F(LibraryEditors, ListsAndCommandRowsOfBothEditors) {
  open("");
  bool equations_seen = false;
  bool reagents_seen = false;
  when_dialog_shown(
      "TForm_fcs_edit",
      [&](QDialog& equations) {
        when_dialog_shown(
            "TForm_yp_edit",
            [&](QDialog& reagents) {
              expect_rows(reagents, 6,
                          {{{"BitBtn7", "BitBtn4", "BitBtn6", "BitBtn5", "BitBtn8", "BitBtn1", "BitBtn3", "BitBtn2"}}},
                          "BitBtn7");
              reagents.reject();
            },
            &reagents_seen);
        expect_rows(equations, 3,
                    {{{"BitBtn9", "BitBtn13", "BitBtn14", "BitBtn10", "BitBtn11", "BitBtn12"}},
                     {{"BitBtn7", "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn8", "BitBtn1", "BitBtn3", "BitBtn2"}}},
                    nullptr);
        click(equations, "BitBtn7");
        equations.reject();
      },
      &equations_seen);
  trigger("N32");
  EXPECT_TRUE(equations_seen);
  EXPECT_TRUE(reagents_seen);
}

}  // namespace

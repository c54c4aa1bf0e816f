// The vessel-properties and add-reagent dialogs as widgets: their pages
// with the shipped libraries, OK and Cancel on the bench, the run-time
// refresh, the clipboard and both modes of adding reagents.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "editor/core/editor.h"
#include "editor/dialogs/dialog_texts.h"
#include "editor/dialogs/equation_search.h"
#include "editor/forms/add_reagent_form.h"
#include "editor/forms/variable_binding_form.h"
#include "editor/forms/vessel_commands.h"
#include "editor/forms/vessel_form.h"
#include "platform/number_text.h"
#include "platform/services.h"
#include "tests/support/window_app.h"

namespace {

using editor::forms::AddReagentForm;
using editor::forms::VesselForm;

// Both form test files share one application, named the same.
QApplication& application() { return test_support::application("editor_forms_tests"); }

// Stubs out all drawing so the editor runs without pictures; redraw only counts its calls.
class QuietRenderer final : public lab::BenchRenderer {
 public:
  platform::Bitmap load_start_pictures(lab::Lab&, const std::filesystem::path&) override { return {}; }
  void set_rq_bitmap(lab::Lab&) override {}
  void prepar_fun_graph(lab::Lab&) override {}
  void plot_fun_graph(lab::Lab&) override {}
  void redraw(lab::Lab&, platform::Bitmap&) override { ++redraws; }
  int redraws = 0;
};

// An editor core on the shipped libraries with a beaker of dilute sulfuric
// acid and zinc, selected, and the zinc equation in it.
class Forms : public ::testing::Test {
 protected:
  // The editor gets test services and a manual timer, so time passes only when a test advances the
  // clock and ticks.
  void SetUp() override {
    application();
    editor::EditorSeams seams;
    seams.services = ts.services();
    seams.run_timer = &timer;
    editor = std::make_unique<editor::Editor>(seams, std::make_unique<QuietRenderer>());
    editor->set_view_size(400, 300);
    editor->start_up(CORVANE_DATA_DIR, "");
    // Drops start-up messages so last() reports only what the test causes.
    ts.messages.shown.clear();
    lab::Lab& l = lab();
    // Water 5 mol, H2SO4 0.05 mol and zinc 0.1 mol are rows 0, 1 and 2; the tests address them by
    // those indices.
    beaker = l.create_rq(lab::kBeaker, 100, 200, 150);
    lab::RONGQI& rq = l.allrq[0];
    rq.capacity = 250;
    add(rq, "H2O(液体)", 5.0);
    add(rq, "H2SO4(溶解)", 0.05);
    add(rq, "Zn(固体)", 0.1);
    // The label 烧杯 is what the memo holds when the equation test types into it.
    rq.label.lines = {"烧杯"};
    l.sel_type = lab::kBeaker;
    l.sel_index = beaker;
    editor->prepar();
    // The baseline snapshot against which each test counts new ones.
    l.save_to_list();
    // One add-reagent form serves both the vessel forms and direct mode.
    form5 = std::make_unique<AddReagentForm>();
  }
  // Stops the editor, then drops the objects in the reverse order of their creation.
  void TearDown() override {
    editor->stop();
    form5.reset();
    editor.reset();
  }
  void add(lab::RONGQI& rq, const char* name, double mol) {
    // add_yp returns a negative index on failure; asserting here names the library entry that was
    // not found.
    const int k = rq.add_yp(lab().allyp.find_ref(name));
    ASSERT_GE(k, 0) << name;
    rq.yp_mol[static_cast<std::size_t>(k)] = mol;
  }
  lab::Lab& lab() { return editor->lab(); }
  platform::LineList document() {
    // Saving to an empty path fills document_lines, which the tests compare line by line.
    EXPECT_TRUE(lab().save_file("", 0));
    return lab().document_lines;
  }
  template <class T>
  static T* child(QWidget* w, const char* name) {
    // Looks widgets up by object name; a miss fails the test with the name instead of a silent
    // null.
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static QString cell(QTableWidget* grid, int row, int column) {
    // An empty cell has no item; an empty string is returned so comparisons stay well-defined.
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
  }

  platform::TestServices ts;
  platform::ManualTimer timer;
  std::unique_ptr<editor::Editor> editor;
  std::unique_ptr<AddReagentForm> form5;
  int beaker = 0;
};

TEST_F(Forms, TheVesselDialogShowsItsThreePagesWithTheVesselsContent) {
  VesselForm form(*editor, beaker, *form5, VesselForm::reagents_page);
  form.show();
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("容器属性"));
  auto* pages = child<QTabWidget>(&form, "PageControl1");
  ASSERT_EQ(pages->count(), 3);
  EXPECT_EQ(pages->tabText(0), QString::fromUtf8("容器中的药品"));
  EXPECT_EQ(pages->tabText(1), QString::fromUtf8("容器中的反应"));
  EXPECT_EQ(pages->tabText(2), QString::fromUtf8("容器相关设置"));
  auto* grid1 = child<QTableWidget>(&form, "StringGrid1");
  // One grid row per reagent: column 1 holds the name, 2 the amount, 3 the mass, formatted to four
  // digits.
  ASSERT_EQ(grid1->rowCount(), 3);
  EXPECT_EQ(cell(grid1, 1, 1), QString::fromUtf8("H2SO4(溶解)"));
  EXPECT_EQ(cell(grid1, 1, 2), "0.05");
  EXPECT_EQ(cell(grid1, 1, 3).toStdString(), platform::format_real(lab().allrq[0].yp_mass[1], 4));
  EXPECT_EQ(cell(grid1, 0, 2), "5");
  // The fields start filled from the first row.
  EXPECT_EQ(child<QLineEdit>(&form, "Edit1")->text(), QString::fromUtf8("H2O(液体)"));
  EXPECT_TRUE(child<QPushButton>(&form, "BitBtn1")->isEnabled());

  // Selecting a row fills the fields; the mass unit shows Edit3 instead of Edit2.
  grid1->setCurrentCell(2, 1);
  EXPECT_EQ(child<QLineEdit>(&form, "Edit1")->text(), QString::fromUtf8("Zn(固体)"));
  child<QRadioButton>(&form, "RadioButton2")->setChecked(true);
  // Choosing the mass unit hides the amount field and shows the mass field.
  EXPECT_FALSE(child<QLineEdit>(&form, "Edit2")->isVisible());
  EXPECT_TRUE(child<QLineEdit>(&form, "Edit3")->isVisible());

  // 自动搜索 lists the zinc equation, and the copy reads as a teacher writes it.
  form.model().select_reagent(0);
  editor::search_equations(form.model(), lab().allfcs, {});
  // The clipboard holds the equation in plain form, matched with contains so other lines may
  // surround it.
  form.copy_equation();
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains(QString::fromUtf8("Zn + H2SO4 ═  ZnSO4 + H2↑"))) << copied.toStdString();
}

TEST_F(Forms, CancelKeepsTheBenchAndOkTakesOneSnapshot) {
  const auto before = document();
  const int snapshots = lab().undo_list.count();
  {
    // Every edit goes to the model's copies, so reject must leave the document and the snapshot
    // count untouched.
    VesselForm form(*editor, beaker, *form5, VesselForm::settings_page);
    form.show();
    child<QCheckBox>(&form, "CheckBox1")->setChecked(false);
    child<QLineEdit>(&form, "Edit2")->setText("1");
    form.change_reagent();
    form.delete_all_reagents();
    form.reject();
  }
  EXPECT_EQ(document(), before);
  EXPECT_EQ(lab().undo_list.count(), snapshots);

  VesselForm form(*editor, beaker, *form5, VesselForm::reagents_page);
  form.show();
  // Row 0 is the water, so 6 becomes its amount on OK.
  child<QLineEdit>(&form, "Edit2")->setText("6");
  form.change_reagent();
  EXPECT_EQ(ts.messages.last().text, editor::dialog_text::kChanged);
  form.ok();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // OK adds exactly one snapshot.
  EXPECT_EQ(lab().undo_list.count(), snapshots + 1);
  EXPECT_DOUBLE_EQ(lab().allrq[0].yp_mol[0], 6);
}

TEST_F(Forms, WhileRunningTheDialogFollowsTheLiveAmountsAndCannotEdit) {
  // Running makes the dialog read-only: every editing button is disabled, leaving BitBtn2 and
  // Button1.
  editor->run();
  VesselForm form(*editor, beaker, *form5, VesselForm::reagents_page);
  form.show();
  for (const char* name : {"BitBtn1", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn8", "BitBtn6", "BitBtn7", "BitBtn11"})
    EXPECT_FALSE(child<QPushButton>(&form, name)->isEnabled()) << name;
  EXPECT_TRUE(child<QPushButton>(&form, "BitBtn2")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(&form, "Button1")->isEnabled());

  auto* grid1 = child<QTableWidget>(&form, "StringGrid1");
  QStringList zinc;
  for (int step = 0; step < 4; ++step) {
    // Each 500 ms step ticks the run once; the zinc row is looked up again because the row order
    // may change as the reaction runs.
    ts.clock.advance(500);
    timer.tick();
    const int row = lab().allrq[0].find_yp_in_rq("Zn(固体)");
    ASSERT_GE(row, 0);
    zinc << cell(grid1, row, 2);
    // The grid shows the live amount with the same four-digit formatting.
    EXPECT_EQ(cell(grid1, row, 2).toStdString(), platform::format_real(lab().allrq[0].yp_mol[static_cast<std::size_t>(row)], 4));
  }
  EXPECT_NE(zinc.front(), zinc.back());  // the zinc dissolves step by step
  EXPECT_EQ(grid1->rowCount(), lab().allrq[0].yp_count);
  form.reject();
}

TEST_F(Forms, AddingReagentsInListModeFillsTheVesselDialogsList) {
  VesselForm form(*editor, beaker, *form5, VesselForm::reagents_page);
  form.show();
  // List mode sends added reagents to the vessel form's model, not to the bench.
  form5->prepare_list(form.model(), {});
  form5->show();
  auto* pages = child<QTabWidget>(form5.get(), "PageControl1");
  EXPECT_EQ(pages->currentIndex(), 1);  // 液体 first
  pages->setCurrentIndex(4);            // 溶液
  child<QTabWidget>(form5.get(), "PageControl2")->setCurrentIndex(0);
  auto* name = child<QLineEdit>(form5.get(), "Edit17");
  name->setText("hcl");
  // Lookup completes the typed hcl to the library name and selects it in the list.
  form5->look_up();
  EXPECT_EQ(name->text(), QString::fromUtf8("HCl(溶液)"));
  auto* list = child<QTableWidget>(form5.get(), "StringGrid6");
  EXPECT_EQ(cell(list, list->currentRow(), 1), QString::fromUtf8("HCl(溶液)"));
  child<QLineEdit>(form5.get(), "Edit18")->setText("50");
  form5->add();
  form5->hide();
  const auto& rows = form.model().rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3].name(), "HCl(溶解)");
  // 0.005 mol of dissolved HCl arrives as a fourth row, while the solution's 50 g of water join
  // the existing water row.
  EXPECT_DOUBLE_EQ(rows[3].mol, 0.005);
  EXPECT_NEAR(rows[0].mass, lab().allrq[0].yp_mass[0] + 50, 1e-9);  // the water row took the 50 g of water
}

TEST_F(Forms, DirectModePutsTheReagentIntoTheVesselWithOneSnapshotEach) {
  const int snapshots = lab().undo_list.count();
  form5->prepare_direct(*editor, beaker);
  form5->show();
  child<QTabWidget>(form5.get(), "PageControl1")->setCurrentIndex(0);  // 固体
  child<QLineEdit>(form5.get(), "Edit12")->setText("Zn(固体)");
  child<QRadioButton>(form5.get(), "RadioButton2")->setChecked(true);
  child<QLineEdit>(form5.get(), "Edit2")->setText("6.5");
  form5->add();
  // Zinc is already in row 2, so the 6.5 g is converted with its molar mass and joined to the 0.1
  // mol there.
  EXPECT_NEAR(lab().allrq[0].yp_mol[2], 0.1 + 6.5 / lab().allrq[0].yp[2]->molar_mass, 1e-12);
  EXPECT_EQ(lab().undo_list.count(), snapshots + 1);

  child<QLineEdit>(form5.get(), "Edit12")->setText("Zn(固");
  form5->add();  // only the beginning of a name: refused, nothing added
  ASSERT_FALSE(ts.messages.shown.empty());
  EXPECT_EQ(ts.messages.last().text, editor::dialog_text::kNoSuchReagent);
  // A refused add takes no snapshot.
  EXPECT_EQ(lab().undo_list.count(), snapshots + 1);
  form5->hide();
}

}  // namespace

namespace {

TEST_F(Forms, EquationRowsAreDraggedAndLabelSymbolsInserted) {
  lab::RONGQI& rq = lab().allrq[0];
  for (int i = 0; i < 3 && i < lab().allfcs.count(); ++i) rq.add_fcs(lab().allfcs[i]);
  ASSERT_EQ(rq.fcs_count, 3);
  VesselForm form(*editor, beaker, *form5, VesselForm::equations_page);
  form.show();
  auto* grid2 = child<QTableWidget>(&form, "StringGrid2");
  const QString first = cell(grid2, 0, 1);
  const QString third = cell(grid2, 2, 1);
  QWidget* viewport = grid2->viewport();
  const QPoint from = grid2->visualItemRect(grid2->item(0, 1)).center();
  const QPoint to = grid2->visualItemRect(grid2->item(2, 1)).center();
  // A press on row 0 and a release on row 2 in the viewport swap the two equations.
  QTest::mousePress(viewport, Qt::LeftButton, {}, from);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
  EXPECT_EQ(cell(grid2, 0, 1), third);
  EXPECT_EQ(cell(grid2, 2, 1), first);

  auto* memo = child<QPlainTextEdit>(&form, "Memo1");
  // The caret starts before the label text, so the inserted braces, the typed n and the arrow land
  // ahead of 烧杯.
  child<QToolButton>(&form, "SpeedButton10")->click();  // 变量: "{}" at the caret, which moves between them
  memo->insertPlainText("n");
  child<QToolButton>(&form, "SpeedButton6")->click();   // ↑
  EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("{n↑}烧杯"));
}

TEST_F(Forms, TheBindingDialogStaysOpenAfterARefusal) {
  VesselForm form(*editor, beaker, *form5, VesselForm::reagents_page);
  form.show();
  form.model().select_reagent(2);
  editor::forms::VariableBindingForm binding(form.model(), &form);
  binding.show();
  EXPECT_EQ(child<QLabel>(&binding, "Label5")->text(), QString::fromUtf8("Zn(固体)"));
  child<QLineEdit>(&binding, "Edit1")->setText("t");
  // A refused name keeps the binding dialog open.
  binding.ok();
  EXPECT_TRUE(binding.isVisible());
  EXPECT_EQ(ts.messages.last().text, editor::dialog_text::kVariableExists);
  child<QLineEdit>(&binding, "Edit1")->setText("n_zn");
  // An accepted name closes it and writes the binding into the vessel form's model.
  binding.ok();
  EXPECT_FALSE(binding.isVisible());
  EXPECT_EQ(form.model().rows()[2].mol_bl, "n_zn");
}

// A text longer than the document holds is refused with the dialog open,
// the cursor in the field and the bench as it was.
TEST_F(Forms, TooLongTextsKeepTheDialogOpenWithTheCursorInTheField) {
  const auto before = document();
  VesselForm form(*editor, beaker, *form5, VesselForm::settings_page);
  form.show();
  auto* memo = child<QPlainTextEdit>(&form, "Memo1");
  // The refusal keeps the dialog open, puts the cursor back in the memo and leaves the document as
  // it was.
  memo->setPlainText(QString(500, QChar(0x70ed)));  // 1000 bytes stored, the line holds 999
  form.ok();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(ts.messages.last().text, "标签的一行太长（最多999个字节），请重新输入。");
  EXPECT_EQ(form.focusWidget(), memo);
  EXPECT_EQ(document(), before);

  form.model().select_reagent(2);
  editor::forms::VariableBindingForm binding(form.model(), &form);
  binding.show();
  auto* mass = child<QLineEdit>(&binding, "Edit2");
  // 256 bytes, one more than a variable name may hold.
  mass->setText(QString(256, QChar('m')));
  binding.ok();
  EXPECT_TRUE(binding.isVisible());
  EXPECT_EQ(ts.messages.last().text, "变量名称太长（最多255个字节），请重新输入。");
  EXPECT_EQ(binding.focusWidget(), mass);
}

}  // namespace

namespace {

// 50 ml of 0.1 mol/L hydrochloric acid and 1 g of zinc put into an empty
// beaker with the add-reagent dialog react when the experiment runs, and a
// saved and reopened document holds the amounts that were put in.
TEST_F(Forms, ReagentsAddedToABeakerReactAndSurviveSavingAndReopening) {
  // A fresh empty beaker of capacity 100, selected so direct mode adds to it.
  const int empty = lab().create_rq(lab::kBeaker, 100, 400, 150);
  lab().allrq[static_cast<std::size_t>(empty)].capacity = 100;
  lab().sel_type = lab::kBeaker;
  lab().sel_index = empty;
  form5->prepare_direct(*editor, empty);
  form5->show();
  auto* pages = child<QTabWidget>(form5.get(), "PageControl1");
  pages->setCurrentIndex(4);
  child<QTabWidget>(form5.get(), "PageControl2")->setCurrentIndex(0);
  child<QLineEdit>(form5.get(), "Edit17")->setText("HCl(溶液)");
  child<QLineEdit>(form5.get(), "Edit19")->setText("0.1");
  child<QLineEdit>(form5.get(), "Edit18")->setText("50");
  // 50 ml of 0.1 mol/L acid gives 50 g of water as row 0 and 0.005 mol of HCl as row 1.
  form5->add();
  pages->setCurrentIndex(0);
  child<QLineEdit>(form5.get(), "Edit12")->setText("Zn(固体)");
  child<QRadioButton>(form5.get(), "RadioButton2")->setChecked(true);
  child<QLineEdit>(form5.get(), "Edit2")->setText("1");
  // 1 g of zinc becomes row 2.
  form5->add();
  form5->hide();
  const lab::RONGQI& rq = lab().allrq[static_cast<std::size_t>(empty)];
  ASSERT_EQ(rq.yp_count, 3);
  // Keeps the added amounts to compare with the reopened document.
  const std::vector<double> added(rq.yp_mol.begin(), rq.yp_mol.begin() + 3);
  EXPECT_NEAR(rq.yp_mass[0], 50, 1e-9);
  EXPECT_NEAR(rq.yp_mol[1], 0.005, 1e-15);
  EXPECT_NEAR(rq.yp_mass[2], 1, 1e-9);

  const auto path = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "editor_forms_zinc.cvn";
  ASSERT_TRUE(lab().save_file(path.string(), 1));
  // Saves to the test output directory and reopens, so the amounts come from the file.
  ASSERT_TRUE(lab().open_file(path.string(), 1));
  const lab::RONGQI& reopened = lab().allrq[static_cast<std::size_t>(empty)];
  ASSERT_EQ(reopened.yp_count, 3);
  // The document keeps 15 significant digits.
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(reopened.yp_mol[k], added[k], 1e-13 * added[k]);

  // Selects the beaker again after the reopen, before running.
  lab().sel_type = lab::kBeaker;
  lab().sel_index = empty;
  editor->run();
  double hydrogen = 0;
  // Fifty 100 ms steps; the largest sum of the vessel's H2 amount and gas_made is kept, so
  // hydrogen shows up in either one.
  for (int step = 0; step < 50; ++step) {
    ts.clock.advance(100);
    timer.tick();
    const lab::RONGQI& live = lab().allrq[static_cast<std::size_t>(empty)];
    const int h2 = live.find_yp_in_rq("H2(气体)");
    if (h2 >= 0) hydrogen = std::max(hydrogen, live.yp_mol[static_cast<std::size_t>(h2)] + live.gas_made);
  }
  EXPECT_GT(hydrogen, 0);
}

}  // namespace

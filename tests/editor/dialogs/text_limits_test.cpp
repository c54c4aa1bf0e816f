// Every editor entry that stores a typed text takes it only when the
// document can hold it: a longer text would be saved and then refused when
// the document is opened, undone or restored at Stop.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "dialog_fixture.h"
#include "editor/dialogs/annotation_model.h"
#include "editor/dialogs/button_model.h"
#include "editor/dialogs/program_editor_model.h"
#include "editor/dialogs/variable_binding_model.h"
#include "editor/dialogs/variable_editor_model.h"
#include "editor/dialogs/vessel_dialog_model.h"
#include "lab/model/document.h"

namespace dialogs_test {
namespace {

struct Bench : DialogFixture {
  Bench() {
    beaker = add_vessel(lab::kBeaker, {{"NaCl(固体)", 0.5}});
    lab.allrq[static_cast<std::size_t>(beaker)].add_fcs(lab.allfcs[0]);
    EXPECT_FALSE(editor::add_variable(lab, "x", "1", "说明"));  // grid row 2
  }
  int beaker = 0;
};

using Refusal = std::optional<std::string>;
// Enters `text` into one entry and confirms: the message when refused.
using Enter = std::function<Refusal(Bench&, const std::string& text)>;

Refusal shown_when(bool refused, const Bench& b) { return refused ? Refusal(b.last_message()) : std::nullopt; }

Refusal variable_refusal(const std::optional<editor::VariableRefusal>& r) {
  return r ? Refusal(r->message) : std::nullopt;
}

Refusal enter_vessel_label(Bench& b, const std::string& text) {
  editor::VesselDialogModel model(b.lab, b.beaker, &b.messages);
  model.settings.label_lines = {"标签", text};
  return shown_when(!model.accept({}), b);
}

Refusal enter_binding(Bench& b, const std::string& text) {
  editor::VesselDialogModel model(b.lab, b.beaker, &b.messages);
  model.select_reagent(0);
  editor::VariableBindingModel binding(model);
  if (!binding.apply(text, "")) return b.last_message();
  return shown_when(!model.accept({}), b);
}

// The vessel dialog's equation page: `text` into one field of the first
// equation, then 修改 and OK.
Refusal enter_equation_field(Bench& b, const std::string& text, std::string editor::EquationFields::*field) {
  editor::VesselDialogModel model(b.lab, b.beaker, &b.messages);
  auto fields = model.equation_fields();
  fields.*field = text;
  if (!model.change_equation(fields).done) return b.last_message();
  return shown_when(!model.accept({}), b);
}

struct Entry {
  const char* name;
  std::size_t limit;
  const char* message;
  Enter enter;
  bool digits = false;  // the entry takes a number
};

// `bytes` stored bytes: two-byte Chinese characters (three bytes each in
// UTF-8, so a count of UTF-8 bytes would refuse the text at the limit), or
// digits where a number is asked for.
std::string text_of(std::size_t bytes, bool digits) {
  if (digits) return "1" + std::string(bytes - 1, '0');
  std::string text;
  for (std::size_t i = 0; i < bytes / 2; ++i) text += "热";
  if (bytes % 2 != 0) text += "x";
  return text;
}

TEST(TextLimits, EachEntryTakesTheLongestTextItsFieldHoldsAndRefusesOneByteMore) {
  const Entry entries[] = {
      {"annotation", 999, "注释的一行太长（最多999个字节），请重新输入。",
       [](Bench& b, const std::string& t) {
         return editor::confirm_annotation(b.lab.allzhushi[0], {"第一行", t}, lab::FontFields{}, {});
       }},
      {"vessel label", 999, "标签的一行太长（最多999个字节），请重新输入。", enter_vessel_label},
      {"program line", 999, "程序的一行太长（最多999个字节），请重新输入。",
       [](Bench& b, const std::string& t) { return editor::store_program(b.lab, 0, {"x=1", t}); }},
      {"button caption", 255, "按钮文字太长（最多255个字节），请重新输入。",
       [](Bench& b, const std::string& t) {
         editor::ButtonSettings s;
         s.caption = t;
         return editor::confirm_button(b.lab, 0, s);
       }},
      {"new variable's name", 255, "变量名称太长（最多255个字节），请重新输入。",
       [](Bench& b, const std::string& t) { return variable_refusal(editor::add_variable(b.lab, t, "2", "")); }},
      {"new variable's value", 255, "变量的值太长（最多255个字节），请重新输入。",
       [](Bench& b, const std::string& t) { return variable_refusal(editor::add_variable(b.lab, "y", t, "")); },
       true},
      {"new variable's note", 255, "变量说明太长（最多255个字节），请重新输入。",
       [](Bench& b, const std::string& t) { return variable_refusal(editor::add_variable(b.lab, "y", "2", t)); }},
      {"renamed variable", 255, "变量名称太长（最多255个字节），请重新输入。",
       [](Bench& b, const std::string& t) { return variable_refusal(editor::modify_variable(b.lab, 2, t, "2", "")); }},
      {"modified value", 255, "变量的值太长（最多255个字节），请重新输入。",
       [](Bench& b, const std::string& t) { return variable_refusal(editor::modify_variable(b.lab, 2, "x", t, "")); },
       true},
      {"modified note", 255, "变量说明太长（最多255个字节），请重新输入。",
       [](Bench& b, const std::string& t) { return variable_refusal(editor::modify_variable(b.lab, 2, "x", "2", t)); }},
      {"reagent's amount variable", 255, "变量名称太长（最多255个字节），请重新输入。", enter_binding},
      {"vessel's equation condition", 199, "反应条件太长（最多199个字节），请重新输入。",
       [](Bench& b, const std::string& t) { return enter_equation_field(b, t, &editor::EquationFields::condition); }},
      {"vessel's equation mode", 255, "平衡方式太长（最多255个字节），请重新输入。",
       [](Bench& b, const std::string& t) { return enter_equation_field(b, t, &editor::EquationFields::mode); }},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    {
      Bench b;
      const platform::LineList before = b.document();
      const Refusal refused = e.enter(b, text_of(e.limit + 1, e.digits));
      if (!refused) {
        ADD_FAILURE() << "taken";
        continue;
      }
      EXPECT_EQ(*refused, e.message);
      EXPECT_EQ(b.document(), before);
    }
    Bench b;
    ASSERT_EQ(e.enter(b, text_of(e.limit, e.digits)), std::nullopt) << b.last_message();
    // What was taken is saved in a document that opens again.
    lab::Lab reopened;
    const platform::Status read = lab::read_lab_document(b.document(), b.lab.allyp, reopened);
    EXPECT_TRUE(read.ok()) << read.error();
  }
}

// A rename is carried into the programs and the annotations' references:
// a longer name must not make one of their lines too long to store.
TEST(TextLimits, ARenameThatWouldMakeALineTooLongIsRefused) {
  struct Case {
    const char* name;
    std::function<void(lab::Lab&, const std::string& line)> place;
    std::string line;  // uses x
    const char* fits;  // the longest name the line takes
    const char* message;
  };
  const Case cases[] = {
      {"program line", [](lab::Lab& l, const std::string& line) { editor::store_program(l, 0, {line}); },
       text_of(996, false) + "+x", "xy", "程序的一行太长（最多999个字节），请重新输入。"},
      {"annotation", [](lab::Lab& l, const std::string& line) {
         l.allzhushi[0].in_use = 1;
         l.allzhushi[0].lines = {line};
       },
       text_of(994, false) + "{x}", "xyz", "注释的一行太长（最多999个字节），请重新输入。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    c.place(b.lab, c.line);
    const platform::LineList before = b.document();
    const auto refused = editor::modify_variable(b.lab, 2, std::string(c.fits) + "w", "1", "");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, c.message);
    EXPECT_EQ(refused->field, editor::VariableRefusal::name);
    EXPECT_EQ(b.document(), before);
    ASSERT_FALSE(editor::modify_variable(b.lab, 2, c.fits, "1", ""));
    lab::Lab reopened;
    const platform::Status read = lab::read_lab_document(b.document(), b.lab.allyp, reopened);
    EXPECT_TRUE(read.ok()) << read.error();
  }
}

}  // namespace
}  // namespace dialogs_test

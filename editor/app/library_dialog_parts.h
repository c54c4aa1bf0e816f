#pragma once
// What the equation and the reagent library editors build alike: the list
// of entries and the rows of command buttons.

#include <QBoxLayout>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <span>
#include <vector>

class QTableWidget;
class QWidget;

namespace editor {

// The library's entries under `headers`, one read-only row each, selected
// whole; the second column (the name) takes the spare width.
QTableWidget* make_library_list(QWidget* parent, std::span<const char* const> headers);

template <class Command>
struct CommandButton {
  const char* name;
  const char* caption;
  Command command;
};

// Push buttons at the end of `row`, each handing its command to `run`.
// None is pressed by Enter unless the dialog asks for it, so that Enter in
// a field does not change the library.
template <class Command, class Run>
std::vector<QPushButton*> add_command_buttons(QBoxLayout& row, QWidget* parent,
                                              std::span<const CommandButton<Command>> buttons, Run run) {
  std::vector<QPushButton*> made;
  made.reserve(buttons.size());
  for (const CommandButton<Command>& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), parent);
    button->setObjectName(QString::fromUtf8(b.name));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, parent, [run, command = b.command] { run(command); });
    row.addWidget(button);
    made.push_back(button);
  }
  return made;
}

}  // namespace editor

// Writes the molecule program's library, examples and pictures into the
// data folder given as the only argument.

#include <QGuiApplication>
#include <iostream>

#include "content_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: corvane_molecule_content <data folder>\n";
    return 2;
  }
  QGuiApplication app(argc, argv);
  const auto problems = molecule_content::write_content(argv[1]);
  for (const std::string& p : problems) std::cerr << p << "\n";
  return problems.empty() ? 0 : 1;
}

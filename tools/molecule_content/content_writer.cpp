#include "content_writer.h"

#include <QDir>
#include <QString>

#include "molecule/model/library_file.h"
#include "molecule/model/model_file.h"
#include "molecule/model/store_check.h"
#include "example_molecules.h"
#include "pictures.h"
#include "platform/line_list.h"
#include "structure_builder.h"

namespace molecule_content {
namespace {

namespace fs = std::filesystem;

void check_structure(const LibraryEntry& entry, std::vector<std::string>& problems) {
  const auto& s = entry.structure;
  if (s.atom_count() == 0 || s.atom_count() > molecule::kMaxStructureAtoms ||
      s.bond_count() > molecule::kMaxStructureBonds)
    problems.push_back(entry.file_name + ": " + std::to_string(s.atom_count()) + " atoms, " +
                       std::to_string(s.bond_count()) + " bonds");
}

}  // namespace

std::vector<std::string> write_content(const fs::path& data) {
  std::vector<std::string> problems;
  std::error_code ec;
  for (const char* folder : {"模型", "三维例子", "myres/icons", "myres/cursors"}) fs::create_directories(data / folder, ec);

  const std::vector<LibraryEntry> library = library_entries();
  for (const LibraryEntry& entry : library) check_structure(entry, problems);
  std::vector<ExampleEntry> examples = example_entries();
  for (const ExampleEntry& e : examples)
    for (const std::string& p : molecule::check_store_invariants(e.model->store)) problems.push_back(e.file_name + ": " + p);
  if (!problems.empty()) return problems;

  for (const LibraryEntry& entry : library) {
    platform::Status saved =
        platform::save_lines(data / "模型" / entry.file_name, molecule::library_file_lines(entry.structure, entry.bond_colour));
    if (!saved) problems.push_back(saved.error());
  }
  for (const ExampleEntry& e : examples) {
    platform::Status saved = molecule::write_model_file(data / "三维例子" / (e.file_name + ".cv3"), *e.model);
    if (!saved) problems.push_back(saved.error());
  }
  for (const NamedPicture& picture : program_pictures()) {
    const QString path = QString::fromStdString((data / picture.relative_path).string());
    if (!picture.image.save(path)) problems.push_back("cannot write " + picture.relative_path);
  }
  return problems;
}

}  // namespace molecule_content

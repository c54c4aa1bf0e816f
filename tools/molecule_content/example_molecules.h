#pragma once
// The example models of the folder "三维例子", built with the program's own
// builders as the building buttons build them: a new methane or benzene,
// then groups attached to picked hydrogens and carbons deleted.

#include <memory>
#include <string>
#include <vector>

#include "molecule/model/model.h"

namespace molecule_content {

// One file of the examples folder.
struct ExampleEntry {
  std::string file_name;  // without the extension
  std::unique_ptr<molecule::Model> model;
};

// The example molecules: alkanes, alkenes, alcohols, aldehydes, acids and
// benzene derivatives.
std::vector<ExampleEntry> example_entries();

}  // namespace molecule_content

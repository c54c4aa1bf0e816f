#pragma once
// Writes the molecule program's data into its data folder: the model
// library "模型", the examples "三维例子" (through the program's own model
// writer) and the pictures under "myres". Every example is checked with the
// store's invariant checker and every structure against the library's
// limits before anything is written.

#include <filesystem>
#include <string>
#include <vector>

namespace molecule_content {

// The problems found; empty when all was written.
std::vector<std::string> write_content(const std::filesystem::path& data_folder);

}  // namespace molecule_content

// Writes the reagent library "allyp.txt" and the equation library
// "allfcs.txt" into a res folder from the readable source tables.
//   chemistry_library_gen <reagents.tsv> <equations.txt> <res folder>

#include <filesystem>
#include <iostream>

#include "platform/line_list.h"
#include "tools/chemistry/library_content.h"
#include "tools/chemistry/table_text.h"

namespace {

// Prefixes a read error with the path so the message names the file; a successful result is
// returned unchanged.
platform::Result<std::string> read_text(const std::filesystem::path& path) {
  auto bytes = platform::read_file_bytes(path);
  if (!bytes) return platform::Error{path.string() + ": " + bytes.error()};
  return bytes;
}

// Returns exit status 1, so main can return fail(...) directly.
int fail(const std::string& what) {
  std::cerr << "chemistry_library_gen: " << what << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return fail("usage: chemistry_library_gen <reagents.tsv> <equations.txt> <res folder>");
  auto reagent_text = read_text(argv[1]);
  if (!reagent_text) return fail(reagent_text.error());
  auto equation_text = read_text(argv[2]);
  if (!equation_text) return fail(equation_text.error());

  // Both tables are read and cross-checked before anything is written, so a bad table leaves the
  // res folder untouched.
  auto reagents = chemistry::read_reagent_table(*reagent_text);
  if (!reagents) return fail(std::string(argv[1]) + ":\n" + reagents.error());
  auto equations = chemistry::read_equation_table(*equation_text);
  if (!equations) return fail(std::string(argv[2]) + ":\n" + equations.error());
  auto problems = chemistry::check_content(*reagents, *equations);
  if (!problems.empty()) return fail("the tables disagree:\n" + chemistry::join_lines(problems));

  std::filesystem::path res(argv[3]);
  std::error_code ec;
  std::filesystem::create_directories(res, ec);
  if (ec) return fail(res.string() + ": " + ec.message());
  // allyp.txt is saved first; if saving allfcs.txt fails, the new allyp.txt stays in place.
  auto saved = platform::save_lines(res / "allyp.txt", chemistry::reagent_library_lines(*reagents));
  if (!saved) return fail(saved.error());
  saved = platform::save_lines(res / "allfcs.txt", chemistry::equation_library_lines(*equations));
  if (!saved) return fail(saved.error());
  std::cout << "chemistry_library_gen: " << reagents->size() << " reagents, " << equations->size()
            << " equations\n";
  return 0;
}

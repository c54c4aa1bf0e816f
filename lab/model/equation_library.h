#pragma once
// The equation library (allfcs): up to 1000 FANGCHENGSHI entries, read from
// and written to "res\allfcs.txt". Vessels copy equations by value.

#include <filesystem>
#include <string_view>
#include <vector>

#include "lab/model/equation.h"
#include "lab/model/reagent_library.h"

namespace lab {

inline constexpr std::string_view kEquationLibraryHeader = "//-----Quenvarolistex方程式库-----";

class EquationLibrary {
 public:
  int count() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  const FANGCHENGSHI& operator[](int i) const { return entries_[static_cast<std::size_t>(i)]; }

  bool append(const FANGCHENGSHI& entry);            // false when 1000 entries are held
  bool insert(int i, const FANGCHENGSHI& entry);
  bool set_entry(int i, const FANGCHENGSHI& entry);
  bool erase(int i);
  bool swap_entries(int i, int j);
  void clear();

  // Replaces the content by the records of a library file's lines. A record
  // with more than 10 reactants or products, a coefficient below 1, a
  // number that does not convert or a name above 99 bytes is skipped whole
  // (its lines consumed) and reported.
  LibraryReport read(const platform::LineList& lines);
  platform::LineList write() const;

  platform::Result<LibraryReport> load(const std::filesystem::path& path);
  platform::Status save(const std::filesystem::path& path) const;

 private:
  std::vector<FANGCHENGSHI> entries_;
};

}  // namespace lab

#pragma once
// The reagent library (allyp): up to 1000 YAOPIN entries shared by vessels,
// read from and written to "res\allyp.txt".

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lab/model/kinds.h"
#include "lab/model/reagent.h"
#include "platform/line_list.h"
#include "platform/result.h"

namespace lab {

inline constexpr std::string_view kReagentLibraryHeader = "//-----Quenvarolistex药品库-----";
inline constexpr std::string_view kRecordStart = "</next>";
inline constexpr std::string_view kLibraryEnd = "</over>";

// What a library reader met besides good records: one text per skipped
// record or problem, naming its line.
struct LibraryReport {
  int loaded = 0;
  std::vector<std::string> problems;
};

class ReagentLibrary {
 public:
  int count() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  // allyp[i]: the entry at index i (0 <= i < count()).
  const YAOPIN& operator[](int i) const { return *entries_[static_cast<std::size_t>(i)]; }
  // The shared handle of entry i, for a vessel's substance list.
  YpRef ref(int i) const { return entries_[static_cast<std::size_t>(i)]; }

  // Index of the first entry whose full name equals `full_name` exactly, or -1.
  int find_yp(std::string_view full_name) const;
  // The handle of that entry, or null.
  YpRef find_ref(std::string_view full_name) const;

  // Editing (the library editor). Vessels holding an entry see an edit made
  // with set_entry; removed entries stay alive in the vessels that hold them.
  bool append(const YAOPIN& entry);           // false when 1000 entries are held
  bool insert(int i, const YAOPIN& entry);    // false when full or i out of 0..count
  bool set_entry(int i, const YAOPIN& entry); // false when i is out of range
  bool erase(int i);
  // Exchanges two entries' places; vessels keep the entries they hold.
  bool swap_entries(int i, int j);
  void clear();

  // Replaces the content by the records of a library file's lines. Records
  // with a number that does not convert, or a name above 99 bytes, are
  // skipped whole and reported; a file cut inside a record keeps the
  // records before it; the 1001st record and after are dropped.
  LibraryReport read(const platform::LineList& lines);
  // The library as file lines: header, records, "</over>".
  platform::LineList write() const;

  // Reads the file; a file that cannot be read leaves the library as it was.
  platform::Result<LibraryReport> load(const std::filesystem::path& path);
  platform::Status save(const std::filesystem::path& path) const;

 private:
  void reindex();

  std::vector<std::shared_ptr<YAOPIN>> entries_;
  std::unordered_map<std::string, int> index_;  // full name -> first index
};

}  // namespace lab

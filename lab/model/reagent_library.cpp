/*
 * Holds reagent entries as shared objects in a vector, plus an index from each full name to its
 * first position. Edits that shift positions or rename rebuild the index, while appending at the
 * end adds one key. read clears the table and appends records through the shared frame; write
 * emits fields in the order read takes them.
 */
#include "lab/model/reagent_library.h"

#include <utility>

#include "lab/model/library_text.h"
#include "platform/number_text.h"

namespace lab {

using platform::format_int;
using platform::format_real;

int ReagentLibrary::find_yp(std::string_view full_name) const {
  auto it = index_.find(std::string(full_name));
  return it == index_.end() ? -1 : it->second;
}

YpRef ReagentLibrary::find_ref(std::string_view full_name) const {
  int i = find_yp(full_name);
  return i < 0 ? nullptr : ref(i);
}

void ReagentLibrary::reindex() {
  index_.clear();
  index_.reserve(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i)
    index_.try_emplace(entries_[i]->full_name, static_cast<int>(i));  // first match wins
}

bool ReagentLibrary::append(const YAOPIN& entry) { return insert(count(), entry); }

bool ReagentLibrary::insert(int i, const YAOPIN& entry) {
  if (count() >= kLibraryCapacity || i < 0 || i > count()) return false;
  // The entry is copied into a fresh shared object, so the caller's record and the objects vessels
  // hold stay separate.
  auto stored = std::make_shared<YAOPIN>(entry);
  stored->placeholder = false;
  entries_.insert(entries_.begin() + i, std::move(stored));
  // Appending at the end shifts no index, so only the new key is added and try_emplace keeps an
  // earlier duplicate's index. An insert before the end shifts later entries and needs a full
  // reindex.
  if (i == count() - 1) {
    index_.try_emplace(entries_.back()->full_name, i);
  } else {
    reindex();
  }
  return true;
}

bool ReagentLibrary::set_entry(int i, const YAOPIN& entry) {
  if (i < 0 || i >= count()) return false;
  *entries_[static_cast<std::size_t>(i)] = entry;
  entries_[static_cast<std::size_t>(i)]->placeholder = false;
  reindex();
  return true;
}

bool ReagentLibrary::erase(int i) {
  if (i < 0 || i >= count()) return false;
  entries_.erase(entries_.begin() + i);
  reindex();
  return true;
}

bool ReagentLibrary::swap_entries(int i, int j) {
  if (i < 0 || i >= count() || j < 0 || j >= count()) return false;
  // Swaps pointers, not contents, so vessel handles stay on the same entries.
  std::swap(entries_[static_cast<std::size_t>(i)], entries_[static_cast<std::size_t>(j)]);
  reindex();
  return true;
}

void ReagentLibrary::clear() {
  entries_.clear();
  index_.clear();
}

LibraryReport ReagentLibrary::read(const platform::LineList& lines) {
  clear();
  auto report = read_library_records(lines, [this](LineReader& in) {
    // Capacity is checked before any field, so the 1001st record ends the read. A field that
    // throws leaves e unappended, skipping the record whole.
    if (count() >= kLibraryCapacity) return false;
    YAOPIN e;
    e.key_name = record_text(in, kMaxLibraryNameBytes);
    e.full_name = record_text(in, kMaxLibraryNameBytes);
    e.molar_mass = in.real();
    e.valence = in.real();
    e.text_a = record_text(in);
    e.state = in.integer();
    e.color = in.integer();
    e.density = in.real();
    e.value100 = in.real();
    e.value1000 = in.real();
    e.text_c = record_text(in);
    e.solubility = in.real();
    append(e);
    return true;
  });
  return report;
}

platform::LineList ReagentLibrary::write() const {
  platform::LineList out;
  // Each record is the "</next>" marker plus twelve fields, and the file adds a header and
  // "</over>"; yp_id, text_b and placeholder are not written.
  out.reserve(entries_.size() * 13 + 2);
  out.emplace_back(kReagentLibraryHeader);
  for (const auto& p : entries_) {
    const YAOPIN& e = *p;
    out.emplace_back(kRecordStart);
    out.push_back(e.key_name);
    out.push_back(e.full_name);
    out.push_back(format_real(e.molar_mass));
    out.push_back(format_real(e.valence));
    out.push_back(e.text_a);
    out.push_back(format_int(e.state));
    out.push_back(format_int(e.color));
    out.push_back(format_real(e.density));
    out.push_back(format_real(e.value100));
    out.push_back(format_real(e.value1000));
    out.push_back(e.text_c);
    out.push_back(format_real(e.solubility));
  }
  out.emplace_back(kLibraryEnd);
  return out;
}

platform::Result<LibraryReport> ReagentLibrary::load(const std::filesystem::path& path) {
  auto lines = platform::load_text_lines(path, library_text_limits());
  // An unreadable or refused file returns here, before read() clears the table.
  if (!lines) return platform::Error{lines.error()};
  return read(*lines);
}

platform::Status ReagentLibrary::save(const std::filesystem::path& path) const {
  return platform::save_lines(path, write());
}

}  // namespace lab

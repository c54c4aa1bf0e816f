#pragma once
// Two library editors (two editor programs) saving one library file: the
// entries this editor did not touch take what the file holds now, and
// what either side added, changed or deleted is kept, so neither save
// silently undoes the other's.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace editor {

// `base`: the entries as this editor had them when it opened; `mine`: as
// they are here now; `theirs`: as the file holds them now. Entries are
// matched by `key`; `same` tells an entry unchanged. An entry changed here
// wins over the file's; one unchanged here takes the file's (or goes, when
// the file dropped it); one deleted here stays deleted; one the file added
// is added after this editor's. `taken` counts what came from the file.
template <class Entry, class Key, class Same>
std::vector<Entry> merge_library_entries(const std::vector<Entry>& base, const std::vector<Entry>& mine,
                                         const std::vector<Entry>& theirs, Key key, Same same, int& taken) {
  std::map<std::string, const Entry*> base_of, theirs_of;
  for (const Entry& e : base) base_of.emplace(key(e), &e);
  for (const Entry& e : theirs) theirs_of.emplace(key(e), &e);
  std::vector<Entry> merged;
  std::set<std::string> placed;
  taken = 0;
  for (const Entry& e : mine) {
    const std::string k = key(e);
    if (!placed.insert(k).second) {
      merged.push_back(e);  // a repeated name stays as this editor has it
      continue;
    }
    const auto b = base_of.find(k);
    const auto t = theirs_of.find(k);
    const bool unchanged_here = b != base_of.end() && same(e, *b->second);
    if (!unchanged_here) {
      merged.push_back(e);
    } else if (t != theirs_of.end()) {
      merged.push_back(*t->second);
      if (!same(e, *t->second)) ++taken;
    } else {
      ++taken;  // the file dropped it
    }
  }
  for (const Entry& e : theirs) {
    const std::string k = key(e);
    if (placed.contains(k) || base_of.contains(k)) continue;  // here already, or deleted here
    placed.insert(k);
    merged.push_back(e);
    ++taken;
  }
  return merged;
}

}  // namespace editor

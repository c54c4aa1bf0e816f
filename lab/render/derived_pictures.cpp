/*
 * Returns the picture kept under a key when its source generation and numbers still match;
 * otherwise it runs the maker on a fresh Made, counts the making and stores the result with the
 * new generation and numbers.
 */
#include "lab/render/derived_pictures.h"

#include <algorithm>

namespace lab {

DerivedPictures::Made& DerivedPictures::picture(int key, const platform::Bitmap& source,
                                                std::span<const double> numbers, const Make& make) {
  auto found = entries_.find(key);
  if (found != entries_.end()) {
    Entry& e = found->second;
    // A number that is not a number never equals itself: made again.
    if (e.source == source.generation() && std::ranges::equal(e.numbers, numbers)) return e.made;
  } else if (entries_.size() >= kMaxEntries) {
    // A new key arriving when the table is full empties every entry, so references returned
    // earlier for any key stop being valid.
    entries_.clear();
  }
  Entry& e = entries_[key];
  Made made;
  make(made);
  ++makings_;
  e.source = source.generation();
  e.numbers.assign(numbers.begin(), numbers.end());
  e.made.picture = std::move(made.picture);
  e.made.origin = made.origin;
  return e.made;
}

}  // namespace lab

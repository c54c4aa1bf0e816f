/*
 * Scans an interface's member table linearly, returning the first member matching an identifier or
 * a name compared case-insensitively, and counts its accessor slots.
 */
#include "platform/com/type_info.h"

namespace platform::com {

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII A to Z are folded; other bytes, such as UTF-8, must match exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

const MemberInfo* InterfaceInfo::find(DISPID id) const {
  for (const MemberInfo& m : members)
    if (m.id == id) return &m;
  return nullptr;
}

const MemberInfo* InterfaceInfo::find(std::string_view name) const {
  for (const MemberInfo& m : members)
    if (same_ignoring_case(m.name, name)) return &m;
  return nullptr;
}

int InterfaceInfo::vtable_slots() const {
  int slots = 0;
  for (const MemberInfo& m : members)
    slots += ((m.access & kGet) ? 1 : 0) + ((m.access & kPut) ? 1 : 0) + ((m.access & kPutRef) ? 1 : 0);
  return slots;
}

}  // namespace platform::com

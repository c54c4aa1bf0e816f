#pragma once
// Type information as tables compiled into a library: the library, its
// interfaces with their members and dispatch identifiers, its classes and
// enumerations. Hosts read it to find members by name; the control's
// dispatch implementation reads it to check calls.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/types.h"
#include "platform/com/variant.h"

namespace platform::com {

enum Access : std::uint8_t {
  kGet = 1,
  kPut = 2,
  kPutRef = 4,
};

// One property of an interface, or one event of an event interface.
struct MemberInfo {
  DISPID id;
  std::string_view name;
  VARTYPE type;             // VT_EMPTY for an event without parameters
  std::uint8_t access;      // Access bits; 0 for an event
  bool hidden = false;
  std::string_view type_name = {};  // the declared type ("OLE_COLOR", an enumeration)
  std::string_view parameter = {};  // an event's one parameter name
};

enum class InterfaceKind : std::uint8_t { dual, dispinterface };

struct InterfaceInfo {
  Guid iid;
  std::string_view name;
  std::string_view help;
  InterfaceKind kind;
  std::uint16_t major, minor;
  std::span<const MemberInfo> members;

  const MemberInfo* find(DISPID id) const;
  // By name, ignoring ASCII case as automation does.
  const MemberInfo* find(std::string_view name) const;
  // The number of slots behind IDispatch's seven: one per accessor.
  int vtable_slots() const;
};

struct EnumValue {
  std::string_view name;
  std::int32_t value;
};

struct EnumInfo {
  Guid id;
  std::string_view name;
  std::span<const EnumValue> values;
};

struct CoclassInfo {
  Guid clsid;
  std::string_view name;
  std::string_view help;
  std::uint16_t major, minor;
  const InterfaceInfo* default_interface;
  const InterfaceInfo* default_source;
  bool control;
};

struct TypeLibraryInfo {
  Guid libid;
  std::string_view name;
  std::string_view help;
  std::uint16_t major, minor;
  LCID locale;
  bool control;
  std::span<const InterfaceInfo* const> interfaces;
  std::span<const CoclassInfo* const> coclasses;
  std::span<const EnumInfo* const> enums;
};

}  // namespace platform::com

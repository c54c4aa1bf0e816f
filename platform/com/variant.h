#pragma once
// Automation values for the types the controls use: empty, 16- and 32-bit
// integers, booleans, strings, interface pointers and a 16-bit integer
// passed by reference.

#include <cstdint>
#include <string>

#include "platform/com/bstr.h"
#include "platform/com/types.h"

namespace platform::com {

struct IUnknown;
struct IDispatch;

using VARTYPE = std::uint16_t;

enum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_UNKNOWN = 13,
  VT_UI4 = 19,
  VT_BYREF = 0x4000,
};

struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  std::uint16_t reserved[3] = {};
  union {
    std::int16_t iVal;
    std::int32_t lVal;
    std::uint32_t ulVal;
    VARIANT_BOOL boolVal;
    HRESULT scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    std::int16_t* piVal;
    std::int32_t* plVal;
    std::uint64_t padding[2];
  };
  VARIANT() : padding{0, 0} {}
};

void VariantInit(VARIANT* v);
// Frees a held string and releases a held interface; the value becomes empty.
HRESULT VariantClear(VARIANT* v);
// A deep copy: strings are copied, interfaces referenced once more.
HRESULT VariantCopy(VARIANT* to, const VARIANT* from);

// Converts between the integer, boolean, string and interface types:
// integers and booleans into each other (a 16-bit target must hold the
// value), an empty value into an empty string or a null interface. Other
// pairs answer DISP_E_TYPEMISMATCH, out of range DISP_E_OVERFLOW.
HRESULT VariantChangeType(VARIANT* out, const VARIANT* in, VARTYPE to);

// Helpers that fill an empty value.
VARIANT variant_i2(std::int16_t value);
VARIANT variant_i4(std::int32_t value);
VARIANT variant_bool(bool value);
VARIANT variant_string(std::string_view utf8);
VARIANT variant_i2_ref(std::int16_t* value);

// Sole owner of one value, cleared on destruction.
class Variant {
 public:
  Variant() = default;
  explicit Variant(VARIANT v) : value_(v) {}
  ~Variant() { VariantClear(&value_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;

  VARIANT* get() { return &value_; }
  const VARIANT& operator*() const { return value_; }
  const VARIANT* operator->() const { return &value_; }

 private:
  VARIANT value_;
};

}  // namespace platform::com

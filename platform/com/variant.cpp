/*
 * Manages automation values. Clearing frees an owned string or releases an interface and then
 * empties the value. Copying duplicates strings and adds interface references. Type conversion
 * widens integers and booleans to 64 bits to check ranges, and builds the result in a local before
 * overwriting the output, so a failed conversion leaves the output as it was.
 */
#include "platform/com/variant.h"

#include "platform/com/interfaces.h"

#include <cstdint>

namespace platform::com {

void VariantInit(VARIANT* v) {
  if (!v) return;
  v->vt = VT_EMPTY;
  // Zeroing both padding words clears the whole union; reserved is left untouched.
  v->padding[0] = v->padding[1] = 0;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_POINTER;
  switch (v->vt) {
    case VT_BSTR:
      SysFreeString(v->bstrVal);
      break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      // Both tags share punkVal, because the IDispatch pointer sits in the same union slot.
      if (v->punkVal) v->punkVal->Release();
      break;
    // Integers, booleans and by-reference pointers own nothing, so a VT_I2 | VT_BYREF value never
    // frees the pointed-to integer.
    default:
      break;
  }
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* to, const VARIANT* from) {
  if (!to || !from) return E_POINTER;
  if (to == from) return S_OK;
  // The old content of `to` is freed before the shallow copy overwrites it.
  VariantClear(to);
  *to = *from;
  if (from->vt == VT_BSTR && from->bstrVal) {
    to->bstrVal = SysAllocStringLen(from->bstrVal, SysStringLen(from->bstrVal));
    if (!to->bstrVal) {
      // On allocation failure, `to` becomes empty rather than sharing the source string.
      VariantInit(to);
      return E_OUTOFMEMORY;
    }
  } else if ((from->vt == VT_UNKNOWN || from->vt == VT_DISPATCH) && from->punkVal) {
    from->punkVal->AddRef();
  }
  return S_OK;
}

namespace {

// The integer value of an integer or boolean, if it is one.
bool integer_of(const VARIANT& v, std::int64_t& out) {
  switch (v.vt) {
    case VT_I2:
      out = v.iVal;
      return true;
    case VT_I4:
      out = v.lVal;
      return true;
    case VT_UI4:
      out = v.ulVal;
      return true;
    case VT_BOOL:
      // A true boolean reads as -1, so converting it to VT_I2 gives -1.
      out = v.boolVal;
      return true;
    default:
      return false;
  }
}

}  // namespace

HRESULT VariantChangeType(VARIANT* out, const VARIANT* in, VARTYPE to) {
  if (!out || !in) return E_POINTER;
  // Results are built here, so `in` may equal `out` in the integer cases.
  VARIANT result;
  std::int64_t n = 0;
  switch (to) {
    case VT_BOOL:
      if (!integer_of(*in, n)) return DISP_E_TYPEMISMATCH;
      result = variant_bool(n != 0);
      break;
    case VT_I2:
      if (!integer_of(*in, n)) return DISP_E_TYPEMISMATCH;
      // A VT_I4 of 40000 exceeds 32767 and gives DISP_E_OVERFLOW.
      if (n < INT16_MIN || n > INT16_MAX) return DISP_E_OVERFLOW;
      result = variant_i2(static_cast<std::int16_t>(n));
      break;
    case VT_I4:
      if (!integer_of(*in, n)) return DISP_E_TYPEMISMATCH;
      // An unsigned value is reread as signed: 0xFFFFFFFF becomes -1.
      if (in->vt == VT_UI4) n = static_cast<std::int32_t>(in->ulVal);
      if (n < INT32_MIN || n > INT32_MAX) return DISP_E_OVERFLOW;
      result = variant_i4(static_cast<std::int32_t>(n));
      break;
    case VT_UI4:
      if (!integer_of(*in, n)) return DISP_E_TYPEMISMATCH;
      result.vt = VT_UI4;
      result.ulVal = static_cast<std::uint32_t>(n);
      break;
    case VT_BSTR:
      if (in->vt == VT_EMPTY) {
        result.vt = VT_BSTR;
        result.bstrVal = nullptr;
        break;
      }
      if (in->vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
      // String to string is a deep copy; VariantCopy returns at once when out equals in.
      return VariantCopy(out, in);
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (in->vt == VT_EMPTY) {
        result.vt = to;
        result.punkVal = nullptr;
        break;
      }
      if (in->vt != VT_DISPATCH && in->vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
      // Between VT_UNKNOWN and VT_DISPATCH, the other interface is obtained by QueryInterface and
      // held with its own reference.
      if (in->vt != to && in->punkVal) {
        VariantClear(out);
        out->vt = to;
        out->punkVal = nullptr;
        const HRESULT hr = in->punkVal->QueryInterface(to == VT_DISPATCH ? IID_IDispatch : IID_IUnknown,
                                                       reinterpret_cast<void**>(&out->punkVal));
        // On failure, `out` is left empty and the result is reported as a type mismatch.
        if (failed(hr)) VariantInit(out);
        return failed(hr) ? DISP_E_TYPEMISMATCH : S_OK;
      }
      {
        // Same type or a null pointer: a plain copy, retagged, so a null VT_UNKNOWN becomes a null
        // VT_DISPATCH.
        const HRESULT hr = VariantCopy(out, in);
        out->vt = to;
        return hr;
      }
    default:
      return DISP_E_TYPEMISMATCH;
  }
  // Only now is the old output freed, after every check has passed.
  VariantClear(out);
  *out = result;
  return S_OK;
}

VARIANT variant_i2(std::int16_t value) {
  VARIANT v;
  v.vt = VT_I2;
  v.iVal = value;
  return v;
}

VARIANT variant_i4(std::int32_t value) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

VARIANT variant_bool(bool value) {
  VARIANT v;
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT variant_string(std::string_view utf8) {
  VARIANT v;
  v.vt = VT_BSTR;
  // The string is owned by the value, and whoever holds it must clear it.
  v.bstrVal = bstr_from_utf8(utf8);
  return v;
}

VARIANT variant_i2_ref(std::int16_t* value) {
  VARIANT v;
  v.vt = VT_I2 | VT_BYREF;
  // The pointer is borrowed: clearing the value leaves the integer alone.
  v.piVal = value;
  return v;
}

}  // namespace platform::com

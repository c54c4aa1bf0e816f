#include "platform/com/variant.h"

#include "platform/com/interfaces.h"

namespace platform::com {

void VariantInit(VARIANT* v) {
  if (!v) return;
  v->vt = VT_EMPTY;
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
      if (v->punkVal) v->punkVal->Release();
      break;
    default:
      break;
  }
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* to, const VARIANT* from) {
  if (!to || !from) return E_POINTER;
  if (to == from) return S_OK;
  VariantClear(to);
  *to = *from;
  if (from->vt == VT_BSTR && from->bstrVal) {
    to->bstrVal = SysAllocStringLen(from->bstrVal, SysStringLen(from->bstrVal));
    if (!to->bstrVal) {
      VariantInit(to);
      return E_OUTOFMEMORY;
    }
  } else if ((from->vt == VT_UNKNOWN || from->vt == VT_DISPATCH) && from->punkVal) {
    from->punkVal->AddRef();
  }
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
  v.bstrVal = bstr_from_utf8(utf8);
  return v;
}

VARIANT variant_i2_ref(std::int16_t* value) {
  VARIANT v;
  v.vt = VT_I2 | VT_BYREF;
  v.piVal = value;
  return v;
}

}  // namespace platform::com

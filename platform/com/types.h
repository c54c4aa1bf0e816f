/*
 * Defines the integer aliases and result codes of the layer. A code is a failure exactly when it
 * is negative, and succeeded and failed test only that sign, so any non-negative code, S_FALSE
 * included, is a success.
 */
#pragma once
// The basic types of the component layer: result codes, dispatch
// identifiers, automation booleans and the 128-bit identifiers of classes
// and interfaces.

#include <cstdint>

namespace platform::com {

using HRESULT = std::int32_t;
using DISPID = std::int32_t;
using LCID = std::uint32_t;
using ULONG = std::uint32_t;
using VARIANT_BOOL = std::int16_t;

// True is -1, with all 16 bits set, so comparing a boolean with 1 does not match true.
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Casting an unsigned code with the high bit set gives a negative value: 0x80004001 becomes
// -2147467263, which failed reports.
constexpr HRESULT make_failure(std::uint32_t code) { return static_cast<HRESULT>(code); }

constexpr HRESULT S_OK = 0;
// S_FALSE is a success that answers no; succeeded(S_FALSE) is true.
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = make_failure(0x80004001u);
constexpr HRESULT E_NOINTERFACE = make_failure(0x80004002u);
constexpr HRESULT E_POINTER = make_failure(0x80004003u);
constexpr HRESULT E_FAIL = make_failure(0x80004005u);
constexpr HRESULT E_UNEXPECTED = make_failure(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = make_failure(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = make_failure(0x80070057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = make_failure(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = make_failure(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = make_failure(0x80040154u);
constexpr HRESULT CONNECT_E_NOCONNECTION = make_failure(0x80040200u);
constexpr HRESULT CONNECT_E_ADVISELIMIT = make_failure(0x80040201u);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = make_failure(0x80040202u);
constexpr HRESULT SELFREG_E_CLASS = make_failure(0x80040201u);
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = make_failure(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = make_failure(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = make_failure(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = make_failure(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = make_failure(0x80020006u);
constexpr HRESULT DISP_E_EXCEPTION = make_failure(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = make_failure(0x8002000Au);
constexpr HRESULT DISP_E_BADPARAMCOUNT = make_failure(0x8002000Eu);

// Only the sign counts: succeeded(1) is true, and failed(E_FAIL) is true.
constexpr bool succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool failed(HRESULT hr) { return hr < 0; }

}  // namespace platform::com

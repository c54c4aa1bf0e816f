#pragma once
// Automation strings: UTF-16 text with its byte length stored in the four
// bytes before the first character and a terminating zero after the last.
// A null BSTR is the empty string. Allocated and freed only here, so a
// string made by the control can be freed by the host and back.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::com {

using BSTR = char16_t*;

BSTR SysAllocStringLen(const char16_t* text, std::uint32_t length);
BSTR SysAllocString(const char16_t* text);
void SysFreeString(BSTR text);
std::uint32_t SysStringLen(const char16_t* text);

// Conversions between UTF-8 and a newly allocated BSTR. Invalid UTF-8
// bytes become U+FFFD.
BSTR bstr_from_utf8(std::string_view utf8);
std::string utf8_from_bstr(const char16_t* text);
std::u16string utf16_from_utf8(std::string_view utf8);
std::string utf8_from_utf16(std::u16string_view utf16);

// Sole owner of one BSTR.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::string_view utf8) : text_(bstr_from_utf8(utf8)) {}
  ~Bstr() { SysFreeString(text_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  Bstr(Bstr&& other) noexcept : text_(other.release()) {}
  Bstr& operator=(Bstr&& other) noexcept;

  BSTR get() const { return text_; }
  // For [out] parameters: frees what is held and hands out the slot.
  BSTR* out();
  BSTR release();
  std::string utf8() const { return utf8_from_bstr(text_); }
  std::uint32_t length() const { return SysStringLen(text_); }

 private:
  BSTR text_ = nullptr;
};

}  // namespace platform::com

/*
 * Allocates automation strings as one malloc block holding a four-byte byte count, the UTF-16
 * characters and a zero terminator, with the BSTR pointing just past the count. Freeing and length
 * reading step back to that count through block_of. UTF-8 becomes UTF-16 through next_code_point,
 * and UTF-16 becomes UTF-8 through append_utf8, with malformed input turned into U+FFFD. Bstr owns
 * one such string and frees it on move-assignment, in out() and on destruction, unless release()
 * hands it over.
 */
#include "platform/com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform::com {

namespace {

constexpr std::size_t kPrefix = sizeof(std::uint32_t);
// Keeps the byte count, prefix and terminator inside 32 bits: at most 2147483639 characters,
// stored as 4294967278 bytes.
constexpr std::uint32_t kMaxLength = (std::numeric_limits<std::uint32_t>::max() - 16) / 2;

// Valid only for pointers returned by SysAllocStringLen, whose count sits four bytes before the
// first character.
unsigned char* block_of(const char16_t* text) {
  return reinterpret_cast<unsigned char*>(const_cast<char16_t*>(text)) - kPrefix;
}

// Expects c at most U+10FFFF with surrogates already replaced; for example, U+00E9 becomes 0xC3
// 0xA9.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `i`, advancing it; U+FFFD for a bad one.
char32_t next_code_point(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return 0xFFFD;
  }
  // The sequence would run past the end, so only the lead byte is consumed and the rest are
  // decoded afresh.
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + static_cast<std::size_t>(k));
    // Only the lead byte is consumed, so the offending byte starts the next decode.
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  // Rejects overlong forms, values past U+10FFFF and surrogates after consuming the whole
  // sequence; for example, C0 80 decodes to 0, which is below 0x80.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
  return c;
}

}  // namespace

BSTR SysAllocStringLen(const char16_t* text, std::uint32_t length) {
  if (length > kMaxLength) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(length) * sizeof(char16_t);
  // The extra char16_t holds the terminator written below.
  auto* block = static_cast<unsigned char*>(std::malloc(kPrefix + bytes + sizeof(char16_t)));
  if (!block) return nullptr;
  // The prefix stores bytes, not characters; SysStringLen halves it back.
  const auto stored = static_cast<std::uint32_t>(bytes);
  std::memcpy(block, &stored, kPrefix);
  auto* chars = reinterpret_cast<char16_t*>(block + kPrefix);
  // With null text and a nonzero length, the characters come back zeroed.
  if (text && length > 0) std::memcpy(chars, text, bytes);
  else if (length > 0) std::memset(chars, 0, bytes);
  chars[length] = u'\0';
  return chars;
}

BSTR SysAllocString(const char16_t* text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<std::uint32_t>(std::char_traits<char16_t>::length(text)));
}

void SysFreeString(BSTR text) {
  if (text) std::free(block_of(text));
}

std::uint32_t SysStringLen(const char16_t* text) {
  if (!text) return 0;
  std::uint32_t bytes = 0;
  std::memcpy(&bytes, block_of(text), kPrefix);
  return bytes / sizeof(char16_t);
}

std::u16string utf16_from_utf8(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = next_code_point(utf8, i);
    // Splits into a surrogate pair: U+1F600 gives v = 0xF600, hence 0xD83D and 0xDE00.
    if (c >= 0x10000) {
      const char32_t v = c - 0x10000;
      out += static_cast<char16_t>(0xD800 + (v >> 10));
      out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string utf8_from_utf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    // Only a high surrogate followed by a low one combines; any other surrogate becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    append_utf8(out, c);
  }
  return out;
}

BSTR bstr_from_utf8(std::string_view utf8) {
  const std::u16string wide = utf16_from_utf8(utf8);
  // Checked before the narrowing cast, so an oversized result yields null rather than a truncated
  // length.
  if (wide.size() > kMaxLength) return nullptr;
  return SysAllocStringLen(wide.data(), static_cast<std::uint32_t>(wide.size()));
}

std::string utf8_from_bstr(const char16_t* text) {
  if (!text) return {};
  return utf8_from_utf16(std::u16string_view(text, SysStringLen(text)));
}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
  // Guards self-move, which would otherwise free the string it then keeps.
  if (this != &other) {
    SysFreeString(text_);
    text_ = other.release();
  }
  return *this;
}

BSTR* Bstr::out() {
  // Frees the held string first so a callee writing into the slot does not leak it.
  SysFreeString(text_);
  text_ = nullptr;
  return &text_;
}

BSTR Bstr::release() {
  BSTR t = text_;
  text_ = nullptr;
  return t;
}

}  // namespace platform::com

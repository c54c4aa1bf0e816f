#pragma once
// Text helpers of the event-program language.
//
// Program texts are UTF-8. Keywords and operators are matched as whole
// characters; the sizes of the interpreter's working buffers are counted in
// code page 936 bytes, the encoding the programs are stored in.

#include <cstddef>
#include <string>
#include <string_view>

namespace lab {

// Working buffers, in code page 936 bytes including the terminating zero, so
// a text fits when it is at least one byte shorter.
constexpr std::size_t kLineBufferBytes = 100;           // a program line, a condition, an operand
constexpr std::size_t kSubstitutionBufferBytes = 1000;  // an expression after variable substitution
constexpr std::size_t kNodeTextBytes = 503;             // the text of one expression node

// True when the text fits a buffer of `buffer_bytes` code page 936 bytes.
bool fits_buffer(std::string_view text, std::size_t buffer_bytes);

// The text reads as a real number (decimal point ".", optional exponent).
bool is_number(std::string_view text);

// The text starts with the whole characters of `word`.
bool begins_with(std::string_view text, std::string_view word);

// Deletes every space character (code 32); tabs and wide spaces stay.
void remove_spaces(std::string& text);

// The text without leading and trailing space characters (code 32).
std::string_view trim_spaces(std::string_view text);

// When the text begins with "(" and the ")" that closes it is the last
// character, the text inside that one pair; otherwise the text unchanged.
std::string_view strip_enclosing_parens(std::string_view text);

// Byte position of the character after the one starting at `pos`.
std::size_t next_char(std::string_view text, std::size_t pos);

}  // namespace lab

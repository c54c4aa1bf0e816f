#pragma once
// The record frame both library files share: a header line, records opened
// by "</next>", the file closed by "</over>"; lines between records are
// skipped. A bad record is skipped whole and reported.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "lab/model/line_reader.h"
#include "lab/model/reagent_library.h"
#include "platform/text_file.h"

namespace lab {

// Calls `read_record` for every record (the reader stands on the line after
// "</next>"); it throws ReadError for a bad record and returns false when
// the table is full. Texts of a record that equal a marker line cut the
// record short. Problems are collected in the report.
LibraryReport read_library_records(const platform::LineList& lines,
                                   const std::function<bool(LineReader&)>& read_record);

// What a library file may hold before it is refused unread: 1000 records
// of at most some sixty lines of 255 bytes each stay near 60 000 lines
// and 16 MB.
constexpr std::uintmax_t kMaxLibraryBytes = 32ull << 20;
constexpr std::size_t kMaxLibraryLines = 1u << 18;
platform::TextLimits library_text_limits();

// A record's text field: throws when the line is a marker (the record is cut
// short) or, with a byte limit, when the text's GBK length exceeds it.
const std::string& record_text(LineReader& in, std::size_t max_bytes = 0);

}  // namespace lab

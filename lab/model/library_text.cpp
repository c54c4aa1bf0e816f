/*
 * Runs the record loop that both library readers share. read_library_records starts after the
 * header and hands each "</next>" record to the caller's reader, and each ReadError becomes one
 * report line. record_text is the field check those readers use, so a marker found inside a record
 * ends that record.
 */
#include "lab/model/library_text.h"

#include "platform/text_codec.h"

namespace lab {
namespace {

bool is_marker(std::string_view line) { return line == kRecordStart || line == kLibraryEnd; }

// The first marker line at or after `from`, or the end.
std::size_t next_marker(const platform::LineList& lines, std::size_t from) {
  while (from < lines.size() && !is_marker(lines[from])) ++from;
  return from;
}

}  // namespace

const std::string& record_text(LineReader& in, std::size_t max_bytes) {
  // The position is taken before text() advances, so the error names the field's own line. Because
  // a marker here cut the record short, it also starts the next record.
  std::size_t line = in.pos();
  const std::string& text = in.text();
  if (is_marker(text)) in.fail(line, "记录不完整");
  if (max_bytes > 0 && platform::gbk_length(text) > max_bytes)
    in.fail(line, "名称超过" + std::to_string(max_bytes) + "字节");
  return text;
}

LibraryReport read_library_records(const platform::LineList& lines,
                                   const std::function<bool(LineReader&)>& read_record) {
  LibraryReport report;
  std::size_t i = 1;  // line 0 is the header
  bool closed = false;
  while (i < lines.size()) {
    if (lines[i] == kLibraryEnd) {
      closed = true;
      break;
    }
    if (lines[i] != kRecordStart) {
      ++i;
      continue;
    }
    std::size_t start = i;
    LineReader in(lines, i + 1);
    try {
      if (!read_record(in)) {
        report.problems.push_back("第" + std::to_string(start + 1) + "行起：库中已有" +
                                  std::to_string(kLibraryCapacity) + "条记录，其余的记录未读取");
        return report;
      }
      ++report.loaded;
      i = in.pos();
    } catch (const ReadError& error) {
      report.problems.push_back("第" + std::to_string(start + 1) + "行起的记录已跳过（" + error.message() + "）");
      if (error.early_end) return report;
      i = next_marker(lines, start + 1);
    }
  }
  if (!closed) report.problems.push_back("文件缺少结束行“</over>”");
  return report;
}

platform::TextLimits library_text_limits() {
  platform::TextLimits limits;
  limits.max_bytes = kMaxLibraryBytes;
  limits.max_lines = kMaxLibraryLines;
  return limits;
}

}  // namespace lab

/*
 * Reads a page with plain text searches over a lower-cased copy; the offsets found there index the
 * original, because byte-wise tolower keeps every position. parse_page takes the title, the text
 * pieces before the first OBJECT tag, each OBJECT tag's attributes and each script's simple
 * assignments. control_size fits a requested size into the allowed ranges, and page_text_to_utf8
 * prepares the bytes.
 */
#include "plugin/core/page_document.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/text_codec.h"

namespace plugin {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

// The text with every tag removed and blank runs kept as they are.
std::string strip_tags(std::string_view s) {
  std::string out;
  bool in_tag = false;
  for (char c : s) {
    if (c == '<') in_tag = true;
    else if (c == '>') in_tag = false;
    else if (!in_tag) out += c;
  }
  return trim(out);
}

// from_chars reads digits only from the very start, so "300px" gives 300, while " 300", "-5", "0",
// text or an overflowing number give 0, which means not given.
int leading_int(std::string_view s) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  (void)ptr;
  return ec == std::errc() && value > 0 ? value : 0;
}

// Attributes of one tag's inside: name=value, name="value", name='value'.
std::vector<std::pair<std::string, std::string>> attributes(std::string_view inside) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < inside.size() && std::isspace(static_cast<unsigned char>(inside[i]))) ++i;
  };
  while (i < inside.size()) {
    skip_blanks();
    const std::size_t name_start = i;
    while (i < inside.size() && inside[i] != '=' && !std::isspace(static_cast<unsigned char>(inside[i]))) ++i;
    std::string name = lower(inside.substr(name_start, i - name_start));
    skip_blanks();
    std::string value;
    if (i < inside.size() && inside[i] == '=') {
      ++i;
      skip_blanks();
      if (i < inside.size() && (inside[i] == '"' || inside[i] == '\'')) {
        const char quote = inside[i++];
        // An unclosed quote takes the rest of the tag as the value, for example id="ctl gives ctl;
        // i then passes the end, which ends the loop.
        const std::size_t end = std::min(inside.find(quote, i), inside.size());
        value = std::string(inside.substr(i, end - i));
        i = end + 1;
      } else {
        const std::size_t start = i;
        while (i < inside.size() && !std::isspace(static_cast<unsigned char>(inside[i]))) ++i;
        value = std::string(inside.substr(start, i - start));
      }
    }
    // A bare name without = is kept with an empty value, and a nameless =value is dropped.
    if (!name.empty()) out.emplace_back(std::move(name), std::move(value));
    if (i == name_start) ++i;
  }
  return out;
}

std::vector<PageObject> read_objects(std::string_view html, const std::string& low) {
  std::vector<PageObject> objects;
  // Each "<object" up to the next '>' is one tag, and the search resumes 7 bytes on, the length of
  // "<object"; a tag with no closing '>' ends the scan, and a tag with no attributes still yields
  // an entry.
  for (std::size_t start = low.find("<object"); start != std::string::npos; start = low.find("<object", start + 7)) {
    const std::size_t end = low.find('>', start);
    if (end == std::string::npos) break;
    PageObject object;
    for (const auto& [name, value] : attributes(html.substr(start + 7, end - start - 7))) {
      if (name == "id") object.id = value;
      else if (name == "width") object.width = leading_int(value);
      else if (name == "height") object.height = leading_int(value);
      else if (name == "classid" && lower(value).rfind("clsid:", 0) == 0)
        object.clsid = platform::com::parse_guid(value.substr(6));
    }
    objects.push_back(std::move(object));
  }
  return objects;
}

// The first dot must come before the first equals sign: ctl.FileName = "a.cw" gives object ctl,
// property FileName and text a.cw, while x = a.b is refused because its dot follows the equals.
std::optional<PageAssignment> read_assignment(std::string_view statement) {
  const std::string s = trim(statement);
  const std::size_t equals = s.find('=');
  const std::size_t dot = s.find('.');
  if (equals == std::string::npos || dot == std::string::npos || dot > equals) return std::nullopt;
  PageAssignment a;
  a.object_id = trim(std::string_view(s).substr(0, dot));
  a.property = trim(std::string_view(s).substr(dot + 1, equals - dot - 1));
  const std::string value = trim(std::string_view(s).substr(equals + 1));
  if (a.object_id.empty() || a.property.empty()) return std::nullopt;
  if (value == "location.href") {
    a.from_location = true;
  } else if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    a.text = value.substr(1, value.size() - 2);
  } else {
    return std::nullopt;
  }
  return a;
}

// Script text is split at each ';' and newline with no regard for quotes, and each piece that does
// not parse as an assignment is skipped; a script with no </script runs to the end of the page.
std::vector<PageAssignment> read_scripts(std::string_view html, const std::string& low) {
  std::vector<PageAssignment> out;
  std::size_t at = 0;
  while ((at = low.find("<script", at)) != std::string::npos) {
    const std::size_t body = low.find('>', at);
    if (body == std::string::npos) break;
    const std::size_t end = std::min(low.find("</script", body), low.size());
    std::string_view code = html.substr(body + 1, end - body - 1);
    std::size_t start = 0;
    while (start < code.size()) {
      const std::size_t stop = std::min(code.find_first_of(";\n", start), code.size());
      if (auto a = read_assignment(code.substr(start, stop - start))) out.push_back(std::move(*a));
      start = stop + 1;
    }
    at = end;
  }
  return out;
}

// Text starts at the first <h1, or with no heading just after </title>, or else at the page start,
// and it ends at the first <object or the page end; nothing is read if the start is not before the
// end.
std::vector<std::string> read_paragraphs(std::string_view html, const std::string& low) {
  std::vector<std::string> out;
  const std::size_t heading = low.find("<h1");
  std::size_t from = heading != std::string::npos ? heading : 0;
  if (heading == std::string::npos) {
    const std::size_t body = low.find("</title>");
    from = body == std::string::npos ? 0 : body + 8;
  }
  const std::size_t to = std::min(low.find("<object"), low.size());
  if (from >= to) return out;
  // Paragraph and heading tags start new pieces of text.
  std::size_t start = from;
  while (start < to) {
    std::size_t next = to;
    // Each piece runs to the next <p or </h1 found at least one byte past its own start, so its
    // opening tag does not end it at once: <h1>T</h1><p>A<p>B<object gives T, A and B, and the
    // empty piece "</h1>" is dropped.
    for (const char* tag : {"<p", "</h1"}) next = std::min(next, low.find(tag, start + 1));
    if (next > to) next = to;
    std::string piece = strip_tags(html.substr(start, next - start));
    if (!piece.empty()) out.push_back(std::move(piece));
    start = next;
  }
  return out;
}

bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    if (lead < 0x80) extra = 0;
    else if (lead >= 0xC2 && lead <= 0xDF) extra = 1;
    else if ((lead & 0xF0) == 0xE0) extra = 2;
    else if (lead >= 0xF0 && lead <= 0xF4) extra = 3;
    else return false;
    // A lead byte whose continuation bytes would run past the end fails; a lone 0xE4 as the last
    // byte, for example, needs two more bytes.
    if (i + extra >= s.size() && extra > 0) return false;
    for (std::size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

PageDocument parse_page(std::string_view html) {
  const std::string low = lower(html);
  PageDocument page;
  const std::size_t title = low.find("<title>");
  if (title != std::string::npos) {
    const std::size_t end = std::min(low.find("</title>", title), low.size());
    page.title = trim(html.substr(title + 7, end - title - 7));
  }
  page.paragraphs = read_paragraphs(html, low);
  page.objects = read_objects(html, low);
  page.assignments = read_scripts(html, low);
  return page;
}

ControlSize control_size(const PageObject& object) {
  ControlSize size;
  // Only sizes above 0 are clamped: width 2000 with height 0 gives 1024 by the default 150, and
  // clamped is set because 1024 differs from 2000.
  if (object.width > 0) size.width = std::clamp(object.width, kMinControlWidth, kMaxControlWidth);
  if (object.height > 0) size.height = std::clamp(object.height, kMinControlHeight, kMaxControlHeight);
  size.clamped = (object.width > 0 && size.width != object.width) || (object.height > 0 && size.height != object.height);
  return size;
}

std::string page_text_to_utf8(std::string_view bytes) {
  // The editor writes pages in code page 936, which is seldom valid UTF-8;
  // a page that is valid UTF-8 is taken as it is.
  if (valid_utf8(bytes)) return std::string(bytes);
  if (auto gbk = platform::gbk_to_utf8(bytes)) return *gbk;
  return std::string(bytes);
}

}  // namespace plugin

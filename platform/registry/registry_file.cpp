#include "platform/registry/registry_file.h"

#include <cstdio>
#include <vector>

namespace platform::registry {

namespace {

constexpr std::string_view kHeader = "CORVANE REGISTRY 1";
constexpr std::string_view kEnd = "END ";

std::string quote_text(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
          out += hex;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads a quoted text at the front of `line`, advancing past it.
std::optional<std::string> take_quoted(std::string_view& line) {
  if (line.empty() || line.front() != '"') return std::nullopt;
  std::string out;
  std::size_t i = 1;
  while (i < line.size()) {
    const char c = line[i];
    if (c == '"') {
      line.remove_prefix(i + 1);
      return out;
    }
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 >= line.size()) return std::nullopt;
    const char e = line[i + 1];
    i += 2;
    switch (e) {
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'x': {
        if (i + 1 >= line.size()) return std::nullopt;
        const int hi = hex_digit(line[i]), lo = hex_digit(line[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

void write_key(const Key& key, const std::string& path, std::string& out, int& count) {
  out += "[" + path + "]\n";
  ++count;
  for (const auto& [name, value] : key.values)
    out += (name.empty() ? std::string("@") : quote_text(name)) + "=" + quote_text(value) + "\n";
  for (const auto& [name, sub] : key.subkeys) write_key(sub, path + "\\" + sub.name, out, count);
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string write_registry_text(const RegistryTree& tree) {
  std::string out(kHeader);
  out += "\n";
  int count = 0;
  for (const auto& [name, root] : tree.top().subkeys) write_key(root, root.name, out, count);
  out += std::string(kEnd) + std::to_string(count) + "\n";
  return out;
}

Result<RegistryTree> read_registry_text(std::string_view text, const std::string& where) {
  const auto damaged = [&](std::size_t line) {
    return Error{"注册表文件已损坏：" + where + "（第 " + std::to_string(line) + " 行）"};
  };
  const std::vector<std::string_view> lines = lines_of(text);
  if (lines.empty() || lines[0] != kHeader) return damaged(1);
  RegistryTree tree;
  Key* current = nullptr;
  int count = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    const std::size_t number = i + 1;
    if (line.substr(0, kEnd.size()) == kEnd) {
      if (i + 1 != lines.size() || line.substr(kEnd.size()) != std::to_string(count)) return damaged(number);
      return tree;
    }
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      const std::vector<std::string> names = split_key_path(line.substr(1, line.size() - 2));
      if (names.empty()) return damaged(number);
      Key* key = &tree.top();
      bool created = false;
      for (const std::string& name : names) {
        auto [it, inserted] = key->subkeys.try_emplace(name);
        if (inserted) it->second.name = name;
        created = inserted;
        key = &it->second;
      }
      if (!created) return damaged(number);  // the same key twice
      current = key;
      ++count;
      continue;
    }
    if (!current) return damaged(number);
    std::string name;
    if (!line.empty() && line.front() == '@') {
      line.remove_prefix(1);
    } else {
      auto n = take_quoted(line);
      if (!n || n->empty()) return damaged(number);
      name = std::move(*n);
    }
    if (line.empty() || line.front() != '=') return damaged(number);
    line.remove_prefix(1);
    auto value = take_quoted(line);
    if (!value || !line.empty()) return damaged(number);
    if (!current->values.try_emplace(std::move(name), std::move(*value)).second) return damaged(number);
  }
  return damaged(lines.size() + 1);  // no END line: the file was cut short
}

}  // namespace platform::registry

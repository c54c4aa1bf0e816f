/*
 * Checks VRML text in two passes: tokenize splits the whole text into tokens that carry their line
 * number, then a recursive descent over those tokens builds VrmlNode trees. Each node type, field
 * name and field value is checked against the two static tables. The first failure is stored in
 * error_ with its line, each parse step returns false up to read, and read turns the message into
 * an Error. read_vrml uses one Reader per text, and placed_nodes walks the finished trees to pair
 * each node with the translation of its Transform.
 */
#include "vrml_check.h"

#include <cctype>
#include <cstdlib>
#include <regex>
#include <set>

namespace molecule::testing {
namespace {

// The sf_ types take exactly one value; the mf_ types go through many, so they take either one
// value or a bracketed list.
enum class FieldType { sf_float, sf_bool, sf_color, sf_vec3f, sf_rotation, sf_node, mf_color, mf_vec3f, mf_int32, mf_string, mf_node };

struct NodeSpec {
  std::map<std::string, FieldType> fields;
};

// Lists the fields each node type may have and their value types; node_of refuses any node type or
// field not listed here.
const std::map<std::string, NodeSpec>& node_specs() {
  using F = FieldType;
  static const std::map<std::string, NodeSpec> specs = {
      {"Background", {{{"skyColor", F::mf_color}, {"groundColor", F::mf_color}}}},
      {"Group", {{{"children", F::mf_node}}}},
      {"Transform", {{{"translation", F::sf_vec3f}, {"rotation", F::sf_rotation}, {"children", F::mf_node}}}},
      {"DirectionalLight", {{{"color", F::sf_color}, {"direction", F::sf_vec3f}}}},
      {"Shape", {{{"appearance", F::sf_node}, {"geometry", F::sf_node}}}},
      {"Appearance", {{{"material", F::sf_node}}}},
      {"Material",
       {{{"ambientIntensity", F::sf_float}, {"diffuseColor", F::sf_color}, {"shininess", F::sf_float},
         {"specularColor", F::sf_color}, {"emissiveColor", F::sf_color}}}},
      {"Sphere", {{{"radius", F::sf_float}}}},
      {"Cylinder", {{{"radius", F::sf_float}, {"height", F::sf_float}}}},
      {"IndexedLineSet",
       {{{"coord", F::sf_node}, {"coordIndex", F::mf_int32}, {"color", F::sf_node}, {"colorIndex", F::mf_int32},
         {"colorPerVertex", F::sf_bool}}}},
      {"Coordinate", {{{"point", F::mf_vec3f}}}},
      {"Color", {{{"color", F::mf_color}}}},
      {"Text", {{{"string", F::mf_string}, {"fontStyle", F::sf_node}}}},
      {"FontStyle", {{{"size", F::sf_float}}}},
  };
  return specs;
}

// The node types a node field takes.
const std::map<std::string, std::set<std::string>>& node_field_types() {
  // Keyed by field name alone; a node field not in this table gets an empty set, which node_of
  // treats as any known node type.
  static const std::map<std::string, std::set<std::string>> types = {
      {"appearance", {"Appearance"}},
      {"material", {"Material"}},
      {"geometry", {"Sphere", "Cylinder", "IndexedLineSet", "Text"}},
      {"coord", {"Coordinate"}},
      {"color", {"Color"}},
      {"fontStyle", {"FontStyle"}},
      {"children", {"Transform", "Shape", "DirectionalLight", "Group"}},
  };
  return types;
}

// is_string keeps quoted text apart from bare words, so a string such as "TRUE" or "]" never
// matches a keyword or a bracket.
struct Token {
  std::string text;
  int line = 0;
  bool is_string = false;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  platform::Result<std::vector<VrmlNode>> read() {
    // The header must be exactly 16 bytes with LF or 17 with CRLF; the tokenizer later skips that
    // same line as a # comment.
    if (text_.substr(0, 16) != "#VRML V2.0 utf8\n" && text_.substr(0, 17) != "#VRML V2.0 utf8\r\n")
      return platform::Error{"the header line is not #VRML V2.0 utf8"};
    if (!tokenize()) return platform::Error{error_};
    std::vector<VrmlNode> roots;
    // The top level holds any number of nodes, each of them a Background, Group, Transform or
    // Shape.
    while (pos_ < tokens_.size()) {
      VrmlNode node;
      if (!node_of(node, {"Background", "Group", "Transform", "Shape"})) return platform::Error{error_};
      roots.push_back(std::move(node));
    }
    return roots;
  }

 private:
  // Only the first message is kept, so a later fail call cannot replace the one that stopped the
  // read; the line comes from the token at pos_, or from line_ once the tokens are used up.
  bool fail(const std::string& what) {
    if (error_.empty()) {
      const int line = pos_ < tokens_.size() ? tokens_[pos_].line : line_;
      error_ = "line " + std::to_string(line) + ": " + what;
    }
    return false;
  }

  bool tokenize() {
    std::size_t i = 0;
    line_ = 1;
    while (i < text_.size()) {
      const char c = text_[i];
      if (c == '\n') {
        ++line_;
        ++i;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == ',') {
        ++i;
      } else if (c == '#') {
        while (i < text_.size() && text_[i] != '\n') ++i;
      } else if (c == '{' || c == '}' || c == '[' || c == ']') {
        tokens_.push_back({std::string(1, c), line_});
        ++i;
      } else if (c == '"') {
        std::string s;
        ++i;
        while (i < text_.size() && text_[i] != '"') {
          // A backslash takes the next character literally, so "a\"b" gives a"b and the escaped
          // quote does not end the string.
          if (text_[i] == '\\' && i + 1 < text_.size()) ++i;
          // A string must close on the line where it starts.
          if (text_[i] == '\n') return fail("a string runs over the line end");
          s += text_[i++];
        }
        if (i >= text_.size()) return fail("a string is not closed");
        ++i;
        tokens_.push_back({s, line_, true});
      } else {
        // A word runs up to white space, a comma or one of {}[]"#, so "Group{" gives Group and
        // then {.
        std::string word;
        while (i < text_.size() && !std::isspace(static_cast<unsigned char>(text_[i])) && text_[i] != ',' &&
               std::string_view("{}[]\"#").find(text_[i]) == std::string_view::npos)
          word += text_[i++];
        tokens_.push_back({word, line_});
      }
    }
    return true;
  }

  bool at(std::string_view symbol) const {
    return pos_ < tokens_.size() && !tokens_[pos_].is_string && tokens_[pos_].text == symbol;
  }
  bool expect(std::string_view symbol) {
    if (!at(symbol)) return fail("expected " + std::string(symbol));
    ++pos_;
    return true;
  }

  bool number(double& out) {
    // The pattern admits 1, 1., .5, -2.5 and 1.5E-2 and refuses forms that strtod alone would
    // take, such as inf, nan or 0x10; strtod then converts the whole token.
    static const std::regex kNumber(R"([+-]?(([0-9]+\.?)|([0-9]*\.[0-9]+))([eE][+-]?[0-9]+)?)");
    if (pos_ >= tokens_.size() || tokens_[pos_].is_string || !std::regex_match(tokens_[pos_].text, kNumber))
      return fail("expected a number");
    out = std::strtod(tokens_[pos_++].text.c_str(), nullptr);
    return true;
  }

  // Reads count numbers in a row; with colour set, each must lie within 0 to 1 inclusive, so "1 2
  // 0" fails on the 2.
  bool numbers(VrmlValue& value, int count, bool colour) {
    for (int i = 0; i < count; ++i) {
      double v = 0;
      if (!number(v)) return false;
      if (colour && (v < 0 || v > 1)) return fail("a colour component outside 0 to 1");
      value.numbers.push_back(v);
    }
    return true;
  }

  // One value or a bracketed list of them.
  template <class One>
  bool many(One one) {
    // Without "[" exactly one value is read; "[]" gives an empty list.
    if (!at("[")) return one();
    ++pos_;
    while (!at("]")) {
      // at("]") is also false past the end, so the end is checked here to stop an unclosed list
      // from looping forever.
      if (pos_ >= tokens_.size()) return fail("a list is not closed");
      if (!one()) return false;
    }
    ++pos_;
    return true;
  }

  bool value_of(FieldType type, const std::string& field, VrmlValue& value) {
    const auto& node_types = node_field_types();
    auto allowed = [&]() -> std::set<std::string> {
      auto it = node_types.find(field);
      return it == node_types.end() ? std::set<std::string>{} : it->second;
    };
    switch (type) {
      case FieldType::sf_float: return numbers(value, 1, false);
      case FieldType::sf_color: return numbers(value, 3, true);
      case FieldType::sf_vec3f: return numbers(value, 3, false);
      case FieldType::sf_rotation: return numbers(value, 4, false);
      case FieldType::mf_color: return many([&] { return numbers(value, 3, true); });
      case FieldType::mf_vec3f: return many([&] { return numbers(value, 3, false); });
      case FieldType::sf_bool:
        if (at("TRUE") || at("FALSE")) {
          value.flag = at("TRUE");
          ++pos_;
          return true;
        }
        return fail("expected TRUE or FALSE");
      case FieldType::mf_int32:
        return many([&] {
          double v = 0;
          const std::size_t here = pos_;
          if (!number(v)) return false;
          // number already advanced pos_, so the saved index checks the token text: "3" passes,
          // while "3.0" and "1e2" are refused although their values are whole.
          if (tokens_[here].text.find_first_of(".eE") != std::string::npos) return fail("expected an integer");
          value.numbers.push_back(v);
          return true;
        });
      case FieldType::mf_string:
        return many([&] {
          if (pos_ >= tokens_.size() || !tokens_[pos_].is_string) return fail("expected a string");
          value.strings.push_back(tokens_[pos_++].text);
          return true;
        });
      case FieldType::sf_node: {
        VrmlNode node;
        if (!node_of(node, allowed())) return false;
        value.nodes.push_back(std::move(node));
        return true;
      }
      case FieldType::mf_node:
        return many([&] {
          VrmlNode node;
          if (!node_of(node, allowed())) return false;
          value.nodes.push_back(std::move(node));
          return true;
        });
    }
    // The switch returns for every FieldType.
    return false;
  }

  bool node_of(VrmlNode& node, const std::set<std::string>& allowed) {
    if (pos_ >= tokens_.size() || tokens_[pos_].is_string) return fail("expected a node");
    node.type = tokens_[pos_].text;
    auto spec = node_specs().find(node.type);
    if (spec == node_specs().end()) return fail("unknown node " + node.type);
    // An empty set allows any known type, while a listed set restricts it: "geometry Material { }"
    // fails because Material is not one of the geometry types.
    if (!allowed.empty() && allowed.count(node.type) == 0) return fail(node.type + " is not allowed here");
    ++pos_;
    if (!expect("{")) return false;
    while (!at("}")) {
      if (pos_ >= tokens_.size()) return fail(node.type + " is not closed");
      const std::string field = tokens_[pos_].text;
      auto type = spec->second.fields.find(field);
      if (tokens_[pos_].is_string || type == spec->second.fields.end())
        return fail("unknown field " + field + " of " + node.type);
      // A field given twice is refused instead of replacing the earlier value.
      if (node.fields.count(field) != 0) return fail("field " + field + " given twice");
      ++pos_;
      // fields[field] creates the entry first, so the value is read straight into the node.
      if (!value_of(type->second, field, node.fields[field])) return false;
    }
    ++pos_;
    return true;
  }

  std::string_view text_;
  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::string error_;
};

// translation is a copy, so a Transform replaces it rather than adding to it, siblings keep their
// own, and a Transform without a translation keeps the outer one; a node comes before its
// children, which follow in field-name order because fields is a std::map.
void place(const VrmlNode& node, std::vector<double> translation, std::vector<PlacedNode>& out) {
  if (node.type == "Transform")
    if (const VrmlValue* t = node.field("translation")) translation = t->numbers;
  // The stored pointer refers into roots and stays valid only while roots lives.
  out.push_back({&node, translation});
  for (const auto& [name, value] : node.fields)
    for (const VrmlNode& child : value.nodes) place(child, translation, out);
}

}  // namespace

platform::Result<std::vector<VrmlNode>> read_vrml(std::string_view text) { return Reader(text).read(); }

std::vector<PlacedNode> placed_nodes(const std::vector<VrmlNode>& roots) {
  std::vector<PlacedNode> out;
  // Each root starts at 0 0 0.
  for (const VrmlNode& root : roots) place(root, {0, 0, 0}, out);
  return out;
}

}  // namespace molecule::testing

#pragma once
// A strict reader of the VRML 2.0 subset the molecule program writes: the
// header line, the node types it uses with the types of their fields,
// numbers in VRML's own syntax, colours within 0 to 1, vectors and
// rotations with the right count of numbers. Commas are white space, as the
// VRML grammar has it. Anything else is refused with the line it was found on.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace molecule::testing {

struct VrmlNode;

struct VrmlValue {
  std::vector<double> numbers;
  std::vector<std::string> strings;
  std::vector<VrmlNode> nodes;
  bool flag = false;
};

struct VrmlNode {
  std::string type;
  std::map<std::string, VrmlValue> fields;
  const VrmlValue* field(const std::string& name) const {
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : &it->second;
  }
};

platform::Result<std::vector<VrmlNode>> read_vrml(std::string_view text);

// Every node of the tree, depth first, with the translation of the
// Transform it sits in (0 0 0 outside one).
struct PlacedNode {
  const VrmlNode* node;
  std::vector<double> translation;
};
std::vector<PlacedNode> placed_nodes(const std::vector<VrmlNode>& roots);

}  // namespace molecule::testing

#pragma once
// The expression evaluator: an expression text is split into a table of
// nodes, one group of operands per split, and the groups are folded from
// the last back to node 0, which ends up holding the value.
//
// Operators of equal precedence apply from left to right; "+" and "-" bind
// weaker than "*" and "/", which bind weaker than calls and parentheses.
// Every intermediate value is written back as text with 15 significant
// digits, so results carry that rounding.

#include <array>
#include <string>
#include <string_view>

#include "platform/message_box.h"

namespace lab {

constexpr int kMaxExprNodes = 500;

struct ExpressionNode {
  int parent = 0;    // the node that receives this group's result
  int group = 0;     // the nodes made by one split share a group number
  int op = 0;        // operator or function code (ExprOp)
  std::string text;  // the sub-expression, later its value
};

class ExpressionTree {
 public:
  // `messages` shows the text of an operand that does not read as a number;
  // null shows nothing.
  explicit ExpressionTree(platform::MessageBoxes* messages = nullptr) : messages_(messages) {}

  // Fills the node table from the expression; false when the expression
  // outgrows the node table or a node's text buffer.
  bool build_expr_tree(std::string_view expression);

  // Splits node a into a new group of nodes; false for a leaf (and when the
  // node table is full).
  bool split_expr_node(int a);

  // Builds and folds the tree: 1 with the value in `out`, 0 when the
  // expression fails (a text that is no number, a domain error, a result
  // that is not finite, a limit).
  int eval_expr_tree(std::string_view expression, double& out);

  int node_count() const { return node_count_; }
  const ExpressionNode& node(int i) const { return expr_nodes_[static_cast<std::size_t>(i)]; }

 private:
  bool append_node(int parent, int op, std::string_view text);
  bool split_at_operators(int a, std::string_view text, char first, char second, bool exponent_signs);
  bool split_call(int a, std::string_view text);
  bool fold_group(int first, int last);

  platform::MessageBoxes* messages_;
  std::array<ExpressionNode, kMaxExprNodes> expr_nodes_;
  int node_count_ = 0;
  int group_counter_ = 0;
  bool overflow_ = false;
};

}  // namespace lab

#include "lab/engine/expression.h"

#include <cmath>

#include "lab/engine/engine_messages.h"
#include "lab/engine/expression_functions.h"
#include "lab/engine/program_text.h"
#include "platform/number_text.h"

namespace lab {
namespace {

// Empty text counts as 0 for the first operand of a group ("-5" is 0 - 5).
std::optional<double> first_operand(const std::string& text) {
  if (text.empty()) return 0.0;
  return platform::parse_real(text);
}

std::optional<double> combine(int op, double v, double x) {
  double r = 0;
  switch (op) {
    case kOpAdd: r = v + x; break;
    case kOpSubtract: r = v - x; break;
    case kOpMultiply: r = x * v; break;
    case kOpDivide: r = v / x; break;
    case kFnPow: return apply_power(v, x);
    default: return std::nullopt;
  }
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}

}  // namespace

bool ExpressionTree::build_expr_tree(std::string_view expression) {
  node_count_ = 0;
  group_counter_ = 1;  // node 0 is group 0; splits number their groups from 1
  overflow_ = false;
  if (!append_node(0, 0, expression)) return false;
  for (int i = 0; i < node_count_ && !overflow_; ++i) split_expr_node(i);
  return !overflow_;
}

bool ExpressionTree::split_expr_node(int a) {
  if (a < 0 || a >= node_count_) return false;
  // New nodes go after node a, so its text stays in place while it is cut.
  const std::string& text = expr_nodes_[static_cast<std::size_t>(a)].text;
  std::string_view inner = strip_enclosing_parens(text);
  if (split_at_operators(a, inner, '+', '-', true)) return !overflow_;
  if (overflow_) return false;
  if (split_at_operators(a, inner, '*', '/', false)) return !overflow_;
  if (overflow_) return false;
  return split_call(a, inner) && !overflow_;
}

bool ExpressionTree::append_node(int parent, int op, std::string_view text) {
  if (node_count_ >= kMaxExprNodes || !fits_buffer(text, kNodeTextBytes)) {
    overflow_ = true;
    return false;
  }
  ExpressionNode& n = expr_nodes_[static_cast<std::size_t>(node_count_++)];
  n.parent = parent;
  n.group = group_counter_ - 1;
  n.op = op;
  n.text.assign(text);
  return true;
}

// Cuts the text at every `first` or `second` outside parentheses; each
// operand carries the operator in front of it (`first` for the leading one).
// With `exponent_signs` a sign right after "e" or "E" is part of a number.
bool ExpressionTree::split_at_operators(int a, std::string_view text, char first, char second,
                                        bool exponent_signs) {
  int depth = 0;
  std::size_t cut = 0;
  // The operators are ASCII; read as unsigned they keep their codes.
  int pending = static_cast<unsigned char>(first);
  bool split = false;
  for (std::size_t p = 0; p < text.size(); ++p) {
    char c = text[p];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (depth == 0 && (c == first || c == second)) {
      if (exponent_signs && p > 0 && (text[p - 1] == 'e' || text[p - 1] == 'E')) continue;
      if (!split) ++group_counter_;
      split = true;
      if (!append_node(a, pending, text.substr(cut, p - cut))) return false;
      pending = static_cast<unsigned char>(c);
      cut = p + 1;
    }
  }
  if (!split) return false;
  return append_node(a, pending, text.substr(cut));
}

// A call is a function word, "(", the argument and ")" closing the text; a
// text that only begins with a function word stays a leaf and fails when it
// is read as a number.
bool ExpressionTree::split_call(int a, std::string_view text) {
  for (const FunctionWord& f : splitter_functions()) {
    if (!begins_with(text, f.word)) continue;
    std::size_t open = f.word.size();
    if (open + 1 >= text.size() || text[open] != '(' || text.back() != ')') return false;
    std::string_view argument = text.substr(open + 1, text.size() - open - 2);
    if (f.code != kFnPow) {
      ++group_counter_;
      return append_node(a, f.code, argument);
    }
    std::size_t comma = argument.find(',');
    if (comma == std::string_view::npos) return false;
    ++group_counter_;
    return append_node(a, kFnPow, argument.substr(0, comma)) &&
           append_node(a, kFnPow, argument.substr(comma + 1));
  }
  return false;
}

// Folds the nodes first..last of one group into their parent's text.
bool ExpressionTree::fold_group(int first, int last) {
  const ExpressionNode& head = expr_nodes_[static_cast<std::size_t>(first)];
  std::optional<double> v = first_operand(head.text);
  if (v && is_function_code(head.op)) v = apply_function(head.op, *v);
  if (!v) return false;
  for (int i = first + 1; i <= last; ++i) {
    const ExpressionNode& n = expr_nodes_[static_cast<std::size_t>(i)];
    std::optional<double> x = platform::parse_real(n.text);
    if (!x) {
      if (messages_) messages_->notice(n.text.empty() ? std::string(msg::kMissingOperand) : n.text);
      return false;
    }
    v = combine(n.op, *v, *x);
    if (!v) return false;
  }
  expr_nodes_[static_cast<std::size_t>(head.parent)].text = platform::format_real(*v);
  return true;
}

int ExpressionTree::eval_expr_tree(std::string_view expression, double& out) {
  if (!build_expr_tree(expression)) return 0;
  int k = node_count_ - 1;
  while (k >= 1) {
    const int group = expr_nodes_[static_cast<std::size_t>(k)].group;
    const int last = k;
    while (k >= 0 && expr_nodes_[static_cast<std::size_t>(k)].group == group) --k;
    if (!fold_group(k + 1, last)) return 0;
  }
  std::optional<double> value = platform::parse_real(expr_nodes_[0].text);
  if (!value) return 0;
  out = *value;
  return 1;
}

}  // namespace lab

#pragma once
// Why no gas arrives through a tube: a heated vessel that makes gas while
// its mouth is open lets the gas out into the air, although a tube end lies
// in its mouth. The editor shows the notice in its status bar while the
// experiment runs.

#include <string>

namespace lab {

class Lab;

// The notice for the first such vessel; empty when there is none.
std::string gas_escape_notice(const Lab& lab);

inline constexpr const char* kGasEscapesBefore = "“";
inline constexpr const char* kGasEscapesAfter = "”的口没有塞上塞子，产生的气体从口中逸出，导管中收集不到气体。请给它塞上橡皮塞。";

}  // namespace lab

#pragma once
// Windows colour values (red in the low byte, then green, then blue) as the
// colours of Qt's colour and font dialogs, and back.

#include <QColor>
#include <cstdint>

namespace molecule {

inline QColor from_windows_colour(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

inline std::uint32_t to_windows_colour(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

}  // namespace molecule

#pragma once
// The identifiers of the control ACorvane and its library: the same class
// identifier is written by the editor into every courseware page, by the
// control's self-registration and by the installer.

#include <string_view>

#include "platform/com/guid.h"

namespace plugin {

using platform::com::Guid;

inline constexpr Guid kLibId{0xD00E1300, 0x4581, 0x11D7, {0x9E, 0x38, 0x00, 0x00, 0x21, 0xEE, 0xD1, 0x17}};
inline constexpr Guid kIidIACorvane{0xD00E1301, 0x4581, 0x11D7, {0x9E, 0x38, 0x00, 0x00, 0x21, 0xEE, 0xD1, 0x17}};
inline constexpr Guid kDiidIACorvaneEvents{
    0xD00E1303, 0x4581, 0x11D7, {0x9E, 0x38, 0x00, 0x00, 0x21, 0xEE, 0xD1, 0x17}};
inline constexpr Guid kClsidACorvane{0xD00E1305, 0x4581, 0x11D7, {0x9E, 0x38, 0x00, 0x00, 0x21, 0xEE, 0xD1, 0x17}};
inline constexpr Guid kTypeIdBorderStyle{0xD00E1306, 0x4581, 0x11D7, {0x9E, 0x38, 0x00, 0x00, 0x21, 0xEE, 0xD1, 0x17}};
inline constexpr Guid kTypeIdPrintScale{0xD00E1307, 0x4581, 0x11D7, {0x9E, 0x38, 0x00, 0x00, 0x21, 0xEE, 0xD1, 0x17}};
inline constexpr Guid kTypeIdMouseButton{0xD00E1308, 0x4581, 0x11D7, {0x9E, 0x38, 0x00, 0x00, 0x21, 0xEE, 0xD1, 0x17}};

inline constexpr std::string_view kClsidText = "{D00E1305-4581-11D7-9E38-000021EED117}";
inline constexpr std::string_view kProgId = "ACorvaneProj1.ACorvane";
inline constexpr std::string_view kControlFileName = "ACorvaneProj1.ocx";
// The project's shared library the control loads; it lies beside the
// control wherever the control goes.
inline constexpr std::string_view kControlRuntimeLibrary = "libplatform_com.so";

}  // namespace plugin

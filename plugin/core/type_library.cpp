/*
 * Describes the control's type library as constant tables: property entries for the dual interface
 * IACorvane, event entries for the dispinterface IACorvaneEvents, three enumerations, one coclass
 * joining the two interfaces, and a library record listing them all. The accessors return
 * references to these static objects; registration reads the class and library help texts from
 * them.
 */
#include "plugin/core/type_library.h"

#include "plugin/core/control_ids.h"

namespace plugin {

using namespace platform::com;

namespace {

// Most properties carry both get and put; Font also allows put by reference, and Active and
// VisibleDockClientCount are get only.
constexpr std::uint8_t kGetPut = kGet | kPut;

// Each entry pairs a dispatch identifier from type_library.h with its name, variant type and
// access flags; where given, the sixth field names the declared type, for example AxBorderStyle is
// VT_I4 declared as TxActiveFormBorderStyle, which kBorderStyleEnum defines.
constexpr MemberInfo kProperties[] = {
    {kDispVisible, "Visible", VT_BOOL, kGetPut, true},
    {kDispAutoScroll, "AutoScroll", VT_BOOL, kGetPut},
    {kDispAutoSize, "AutoSize", VT_BOOL, kGetPut},
    {kDispAxBorderStyle, "AxBorderStyle", VT_I4, kGetPut, false, "TxActiveFormBorderStyle"},
    {kDispBorderWidth, "BorderWidth", VT_I4, kGetPut},
    {kDispCaption, "Caption", VT_BSTR, kGetPut},
    {kDispColor, "Color", VT_UI4, kGetPut, false, "OLE_COLOR"},
    {kDispFont, "Font", VT_DISPATCH, kGetPut | kPutRef, false, "IFontDisp"},
    {kDispKeyPreview, "KeyPreview", VT_BOOL, kGetPut},
    {kDispPixelsPerInch, "PixelsPerInch", VT_I4, kGetPut},
    {kDispPrintScale, "PrintScale", VT_I4, kGetPut, false, "TxPrintScale"},
    {kDispScaled, "Scaled", VT_BOOL, kGetPut},
    {kDispActive, "Active", VT_BOOL, kGet, true},
    {kDispDropTarget, "DropTarget", VT_BOOL, kGetPut, true},
    {kDispHelpFile, "HelpFile", VT_BSTR, kGetPut, true},
    {kDispDoubleBuffered, "DoubleBuffered", VT_BOOL, kGetPut, true},
    {kDispVisibleDockClientCount, "VisibleDockClientCount", VT_I4, kGet, true},
    {kDispEnabled, "Enabled", VT_BOOL, kGetPut, true},
    {kDispCursor, "Cursor", VT_I2, kGetPut},
    {kDispFileName, "FileName", VT_BSTR, kGetPut},
};

constexpr MemberInfo kEvents[] = {
    {kEventOnActivate, "OnActivate", VT_EMPTY, 0},
    {kEventOnClick, "OnClick", VT_EMPTY, 0},
    {kEventOnCreate, "OnCreate", VT_EMPTY, 0},
    {kEventOnDblClick, "OnDblClick", VT_EMPTY, 0},
    {kEventOnDestroy, "OnDestroy", VT_EMPTY, 0},
    {kEventOnDeactivate, "OnDeactivate", VT_EMPTY, 0},
    {kEventOnKeyPress, "OnKeyPress", VT_I2 | VT_BYREF, 0, false, "short*", "Key"},
    {kEventOnPaint, "OnPaint", VT_EMPTY, 0},
};

// The integers are the stored property values, so AxBorderStyle 2 reads as afbSunken and
// PrintScale 1 as poProportional.
constexpr EnumValue kBorderStyles[] = {{"afbNone", 0}, {"afbSingle", 1}, {"afbSunken", 2}, {"afbRaised", 3}};
constexpr EnumValue kPrintScales[] = {{"poNone", 0}, {"poProportional", 1}, {"poPrintToFit", 2}};
constexpr EnumValue kMouseButtons[] = {{"mbLeft", 0}, {"mbRight", 1}, {"mbMiddle", 2}};

const InterfaceInfo kIACorvane{kIidIACorvane, "IACorvane", "Dispatch interface for ACorvane Control",
                               InterfaceKind::dual, 1, 0, kProperties};
const InterfaceInfo kIACorvaneEvents{kDiidIACorvaneEvents, "IACorvaneEvents", "Events interface for ACorvane Control",
                                     InterfaceKind::dispinterface, 1, 0, kEvents};
const CoclassInfo kACorvane{kClsidACorvane, "ACorvane", "ACorvane Control", 1, 0, &kIACorvane, &kIACorvaneEvents, true};
const EnumInfo kBorderStyleEnum{kTypeIdBorderStyle, "TxActiveFormBorderStyle", kBorderStyles};
const EnumInfo kPrintScaleEnum{kTypeIdPrintScale, "TxPrintScale", kPrintScales};
const EnumInfo kMouseButtonEnum{kTypeIdMouseButton, "TxMouseButton", kMouseButtons};

const InterfaceInfo* const kInterfaces[] = {&kIACorvane, &kIACorvaneEvents};
const CoclassInfo* const kCoclasses[] = {&kACorvane};
const EnumInfo* const kEnums[] = {&kBorderStyleEnum, &kPrintScaleEnum, &kMouseButtonEnum};

// The library's help text becomes the TypeLib key's default value at registration, and the class's
// help text is used for both the class key and the ProgID key.
const TypeLibraryInfo kLibrary{kLibId, "ACorvaneProj1", "ACorvaneProj1 Library", 1, 0, 0, true,
                               kInterfaces, kCoclasses, kEnums};

}  // namespace

const InterfaceInfo& iacorvane_info() { return kIACorvane; }
const InterfaceInfo& iacorvane_events_info() { return kIACorvaneEvents; }
const CoclassInfo& acorvane_class_info() { return kACorvane; }
const TypeLibraryInfo& acorvane_library_info() { return kLibrary; }

}  // namespace plugin

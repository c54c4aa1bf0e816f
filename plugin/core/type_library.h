#pragma once
// The type library ACorvaneProj1 as tables: the dual interface IACorvane
// with its properties and dispatch identifiers, the event interface
// IACorvaneEvents, the class ACorvane and three enumerations.

#include "platform/com/type_info.h"

namespace plugin {

// Dispatch identifiers of IACorvane.
enum Dispid : platform::com::DISPID {
  kDispVisible = 1,
  kDispAutoScroll = 2,
  kDispAutoSize = 3,
  kDispAxBorderStyle = 4,
  kDispBorderWidth = 5,
  kDispCaption = -518,
  kDispColor = -501,
  kDispFont = -512,
  kDispKeyPreview = 6,
  kDispPixelsPerInch = 7,
  kDispPrintScale = 8,
  kDispScaled = 9,
  kDispActive = 10,
  kDispDropTarget = 11,
  kDispHelpFile = 12,
  kDispDoubleBuffered = 13,
  kDispVisibleDockClientCount = 14,
  kDispEnabled = -514,
  kDispCursor = 15,
  kDispFileName = 16,
};

// Dispatch identifiers of IACorvaneEvents.
enum EventDispid : platform::com::DISPID {
  kEventOnActivate = 1,
  kEventOnClick = 2,
  kEventOnCreate = 3,
  kEventOnDblClick = 5,
  kEventOnDestroy = 6,
  kEventOnDeactivate = 7,
  kEventOnKeyPress = 11,
  kEventOnPaint = 16,
};

const platform::com::InterfaceInfo& iacorvane_info();
const platform::com::InterfaceInfo& iacorvane_events_info();
const platform::com::CoclassInfo& acorvane_class_info();
const platform::com::TypeLibraryInfo& acorvane_library_info();

}  // namespace plugin

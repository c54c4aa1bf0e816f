#pragma once
// How a host places a control's window into its own: the control creates
// its widget hidden when the object is made; the host gives it a size and
// then a parent widget of the same process, which shows it.

#include "platform/com/interfaces.h"

namespace platform::com {

inline constexpr Guid IID_IEmbeddedWidget{0x5A0C1E20, 0x7B3D, 0x4C1A, {0x9E, 0x38, 0x43, 0x4F, 0x52, 0x56, 0x41, 0x4E}};

struct IEmbeddedWidget : IUnknown {
  // The size of the control's window in pixels.
  virtual HRESULT SetExtent(int width, int height) = 0;
  // `parent` is the host's QWidget*; null takes the widget back out.
  virtual HRESULT AttachToParent(void* parent) = 0;
  // The control's QWidget*.
  virtual void* Widget() = 0;
};

}  // namespace platform::com

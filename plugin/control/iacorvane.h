/*
 * Declares the binary contract that script hosts call: 39 pure virtual accessors for 20
 * properties, each returning an HRESULT. Getters write through an out-pointer and setters take the
 * value. Active and VisibleDockClientCount have only getters, and Font alone has both a put and a
 * putref setter. TACorvaneImpl overrides every slot.
 */
#pragma once
// The dual interface IACorvane: the seven IDispatch slots followed by one
// slot per property accessor, in the order of the type library.

#include <cstdint>

#include "platform/com/interfaces.h"

namespace plugin {

using platform::com::BSTR;
using platform::com::HRESULT;
using platform::com::IDispatch;
using platform::com::VARIANT_BOOL;
using OLE_COLOR = std::uint32_t;

struct IACorvane : IDispatch {
  // With the seven IDispatch slots before it, this is slot 7 counting from 0, and set_FileName at
  // the end is slot 45; callers index by position, so inserting, removing or reordering a
  // declaration shifts every later slot.
  virtual HRESULT get_Visible(VARIANT_BOOL* value) = 0;
  virtual HRESULT set_Visible(VARIANT_BOOL value) = 0;
  virtual HRESULT get_AutoScroll(VARIANT_BOOL* value) = 0;
  virtual HRESULT set_AutoScroll(VARIANT_BOOL value) = 0;
  virtual HRESULT get_AutoSize(VARIANT_BOOL* value) = 0;
  virtual HRESULT set_AutoSize(VARIANT_BOOL value) = 0;
  virtual HRESULT get_AxBorderStyle(std::int32_t* value) = 0;
  virtual HRESULT set_AxBorderStyle(std::int32_t value) = 0;
  virtual HRESULT get_BorderWidth(std::int32_t* value) = 0;
  virtual HRESULT set_BorderWidth(std::int32_t value) = 0;
  virtual HRESULT get_Caption(BSTR* value) = 0;
  virtual HRESULT set_Caption(BSTR value) = 0;
  // OLE_COLOR is a plain 32-bit unsigned value here, passed by value like the integer properties.
  virtual HRESULT get_Color(OLE_COLOR* value) = 0;
  virtual HRESULT set_Color(OLE_COLOR value) = 0;
  virtual HRESULT get_Font(IDispatch** value) = 0;
  virtual HRESULT set_Font(IDispatch* value) = 0;
  virtual HRESULT _set_Font(IDispatch* value) = 0;  // putref
  virtual HRESULT get_KeyPreview(VARIANT_BOOL* value) = 0;
  virtual HRESULT set_KeyPreview(VARIANT_BOOL value) = 0;
  virtual HRESULT get_PixelsPerInch(std::int32_t* value) = 0;
  virtual HRESULT set_PixelsPerInch(std::int32_t value) = 0;
  virtual HRESULT get_PrintScale(std::int32_t* value) = 0;
  virtual HRESULT set_PrintScale(std::int32_t value) = 0;
  virtual HRESULT get_Scaled(VARIANT_BOOL* value) = 0;
  virtual HRESULT set_Scaled(VARIANT_BOOL value) = 0;
  // Active has no setter, so get_DropTarget follows it directly; adding one would move every later
  // slot.
  virtual HRESULT get_Active(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_DropTarget(VARIANT_BOOL* value) = 0;
  virtual HRESULT set_DropTarget(VARIANT_BOOL value) = 0;
  virtual HRESULT get_HelpFile(BSTR* value) = 0;
  virtual HRESULT set_HelpFile(BSTR value) = 0;
  virtual HRESULT get_DoubleBuffered(VARIANT_BOOL* value) = 0;
  virtual HRESULT set_DoubleBuffered(VARIANT_BOOL value) = 0;
  // Read-only as well: set_Enabled's neighbour is this getter, not a setter.
  virtual HRESULT get_VisibleDockClientCount(std::int32_t* value) = 0;
  virtual HRESULT get_Enabled(VARIANT_BOOL* value) = 0;
  virtual HRESULT set_Enabled(VARIANT_BOOL value) = 0;
  virtual HRESULT get_Cursor(std::int16_t* value) = 0;
  virtual HRESULT set_Cursor(std::int16_t value) = 0;
  virtual HRESULT get_FileName(BSTR* value) = 0;
  virtual HRESULT set_FileName(BSTR value) = 0;
};

}  // namespace plugin

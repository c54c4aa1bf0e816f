#pragma once
// TACorvaneImpl: the COM class of the control. It owns one TACorvane form,
// offers IACorvane (dual), IConnectionPointContainer with the event
// connection point (five sinks at most) and the property-notify one,
// ISupportErrorInfo and the embedding interface. Every property but
// FileName is the form's; a put asks the property-notify sinks first and
// tells them afterwards.

#include <QPointer>
#include <atomic>
#include <map>

#include "platform/com/connection_point.h"
#include "platform/com/embedding.h"
#include "platform/com/module_count.h"
#include "platform/com/variant.h"
#include "plugin/control/acorvane_form.h"
#include "plugin/control/iacorvane.h"

namespace plugin {

using platform::com::DISPID;
using platform::com::Guid;
using platform::com::ULONG;
using platform::com::VARIANT;

class TACorvaneImpl final : public IACorvane,
                            public platform::com::IConnectionPointContainer,
                            public platform::com::ISupportErrorInfo,
                            public platform::com::IEmbeddedWidget {
 public:
  explicit TACorvaneImpl(platform::com::ModuleCount& module);

  // IUnknown
  HRESULT QueryInterface(const Guid& iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // IDispatch
  HRESULT GetTypeInfoCount(std::uint32_t* count) override;
  HRESULT GetTypeInfo(std::uint32_t index, platform::com::LCID locale, platform::com::ITypeInfo** info) override;
  HRESULT GetIDsOfNames(const Guid& iid, const char16_t* const* names, std::uint32_t count,
                        platform::com::LCID locale, DISPID* ids) override;
  HRESULT Invoke(DISPID member, const Guid& iid, platform::com::LCID locale, std::uint16_t flags,
                 platform::com::DISPPARAMS* params, VARIANT* result, platform::com::EXCEPINFO* exception,
                 std::uint32_t* argument_error) override;

  // IACorvane
  HRESULT get_Visible(VARIANT_BOOL* value) override;
  HRESULT set_Visible(VARIANT_BOOL value) override;
  HRESULT get_AutoScroll(VARIANT_BOOL* value) override;
  HRESULT set_AutoScroll(VARIANT_BOOL value) override;
  HRESULT get_AutoSize(VARIANT_BOOL* value) override;
  HRESULT set_AutoSize(VARIANT_BOOL value) override;
  HRESULT get_AxBorderStyle(std::int32_t* value) override;
  HRESULT set_AxBorderStyle(std::int32_t value) override;
  HRESULT get_BorderWidth(std::int32_t* value) override;
  HRESULT set_BorderWidth(std::int32_t value) override;
  HRESULT get_Caption(BSTR* value) override;
  HRESULT set_Caption(BSTR value) override;
  HRESULT get_Color(OLE_COLOR* value) override;
  HRESULT set_Color(OLE_COLOR value) override;
  HRESULT get_Font(IDispatch** value) override;
  HRESULT set_Font(IDispatch* value) override;
  HRESULT _set_Font(IDispatch* value) override;
  HRESULT get_KeyPreview(VARIANT_BOOL* value) override;
  HRESULT set_KeyPreview(VARIANT_BOOL value) override;
  HRESULT get_PixelsPerInch(std::int32_t* value) override;
  HRESULT set_PixelsPerInch(std::int32_t value) override;
  HRESULT get_PrintScale(std::int32_t* value) override;
  HRESULT set_PrintScale(std::int32_t value) override;
  HRESULT get_Scaled(VARIANT_BOOL* value) override;
  HRESULT set_Scaled(VARIANT_BOOL value) override;
  HRESULT get_Active(VARIANT_BOOL* value) override;
  HRESULT get_DropTarget(VARIANT_BOOL* value) override;
  HRESULT set_DropTarget(VARIANT_BOOL value) override;
  HRESULT get_HelpFile(BSTR* value) override;
  HRESULT set_HelpFile(BSTR value) override;
  HRESULT get_DoubleBuffered(VARIANT_BOOL* value) override;
  HRESULT set_DoubleBuffered(VARIANT_BOOL value) override;
  HRESULT get_VisibleDockClientCount(std::int32_t* value) override;
  HRESULT get_Enabled(VARIANT_BOOL* value) override;
  HRESULT set_Enabled(VARIANT_BOOL value) override;
  HRESULT get_Cursor(std::int16_t* value) override;
  HRESULT set_Cursor(std::int16_t value) override;
  HRESULT get_FileName(BSTR* value) override;
  HRESULT set_FileName(BSTR value) override;

  // IConnectionPointContainer
  HRESULT FindConnectionPoint(const Guid& iid, platform::com::IConnectionPoint** point) override;
  // ISupportErrorInfo
  HRESULT InterfaceSupportsErrorInfo(const Guid& iid) override;
  // IEmbeddedWidget
  HRESULT SetExtent(int width, int height) override;
  HRESULT AttachToParent(void* parent) override;
  void* Widget() override;

  TACorvane* form() const { return form_.data(); }

 private:
  ~TACorvaneImpl();

  // Reads a property into a value of its declared type.
  HRESULT get_property(DISPID id, VARIANT* out);
  // Converts the value to the property's type, asks the sinks, stores it,
  // applies it to the form and tells the sinks.
  HRESULT put_property(DISPID id, const VARIANT& value);
  void apply_to_form(DISPID id);
  // Raises an event on every connected event sink.
  void fire(DISPID id, platform::com::DISPPARAMS* params = nullptr);
  void attach_event_forwarders();

  template <class T>
  HRESULT get_as(DISPID id, T* out);

  std::atomic<ULONG> references_{1};
  platform::com::ModuleCount& module_;
  platform::com::ConnectionPoint events_;
  platform::com::ConnectionPoint notify_;
  QPointer<TACorvane> form_;
  std::map<DISPID, VARIANT> properties_;
  bool destroy_fired_ = false;
};

}  // namespace plugin

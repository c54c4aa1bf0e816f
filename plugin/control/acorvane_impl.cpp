/*
 * Implements the control's COM object over a TACorvane form. Properties live as VARIANTs in
 * properties_, seeded with defaults in the constructor. The typed get_ and set_ methods and
 * IDispatch::Invoke both go through get_property and put_property. A put converts the value to the
 * member's type from the type library, asks the property notify sinks for leave, stores it, pushes
 * the few properties that affect the form through apply_to_form and reports the change. The form's
 * on_ callbacks are turned into dispatch events on the event connection point, and a FileName put
 * goes straight to the form's loader without being stored.
 */
#include "plugin/control/acorvane_impl.h"

#include <QApplication>
#include <QColor>

#include "platform/com/error_info.h"
#include "plugin/core/control_ids.h"
#include "plugin/core/type_library.h"

namespace plugin {

using namespace platform::com;

namespace {

// The type information of IACorvane, read from the library's table. One
// static object: its references are not counted.
class IACorvaneTypeInfo final : public ITypeInfo {
 public:
  // Only IUnknown and ITypeInfo are answered; any other request nulls the out pointer.
  HRESULT QueryInterface(const Guid& iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ITypeInfo) {
      *object = static_cast<ITypeInfo*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Fixed counts, because the one object below is static and must not be deleted.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  const InterfaceInfo* GetInterfaceInfo() override { return &iacorvane_info(); }
};

IACorvaneTypeInfo type_info_object;

// The system colour "button face" as an OLE colour.
constexpr OLE_COLOR kBtnFace = 0x8000000F;

struct Default {
  DISPID id;
  VARIANT value;
};

VARIANT ui4(std::uint32_t v) {
  VARIANT out;
  out.vt = VT_UI4;
  out.ulVal = v;
  return out;
}

VARIANT null_dispatch() {
  VARIANT out;
  out.vt = VT_DISPATCH;
  out.pdispVal = nullptr;
  return out;
}

// The high bit marks a system colour, and any system colour maps to the application's button
// colour whatever its index. Otherwise the low three bytes are red, green and blue: e.g.
// 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
QColor qcolor_of(OLE_COLOR color) {
  if (color & 0x80000000u) return QApplication::palette().color(QPalette::Button);
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace

TACorvaneImpl::TACorvaneImpl(ModuleCount& module)
    : module_(module),
      events_(*this, kDiidIACorvaneEvents, 5, true),
      notify_(*this, IID_IPropertyNotifySink, 0, false),
      form_(new TACorvane()) {
  // Counted in the module at once; the destructor removes the count last.
  module_.object_created();
  // Every stored property gets its first value here. Apart from FileName, Active and
  // VisibleDockClientCount, get_property answers DISP_E_MEMBERNOTFOUND for an id missing from this
  // list.
  const Default defaults[] = {
      {kDispVisible, variant_bool(true)},
      {kDispAutoScroll, variant_bool(false)},
      {kDispAutoSize, variant_bool(false)},
      {kDispAxBorderStyle, variant_i4(0)},
      {kDispBorderWidth, variant_i4(0)},
      {kDispCaption, variant_string("")},
      {kDispColor, ui4(kBtnFace)},
      {kDispFont, null_dispatch()},
      {kDispKeyPreview, variant_bool(false)},
      {kDispPixelsPerInch, variant_i4(96)},
      {kDispPrintScale, variant_i4(1)},
      {kDispScaled, variant_bool(true)},
      {kDispDropTarget, variant_bool(false)},
      {kDispHelpFile, variant_string("")},
      {kDispDoubleBuffered, variant_bool(false)},
      {kDispEnabled, variant_bool(true)},
      {kDispCursor, variant_i2(0)},
  };
  for (const Default& d : defaults) properties_[d.id] = d.value;
  // The form starts with an empty caption, matching the Caption default, so its boxes are titled
  // ACorvane.
  form_->set_caption("");
  // The forwarders are set only once form_ exists.
  attach_event_forwarders();
}

TACorvaneImpl::~TACorvaneImpl() {
  // Deleting the form runs its destructor, whose ActiveFormDestroy fires OnDestroy to the sinks;
  // the sinks are disconnected only after that.
  if (form_) delete form_.data();  // raises OnDestroy
  events_.disconnect_all();
  notify_.disconnect_all();
  // Each stored VARIANT is cleared, releasing any string or dispatch pointer it holds.
  for (auto& [id, value] : properties_) VariantClear(&value);
  module_.object_destroyed();
}

void TACorvaneImpl::attach_event_forwarders() {
  TACorvane& form = *form_;
  form.on_activate = [this] { fire(kEventOnActivate); };
  form.on_click = [this] { fire(kEventOnClick); };
  form.on_dbl_click = [this] { fire(kEventOnDblClick); };
  form.on_deactivate = [this] { fire(kEventOnDeactivate); };
  form.on_paint = [this] { fire(kEventOnPaint); };
  // destroy_fired_ limits OnDestroy to a single event.
  form.on_destroy = [this] {
    if (destroy_fired_) return;
    destroy_fired_ = true;
    fire(kEventOnDestroy);
  };
  form.on_key_press = [this](char key) {
    // The key is widened without sign, so a byte 0xE9 becomes 233 rather than a negative number.
    // It is passed by reference so a sink can replace it, and the low byte of what the sinks leave
    // goes back to the form, where 0 swallows the key.
    std::int16_t wide = static_cast<unsigned char>(key);
    VARIANT argument = variant_i2_ref(&wide);
    DISPPARAMS params;
    params.rgvarg = &argument;
    params.cArgs = 1;
    fire(kEventOnKeyPress, &params);
    return static_cast<char>(wide & 0xFF);
  };
}

void TACorvaneImpl::fire(DISPID id, DISPPARAMS* params) {
  DISPPARAMS none;
  events_.for_each_sink([&](IUnknown* sink) {
    // Each connected sink is called as a dispatch method with the event id; the sinks' results are
    // ignored.
    static_cast<IDispatch*>(sink)->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, params ? params : &none, nullptr,
                                          nullptr, nullptr);
  });
}

// ---- IUnknown ----------------------------------------------------------------

HRESULT TACorvaneImpl::QueryInterface(const Guid& iid, void** object) {
  if (!object) return E_POINTER;
  // IUnknown and IDispatch both resolve to the IACorvane base; every success adds a reference.
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kIidIACorvane)
    *object = static_cast<IACorvane*>(this);
  else if (iid == IID_IConnectionPointContainer)
    *object = static_cast<IConnectionPointContainer*>(this);
  else if (iid == IID_ISupportErrorInfo)
    *object = static_cast<ISupportErrorInfo*>(this);
  else if (iid == IID_IEmbeddedWidget)
    *object = static_cast<IEmbeddedWidget*>(this);
  else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG TACorvaneImpl::AddRef() { return ++references_; }

ULONG TACorvaneImpl::Release() {
  const ULONG left = --references_;
  // The object deletes itself when the last reference goes.
  if (left == 0) delete this;
  return left;
}

// ---- IDispatch ---------------------------------------------------------------

HRESULT TACorvaneImpl::GetTypeInfoCount(std::uint32_t* count) {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT TACorvaneImpl::GetTypeInfo(std::uint32_t index, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  if (index != 0) return E_INVALIDARG;
  *info = &type_info_object;
  return S_OK;
}

HRESULT TACorvaneImpl::GetIDsOfNames(const Guid&, const char16_t* const* names, std::uint32_t count, LCID,
                                     DISPID* ids) {
  if (!names || !ids) return E_POINTER;
  HRESULT hr = S_OK;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Only the first name, the member itself, is looked up. Any further names get DISPID_UNKNOWN
    // and make the call return DISP_E_UNKNOWNNAME, as an unknown member does.
    const MemberInfo* m = i == 0 && names[i] ? iacorvane_info().find(utf8_from_utf16(names[i])) : nullptr;
    ids[i] = m ? m->id : DISPID_UNKNOWN;
    if (!m) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT TACorvaneImpl::Invoke(DISPID member, const Guid&, LCID, std::uint16_t flags, DISPPARAMS* params,
                              VARIANT* result, EXCEPINFO* exception, std::uint32_t* argument_error) {
  if (!params) return E_INVALIDARG;
  const MemberInfo* m = iacorvane_info().find(member);
  if (!m) return DISP_E_MEMBERNOTFOUND;
  // Stays DISP_E_MEMBERNOTFOUND when the flags ask for an access the member lacks, such as a put
  // on Active.
  HRESULT hr = DISP_E_MEMBERNOTFOUND;
  // Stale error information is cleared, so only an error raised during this call can become an
  // exception below.
  ClearErrorInfo();
  if ((flags & DISPATCH_PROPERTYGET) && (m->access & kGet)) {
    if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    VARIANT scratch;
    // A get with no result slot is read into scratch and discarded.
    hr = get_property(member, result ? result : &scratch);
    VariantClear(&scratch);
  } else if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) && (m->access & (kPut | kPutRef))) {
    if (params->cArgs != 1 || !params->rgvarg) return DISP_E_BADPARAMCOUNT;
    const VARIANT& argument = params->rgvarg[0];
    // FileName is converted to a string and handed to set_FileName; it never reaches properties_.
    if (member == kDispFileName) {
      VARIANT name;
      hr = VariantChangeType(&name, &argument, VT_BSTR);
      if (succeeded(hr)) hr = set_FileName(name.bstrVal);
      VariantClear(&name);
    } else {
      hr = put_property(member, argument);
    }
    // For conversion failures, the bad argument is reported as index 0, the only argument.
    if ((hr == DISP_E_TYPEMISMATCH || hr == DISP_E_OVERFLOW) && argument_error) *argument_error = 0;
  }
  // Other failures that left error information are returned as DISP_E_EXCEPTION carrying its
  // source and description; without that information, or with no EXCEPINFO, the plain code is
  // returned.
  if (failed(hr) && hr != DISP_E_TYPEMISMATCH && hr != DISP_E_OVERFLOW && hr != DISP_E_MEMBERNOTFOUND) {
    if (auto info = GetErrorInfo(); info && exception) {
      exception->scode = hr;
      exception->bstrSource = bstr_from_utf8(info->source);
      exception->bstrDescription = bstr_from_utf8(info->description);
      return DISP_E_EXCEPTION;
    }
  }
  return hr;
}

// ---- Properties ----------------------------------------------------------------

HRESULT TACorvaneImpl::get_property(DISPID id, VARIANT* out) {
  if (!out) return E_POINTER;
  VariantInit(out);
  switch (id) {
    case kDispFileName:
      // The control keeps no copy of the name: the page only sets it.
      out->vt = VT_BSTR;
      // Always an empty string, whatever name was last set.
      out->bstrVal = bstr_from_utf8("");
      return S_OK;
    case kDispActive:
      *out = variant_bool(form_ && form_->isActiveWindow());
      return S_OK;
    case kDispVisibleDockClientCount:
      *out = variant_i4(0);
      return S_OK;
    default:
      break;
  }
  const auto it = properties_.find(id);
  if (it == properties_.end()) return DISP_E_MEMBERNOTFOUND;
  // A deep copy: the caller owns the result, and the stored value is untouched.
  return VariantCopy(out, &it->second);
}

HRESULT TACorvaneImpl::put_property(DISPID id, const VARIANT& value) {
  const MemberInfo* m = iacorvane_info().find(id);
  // Read-only members such as Active are refused here as well as in Invoke.
  if (!m || !(m->access & (kPut | kPutRef))) return DISP_E_MEMBERNOTFOUND;
  VARIANT converted;
  // Converts to the member's declared type: e.g. a VT_I2 of 5 put to BorderWidth is stored as a
  // 4-byte integer 5. A failed conversion returns its error and stores nothing.
  const HRESULT hr = VariantChangeType(&converted, &value, m->type);
  if (failed(hr)) return hr;
  bool refused = false;
  notify_.for_each_sink([&](IUnknown* sink) {
    // The first sink that answers S_FALSE vetoes the change, and later sinks are not asked.
    if (!refused && static_cast<IPropertyNotifySink*>(sink)->OnRequestEdit(id) == S_FALSE) refused = true;
  });
  if (refused) {
    VariantClear(&converted);
    // A veto returns S_FALSE with the old value still stored and no OnChanged sent.
    return S_FALSE;
  }
  VARIANT& stored = properties_[id];
  // The old value is cleared before the converted one takes its place, and the map now owns what
  // converted held.
  VariantClear(&stored);
  stored = converted;
  // The form is updated before the sinks hear OnChanged, so a sink that reads the form sees the
  // new value.
  apply_to_form(id);
  notify_.for_each_sink([&](IUnknown* sink) { static_cast<IPropertyNotifySink*>(sink)->OnChanged(id); });
  return S_OK;
}

void TACorvaneImpl::apply_to_form(DISPID id) {
  if (!form_) return;
  const VARIANT& v = properties_[id];
  switch (id) {
    case kDispCaption:
      form_->set_caption(utf8_from_bstr(v.bstrVal));
      form_->setWindowTitle(QString::fromStdString(form_->caption()));
      break;
    case kDispVisible:
      // Visibility is applied only while the form has a parent; AttachToParent applies the stored
      // value when a parent arrives.
      if (form_->parentWidget()) form_->setVisible(v.boolVal != 0);
      break;
    case kDispEnabled:
      form_->setEnabled(v.boolVal != 0);
      break;
    // Colour sets the window background, with system colours mapped by qcolor_of.
    case kDispColor: {
      QPalette palette = form_->palette();
      palette.setColor(QPalette::Window, qcolor_of(v.ulVal));
      form_->setPalette(palette);
      form_->setAutoFillBackground(true);
      break;
    }
    default:
      break;
  }
}

// Typed getters read through get_property. On success the member is taken out of the copy without
// clearing it, so a returned BSTR or dispatch pointer belongs to the caller.
#define CORVANE_GET(Name, Dispid, Type, Member)                  \
  HRESULT TACorvaneImpl::get_##Name(Type* value) {                \
    if (!value) return E_POINTER;                                 \
    VARIANT v;                                                    \
    const HRESULT hr = get_property(Dispid, &v);                  \
    if (succeeded(hr)) *value = v.Member;                         \
    else VariantClear(&v);                                        \
    return hr;                                                    \
  }
// Typed setters wrap the value in a VARIANT, put it and clear their own wrapper; put_property
// stores its own converted copy.
#define CORVANE_PUT(Name, Dispid, Type, Make)                     \
  HRESULT TACorvaneImpl::set_##Name(Type value) {                 \
    VARIANT v = Make(value);                                      \
    const HRESULT hr = put_property(Dispid, v);                   \
    VariantClear(&v);                                             \
    return hr;                                                    \
  }

namespace {
VARIANT make_bool(VARIANT_BOOL b) {
  VARIANT v;
  v.vt = VT_BOOL;
  v.boolVal = b;
  return v;
}
VARIANT make_i4(std::int32_t n) { return variant_i4(n); }
VARIANT make_i2(std::int16_t n) { return variant_i2(n); }
VARIANT make_color(OLE_COLOR c) { return ui4(c); }
VARIANT make_bstr(BSTR text) {
  VARIANT v;
  v.vt = VT_BSTR;
  // Copies the caller's string, so the caller keeps its own BSTR.
  v.bstrVal = SysAllocStringLen(text, SysStringLen(text));
  return v;
}
VARIANT make_dispatch(IDispatch* d) {
  VARIANT v;
  v.vt = VT_DISPATCH;
  v.pdispVal = d;
  // The AddRef balances the VariantClear in CORVANE_PUT.
  if (d) d->AddRef();
  return v;
}
}  // namespace

CORVANE_GET(Visible, kDispVisible, VARIANT_BOOL, boolVal)
CORVANE_PUT(Visible, kDispVisible, VARIANT_BOOL, make_bool)
CORVANE_GET(AutoScroll, kDispAutoScroll, VARIANT_BOOL, boolVal)
CORVANE_PUT(AutoScroll, kDispAutoScroll, VARIANT_BOOL, make_bool)
CORVANE_GET(AutoSize, kDispAutoSize, VARIANT_BOOL, boolVal)
CORVANE_PUT(AutoSize, kDispAutoSize, VARIANT_BOOL, make_bool)
CORVANE_GET(AxBorderStyle, kDispAxBorderStyle, std::int32_t, lVal)
CORVANE_PUT(AxBorderStyle, kDispAxBorderStyle, std::int32_t, make_i4)
CORVANE_GET(BorderWidth, kDispBorderWidth, std::int32_t, lVal)
CORVANE_PUT(BorderWidth, kDispBorderWidth, std::int32_t, make_i4)
CORVANE_GET(Caption, kDispCaption, BSTR, bstrVal)
CORVANE_PUT(Caption, kDispCaption, BSTR, make_bstr)
CORVANE_GET(Color, kDispColor, OLE_COLOR, ulVal)
CORVANE_PUT(Color, kDispColor, OLE_COLOR, make_color)
CORVANE_GET(Font, kDispFont, IDispatch*, pdispVal)
CORVANE_PUT(Font, kDispFont, IDispatch*, make_dispatch)
CORVANE_GET(KeyPreview, kDispKeyPreview, VARIANT_BOOL, boolVal)
CORVANE_PUT(KeyPreview, kDispKeyPreview, VARIANT_BOOL, make_bool)
CORVANE_GET(PixelsPerInch, kDispPixelsPerInch, std::int32_t, lVal)
CORVANE_PUT(PixelsPerInch, kDispPixelsPerInch, std::int32_t, make_i4)
CORVANE_GET(PrintScale, kDispPrintScale, std::int32_t, lVal)
CORVANE_PUT(PrintScale, kDispPrintScale, std::int32_t, make_i4)
CORVANE_GET(Scaled, kDispScaled, VARIANT_BOOL, boolVal)
CORVANE_PUT(Scaled, kDispScaled, VARIANT_BOOL, make_bool)
CORVANE_GET(Active, kDispActive, VARIANT_BOOL, boolVal)
CORVANE_GET(DropTarget, kDispDropTarget, VARIANT_BOOL, boolVal)
CORVANE_PUT(DropTarget, kDispDropTarget, VARIANT_BOOL, make_bool)
CORVANE_GET(HelpFile, kDispHelpFile, BSTR, bstrVal)
CORVANE_PUT(HelpFile, kDispHelpFile, BSTR, make_bstr)
CORVANE_GET(DoubleBuffered, kDispDoubleBuffered, VARIANT_BOOL, boolVal)
CORVANE_PUT(DoubleBuffered, kDispDoubleBuffered, VARIANT_BOOL, make_bool)
CORVANE_GET(VisibleDockClientCount, kDispVisibleDockClientCount, std::int32_t, lVal)
CORVANE_GET(Enabled, kDispEnabled, VARIANT_BOOL, boolVal)
CORVANE_PUT(Enabled, kDispEnabled, VARIANT_BOOL, make_bool)
CORVANE_GET(Cursor, kDispCursor, std::int16_t, iVal)
CORVANE_PUT(Cursor, kDispCursor, std::int16_t, make_i2)
CORVANE_GET(FileName, kDispFileName, BSTR, bstrVal)

#undef CORVANE_GET
#undef CORVANE_PUT

HRESULT TACorvaneImpl::_set_Font(IDispatch* value) { return set_Font(value); }

HRESULT TACorvaneImpl::set_FileName(BSTR value) {
  // Succeeds as soon as the name is handed to the form, whatever the loading then does.
  if (!form_) return E_UNEXPECTED;
  form_->set_file_name(utf8_from_bstr(value));
  return S_OK;
}

// ---- Connection points, error information, embedding --------------------------------

HRESULT TACorvaneImpl::FindConnectionPoint(const Guid& iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  // Two points are offered, events and property notification; the one returned carries an added
  // reference.
  if (iid == kDiidIACorvaneEvents) *point = &events_;
  else if (iid == IID_IPropertyNotifySink) *point = &notify_;
  else return CONNECT_E_NOCONNECTION;
  (*point)->AddRef();
  return S_OK;
}

HRESULT TACorvaneImpl::InterfaceSupportsErrorInfo(const Guid& iid) {
  // Only IACorvane claims error information.
  return iid == kIidIACorvane ? S_OK : S_FALSE;
}

HRESULT TACorvaneImpl::SetExtent(int width, int height) {
  if (!form_) return E_UNEXPECTED;
  // Zero or negative sizes are refused before any resize.
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  form_->resize(width, height);
  return S_OK;
}

HRESULT TACorvaneImpl::AttachToParent(void* parent) {
  if (!form_) return E_UNEXPECTED;
  form_->setParent(static_cast<QWidget*>(parent));
  // On attach, the form takes the stored Visible value; detaching hides it.
  if (parent) form_->setVisible(properties_[kDispVisible].boolVal != 0);
  else form_->hide();
  return S_OK;
}

// Gives the form to the embedding host as an untyped pointer.
void* TACorvaneImpl::Widget() { return form_.data(); }

}  // namespace plugin

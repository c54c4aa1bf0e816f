/*
 * Builds the fixed list of keys and values the control needs under HKEY_CLASSES_ROOT from its
 * identifiers and type-library help texts, writes them in list order to register, and deletes the
 * class and programmatic-identifier trees to unregister.
 */
#include "plugin/core/registration.h"

#include "platform/com/guid.h"
#include "plugin/core/control_ids.h"
#include "plugin/core/type_library.h"

namespace plugin {

using platform::registry::Root;

std::vector<RegistryEntry> registration_entries(const std::string& library_path) {
  const std::string clsid = "CLSID\\" + std::string(kClsidText);
  const std::string progid(kProgId);
  const std::string description(acorvane_class_info().help);
  const std::string libid = platform::com::to_string(kLibId);
  const std::string typelib = "TypeLib\\" + libid + "\\1.0";
  // Status bits: recompose on resize, can't link inside, inside-out,
  // activate when visible, set client site first.
  constexpr int kMiscStatus = 0x20191;
  // The in-process server, the toolbox picture and the type library's win32 entry all name the
  // same library_path; the picture entry adds ",1" to it.
  return {
      {clsid, "", description},
      {clsid + "\\InprocServer32", "", library_path},
      {clsid + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {clsid + "\\ProgID", "", progid},
      {progid, "", description},
      {progid + "\\CLSID", "", std::string(kClsidText)},
      {clsid + "\\Version", "", "1.0"},
      {clsid + "\\Typelib", "", libid},
      {clsid + "\\MiscStatus", "", "0"},
      {clsid + "\\MiscStatus\\1", "", std::to_string(kMiscStatus)},
      {clsid + "\\ToolboxBitmap32", "", library_path + ",1"},
      {clsid + "\\Control", "", ""},
      {clsid + "\\Verb", "", ""},
      {clsid + "\\Verb\\0", "", "Properties,0,2"},
      {typelib, "", std::string(acorvane_library_info().help)},
      {typelib + "\\0\\win32", "", library_path},
      {typelib + "\\FLAGS", "", "2"},
  };
}

bool register_control(platform::registry::RegistryTree& tree, const std::string& library_path) {
  // Writing stops at the first value the tree refuses and returns false, and any entries already
  // written stay in place.
  for (const RegistryEntry& e : registration_entries(library_path))
    if (!tree.set_value(Root::classes_root, e.key, e.name, e.value)) return false;
  return true;
}

void unregister_control(platform::registry::RegistryTree& tree) {
  // Both deletions run, whatever the first one returns, and the TypeLib key written during
  // registration is left in place.
  tree.delete_tree(Root::classes_root, "CLSID\\" + std::string(kClsidText));
  tree.delete_tree(Root::classes_root, std::string(kProgId));
}

}  // namespace plugin

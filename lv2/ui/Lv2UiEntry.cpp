// The LV2 entry point of the UI library: the X11 UI descriptor and its idle interface. No
// exception reaches the host: each callback ends in a catch-all with a neutral result.
#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "lv2/Lv2Feature.h"
#include "lv2/Lv2Uris.h"
#include "lv2/ui/Lv2UiPlug.h"

namespace zelk::lv2 {

namespace {

// The host's ui:scaleFactor among its options; 0 when it gives none.
double ScaleFactor(const LV2_Feature* const* features, const LV2_URID_Map& map) {
  const auto* options =
      static_cast<const LV2_Options_Option*>(FeatureData(features, LV2_OPTIONS__options));
  const LV2_URID key = map.map(map.handle, LV2_UI__scaleFactor);
  const LV2_URID atomFloat = map.map(map.handle, LV2_ATOM__Float);
  // The array has no count: an option with key 0 ends it. Without the options feature the pointer
  // is null and the loop does not run.
  for (int i = 0; options && options[i].key; ++i) {
    const LV2_Options_Option& o = options[i];
    // The type and size must both say float before the value is read as one.
    if (o.key == key && o.type == atomFloat && o.size == sizeof(float) && o.value) {
      const float scale = *static_cast<const float*>(o.value);
      return std::isfinite(scale) ? scale : 0.0;
    }
  }
  return 0.0;
}

// Gathers the host's features, builds the UI object and opens its window. A null return tells the
// host that no UI was made, and then the widget is left unset.
LV2UI_Handle Instantiate(const LV2UI_Descriptor*, const char* pluginUri, const char*,
                         LV2UI_Write_Function write, LV2UI_Controller controller,
                         LV2UI_Widget* widget, const LV2_Feature* const* features) {
  try {
    // The scale starts at 0 because reading it needs the URID map, which is checked only below.
    Lv2UiPlug::Host host{static_cast<const LV2_URID_Map*>(FeatureData(features, LV2_URID__map)),
                         write,
                         controller,
                         static_cast<const LV2UI_Resize*>(FeatureData(features, LV2_UI__resize)),
                         static_cast<const LV2UI_Touch*>(FeatureData(features, LV2_UI__touch)),
                         0.0};
    // This feature's data is the parent window's handle itself, not a pointer to a struct.
    void* parent = const_cast<void*>(FeatureData(features, LV2_UI__parent));
    // Resize and touch are not tested here: both are optional, and Send skips them when null.
    if (!host.map || !write || !parent || !widget || !pluginUri ||
        std::strcmp(pluginUri, kPluginUri) != 0) {
      return nullptr;
    }
    host.scale = ScaleFactor(features, *host.map);
    // Until release() the unique_ptr owns the object, so a failed or throwing Open destroys it.
    // Afterwards the host holds it as the handle, until Cleanup deletes it.
    auto ui = std::make_unique<Lv2UiPlug>(host);
    void* window = ui->Open(parent);
    if (!window) return nullptr;
    *widget = window;
    return ui.release();
  } catch (...) {
    return nullptr;
  }
}

void Cleanup(LV2UI_Handle handle) {
  try {
    delete static_cast<Lv2UiPlug*>(handle);
  } catch (...) {
  }
}

void PortEvent(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format,
               const void* buffer) {
  try {
    static_cast<Lv2UiPlug*>(handle)->PortEvent(port, size, format, buffer);
  } catch (...) {
  }
}

// Returns 0 even after an exception, because a nonzero result would tell the host that the UI has
// been closed.
int Idle(LV2UI_Handle handle) {
  try {
    static_cast<Lv2UiPlug*>(handle)->Idle();
  } catch (...) {
  }
  return 0;
}

const void* ExtensionData(const char* uri) {
  // Static, because the host keeps using the returned pointer after this call.
  static const LV2UI_Idle_Interface idle{Idle};
  if (uri && std::strcmp(uri, LV2_UI__idleInterface) == 0) return &idle;
  return nullptr;
}

const LV2UI_Descriptor kDescriptor{kUiUri, Instantiate, Cleanup, PortEvent, ExtensionData};

}  // namespace

}  // namespace zelk::lv2

// Hosts count the index up until they get null, so index 1 ends the list.
LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
  return index == 0 ? &zelk::lv2::kDescriptor : nullptr;
}

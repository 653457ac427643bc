#pragma once

namespace zelk::plug {

// The plug-in library's own module (an HINSTANCE), as Windows handed it to DllMain when it
// loaded the library: the module whose resources hold the skin. Windows builds only.
void* PluginModuleHandle();

}  // namespace zelk::plug

/*
 * Loads the DLL twice in a row, each time closing the older of two started instances while the
 * newer one lives on.
 */
#include "tests/windows/LifecycleChecks.h"

#include <memory>

#include "tests/support/PluginInstance.h"
#include "tests/windows/HostRecorder.h"
#include "tests/windows/PluginModule.h"

namespace zelk {

void LifecycleChecks::Run() {
  for (const char* pass : {"first", "second"}) {
    const std::string prefix = std::string("lifecycle (") + pass + " load): ";
    // Declared before the instances so that it is destroyed after them, on the early return too:
    // closing an instance runs code inside the DLL. Its destructor frees the library before the
    // next pass loads it.
    PluginModule module(mPath);
    if (!mLog.Expect(module.Loaded(), prefix + "LoadLibrary")) return;
    const PluginModule::Entry entry = module.Export("VSTPluginMain");
    auto first = std::make_unique<PluginInstance>(entry, &HostRecorder::Callback);
    auto second = std::make_unique<PluginInstance>(entry, &HostRecorder::Callback);
    if (!mLog.Expect(first->Valid() && second->Valid() && first->Effect() != second->Effect(),
                     prefix + "two instances at once")) {
      return;
    }
    first->Start(44100.0f, 64);
    second->Start(44100.0f, 64);
    first.reset();
    mLog.ExpectEqual(second->Effect()->magic, kEffectMagic,
                     prefix + "the second instance outlives the first");
    second.reset();
  }
}

}  // namespace zelk

// A shared library that exports a function, but no VST entry point.
extern "C" __attribute__((visibility("default"))) int ZelkRenderTestNotAPlugin() { return 1; }

// The content target under libFuzzer (fuzzing build only).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::Content(data, size); }

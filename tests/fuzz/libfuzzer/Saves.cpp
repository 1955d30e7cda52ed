// The save and preference target under libFuzzer (fuzzing build only).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::Saves(data, size); }

// One libFuzzer program per target: RAGDOLL_FUZZ_ENTRY names the target's function.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return RAGDOLL_FUZZ_ENTRY(data, size); }

// The libFuzzer entry of one target; the build names the entry function.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return gloomveil::fuzz::GLOOMVEIL_FUZZ_ENTRY(data, size);
}

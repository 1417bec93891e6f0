// The libFuzzer entry of one target; which one is fixed when it is built
// (PIXTROVE_FUZZ_TARGET), so every target is this file over a shared entry.

#include <cstddef>
#include <cstdint>

#include "fuzz/entries/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto& target = pixtrove::fuzz::FindFuzzTarget(PIXTROVE_FUZZ_TARGET);
  static_cast<void>(target.Run(pixtrove::fuzz::Input(data, size)));
  return 0;
}

// libFuzzer target: arbitrary bytes as a TIFF file through the sniffer and loader.
#include "fuzz/fuzz_image_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return tessaly::fuzz::SniffAndLoadBytes(data, size, {'I', 'I', 42, 0});
}

// body_bytes.cpp — libFuzzer harness: body bytes, then every body operation.
#include <cstddef>
#include <cstdint>

#include "FuzzModule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pnfuzz::exerciseBody(GkiBody::fromBytes(data, size));
  return 0;
}

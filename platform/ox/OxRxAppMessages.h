// OxRxAppMessages.h — the messages the host sends a module's entry point, and the API handshake.
#pragma once
#include <cstdint>

namespace OxRx {

// What the host tells a module through its entry point; the packet identifies the
// module to the host (it is the host's record of the loaded module).
enum AppMsgCode : std::uint32_t {
  kLoadAppMsg = 1,    // the module was mapped: register and start
  kUnloadAppMsg = 2,  // the module is about to be unmapped: withdraw everything
  kLoadDwgMsg = 3,    // a drawing has been opened; the packet is its database
};

// What the entry point answers.
enum AppRetCode : int {
  kRetOk = 0,
  kRetError = 3,
};

// The API version the host speaks: the major part must match for a module to load.
inline constexpr std::uint32_t kApiVersionMajor = 24;
inline constexpr std::uint32_t kApiVersionMinor = 1;
constexpr std::uint32_t makeApiVersion(std::uint32_t major, std::uint32_t minor) { return (major << 16) | (minor & 0xFFFF); }
constexpr std::uint32_t apiVersionMajor(std::uint32_t version) { return version >> 16; }
inline constexpr std::uint32_t kHostApiVersion = makeApiVersion(kApiVersionMajor, kApiVersionMinor);

}  // namespace OxRx

// The two functions every module exports (C linkage, found by name when it is loaded).
extern "C" {
using OxRxEntryPointFn = int (*)(std::uint32_t message, void* packet);
using OxRxGetApiVersionFn = std::uint32_t (*)(std::uint32_t hostVersion);
}

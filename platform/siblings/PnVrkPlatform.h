// PnVrkPlatform.h — the Win32-utilities module's platform query.
#pragma once
#include <optional>

// Whether the process runs on the 64-bit platform, whose settings images are padded to
// 944 bytes where the 32-bit one wrote 936. Asked once per process; tests may pin the
// answer (std::nullopt gives the real one back).
namespace PnVrkPlatform {
bool is64BitPlatform();
void overrideAnswer(std::optional<bool> answer);
}  // namespace PnVrkPlatform

// WinEnvironment.h — process environment variables, as Windows treats them, and the process id.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Names compare without case, as on Windows: a lookup takes the exact spelling first, then
// any spelling; setting a variable that exists under another spelling changes that one.
// Names are non-empty and hold no "=". Values are kept as UTF-8 in the C environment.
bool winGetEnvironmentVariable(std::wstring_view name, std::wstring& value);
bool winSetEnvironmentVariable(std::wstring_view name, std::wstring_view value);
bool winRemoveEnvironmentVariable(std::wstring_view name);
// Replaces each %NAME% by the variable's value; unknown names and a lone "%" stay as written.
std::wstring winExpandEnvironmentStrings(std::wstring_view text);

std::uint32_t winProcessId();

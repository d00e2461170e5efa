// WinEnvironment.cpp — environment access on the C library's environ, names without case.
#include "win/WinEnvironment.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "win/WinText.h"

// Reads, sets, removes and expands variables of the C environment. Each call that takes a name
// checks it and then asks existingName for the spelling in use, so reads and changes reach the
// same entry; expansion goes through the same lookup. Nothing is cached, and environ is walked
// without a lock.
extern char** environ;

namespace {

bool isValidName(std::wstring_view name) { return !name.empty() && name.find(L'=') == std::wstring_view::npos; }

// The spelling under which the variable exists now: the exact one if present, else the
// first that equals it without case.
std::optional<std::string> existingName(std::wstring_view name) {
  const std::string exact = winToUtf8(name);
  if (std::getenv(exact.c_str())) return exact;
  // environ itself can be null, for instance after clearenv.
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view candidate = text.substr(0, equals);
    if (winEqualNoCase(winFromUtf8(candidate), name)) return std::string(candidate);
  }
  return std::nullopt;
}

}  // namespace

// A variable set to an empty value still answers true; on false `value` is untouched.
bool winGetEnvironmentVariable(std::wstring_view name, std::wstring& value) {
  if (!isValidName(name)) return false;
  const auto spelling = existingName(name);
  if (!spelling) return false;
  const char* text = std::getenv(spelling->c_str());
  if (!text) return false;
  value = winFromUtf8(text);
  return true;
}

bool winSetEnvironmentVariable(std::wstring_view name, std::wstring_view value) {
  if (!isValidName(name)) return false;
  // With only `Path` present, setting `PATH` rewrites `Path` instead of adding a second entry.
  const std::string spelling = existingName(name).value_or(winToUtf8(name));
  return ::setenv(spelling.c_str(), winToUtf8(value).c_str(), 1) == 0;
}

bool winRemoveEnvironmentVariable(std::wstring_view name) {
  if (!isValidName(name)) return false;
  const auto spelling = existingName(name);
  // A variable that does not exist already counts as removed.
  if (!spelling) return true;
  return ::unsetenv(spelling->c_str()) == 0;
}

// Inserted values are not scanned again, so a %NAME% inside a value stays as it is.
std::wstring winExpandEnvironmentStrings(std::wstring_view text) {
  std::wstring out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find(L'%', i);
    if (open == std::wstring_view::npos) break;
    const std::size_t close = text.find(L'%', open + 1);
    if (close == std::wstring_view::npos) break;
    out.append(text.substr(i, open - i));
    const std::wstring_view name = text.substr(open + 1, close - open - 1);
    std::wstring value;
    if (!name.empty() && winGetEnvironmentVariable(name, value)) {
      out.append(value);
      i = close + 1;
    } else {
      // Not a variable: keep the first "%" and let the second open the next reference.
      out.append(text.substr(open, close - open));
      // In `50%x%HOME%` with no variable x, `%x` is copied and i lands on the second `%`, which
      // then opens `%HOME%`.
      i = close;
    }
  }
  out.append(text.substr(i));
  return out;
}

std::uint32_t winProcessId() { return static_cast<std::uint32_t>(::getpid()); }

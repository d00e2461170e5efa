// WinRegistryFile.h — the text form a registry store is saved in and loaded from.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "win/WinRegistryKey.h"

// UTF-8 text, one item a line, so a store can be read and edited by hand:
//
//   pnregistry 1
//   key HKEY_CURRENT_USER "Software" "Maker"      every key, parents first
//   value "" sz "text"                            values of the key above ("" = default)
//   value "Count" dword 0x0000002A
//   value "List" multi-sz "a" "b"
//   value "Path" expand-sz "%HOME%\\x"
//   value "Blob" binary 00ff10
//   value "Odd" raw 1 4100000000                  any other bytes: type number, hex bytes
//   end
//
// Strings are quoted with \" \\ \n \r \t and \u{hex} escapes. Lines starting with # are
// comments. The "end" line is required, so a truncated file is recognised as damaged.
class WinRegistryFile {
public:
  using Roots = std::array<std::shared_ptr<WinRegistryKey>, WinReg::kHiveCount>;

  static std::string format(const Roots& roots);
  // Fills fresh roots; on any fault returns false with a message naming the line, and
  // `roots` is left empty.
  static bool parse(std::string_view text, Roots& roots, std::wstring& error);

  static const wchar_t* hiveName(int hive);
  static Roots emptyRoots();
};

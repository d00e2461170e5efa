// WinIniFile.h — reading values of INI files (sections of "key=value" lines).
#pragma once
#include <string>
#include <string_view>

// Reads like the profile-string call of Windows with a buffer of kIniValueBuffer
// characters: the value of `key` in `section` of the file (both names without case; the
// first section of the name and the first key of the name count), blanks around it
// removed and one pair of enclosing quotes dropped, cut to kIniValueBuffer - 1
// characters. A missing file, section or key reads as `defaultValue` (cut the same way).
// The file is UTF-8 (a byte order mark is skipped); lines end with LF or CR LF; lines
// beginning with ';' are comments.
inline constexpr std::size_t kIniValueBuffer = 2048;
std::wstring winGetPrivateProfileString(std::wstring_view section, std::wstring_view key,
                                        std::wstring_view defaultValue, std::wstring_view path);

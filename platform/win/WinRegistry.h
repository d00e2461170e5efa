// WinRegistry.h — key-handle calls on the registry store, in the familiar system call shapes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win/WinRegTypes.h"
#include "win/WinStatus.h"

class WinRegistryStore;

// A key handle. The predefined roots name the hives of the process-wide store and are
// always open with full access; other handles come from winRegOpenKeyEx/winRegCreateKeyEx
// and must be closed with winRegCloseKey. A handle records its access mask: a handle
// opened with WinReg::kKeyRead (0x20019) may query and enumerate but every write is
// eAccessDenied. A closed or unknown handle gives eInvalidHandle, a handle whose key was
// deleted eKeyDeleted. Single-threaded, like the host.
enum class WinHKey : std::uintptr_t {};
inline constexpr WinHKey kWinHKeyNull{0};
inline constexpr WinHKey kWinHKeyClassesRoot{0x80000000};
inline constexpr WinHKey kWinHKeyCurrentUser{0x80000001};
inline constexpr WinHKey kWinHKeyLocalMachine{0x80000002};
inline constexpr WinHKey kWinHKeyUsers{0x80000003};

// Value names: the empty name is the key's unnamed (default) value. Subkey paths are
// backslash-separated; "" opens the key itself again.
//
// Data sizes are in bytes. A string value holds wchar_t units, and wchar_t is 4 bytes on
// Linux: a terminated string of n characters is (n + 1) * sizeof(wchar_t) bytes, the
// terminator counted, as the value was stored. Code that sizes buffers must use
// sizeof(wchar_t), never 2.

// Opens an existing key; eFileNotFound when any part of the path is missing.
Win::Status winRegOpenKeyEx(WinHKey key, std::wstring_view subKey, std::uint32_t access, WinHKey* result);
// Opens or creates the key and its missing parents. Creating needs kKeyCreateSubKey on
// `key`; a bad name or a path deeper than the limit gives eInvalidParameter and creates
// nothing. `disposition` (optional) says whether the key was new.
Win::Status winRegCreateKeyEx(WinHKey key, std::wstring_view subKey, std::uint32_t access, WinHKey* result,
                              WinReg::Disposition* disposition = nullptr);
// Closes the handle; when the store has unsaved changes it is saved now, and a failed save
// is returned (the handle is closed either way). Closing a predefined root does nothing.
Win::Status winRegCloseKey(WinHKey key);
// Writes the store of the handle to its file now.
Win::Status winRegFlushKey(WinHKey key);

// The two-call protocol: with `data` null, *size receives the stored size; with a buffer,
// *size is its capacity on entry and the stored size on return, and eMoreData (nothing
// copied) when the buffer is smaller. `type` and `size` may be null where not wanted
// (`size` only when `data` is null too). eFileNotFound when the value does not exist.
Win::Status winRegQueryValueEx(WinHKey key, std::wstring_view name, std::uint32_t* type, void* data,
                               std::uint32_t* size);
// Stores exactly `size` bytes of `data` with the given type tag: a string passed without
// its terminator is stored without it.
Win::Status winRegSetValueEx(WinHKey key, std::wstring_view name, std::uint32_t type, const void* data,
                             std::uint32_t size);
Win::Status winRegDeleteValue(WinHKey key, std::wstring_view name);

// Deletes a key without subkeys (eAccessDenied when it has some), like the system call;
// winRegDeleteTree removes the key and everything below it (with an empty path: every
// subkey and value of `key` itself). Both need a handle with write or delete rights.
Win::Status winRegDeleteKey(WinHKey key, std::wstring_view subKey);
Win::Status winRegDeleteTree(WinHKey key, std::wstring_view subKey);

// Subkeys in name order without case; values in the order they were first set.
// eNoMoreItems past the end.
Win::Status winRegEnumKey(WinHKey key, std::uint32_t index, std::wstring& name);
Win::Status winRegEnumValue(WinHKey key, std::uint32_t index, std::wstring& name, std::uint32_t* type,
                            void* data, std::uint32_t* size);
Win::Status winRegQueryInfoKey(WinHKey key, std::uint32_t* subKeyCount, std::uint32_t* valueCount);

// A full-access handle on a hive of another store (tests); close it with winRegCloseKey.
// Once the store is destroyed its handles give eInvalidHandle.
Win::Status winRegOpenRoot(WinRegistryStore& store, WinReg::Hive hive, WinHKey* result);

// Typed conveniences over the calls above.
// A string with its terminator.
Win::Status winRegSetStringValue(WinHKey key, std::wstring_view name, std::wstring_view text,
                                 std::uint32_t type = WinReg::eString);
// Exactly the characters given, no terminator.
Win::Status winRegSetUnterminatedStringValue(WinHKey key, std::wstring_view name, std::wstring_view text,
                                             std::uint32_t type = WinReg::eString);
Win::Status winRegSetDwordValue(WinHKey key, std::wstring_view name, std::uint32_t value);
Win::Status winRegSetMultiStringValue(WinHKey key, std::wstring_view name, const std::vector<std::wstring>& items);
// Any value read as text: the wchar_t units up to the first zero or the stored length.
Win::Status winRegQueryStringValue(WinHKey key, std::wstring_view name, std::wstring& text);
// eInvalidParameter when the value is not 4 bytes.
Win::Status winRegQueryDwordValue(WinHKey key, std::wstring_view name, std::uint32_t& value);
Win::Status winRegQueryMultiStringValue(WinHKey key, std::wstring_view name, std::vector<std::wstring>& items);

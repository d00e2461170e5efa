// WinRegTypes.h — names for registry value types, root hives, access rights and dispositions.
#pragma once
#include <cstddef>
#include <cstdint>

// Numbers are the familiar registry ones, so values written by code modelled on the system
// calls keep their meaning; code names them, never the numbers.
namespace WinReg {

// Type tag stored with every value. Any other number may be stored and read back as raw bytes.
enum Type : std::uint32_t {
  eNone = 0,
  eString = 1,        // wide characters with a terminating zero
  eExpandString = 2,  // as eString; holds %NAME% references to the environment
  eBinary = 3,
  eDword = 4,         // 32-bit little-endian
  eMultiString = 7,   // strings each ending in zero, then one more zero
  eQword = 11,
};

// The root hives of a store.
enum Hive : int {
  eClassesRoot = 0,
  eCurrentUser = 1,
  eLocalMachine = 2,
  eUsers = 3,
};
inline constexpr int kHiveCount = 4;

// Access rights recorded on an open key. A handle may only do what its mask grants.
inline constexpr std::uint32_t kKeyQueryValue = 0x0001;
inline constexpr std::uint32_t kKeySetValue = 0x0002;
inline constexpr std::uint32_t kKeyCreateSubKey = 0x0004;
inline constexpr std::uint32_t kKeyEnumerateSubKeys = 0x0008;
inline constexpr std::uint32_t kKeyNotify = 0x0010;
inline constexpr std::uint32_t kDelete = 0x10000;
inline constexpr std::uint32_t kStandardRead = 0x20000;
inline constexpr std::uint32_t kKeyRead = kStandardRead | kKeyQueryValue | kKeyEnumerateSubKeys | kKeyNotify;  // 0x20019
inline constexpr std::uint32_t kKeyWrite = kStandardRead | kKeySetValue | kKeyCreateSubKey;                    // 0x20006
inline constexpr std::uint32_t kKeyAllAccess = 0xF003F;

// What winRegCreateKeyEx did.
enum Disposition : std::uint32_t {
  eCreatedNewKey = 1,
  eOpenedExistingKey = 2,
};

// Limits that keep a store (and a store file) bounded: deeper trees are refused.
inline constexpr int kMaxKeyDepth = 512;
inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxValueNameLength = 16383;

}  // namespace WinReg

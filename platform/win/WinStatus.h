// WinStatus.h — the result codes of the Windows stand-in layer.
#pragma once
#include <cstdint>

// Results of the registry and file calls of this layer. The numbers are the familiar
// system error numbers, so code written against those call shapes reads naturally;
// callers compare by name only.
namespace Win {
enum Status : std::int32_t {
  eSuccess = 0,
  eFileNotFound = 2,      // key, value or file does not exist
  ePathNotFound = 3,      // the folder of a file does not exist
  eAccessDenied = 5,      // handle lacks the right, file is read-only, key has subkeys
  eInvalidHandle = 6,     // closed, unknown or null key handle
  eNotEnoughMemory = 8,   // the work did not fit in memory
  eWriteFault = 29,       // a file could not be written, synced or renamed into place
  eReadFault = 30,        // a file exists but could not be read
  eInvalidParameter = 87, // null output pointer, bad path, tree too deep
  eAlreadyExists = 183,   // the target of a copy or move exists and may not be replaced
  eMoreData = 234,        // the caller's buffer is smaller than the value
  eNoMoreItems = 259,     // enumeration index past the end
  eBadFile = 1009,        // a persisted store is damaged; it was not loaded
  eKeyDeleted = 1018,     // the key behind an open handle has been deleted
};
}  // namespace Win

// PnPipeAttributeList.h — the pipe class's exported list of attribute ids for a label context.
#pragma once
#include <cstdint>

class OxDbDatabase;
class PnAttribute;

// The ids pipe labels of a context may print, from the drawing's per-class attribute
// provider of pipes (the registered ids of the pipe block). Kept apart from PnDbPipe so
// that the class header stays as it is.
class PnPipeAttributeList {
public:
  // Bits 8-23 of the pipe's attribute ids.
  static constexpr std::uint32_t kClassBlock = 0x05A1;
  // The attribute that carries an id list.
  static constexpr std::uint32_t kAttributeIdListId = 0x0B00201A;

  // The ids for the context code into `value` (an id list); null database: the working
  // one. False without a drawing or a provider for pipes.
  static bool getAttributeIdList(std::uint32_t contextCode, PnAttribute& value, OxDbDatabase* db = nullptr);
};

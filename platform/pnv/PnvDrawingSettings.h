// PnvDrawingSettings.h — string settings of a drawing's command-settings nodes, by node path and attribute id.
#pragma once
#include <cstdint>

#include "ev/EvRmCString.h"

class OxDbDatabase;

// The base module keeps command settings in a tree of settings nodes per drawing; each node
// holds values by attribute id. This is the string-valued part of that access, kept per
// database in memory until the settings tree itself is built: code that reads a setting
// (for example the part catalog ids in "PnPipeNetwork") goes through here, and the later
// tree takes the same calls. Node paths compare without case. A database that is
// destroyed loses its settings.
class PnvDrawingSettings {
public:
  // False, with `value` untouched, when the drawing has no such setting (or db is null).
  static bool getString(const OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                        EvRmCString& value);
  // Stores the value; false for a null db.
  static bool setString(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                        const EvRmCString& value);
  // False when there was no such setting.
  static bool remove(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId);
  // Whole-number settings (enumerations), kept beside the texts under the same keys.
  static bool getInteger(const OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId, int& value);
  static bool setInteger(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId, int value);
};

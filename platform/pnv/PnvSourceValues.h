// PnvSourceValues.h — the values an object made from a data source keeps of its source record.
#pragma once
#include <string>

#include "ox/OxDbObjectId.h"

class PnAttribute;

// Keyed by "<data source>:<field>"; a value reads as a real or as text. Kept in memory
// only, by object; the import that sets them clears them when its drawing closes.
class PnvSourceValues {
public:
  static void setText(const OxDbObjectId& id, const std::wstring& key, const std::wstring& text);
  static void setReal(const OxDbObjectId& id, const std::wstring& key, double value);
  // False, `value` untouched, when the object has no value under the key.
  static bool get(const OxDbObjectId& id, const std::wstring& key, PnAttribute& value);
  static void clear(const OxDbObjectId& id);
  static void clearAll();
  static std::wstring keyOf(const std::wstring& dataSource, const std::wstring& field) {
    return dataSource + L":" + field;
  }
};

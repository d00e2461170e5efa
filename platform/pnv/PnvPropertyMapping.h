// PnvPropertyMapping.h — the base module's property mapping: fields of an imported data source bound to properties of the objects made from it.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ox/OxDbObject.h"

class OxRxClass;

// One binding of a mapping: the data source field (may be empty), the property it fills
// (a part-data context name or an attribute name), a default text (may be empty), the
// units the source value is in and the property takes, and a translation table from a
// target value to the ";"-separated source values that translate to it (visited in
// ascending order of the target value).
struct PnvMappingEntry {
  std::wstring sourceField;
  std::wstring targetProperty;
  std::wstring defaultValue;
  std::int32_t sourceUnit = 0;
  std::int32_t targetUnit = 0;
  std::map<std::wstring, std::wstring> translations;
};

// A drawing object: the name of its data source and an ordered list of entries per
// runtime class (by class name). The base implementation of re-applying a mapping to an
// object sets the object's attributes named by the entries from its source values.
class PnvPropertyMapping : public OxDbObject {
  OX_DECLARE_MEMBERS(PnvPropertyMapping)
public:
  static OxRxObject* create() { return new PnvPropertyMapping; }

  const std::wstring& getDataSourceName() const { return m_dataSourceName; }
  Oxad::ErrorStatus setDataSourceName(const std::wstring& name);
  // The class's entries (replaced); false when the mapping has none for it.
  bool getEntries(const OxRxClass* cls, std::vector<PnvMappingEntry>& entries) const;
  Oxad::ErrorStatus setEntries(const OxRxClass* cls, std::vector<PnvMappingEntry> entries);

  // The base implementation for an object (open for write): each entry whose property is
  // an attribute name the object answers takes the object's source value under
  // "<data source>:<field>", else the default; texts go to text attributes, numbers
  // (unit-converted) to real and integer ones. eOk; eNotOpenForWrite for an object that
  // is not; eKeyNotFound when no entry names an attribute of the object.
  Oxad::ErrorStatus applyToObject(OxDbObject& object) const;
  // The value in the entry's target unit (as it is when a unit is not set or the two do
  // not convert).
  static double convertToTarget(const PnvMappingEntry& entry, double value);
  // The number a text begins with; 0 when it begins with none or the number is out of range.
  static double leadingNumber(const std::wstring& text);

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  std::wstring m_dataSourceName;
  std::map<std::wstring, std::vector<PnvMappingEntry>> m_entries;
};

// PnvLegacyFrameworkRecord.h — the base module's record of an object written by an old framework version.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "pnv/PnAttribute.h"

class OxRxClass;

// When an object of an old framework version is read, the base module brings its framework
// data up to date through a record of values by attribute id: it fills the record with
// what every object of the class has (the common name and description, empty), and the
// class adds the values its old records lacked.
class PnvLegacyFrameworkRecord {
public:
  // The class's values; the class name kept (a null class: nothing).
  void fillForClass(const OxRxClass* cls);
  const std::wstring& className() const { return m_className; }
  // The value of an id, made (for the id's kind) when missing.
  PnAttribute& value(std::uint32_t id);
  const PnAttribute* findValue(std::uint32_t id) const;
  const std::map<std::uint32_t, PnAttribute>& values() const { return m_values; }

private:
  std::wstring m_className;
  std::map<std::uint32_t, PnAttribute> m_values;
};

// PnPropMapBase.h — the base module's property map: the properties a caller may supply for a new object of one class.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class OxRxClass;

// One property of a map: the source item mapped onto it (empty in defaults), the
// property's name, its default value text, the value's and the property's framework
// value-type codes (value type 0: the property does not apply to the default object)
// and the allowed values, ordered by key with case.
struct PropertyMapEntry {
  std::wstring source;
  std::wstring name;
  std::wstring value;
  std::int32_t valueType = 0;
  std::int32_t propertyType = 0;
  std::map<std::wstring, std::wstring> choices;
};

// Stored entries per runtime class name: what a map of that class loads.
class PnPropMapSource {
public:
  void setEntries(const std::wstring& className, std::vector<PropertyMapEntry> entries) {
    m_entries[className] = std::move(entries);
  }
  // The entries held for the class name (exact case); empty for none.
  const std::vector<PropertyMapEntry>& entriesFor(const std::wstring& className) const;

private:
  std::map<std::wstring, std::vector<PropertyMapEntry>> m_entries;
};

// Holds the runtime class a map was made for and its entries in order. The base answers
// plainly (names and values are their own display texts, no choices or alternatives);
// maps of a module override what they know better.
class PnPropMapBase {
public:
  explicit PnPropMapBase(const OxRxClass* runtimeClass) : m_class(runtimeClass) {}
  PnPropMapBase(const PnPropMapBase&) = delete;
  PnPropMapBase& operator=(const PnPropMapBase&) = delete;
  virtual ~PnPropMapBase() = default;

  // An entry of the same name (with case) takes the given source, value, types and
  // choices and keeps its name; otherwise nothing changes.
  virtual void setProperty(const PropertyMapEntry& entry);
  virtual void getPropertyDisplayName(std::wstring& text, const std::wstring& name) const { text = name; }
  virtual void getValueDisplayText(std::wstring& text, const std::wstring& value) const { text = value; }
  // Whether the named entry offers choices.
  virtual bool hasValueChoices(const std::wstring& name) const;
  virtual bool isAlternativeProperty(const std::wstring&) const { return false; }
  virtual void getAlternativeProperties(std::vector<std::wstring>& names, const std::wstring&) const { names.clear(); }
  // setProperty for each entry in order.
  virtual void setProperties(const std::vector<PropertyMapEntry>& entries);
  // The entries the source holds for the map's class name, applied by setProperties.
  // No options are defined yet.
  virtual void loadProperties(const PnPropMapSource& source, std::uint32_t options);

  const OxRxClass* getRuntimeClass() const { return m_class; }
  const std::vector<PropertyMapEntry>& getEntries() const { return m_entries; }
  // The first entry of the name (with case); null for none.
  PropertyMapEntry* findEntry(const std::wstring& name);
  const PropertyMapEntry* findEntry(const std::wstring& name) const;

protected:
  std::vector<PropertyMapEntry>& entries() { return m_entries; }

private:
  const OxRxClass* m_class = nullptr;
  std::vector<PropertyMapEntry> m_entries;
};

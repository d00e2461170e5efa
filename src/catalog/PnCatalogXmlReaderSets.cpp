// PnCatalogXmlReaderSets.cpp — the enumeration sets of catalog files: tests, additions, readers, default units.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "catalog/PnCatalogMessages.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "com/ComError.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvIdNameList.h"
#include "pnv/PnvUnitConverter.h"
#include "win/WinFile.h"

namespace {

constexpr int kElementNode = 1;

ComXmlNode firstOf(const ComXmlNode& from, const std::wstring& pattern, const ComXmlPatternVars& vars = {}) {
  try {
    return from.selectSingleNode(pattern, vars);
  } catch (const ComError&) {
    return ComXmlNode();
  }
}

ComXmlNode findSet(const ComXmlNode& rules, const wchar_t* setName) {
  return firstOf(rules, std::wstring(L".//") + setName);
}

bool appendValue(ComXmlDocument& document, const ComXmlNode& set, const wchar_t* valueName, const EvRmCString& value) {
  ComXmlNode element;
  if (!appendXmlChildNode(document, set, element, valueName, kElementNode)) return false;
  try {
    element.setText(value);
  } catch (const ComError&) {
    return false;
  }
  return true;
}

// The value texts of the sets a table's columns go to, read once per set and kept in
// step with what is appended, so adding a table costs one walk of each set, not one per
// column.
class SetIndex {
public:
  SetIndex(ComXmlDocument& document, const ComXmlNode& rules) : m_document(document), m_rules(rules) {}

  bool contains(const wchar_t* setName, const wchar_t* valueName, const EvRmCString& value) {
    if (value.isEmpty()) return true;
    const Set* set = find(setName, valueName);
    return set != nullptr && set->values.count(value) > 0;
  }
  // ensureSetValue over the index.
  bool ensure(const wchar_t* setName, const wchar_t* valueName, const EvRmCString& value) {
    if (value.isEmpty()) return true;
    Set* set = find(setName, valueName);
    if (set == nullptr) return false;
    if (set->values.count(value) > 0) return true;
    if (!appendValue(m_document, set->element, valueName, value)) return false;
    set->values.insert(value);
    return true;
  }

private:
  struct Set {
    ComXmlNode element;
    std::unordered_set<std::wstring> values;
  };

  Set* find(const wchar_t* setName, const wchar_t* valueName) {
    const std::wstring key = std::wstring(setName) + L'/' + valueName;
    auto it = m_sets.find(key);
    if (it == m_sets.end()) {
      Set set;
      set.element = findSet(m_rules, setName);
      if (!set.element.isNull())
        for (ComXmlNode child = set.element.firstChild(); !child.isNull(); child = child.nextSibling())
          if (child.nodeType() == ComXmlNodeType::eElement && child.nodeName() == valueName)
            set.values.insert(child.text());
      it = m_sets.emplace(key, std::move(set)).first;
    }
    return it->second.element.isNull() ? nullptr : &it->second;
  }

  ComXmlDocument& m_document;
  ComXmlNode m_rules;
  std::unordered_map<std::wstring, Set> m_sets;
};

EvRmCString valueText(const PnDataField* field) {
  EvRmCString text;
  field->getValueString(text);
  return text;
}

// The set adders: load, add, clear the read-only attribute, save; the message on failure.
bool addToFileSet(const EvRmCString& catalogFile, const wchar_t* setName, const wchar_t* valueName,
                  const EvRmCString& value) {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  const bool added = loadCatalogXmlDocument(document, root, rules, catalogFile) &&
                     PnCatalogXmlReader::ensureSetValue(document, rules, setName, valueName, value);
  if (added) {
    winSetFileNormal(catalogFile);
    if (saveCatalogXmlDocument(document, catalogFile)) return true;
  }
  printCatalogFileNotWritten(catalogFile);
  return false;
}

}  // namespace

bool PnCatalogXmlReader::hasSetValue(const ComXmlNode& rules, const wchar_t* setName, const wchar_t* valueName,
                                     const EvRmCString& value) {
  if (rules.isNull()) return false;
  if (value.isEmpty()) return true;
  const ComXmlNode set = findSet(rules, setName);
  if (set.isNull()) return false;
  return !firstOf(set, std::wstring(L"./") + valueName + L"[.={value}]", {{L"value", value}}).isNull();
}

bool PnCatalogXmlReader::ensureSetValue(ComXmlDocument& document, const ComXmlNode& rules, const wchar_t* setName,
                                        const wchar_t* valueName, const EvRmCString& value) {
  if (document.isNull() || rules.isNull()) return false;
  if (value.isEmpty()) return true;
  const ComXmlNode set = findSet(rules, setName);
  if (set.isNull()) return false;
  if (!firstOf(set, std::wstring(L"./") + valueName + L"[.={value}]", {{L"value", value}}).isNull()) return true;
  return appendValue(document, set, valueName, value);
}

bool PnCatalogXmlReader::readSchemaSet(const ComXmlNode& rules, const wchar_t* setName, const wchar_t* valueName,
                                       PnvIdNameList& list) {
  if (rules.isNull()) return false;
  ComXmlNodeList sets;
  try {
    sets = rules.selectNodes(std::wstring(L"//") + setName);
  } catch (const ComError&) {
    return false;
  }
  return appendSetValueTexts(sets, valueName, list);
}

bool PnCatalogXmlReader::readSubTypeSet(const ComXmlNode& rules, PnvIdNameList& list) {
  return readSchemaSet(rules, L"SubTypeSet", L"SubTypeString", list);
}

bool PnCatalogXmlReader::readMaterialSet(const ComXmlNode& rules, PnvIdNameList& list) {
  return readSchemaSet(rules, L"MaterialSet", L"MaterialString", list);
}

bool PnCatalogXmlReader::readConnectionTypeSet(const ComXmlNode& rules, PnvIdNameList& list) {
  return readSchemaSet(rules, L"ConnectionTypeSet", L"ConnectionTypeEnum", list);
}

bool PnCatalogXmlReader::readTypeSet(const ComXmlNode& rules, PnvIdNameList& list) {
  return readSchemaSet(rules, L"TypeSet", L"TypeEnum", list);
}

bool PnCatalogXmlReader::addTableToCatalogSchema(ComXmlDocument& document, const ComXmlNode& rules,
                                                 PnDataRawTable& table) {
  if (document.isNull()) return false;
  PnDataRecord* record = nullptr;
  if (!m_tableHandler.getCurrentSizeRecord(table, record, false) || record == nullptr) return false;
  SetIndex sets(document, rules);
  for (const PnDataField* field : record->fields()) {
    if (field == nullptr) continue;
    const PnDataFieldHeader* header = field->getHeader();
    const EvRmCString code = header ? header->getCode() : EvRmCString();
    if (!sets.ensure(L"ParameterSet", L"ParameterString", code)) return false;
    const EvRmCString units = header ? header->getUnits() : EvRmCString();
    if (!sets.contains(L"UnitsSet", L"UnitsEnum", units) && !sets.ensure(L"UnitsSet", L"UnitsString", units))
      return false;
    if (header == nullptr || header->getDataType() != PnDataType::eString) continue;
    if (header->getContextId() == PnContextId::eCatalogSubType &&
        !sets.ensure(L"SubTypeSet", L"SubTypeString", valueText(field)))
      return false;
    if (header->getContextId() == PnContextId::eMaterialType &&
        !sets.ensure(L"MaterialSet", L"MaterialString", valueText(field)))
      return false;
  }

  // A material given as a constant list brings every one of its values.
  PnDataField* material = nullptr;
  if (table.findColumnField(PnContextId::eMaterialType, material) != PnDataRawTable::eConstListColumn) return true;
  for (int c = 0; c < table.getConstListColumnCount(); ++c) {
    const PnDataList* list = table.getConstListColumnAt(c);
    if (list == nullptr || list->getFirstItemContext() != PnContextId::eMaterialType) continue;
    for (const PnDataField* item : list->elements())
      if (item != nullptr && item->getHeader() != nullptr && item->getHeader()->getDataType() == PnDataType::eString &&
          !sets.ensure(L"MaterialSet", L"MaterialString", valueText(item)))
        return false;
  }
  return true;
}

bool PnCatalogXmlReader::addToMaterialSet(const EvRmCString& catalogFile, const EvRmCString& value) const {
  return addToFileSet(catalogFile, L"MaterialSet", L"MaterialString", value);
}

bool PnCatalogXmlReader::addToGaugeSet(const EvRmCString& catalogFile, const EvRmCString& value) const {
  return addToFileSet(catalogFile, L"GaugeSet", L"GaugeString", value);
}

bool PnCatalogXmlReader::addToUnitsSet(const EvRmCString& catalogFile, const EvRmCString& value) const {
  return addToFileSet(catalogFile, L"UnitsSet", L"UnitsString", value);
}

bool PnCatalogXmlReader::addToParameterSet(const EvRmCString& catalogFile, const EvRmCString& value) const {
  return addToFileSet(catalogFile, L"ParameterSet", L"ParameterString", value);
}

bool PnCatalogXmlReader::addToSubTypeSet(const EvRmCString& catalogFile, const EvRmCString& value) const {
  return addToFileSet(catalogFile, L"SubTypeSet", L"SubTypeString", value);
}

std::uint32_t PnCatalogXmlReader::readDefaultLinearUnits(const EvRmCString& catalogFile) const {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  if (!loadCatalogXmlDocument(document, root, rules, catalogFile)) return PnvUnitCode::eInch;
  const ComXmlNode units = firstOf(document, L"//pXML/DefaultLinearUnits");
  if (units.isNull()) return PnvUnitCode::eInch;
  const EvRmCString text = units.typedValue();
  if (text.isEmpty()) return PnvUnitCode::eInch;
  return static_cast<std::uint32_t>(PnNetworkUtils::getCatalogUnitCode(text));
}

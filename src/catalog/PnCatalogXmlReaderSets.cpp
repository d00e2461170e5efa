// PnCatalogXmlReaderSets.cpp — the enumeration sets of catalog files: tests, additions, readers, default units.
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/PnCatalogMessages.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "com/ComXmlNodeView.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvIdNameList.h"
#include "pnv/PnvUnitConverter.h"
#include "win/WinFile.h"
#include "win/WinText.h"

namespace {

ComXmlNode findSet(const ComXmlNode& rules, const wchar_t* setName) {
  return selectFirstXmlNode(rules, std::wstring(L".//") + setName);
}

bool appendValue(ComXmlDocument& document, const ComXmlNode& set, const wchar_t* valueName, const EvRmCString& value) {
  ComXmlNode element;
  return appendXmlTextElement(document, set, valueName, value, element);
}

// Hashes UTF-8 texts so a text of the document is looked up without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The additions of a family table, checked against each set in one walk: the values the
// table brings are gathered first (hashed), then the set elements are found in one walk of
// the rules and each set's children are walked once, their texts looked up among the
// gathered values. So the cost grows with the sets, with one hash of each set value's text
// and no copy of it. The additions then run in the table's order; what is appended is
// marked present, and the first that fails ends the run.
class TableAdditions {
public:
  TableAdditions(ComXmlDocument& document, const ComXmlNode& rules) : m_document(document), m_rules(rules) {}

  // A value to add to the set unless present; with `unlessIn`, not when it is present as
  // `unlessIn` of the same set either (units listed as a UnitsEnum).
  void add(const wchar_t* setName, const wchar_t* valueName, const EvRmCString& value,
           const wchar_t* unlessIn = nullptr) {
    if (value.isEmpty()) return;
    std::string text = winToUtf8(value);
    valuesOf(setName, valueName).candidates.emplace(text, false);
    if (unlessIn != nullptr) valuesOf(setName, unlessIn).candidates.emplace(text, false);
    m_steps.push_back(Step{setName, valueName, unlessIn, value, std::move(text)});
  }

  bool run() {
    locateSets();
    for (const Step& step : m_steps) {
      Set& set = setOf(step.setName);
      if (step.unlessIn != nullptr && !set.element.isNull() && valuesOf(step.setName, step.unlessIn).candidates[step.text])
        continue;
      if (set.element.isNull()) return false;
      bool& found = valuesOf(step.setName, step.valueName).candidates[step.text];
      if (found) continue;
      if (!appendValue(m_document, set.element, step.valueName, step.value)) return false;
      found = true;
    }
    return true;
  }

private:
  struct Values {
    std::wstring setName;
    std::string name;  // of the value elements, UTF-8
    std::wstring wideName;
    std::unordered_map<std::string, bool, TextHash, std::equal_to<>> candidates;  // present in the set
  };
  struct Set {
    std::wstring wideName;
    std::string name;
    ComXmlNode element;
    std::vector<Values*> values;
  };
  struct Step {
    const wchar_t* setName;
    const wchar_t* valueName;
    const wchar_t* unlessIn;
    EvRmCString value;
    std::string text;
  };

  // Set and value names are the literals of addTableToCatalogSchema: a few, told apart by
  // their text, found by a short walk rather than a keyed lookup.
  Values& valuesOf(const wchar_t* setName, const wchar_t* valueName) {
    for (const std::unique_ptr<Values>& values : m_values)
      if (values->setName == setName && values->wideName == valueName) return *values;
    m_values.push_back(std::make_unique<Values>());
    Values& values = *m_values.back();
    values.setName = setName;
    values.wideName = valueName;
    values.name = winToUtf8(valueName);
    Set& set = setOf(setName);
    set.values.push_back(&values);
    return values;
  }
  Set& setOf(const std::wstring& setName) {
    for (Set& set : m_sets)
      if (set.wideName == setName) return set;
    m_sets.emplace_back();
    m_sets.back().wideName = setName;
    m_sets.back().name = winToUtf8(setName);
    return m_sets.back();
  }

  // Sets are children of the rules: each is the rules' first child of its name, one found
  // deeper (or not at all) is taken by selection as ensureSetValue takes it.
  void locateSets() {
    if (m_rules.isNull()) return;
    for (ComXmlNode child = m_rules.firstChild(); !child.isNull(); child = child.nextSibling()) {
      const ComXmlNodeView view = child.view();
      if (!view.isElement()) continue;
      for (Set& set : m_sets)
        if (set.element.isNull() && view.name() == set.name) set.element = child;
    }
    for (Set& set : m_sets) {
      if (set.element.isNull()) set.element = findSet(m_rules, set.wideName.c_str());
      if (!set.element.isNull()) markPresent(set);
    }
  }

  void markPresent(const Set& set) {
    std::string scratch;
    bool plain = true;
    for (Values* values : set.values)
      set.element.view().forEachChildText(values->name.c_str(), scratch, plain, [&](ComXmlNodeView, std::string_view text) {
        const auto it = values->candidates.find(text);
        if (it != values->candidates.end()) it->second = true;
        return true;
      });
  }

  ComXmlDocument& m_document;
  ComXmlNode m_rules;
  std::vector<Step> m_steps;
  std::vector<std::unique_ptr<Values>> m_values;
  std::deque<Set> m_sets;  // grows without moving its sets, which values point at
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
  return !selectFirstXmlNode(set, std::wstring(L"./") + valueName + L"[.={value}]", {{L"value", value}}).isNull();
}

bool PnCatalogXmlReader::ensureSetValue(ComXmlDocument& document, const ComXmlNode& rules, const wchar_t* setName,
                                        const wchar_t* valueName, const EvRmCString& value) {
  if (document.isNull() || rules.isNull()) return false;
  if (value.isEmpty()) return true;
  const ComXmlNode set = findSet(rules, setName);
  if (set.isNull()) return false;
  if (!selectFirstXmlNode(set, std::wstring(L"./") + valueName + L"[.={value}]", {{L"value", value}}).isNull()) return true;
  return appendValue(document, set, valueName, value);
}

bool PnCatalogXmlReader::readSchemaSet(const ComXmlNode& rules, const wchar_t* setName, const wchar_t* valueName,
                                       PnvIdNameList& list) {
  if (rules.isNull()) return false;
  return appendSetValueTexts(selectXmlNodes(rules, std::wstring(L"//") + setName), valueName, list);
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
  TableAdditions additions(document, rules);
  for (const PnDataField* field : record->fields()) {
    if (field == nullptr) continue;
    const PnDataFieldHeader* header = field->getHeader();
    additions.add(L"ParameterSet", L"ParameterString", header ? header->getCode() : EvRmCString());
    additions.add(L"UnitsSet", L"UnitsString", header ? header->getUnits() : EvRmCString(), L"UnitsEnum");
    if (header == nullptr || header->getDataType() != PnDataType::eString) continue;
    if (header->getContextId() == PnContextId::eCatalogSubType)
      additions.add(L"SubTypeSet", L"SubTypeString", valueText(field));
    if (header->getContextId() == PnContextId::eMaterialType)
      additions.add(L"MaterialSet", L"MaterialString", valueText(field));
  }

  // A material given as a constant list brings every one of its values.
  PnDataField* material = nullptr;
  if (table.findColumnField(PnContextId::eMaterialType, material) == PnDataRawTable::eConstListColumn) {
    for (int c = 0; c < table.getConstListColumnCount(); ++c) {
      const PnDataList* list = table.getConstListColumnAt(c);
      if (list == nullptr || list->getFirstItemContext() != PnContextId::eMaterialType) continue;
      for (const PnDataField* item : list->elements())
        if (item != nullptr && item->getHeader() != nullptr && item->getHeader()->getDataType() == PnDataType::eString)
          additions.add(L"MaterialSet", L"MaterialString", valueText(item));
    }
  }
  return additions.run();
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
  const ComXmlNode units = selectFirstXmlNode(document, L"//pXML/DefaultLinearUnits");
  if (units.isNull()) return PnvUnitCode::eInch;
  const EvRmCString text = units.typedValue();
  if (text.isEmpty()) return PnvUnitCode::eInch;
  return static_cast<std::uint32_t>(PnNetworkUtils::getCatalogUnitCode(text));
}

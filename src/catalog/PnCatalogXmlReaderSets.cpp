// PnCatalogXmlReaderSets.cpp — the enumeration sets of catalog files: tests, additions, readers, default units.
#include <cwchar>
#include <string>
#include <vector>

#include "catalog/PnCatalogAddPass.h"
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

// The additions of a family table to the sets, in the table's order: each value is
// appended to its set unless present, and the first append that fails ends the run. The
// sets and the texts of their values come from the pass: each set is found and its value
// texts gathered (one walk, one hash per text) the first time the pass needs them, and
// what is appended is added to them. So a pass of many tables walks each set once, not
// once per table.
class TableAdditions {
public:
  TableAdditions(ComXmlDocument& document, const ComXmlNode& rules, PnCatalogAddPass& pass)
      : m_document(document), m_rules(rules), m_pass(pass) {}

  // A value to add to the set unless present; with `unlessIn`, not when it is present as
  // `unlessIn` of the same set either (units listed as a UnitsEnum).
  void add(const wchar_t* setName, const wchar_t* valueName, const EvRmCString& value,
           const wchar_t* unlessIn = nullptr) {
    if (!value.isEmpty()) m_steps.push_back(Step{setName, valueName, unlessIn, value});
  }

  bool run() {
    for (const Step& step : m_steps) {
      Target& target = targetOf(step);
      const std::string text = winToUtf8(step.value);
      if (target.unlessIn != nullptr && target.unlessIn->count(text) > 0) continue;
      if (target.set.isNull()) return false;
      if (target.present->count(text) > 0) continue;
      if (!appendValue(m_document, target.set, step.valueName, step.value)) return false;
      target.present->insert(text);
    }
    return true;
  }

private:
  struct Step {
    const wchar_t* setName;
    const wchar_t* valueName;
    const wchar_t* unlessIn;
    EvRmCString value;
  };
  // A set and the texts a step looks among, found once per run for the few kinds of step.
  struct Target {
    const Step* first;
    ComXmlNode set;
    PnCatalogAddPass::SetTexts* present = nullptr;
    PnCatalogAddPass::SetTexts* unlessIn = nullptr;
  };
  static bool same(const wchar_t* a, const wchar_t* b) {
    return a == b || (a != nullptr && b != nullptr && std::wcscmp(a, b) == 0);
  }
  Target& targetOf(const Step& step) {
    for (Target& target : m_targets)
      if (same(target.first->setName, step.setName) && same(target.first->valueName, step.valueName) &&
          same(target.first->unlessIn, step.unlessIn))
        return target;
    Target& target = m_targets.emplace_back();
    target.first = &step;
    target.set = setOf(step.setName);
    if (!target.set.isNull()) {
      target.present = &textsOf(target.set, step.valueName);
      if (step.unlessIn != nullptr) target.unlessIn = &textsOf(target.set, step.unlessIn);
    }
    return target;
  }

  // A set is the rules' first child of its name; one found deeper (or not at all) is
  // taken by selection as ensureSetValue takes it. A missing set is looked for again.
  ComXmlNode setOf(const wchar_t* setName) {
    ComXmlNode set = m_pass.findSchemaNode(m_rules, setName);
    if (!set.isNull() || m_rules.isNull()) return set;
    const std::string name = winToUtf8(setName);
    for (ComXmlNode child = m_rules.firstChild(); !child.isNull() && set.isNull(); child = child.nextSibling()) {
      const ComXmlNodeView view = child.view();
      if (view.isElement() && view.name() == name) set = child;
    }
    if (set.isNull()) set = findSet(m_rules, setName);
    m_pass.addSchemaNode(m_rules, setName, set);
    return set;
  }

  PnCatalogAddPass::SetTexts& textsOf(const ComXmlNode& set, const wchar_t* valueName) {
    const std::string name = winToUtf8(valueName);
    if (PnCatalogAddPass::SetTexts* texts = m_pass.findSetTexts(set, name)) return *texts;
    PnCatalogAddPass::SetTexts& texts = m_pass.addSetTexts(set, name);
    std::string scratch;
    bool plain = true;
    set.view().forEachChildText(name.c_str(), scratch, plain, [&](ComXmlNodeView, std::string_view text) {
      texts.emplace(text);
      return true;
    });
    return texts;
  }

  ComXmlDocument& m_document;
  ComXmlNode m_rules;
  PnCatalogAddPass& m_pass;
  std::vector<Step> m_steps;
  std::vector<Target> m_targets;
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
                                                 PnDataRawTable& table, PnCatalogAddPass* pass) {
  if (document.isNull()) return false;
  PnDataRecord* record = nullptr;
  if (!m_tableHandler.getCurrentSizeRecord(table, record, false) || record == nullptr) return false;
  // Without a pass of its own the call keeps what it meets for itself alone.
  PnCatalogAddPass single;
  TableAdditions additions(document, rules, pass != nullptr ? *pass : single);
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

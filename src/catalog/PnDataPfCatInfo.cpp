// PnDataPfCatInfo.cpp — a part family's catalog information: name, description, id, version, source.
#include "catalog/PnDataPfCatInfo.h"

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnNetworkCatDef.h"
#include "ev/PnInvalidArgException.h"
#include "parts/PnPartDataIds.h"

namespace {

// Answers false for a null field too, so callers may pass a pointer that was never bound.
bool holdsText(const PnDataField* field) {
  return field != nullptr && field->getHeader()->getDataType() == PnDataType::eString;
}

// On failure `text` stays as the caller had it. An empty string in a text field counts as success
// here, unlike an empty link, which readLink reports as -203.
void getText(int& status, const PnDataField* field, EvRmCString& text) {
  if (!holdsText(field)) {
    status = eCatUnusableContext;
    return;
  }
  status = eCatOk;
  text = field->getStringValue();
}

// Takes a field of whatever data type and marks it as text afterwards, so a field that getText
// refused for its type becomes readable once it has been set.
void setText(int& status, PnDataField* field, const EvRmCString& text) {
  if (field == nullptr) {
    status = eCatUnusableContext;
    return;
  }
  status = eCatOk;
  field->setStringValue(text);
  field->getHeader()->setDataType(PnDataType::eString);
}

// The table's image or recipe link: 15 without a table, -203 for an empty link.
void readLink(const PnDataRawTable* table, int& status, EvRmCString& link,
              const EvRmCString& (PnDataCommonTable::*get)() const) {
  if (table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  // The link is copied out before the test, so with -203 the caller's string has been emptied;
  // with 15 it is untouched.
  link = (table->*get)();
  status = link.isEmpty() ? eCatEmptyText : eCatOk;
}

void writeLink(PnDataRawTable* table, int& status, const EvRmCString& link,
               void (PnDataCommonTable::*set)(const EvRmCString&)) {
  if (table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  (table->*set)(link);
  status = eCatOk;
}

}  // namespace

// The outcome of the binding is dropped here. A caller that must know whether the required fields
// were found uses the default constructor and calls initialize.
PnDataPfCatInfo::PnDataPfCatInfo(PnDataRawTable* table) {
  int status = eCatOk;
  initialize(status, table);
}

// Until initialize binds a table again, the text getters and the flag methods answer -201 and the
// link methods 15.
void PnDataPfCatInfo::clear() {
  m_infoFields.removeAll();
  m_searchAttrs.clear();
  m_flagFields = nullptr;
  m_table = nullptr;
  m_partName = m_partDescription = m_partId = m_sourceCatalogId = m_dataVersion = nullptr;
}

// Can be called again to rebind: lists and field pointers of the previous table are dropped before
// the new ones are gathered, so a context the new table lacks does not keep an old pointer.
void PnDataPfCatInfo::initialize(int& status, PnDataRawTable* table) {
  m_table = table;
  m_searchAttrs.clear();
  // Must follow clear(), which resets the table held by the search attributes; without it addFlag
  // would answer 15.
  m_searchAttrs.setTable(table);
  m_infoFields.removeAll();
  m_partName = m_partDescription = m_partId = m_sourceCatalogId = m_dataVersion = nullptr;
  // The flag list lives inside m_searchAttrs and is shared, not copied, so a flag added there by
  // setFlag or addFlag also appears in getFlagFieldCount and getFlagFieldAt.
  m_flagFields = &m_searchAttrs.getFlagFields();

  // This status is not examined; the fields actually found decide the result at the end.
  int groupStatus = eCatOk;
  PnDataPartFamily::collectFieldsOfGroup(groupStatus, PnDataPartFamily::eInfoGroup, m_infoFields, table);
  PnDataPartFamily::collectFieldsOfGroup(groupStatus, PnDataPartFamily::eFlagGroup, *m_flagFields, table);
  for (PnDataField* field : m_infoFields.fields()) {
    switch (field->getContextId()) {
      case PnContextId::eCatalogPartName: m_partName = field; break;
      case PnContextId::eCatalogPartDesc: m_partDescription = field; break;
      case PnContextId::eSourceCatalogId: m_sourceCatalogId = field; break;
      case PnContextId::eCatalogPartId: m_partId = field; break;
      case PnContextId::eDataVersion: m_dataVersion = field; break;
      default: break;
    }
  }
  // Fields that were found stay bound even when the answer is -201, so a family lacking only its
  // description can still be asked for its name.
  const bool complete = m_partName && m_partDescription && m_partId && m_dataVersion;
  status = complete ? eCatOk : eCatUnusableContext;
}

void PnDataPfCatInfo::getPartName(int& status, EvRmCString& text) const { getText(status, m_partName, text); }
void PnDataPfCatInfo::getPartDescription(int& status, EvRmCString& text) const {
  getText(status, m_partDescription, text);
}
void PnDataPfCatInfo::getPartId(int& status, EvRmCString& text) const { getText(status, m_partId, text); }
void PnDataPfCatInfo::getDataVersion(int& status, EvRmCString& text) const { getText(status, m_dataVersion, text); }
void PnDataPfCatInfo::setPartName(int& status, const EvRmCString& text) { setText(status, m_partName, text); }
void PnDataPfCatInfo::setPartDescription(int& status, const EvRmCString& text) {
  setText(status, m_partDescription, text);
}
void PnDataPfCatInfo::setDataVersion(int& status, const EvRmCString& text) { setText(status, m_dataVersion, text); }

// Only index 0 counts; a field of the same context with another index is passed over.
PnDataField* PnDataPfCatInfo::findInfoField(int contextId) const {
  for (PnDataField* field : m_infoFields.fields())
    if (field != nullptr && field->getContextId() == contextId && field->getIndex() == 0) return field;
  return nullptr;
}

PnDataField* PnDataPfCatInfo::findSourceField(int contextId) const {
  if (PnDataField* field = findInfoField(contextId)) return field;
  // The source URLs are no information constants, so the view does not list them; the
  // table's own constant is the one to read and write.
  if (m_table == nullptr) return nullptr;
  for (int i = 0; i < m_table->getConstantColumnCount(); ++i) {
    PnDataField* field = m_table->getConstantColumnAt(i);
    if (field != nullptr && field->getContextId() == contextId && field->getIndex() == 0) return field;
  }
  return nullptr;
}

void PnDataPfCatInfo::getSourceInfo(int& status, EvRmCString& catalogId, EvRmCString& catalogUrl,
                                    EvRmCString& partUrl) const {
  status = eCatOk;
  catalogId.clear();
  catalogUrl.clear();
  partUrl.clear();
  const std::pair<int, EvRmCString*> wanted[] = {{PnContextId::eSourceCatalogId, &catalogId},
                                                 {PnContextId::eSourceCatalogUrl, &catalogUrl},
                                                 {PnContextId::eSourcePartUrl, &partUrl}};
  // The texts are filled in order and the first wrong type ends the loop. If the catalog URL holds
  // a number, the catalog id has been read, while catalog URL and part URL stay empty.
  for (const auto& [contextId, text] : wanted) {
    const PnDataField* field = findSourceField(contextId);
    if (field == nullptr) continue;
    if (!holdsText(field)) {
      status = eCatWrongDataType;
      return;
    }
    *text = field->getStringValue();
  }
}

void PnDataPfCatInfo::setSourceInfo(int& status, const EvRmCString& catalogId, const EvRmCString& catalogUrl,
                                    const EvRmCString& partUrl) {
  status = eCatOk;
  const std::pair<int, const EvRmCString*> given[] = {{PnContextId::eSourceCatalogId, &catalogId},
                                                      {PnContextId::eSourceCatalogUrl, &catalogUrl},
                                                      {PnContextId::eSourcePartUrl, &partUrl}};
  // Fields are written one by one and nothing is undone: when the catalog URL cannot be made, the
  // new catalog id is already stored and the part URL is not touched.
  for (const auto& [contextId, text] : given) {
    PnDataField* field = findSourceField(contextId);
    if (field == nullptr) {
      const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
      int made = eCatOk;
      if (m_table != nullptr && definitions != nullptr) definitions->createField(made, contextId, 0, field);
      // Judged by the pointer alone, not by `made`. Without a table nothing is created, so this
      // return also keeps a null m_table from being used below.
      if (field == nullptr) {
        status = eCatMissingObject;
        return;
      }
      // The table owns the new constant, so the value lives as long as the family's data.
      m_table->appendConstantColumn(field);
      // Listing the field in the view lets findInfoField return it on the next call, so no second
      // constant is made for the same context.
      m_infoFields.appendField(field);
      if (contextId == PnContextId::eSourceCatalogId) m_sourceCatalogId = field;
    }
    field->setStringValue(*text);
    field->getHeader()->setDataType(PnDataType::eString);
  }
}

// The image and recipe methods differ only in the member function they pass on, so the handling of
// a null table and an empty link stays in readLink and writeLink.
void PnDataPfCatInfo::getImageLink(int& status, EvRmCString& link) const {
  readLink(m_table, status, link, &PnDataCommonTable::getImagePath);
}

void PnDataPfCatInfo::setImageLink(int& status, const EvRmCString& link) {
  writeLink(m_table, status, link, &PnDataCommonTable::setImagePath);
}

void PnDataPfCatInfo::getRecipeLink(int& status, EvRmCString& link) const {
  readLink(m_table, status, link, &PnDataCommonTable::getRecipePath);
}

void PnDataPfCatInfo::setRecipeLink(int& status, const EvRmCString& link) {
  writeLink(m_table, status, link, &PnDataCommonTable::setRecipePath);
}

void PnDataPfCatInfo::getTableRelativePathPreference(int& status, bool& relativeToCatalog) const {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  relativeToCatalog = m_table->getRelativePathPreference();
  status = eCatOk;
}

void PnDataPfCatInfo::getFlagFieldCount(int& status, int& count) const {
  if (m_flagFields == nullptr) {
    status = eCatUnusableContext;
    return;
  }
  count = m_flagFields->getFieldCount();
  status = eCatOk;
}

void PnDataPfCatInfo::getFlagFieldAt(int& status, int index, PnDataField*& field) const {
  // The sign is tested before the binding, so a negative index throws even on a view that was
  // never initialized.
  if (index < 0) throw PnInvalidArgException("flag field index out of range");
  // With three flags, index 2 is the last one accepted; index 3 gives -201 and leaves `field`
  // unchanged.
  if (m_flagFields == nullptr || index >= m_flagFields->getFieldCount()) {
    status = eCatUnusableContext;
    return;
  }
  field = m_flagFields->getFieldAt(index);
  status = eCatOk;
}

// PnCatalogTestSupport.h — shared set-up of the catalog tests: filled vocabularies.
#pragma once
#include "catalog/PnDataField.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnNetworkCatDef.h"
#include "parts/PnNetworkPartEnumMapMgr.h"

namespace catalogtest {

// The module fills the vocabularies at start-up; tests fill them once per process.
inline void fillVocabularies() {
  PnNetworkPartEnumMapMgr::initFixedMaps();
  PnNetworkPartEnumMapMgr::initExtensibleMaps();
}

// A field with a header of the given identity, type and value text.
inline PnDataField* makeField(int contextId, int index, unsigned dataType) {
  auto* field = new PnDataField;
  field->getHeader()->setContextId(contextId);
  field->getHeader()->setIndex(index);
  field->getHeader()->setDataType(dataType);
  return field;
}

// Gives the catalog definition one definition per dictionary entry (once per process).
inline PnNetworkCatDef* definitionsFromDictionary() {
  fillVocabularies();
  buildFieldContextDictionary();
  PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  static const bool filled = [definitions] {
    for (int id = 0; id < 1000; ++id) {
      const PnDataFieldHeader* entry = findFieldContextEntry(id);
      if (entry == nullptr) continue;
      auto* header = new PnDataFieldHeader;
      entry->copyTo(header);
      PnDataField field(header);
      definitions->addField(&field, true);
    }
    return true;
  }();
  (void)filled;
  return definitions;
}

}  // namespace catalogtest

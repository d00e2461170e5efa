// PnCatalogSearchFixture.h — the fixture of the search tests: catalog files in a scratch folder, slots put back.
#pragma once
#include <string>
#include <vector>

#include "PnCatalogContentText.h"
#include "PnCatalogFileFixture.h"
#include "PnCatalogTestSupport.h"
#include "catalog/PnCatalogContentSlots.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "parts/PnPartDataIds.h"

namespace catalogtest {

// The catalog-file fixture with every slot of the catalog saved and put back.
class CatalogSearchFixture : public CatalogFileFixture {
protected:
  void SetUp() override {
    CatalogFileFixture::SetUp();
    fillVocabularies();
    m_savedSlots = pnCatalogServiceSlots();
    m_savedContentSlots = pnCatalogContentSlots();
    DiameterLookup::calls = 0;
  }
  void TearDown() override {
    pnCatalogServiceSlots() = m_savedSlots;
    pnCatalogContentSlots() = m_savedContentSlots;
    CatalogFileFixture::TearDown();
  }

  // The scratch folder as content with these two catalog files; answers the catalog.
  PnPartCatalog* catalogWith(const std::string& pipeCatalog, const std::string& structureCatalog = {}) {
    useScratchContent();
    folder.writeText("pipes.xml", pipeCatalog);
    if (!structureCatalog.empty()) folder.writeText("structures.xml", structureCatalog);
    return testCatalog();
  }
  static void useDiameterLookup() { pnCatalogServiceSlots().findPartsInTable = &DiameterLookup::find; }

  static std::vector<std::wstring> names(const PnDataPartsList& list) {
    std::vector<std::wstring> out;
    for (int i = 0; i < list.getCount(); ++i) out.push_back(list.getAt(i)->getName());
    return out;
  }

private:
  PnCatalogServiceSlots m_savedSlots;
  PnCatalogContentSlots m_savedContentSlots;
};

}  // namespace catalogtest

// PnPartsTestSupport.h — small builders shared by the part model tests: fields, blocks, definitions.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/PnDataField.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbBody.h"
#include "ox/OxDbDatabase.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

namespace pntest {

// The vocabularies as the application fills them (once per process).
inline void fillVocabularies() {
  PnNetworkPartEnumMapMgr::initFixedMaps();
  PnNetworkPartEnumMapMgr::initExtensibleMaps();
}

// A catalog field of a context known by name, its id taken from the Context vocabulary.
inline PnDataField makeField(const wchar_t* contextName, int index, std::uint32_t dataType) {
  PnDataField field;
  PnDataFieldHeader* header = field.getHeader();
  header->setContextName(contextName);
  header->setContextId(PnNetworkPartEnumMapMgr::getContextId(contextName));
  header->setIndex(index);
  header->setDataType(dataType);
  header->setCode(std::wstring(contextName).substr(0, 3) + std::to_wstring(index));
  header->setDescription(std::wstring(L"about ") + contextName);
  header->setUsage(PnUsage::eDoubleGeneral);
  header->setDataSource(PnDataSource::eBasicTable);
  return field;
}

inline PnDataField makeReal(const wchar_t* contextName, int index, double value, const wchar_t* units = L"") {
  PnDataField field = makeField(contextName, index, PnDataType::eDouble);
  field.setDoubleValue(value);
  field.getHeader()->setUnits(units);
  field.getHeader()->setUsage(PnUsage::eDoubleDistance);
  return field;
}

inline PnDataField makeInteger(const wchar_t* contextName, int index, int value) {
  PnDataField field = makeField(contextName, index, PnDataType::eInteger);
  field.setIntValue(value);
  field.getHeader()->setUsage(PnUsage::eIntGeneral);
  return field;
}

// A body for each entity of a block: a 3D solid, or with `asBody` a body entity.
struct BlockEntity {
  GkiBody body;
  bool asBody = false;
};

// A new block of the drawing holding the entities in order; its id.
inline OxDbObjectId addBlock(OxDbDatabase& db, const std::wstring& name, const std::vector<BlockEntity>& entities,
                             bool externalReference = false) {
  OxDbBlockTable* table = nullptr;
  EXPECT_EQ(oxdbOpenObject(table, db.blockTableId(), OxDb::kForWrite), Oxad::eOk);
  auto* block = new OxDbBlockTableRecord;
  block->setName(name);
  OxDbObjectId id;
  EXPECT_EQ(table->add(id, block), Oxad::eOk);
  table->close();
  block->setExternalReference(externalReference);
  for (const BlockEntity& entity : entities) {
    OxDbModelerEntity* made = entity.asBody ? static_cast<OxDbModelerEntity*>(new OxDbBody) : new OxDb3dSolid;
    made->setBody(entity.body);
    EXPECT_EQ(block->appendOxDbEntity(made), Oxad::eOk);
    made->close();
  }
  block->close();
  return id;
}

// Upright cylinders of radius 0.5 and height 1 at x = 0, 2, 4, ... (disjoint).
inline std::vector<BlockEntity> separateCylinders(int count) {
  std::vector<BlockEntity> entities;
  for (int i = 0; i < count; ++i) entities.push_back({GkiBody::cylinder(2.0 * i, 0, 0, 0.5, 1.0)});
  return entities;
}

}  // namespace pntest

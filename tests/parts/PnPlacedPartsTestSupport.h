// PnPlacedPartsTestSupport.h — a drawing with pipes, structures, their definitions, a network and land objects.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "PnPartsTestSupport.h"
#include "catalog/PnNetworkCatDef.h"
#include "ev/EvOpenScope.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbSurface.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnImpNetworkPart.h"
#include "parts/PnNetworkPartRecord.h"
#include "ox/OxDbLayerTable.h"
#include "ox/OxDbLayerTableRecord.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

namespace pntest {

inline PnDataField textField(const wchar_t* contextName, const wchar_t* value) {
  PnDataField field = makeField(contextName, 0, PnDataType::eString);
  field.setStringValue(value);
  return field;
}

inline PnDataField withSource(PnDataField field, std::uint32_t dataSource) {
  field.getHeader()->setDataSource(dataSource);
  return field;
}

// The catalog definition gets a definition of the field's context unless it has one
// (the definition is process-wide; tests only ever add).
inline void ensureCatalogDefinition(const PnDataField& field) {
  PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (definitions->findDefinition(field.getContextId()) == nullptr) definitions->addField(&field, false);
}

// One drawing in metres; parts are made the way the part factories will make them: a
// definition with catalog fields, then the part with its geometry.
class PlacedPartsDrawing : public ::testing::Test {
protected:
  void SetUp() override { fillVocabularies(); }

  OxDbObjectId addDefinition(const std::wstring& name, std::initializer_list<PnDataField> fields) {
    OxDbObjectId id;
    EXPECT_EQ(PnDictNetworkPartDef(&db).findOrCreatePartDef(name, id), Oxad::eOk);
    EvWriteScope<PnDbNetworkPartDef> definition(id);
    for (const PnDataField& field : fields) definition->getPartRecordForWrite()->addDataField(field);
    return id;
  }
  // A definition of the domain (1 pipe, 2 structure) and part type, plus the fields.
  OxDbObjectId addDefinitionOf(const std::wstring& name, const wchar_t* domain, const wchar_t* partType,
                               std::initializer_list<PnDataField> fields) {
    const OxDbObjectId id = addDefinition(name, fields);
    EvWriteScope<PnDbNetworkPartDef> definition(id);
    definition->getPartRecordForWrite()->addDataField(textField(L"Catalog_Domain", domain));
    definition->getPartRecordForWrite()->addDataField(textField(L"Catalog_PartType", partType));
    return id;
  }

  OxDbObjectId addPipe(const OxGePoint3d& start, const OxGePoint3d& end, const OxDbObjectId& definitionId = {}) {
    auto* pipe = new PnDbPipe;
    pipe->setLinePt1Pt2(start, end);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, pipe, id), Oxad::eOk);
    setDefinition(id, definitionId);
    return id;
  }
  // The rim is the location's z: the structure stands at the location's plan position,
  // at the rim.
  OxDbObjectId addStructure(const OxGePoint3d& location, double rotation, double rim, double sump,
                            const OxDbObjectId& definitionId = {}) {
    auto* structure = new PnDbStructure;
    structure->setLocation({location.x, location.y, rim});
    structure->setRotation(rotation);
    // The sump as given: controlled by elevation.
    structure->setControlSumpBy(PnImpStructure::kSumpByElevation);
    PnImpStructure::cast(structure->implementation())->setStoredSumpElevation(sump);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, structure, id), Oxad::eOk);
    setDefinition(id, definitionId);
    return id;
  }
  OxDbObjectId addLayer(const std::wstring& name) {
    OxDbObjectId layerId;
    auto* layer = new OxDbLayerTableRecord;
    layer->setName(name);
    PnOpenedObject<OxDbLayerTable> table(db.layerTableId(), OxDb::kForWrite);
    EXPECT_EQ(table->add(layerId, layer), Oxad::eOk);
    layer->close();
    return layerId;
  }
  OxDbObjectId addPart() {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, new PnDbNetworkPart, id), Oxad::eOk);
    return id;
  }
  static void setDefinition(const OxDbObjectId& partId, const OxDbObjectId& definitionId) {
    if (definitionId.isNull()) return;
    PnOpenedObject<PnDbNetworkPartBase> part(partId, OxDb::kForWrite);
    ASSERT_EQ(part->setPartDefinition(definitionId), Oxad::eOk);
  }

  template <class LandObject>
  OxDbObjectId addLandObject(const std::wstring& name) {
    auto* object = new LandObject;
    object->setName(name);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, object, id), Oxad::eOk);
    return id;
  }
  OxDbObjectId addSurface(const std::wstring& name) { return addLandObject<PnDbSurface>(name); }
  OxDbObjectId addAlignment(const std::wstring& name) { return addLandObject<PnDbAlignment>(name); }

  // A network named through its stored name attribute, owning the part.
  OxDbObjectId addNetwork(const std::wstring& name) {
    auto* network = new PnDbNetwork;
    PnAttribute nameValue = PnAttribute::forKind(PnAttribute::eString);
    nameValue.setId(PnCommonAttribute::kName);
    nameValue.setText(name);
    network->setAttribute(nameValue, nullptr);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, network, id), Oxad::eOk);
    return id;
  }

  // The part's bin, for reading (read opening) and for writing (write opening).
  static int readAttribute(const OxDbObjectId& partId, PnAttribute& attribute) {
    PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    return part ? part->getAttribute(attribute, nullptr) : -1;
  }
  static int writeAttribute(const OxDbObjectId& partId, const PnAttribute& attribute) {
    PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForWrite);
    return part ? part->setAttribute(attribute, nullptr) : -1;
  }
  static PnImpNetworkPart* imp(const OxDbObjectId& partId) {
    return PnImpNetworkPart::cast(PnDbNetworkPart::cast(partId.stub()->object)->implementation());
  }

  OxDbDatabase db;
};

}  // namespace pntest

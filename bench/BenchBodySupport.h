// BenchBodySupport.h — sized pipe definitions, many-faced structure bodies and terrains, for the body benchmarks.
#pragma once
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnNetworkCatDef.h"
#include "ev/EvCurveSet.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxGeCircArc3d.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "solid/GkiSweep.h"

namespace pnbench {

// Builds pipe and structure part definitions in a drawing database, along with the cross-sections
// and solid bodies they refer to. The definition builders set up the enum maps, find or create a
// definition by name, fill its part record with fields and then give its view definition a shape
// or a block. withBoxBody instead takes a definition that already exists and gives it a body.
// prism makes a swept body whose face count the caller chooses, in the form structureDefinition
// accepts.
inline PnDataField benchField(const wchar_t* context, std::uint32_t type) {
  PnDataField field;
  field.getHeader()->setContextName(context);
  field.getHeader()->setContextId(PnNetworkPartEnumMapMgr::getContextId(context));
  field.getHeader()->setDataType(type);
  return field;
}

inline PnDataField benchLength(const wchar_t* context, double metres) {
  PnDataField field = benchField(context, PnDataType::eDouble);
  field.setDoubleValue(metres);
  field.getHeader()->setUnits(L"m");
  field.getHeader()->setUsage(PnUsage::eDoubleDistance);
  PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  // The first length made for a context also registers its definition; later ones find it and add
  // nothing. Units and usage are set before this point, so the field is complete when it is
  // registered.
  if (definitions->findDefinition(field.getContextId()) == nullptr) definitions->addField(&field, false);
  return field;
}

inline PnDataField benchText(const wchar_t* context, const wchar_t* value) {
  PnDataField field = benchField(context, PnDataType::eString);
  field.setStringValue(value);
  return field;
}

// A circular pipe definition: inner diameter and wall in metres, with its cross-section.
inline OxDbObjectId circularPipeDefinition(OxDbDatabase& db, double innerDiameter, double wall) {
  // benchField looks its context ids up through this manager, so the maps are set up before the
  // first field is made.
  PnNetworkPartEnumMapMgr::initFixedMaps();
  PnNetworkPartEnumMapMgr::initExtensibleMaps();
  OxDbObjectId id;
  // The name holds the diameter with six decimals, so 0.6 gives "Circular 0.600000". The wall is
  // not part of it: the same diameter with another wall finds the same definition.
  PnDictNetworkPartDef(&db).findOrCreatePartDef(L"Circular " + std::to_wstring(innerDiameter), id);
  PnOpenedObject<PnDbNetworkPartDef> definition(id, OxDb::kForWrite);
  PnNetworkPartRecord* record = definition->getPartRecordForWrite();
  record->addDataField(benchLength(L"PipeInnerDiameter", innerDiameter));
  record->addDataField(benchLength(L"WallThickness", wall));
  record->addDataField(benchText(L"SweptShape", L"SweptShape_Circular"));
  EvCurveSet shape;
  // The section is centred on the origin in the XY plane and takes a radius: an inner diameter of
  // 0.6 draws a circle of radius 0.3.
  shape.addCircle(OxGeCircArc3d(OxGePoint3d::kOrigin, OxGeVector3d::kZAxis, OxGeVector3d::kXAxis, innerDiameter / 2),
                  1);
  definition->getViewDefForWrite()->setShape(&shape);
  return id;
}

// The definition takes a 2 x 2 x 5 box hanging from the part's location as its body
// (view and solid block), its bodies rebuilt; the definition's id.
inline OxDbObjectId withBoxBody(OxDbDatabase& db, const OxDbObjectId& definitionId) {
  OxDbBlockTable* table = nullptr;
  oxdbOpenObject(table, db.blockTableId(), OxDb::kForWrite);
  auto* block = new OxDbBlockTableRecord;
  block->setName(L"Box body");
  OxDbObjectId blockId;
  table->add(blockId, block);
  table->close();
  auto* solid = new OxDb3dSolid;
  // The first three numbers are the low corner and the last three the sizes, so the box spans -1
  // to 1 in x and y and -5 to 0 in z, with its top at the part's location.
  solid->setBody(GkiBody::box(-1, -1, -5, 2, 2, 5));
  block->appendOxDbEntity(solid);
  solid->close();
  block->close();
  PnOpenedObject<PnDbNetworkPartDef> definition(definitionId, OxDb::kForWrite);
  definition->getViewDefForWrite()->setBlockId(blockId);
  definition->getViewDefForWrite()->setSolidBlockId(blockId);
  // Comes last, when the block is filled and closed and both ids name it.
  definition->rebuildBodies();
  return definitionId;
}

// An upright prism of `sides` sides about the origin reaching `depth` below it: a body of
// sides + 2 faces.
inline GkiBody prism(int sides, double radius, double depth) {
  GkiPlanarLoop loop;
  for (int i = 0; i < sides; ++i) {
    // Piece i runs from corner i to corner i + 1. With 4 sides, piece 0 goes from 0 to a quarter
    // turn and piece 3 ends at a full turn, which meets the start of piece 0 to within rounding.
    const double a0 = 2 * std::numbers::pi * i / sides;
    const double a1 = 2 * std::numbers::pi * (i + 1) / sides;
    GkiPlanarPiece piece;
    piece.startX = radius * std::cos(a0);
    piece.startY = radius * std::sin(a0);
    piece.endX = radius * std::cos(a1);
    piece.endY = radius * std::sin(a1);
    loop.push_back(piece);
  }
  GkiBody body;
  // The path climbs from -depth to 0, so the top face lies at the origin's height.
  gkiSweepAlongPath({loop}, GkiSweepPath{GkiSweepPath::Kind::kLine, {{0, 0, -depth}, {0, 0, 0}}}, body);
  return body;
}

// A structure definition whose body block holds the body, with a wall.
inline OxDbObjectId structureDefinition(OxDbDatabase& db, const GkiBody& body, double wall) {
  PnNetworkPartEnumMapMgr::initFixedMaps();
  PnNetworkPartEnumMapMgr::initExtensibleMaps();
  OxDbBlockTable* table = nullptr;
  oxdbOpenObject(table, db.blockTableId(), OxDb::kForWrite);
  auto* block = new OxDbBlockTableRecord;
  block->setName(L"Structure body");
  OxDbObjectId blockId;
  table->add(blockId, block);
  table->close();
  auto* solid = new OxDb3dSolid;
  solid->setBody(body);
  block->appendOxDbEntity(solid);
  solid->close();
  block->close();
  OxDbObjectId id;
  PnDictNetworkPartDef(&db).findOrCreatePartDef(L"Structure", id);
  PnOpenedObject<PnDbNetworkPartDef> definition(id, OxDb::kForWrite);
  PnNetworkPartRecord* record = definition->getPartRecordForWrite();
  record->addDataField(benchText(L"Catalog_Domain", L"Structure_Domain"));
  record->addDataField(benchText(L"Catalog_PartType", L"Struct_General"));
  record->addDataField(benchLength(L"WallThickness", wall));
  // Only the view block is set here; unlike withBoxBody, no solid block is named and the bodies
  // are not rebuilt.
  definition->getViewDefForWrite()->setBlockId(blockId);
  return id;
}

}  // namespace pnbench

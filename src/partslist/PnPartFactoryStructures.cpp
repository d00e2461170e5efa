// PnPartFactoryStructures.cpp — structure definitions: sequence, bounding solids, content bodies, the null structure.
#include "partslist/PnPartFactoryStructures.h"

#include <cmath>

#include <memory>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvOpenScope.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnContentToolClient.h"
#include "partslist/PnPartFactoryRecord.h"
#include "pnv/PnvBlockMaker.h"
#include "siblings/PnParamPartClasses.h"
#include "siblings/PnParamPartServices.h"
#include "win/WinNoCase.h"

namespace {

// Gives a structure part its definition, either by finding one under the name made from the size
// row or by making a new one. Each entry point checks its input, fills the definition's record,
// which also loads the shape and body dimensions into the members, and only then builds blocks
// from those members. A new definition gets its bounding solid and body through createPartBody and
// is discarded if a step fails; a found one is just assigned and marked complete. Rows with a
// Geometry_Engine field take their body from the content tool, other rows from the content
// drawing.
EvRmCString moduleText(int id) { return EvResMgr::loadString(getResourceModuleName(), id); }

// Appends the solid to the block and closes both; the append status.
Oxad::ErrorStatus appendAndClose(OxDbBlockTableRecord* block, OxDb3dSolid* solid) {
  // A null solid is no error: the block is still closed and the status is eOk.
  const Oxad::ErrorStatus es = solid ? block->appendOxDbEntity(solid) : Oxad::eOk;
  if (solid != nullptr) {
    // Once appended, the solid belongs to the database and is only closed. After a refused append
    // nobody else owns it, so it is deleted here.
    if (es == Oxad::eOk)
      solid->close();
    else
      delete solid;
  }
  block->close();
  return es;
}

}  // namespace

// Only the presence of the field counts, not its value, and the name is compared without regard to
// case.
bool PnPartFactoryStructures::recordHasGeometryEngineField(const PnDataRecord* row) {
  if (row == nullptr) return false;
  for (const PnDataField* field : row->fields())
    if (field != nullptr && field->getHeader() != nullptr &&
        WinNoCase::equals(field->getHeader()->getContextName(), L"Geometry_Engine"))
      return true;
  return false;
}

void PnPartFactoryStructures::createPart(int& status, PnDataExpandedTable* sizeTable, PnDataRecord* sizeRow,
                                         PnDbNetworkPartBase* part, bool) {
  if (!beginCreation(status, sizeTable, sizeRow, part)) return;
  const bool usesTool = recordHasGeometryEngineField(sizeRow);
  int ignored = 0;
  OxDbObjectId id;
  bool loaded = false;
  // Every exit after a content drawing was read has to go through this; the flag keeps it from
  // releasing a drawing that was never loaded.
  auto release = [&] {
    if (loaded) releaseContentDrawing(ignored);
  };
  if (findPartDef(id)) {
    m_partDefId = id;
    // The refill's status is dropped, so a found definition is still assigned when its record
    // could not be renewed.
    fillPartRecord(ignored, id);
    if (usesTool) {
      OxDbObjectId block;
      ConnectionPoints points;
      // The block and points stay local and are not stored in the definition. Only the status
      // matters: a failure ends the call before the part is assigned.
      requestGenericContentBody(status, sizeRow, block, points);
      if (status != 0) return;
    }
  } else {
    if (!usesTool) {
      // The content is read before the definition is made, so an unreadable drawing leaves no new
      // definition behind.
      if (!readContent(status)) return;
      loaded = true;
    }
    getOrCreatePartDef(status, id);
    if (status == 0) {
      // The record comes first because it supplies the shape and dimensions createPartBody builds
      // from. A failure in any of the three steps discards the new definition.
      fillPartRecord(status, id);
      if (status == 0) status = assignDefinition(id);
      if (status == 0) createPartBody(status, partLayerId());
      if (status != 0) discardNewDefinition();
      release();
      return;
    }
    // A duplicate name means the definition exists after all, so the status is cleared and control
    // joins the reuse path below. Any other status ends the call.
    if (status != Oxad::eDuplicateRecordName) {
      release();
      return;
    }
    status = 0;
  }
  status = assignDefinition(m_partDefId);
  if (status == 0) completePart(status);
  release();
}

// Works without a size table and never reads a content drawing. It does not go through
// beginCreation, so it resets the factory and sets the row and part itself.
void PnPartFactoryStructures::createPartWithoutContent(int& status, PnDataRecord* sizeRow, PnDbNetworkPartBase* part) {
  status = 0;
  if (!isWritablePart(part) || sizeRow == nullptr) {
    status = Oxad::eInvalidInput;
    return;
  }
  reset();
  m_sizeRow = sizeRow;
  m_part = part;
  if (!buildPartDefName(sizeRow)) {
    status = eNoDefinitionName;
    return;
  }
  OxDbObjectId id;
  if (findPartDef(id)) {
    m_partDefId = id;
    bool empty = true;
    {
      // The inner block ends the read access before fillPartRecord opens the same definition for
      // writing. A definition that cannot be opened counts as not empty and is left unfilled.
      const EvReadScope<PnDbNetworkPartDef> definition(id);
      empty = definition.isOpen() &&
              (definition->getPartRecord() == nullptr || definition->getPartRecord()->getFieldCount() == 0);
    }
    if (empty) fillPartRecord(status, id);
    status = 0;
  } else {
    getOrCreatePartDef(status, id);
    if (status == 0) {
      fillPartRecord(status, id);
      if (status == 0) status = assignDefinition(id);
      // Must be set before createPartBody, which then uses the bounding solid's block as the body
      // block too instead of asking for content.
      m_bodyWithoutContent = true;
      if (status == 0) createPartBody(status, partLayerId());
      if (status != 0) discardNewDefinition();
      return;
    }
    if (status != Oxad::eDuplicateRecordName) return;
    status = 0;
  }
  status = assignDefinition(m_partDefId);
  if (status == 0) completePart(status);
}

void PnPartFactoryStructures::rebuildPartBody(int& status, PnDataExpandedTable* sizeTable, PnDataRecord* sizeRow,
                                              PnDbNetworkPartBase* part) {
  status = 0;
  if (!isWritablePart(part) || sizeTable == nullptr || sizeRow == nullptr) {
    status = Oxad::eInvalidInput;
    return;
  }
  // Read from the part before beginCreation and stored in m_partDefId after it, so the rebuild
  // works on the definition the part has now.
  const OxDbObjectId definitionId = part->getPartDefId();
  if (!beginCreation(status, sizeTable, sizeRow, part)) return;
  m_partDefId = definitionId;
  int ignored = 0;
  const bool usesTool = recordHasGeometryEngineField(sizeRow);
  // Read before the old blocks are erased, so a failed read leaves the present body in place.
  if (!usesTool && !readContent(status)) return;
  {
    const EvReadScope<PnDbNetworkPartDef> definition(definitionId);
    if (definition.isOpen())
      for (const OxDbObjectId& blockId : {definition->getViewDef()->getBodyBlockId(), definition->getSolidBlockId()}) {
        EvWriteScope<OxDbBlockTableRecord> block(blockId);
        if (block.isOpen()) block->erase();
      }
  }
  // Renews the dimensions from the row, which createPartBody needs for the bounding solid; the
  // status itself is not reported.
  fillPartRecord(ignored, definitionId);
  createPartBody(status, partLayerId());
  if (status == 0) {
    // The bodies are rebuilt only after createPartBody has stored the new block ids and closed its
    // own write access to the definition.
    EvWriteScope<PnDbNetworkPartDef> definition(definitionId);
    if (definition.isOpen()) definition->rebuildBodies();
  }
  releaseContentDrawing(ignored);
}

// Both blocks are made before the definition is opened, so the view changes only when both steps
// succeeded. An id that stayed null, or an empty list of points, leaves the view's present value
// alone.
void PnPartFactoryStructures::createPartBody(int& status, const OxDbObjectId& layerId) {
  status = 0;
  OxDbObjectId blockId;
  OxDbObjectId solidBlockId;
  ConnectionPoints points;
  buildBoundingSolidBlock(status, solidBlockId);
  if (status == 0) {
    if (m_bodyWithoutContent)
      blockId = solidBlockId;
    else
      createContentBody(status, blockId, layerId, points);
  }
  if (status == 0) {
    EvWriteScope<PnDbNetworkPartDef> definition(m_partDefId);
    status = definition.status();
    if (definition.isOpen()) {
      PnNetworkPartViewDef* view = definition->getViewDefForWrite();
      if (!blockId.isNull()) {
        view->setTitle(moduleText(PnPartFactoryRecord::kBodyTitleResource));
        view->setBlockId(blockId);
      }
      if (!solidBlockId.isNull()) {
        view->setCaption(moduleText(PnPartFactoryRecord::kSolidCaptionResource));
        view->setSolidBlockId(solidBlockId);
      }
      if (!points.empty()) view->setConnectionPoints(points);
    }
  }
  m_partComplete = false;
}

// The id goes to the view's solid block, the one createPartBody fills with the bounding solid; the
// view's body block is not touched.
void PnPartFactoryStructures::setBodyBlock(int& status, const OxDbObjectId& blockId) {
  EvWriteScope<PnDbNetworkPartDef> definition(m_partDefId);
  status = definition.status();
  if (definition.isOpen()) status = definition->getViewDefForWrite()->setSolidBlockId(blockId);
  m_partComplete = false;
}

void PnPartFactoryStructures::completePart(int& status) {
  status = 0;
  m_partComplete = true;
}

// The members go in as starting values and come back afterwards, so a field missing from the row
// keeps the value the factory already had.
void PnPartFactoryStructures::fillPartRecord(int& status, const OxDbObjectId& partDefId) {
  PnPartFactoryRecord::Dimensions dimensions{m_boundingShape, m_bodyDiameter, m_bodyHeight, m_bodyWidth, m_bodyLength};
  PnPartFactoryRecord::fill(status, *this, partDefId, &dimensions);
  m_boundingShape = dimensions.boundingShape;
  m_bodyDiameter = dimensions.diameter;
  m_bodyHeight = dimensions.height;
  m_bodyWidth = dimensions.width;
  m_bodyLength = dimensions.length;
}

void PnPartFactoryStructures::buildBoundingSolidBlock(int& status, OxDbObjectId& blockId) {
  status = 0;
  if (m_boundingShape == 0) {
    status = eShapeMissing;
    return;
  }
  if (m_database == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  GkiBody body;
  // A negative height builds the same body above the insertion point instead of below it:
  // the solid is made from the height's size and moved by half the signed height.
  double drop = 0.0;
  const double height = std::fabs(m_bodyHeight);
  switch (m_boundingShape) {
    case PnBoundingShape::eCylinder:
      // Written as a negated comparison so that a NaN diameter is refused as well. The height may
      // be negative but not zero.
      if (!(m_bodyDiameter > 0.0) || m_bodyHeight == 0.0) {
        status = Oxad::eInvalidInput;
        return;
      }
      body = GkiBody::frustum(height, m_bodyDiameter / 2.0, m_bodyDiameter / 2.0, m_bodyDiameter / 2.0);
      // With a height of 4 the solid moves down by 2; with -4 it has the same size but drop is -2,
      // so it moves up by 2.
      drop = m_bodyHeight / 2.0;
      break;
    case PnBoundingShape::eBox:
      if (!(m_bodyLength > 0.0) || !(m_bodyWidth > 0.0) || m_bodyHeight == 0.0) {
        status = Oxad::eInvalidInput;
        return;
      }
      body = GkiBody::centredBox(m_bodyLength, m_bodyWidth, height);
      drop = m_bodyHeight / 2.0;
      break;
    case PnBoundingShape::eSphere:
      // A sphere without dimensions is the unit sphere, and the factory keeps those.
      if (m_bodyDiameter == 0.0) m_bodyDiameter = 1.0;
      if (m_bodyHeight == 0.0) m_bodyHeight = 1.0;
      if (!(m_bodyDiameter > 0.0)) {
        status = Oxad::eInvalidInput;
        return;
      }
      body = GkiBody::sphere(m_bodyDiameter / 2.0);
      // The sphere is lowered by its radius, so its top touches the insertion point: diameter 1
      // moves it down by 0.5. The height has no part in the body.
      drop = m_bodyDiameter / 2.0;
      break;
    default:
      status = eShapeUnknown;
      return;
  }
  // Checked before a block is made, so a refused shape leaves no empty block behind.
  if (body.isNull()) {
    status = Oxad::eInvalidInput;
    return;
  }
  OxDbBlockTableRecord* block = nullptr;
  // The block comes back open; appendAndClose closes it on success and on failure.
  if (const Oxad::ErrorStatus es = PnvBlockMaker::createBlock(m_database, block, blockId); es != Oxad::eOk) {
    status = es;
    return;
  }
  auto* solid = new OxDb3dSolid;
  solid->setBody(body);
  solid->transformBy(OxGeMatrix3d::translation(OxGeVector3d(0.0, 0.0, -drop)));
  status = appendAndClose(block, solid);
}

void PnPartFactoryStructures::createContentBody(int& status, OxDbObjectId& blockId, const OxDbObjectId& layerId,
                                                ConnectionPoints& points) {
  status = 0;
  points.clear();
  if (recordHasGeometryEngineField(m_sizeRow)) {
    requestGenericContentBody(status, m_sizeRow, blockId, points);
    return;
  }
  // The entity is obtained before a block is made, so missing content leaves no empty block. Until
  // release() the pointer frees it on an early return.
  std::unique_ptr<OxDb3dSolid> entity(PnParamPartServices::makeEntity(m_colInformation.list(PnColInformation::eBodies)));
  if (entity == nullptr) {
    status = eNoContentBody;
    return;
  }
  entity->setColorIndex(0);
  if (!layerId.isNull()) entity->setLayer(layerId);
  // The content drawing's insertion point becomes the part's origin.
  if (const OxDbObjectId pointId = PnColInformation::findContentInsertionPoint(m_contentDb); !pointId.isNull()) {
    // The shift is the origin minus the point: an insertion point at (5, 0, 2) moves the entity by
    // (-5, 0, -2).
    const EvReadScope<PnParamInsertionPoint> point(pointId);
    if (point.isOpen() && !point->getPoint().isEqualTo(OxGePoint3d::kOrigin))
      entity->transformBy(OxGeMatrix3d::translation(OxGePoint3d::kOrigin - point->getPoint()));
  }
  OxDbBlockTableRecord* block = nullptr;
  if (const Oxad::ErrorStatus es = PnvBlockMaker::createBlock(m_database, block, blockId); es != Oxad::eOk) {
    status = es;
    return;
  }
  status = appendAndClose(block, entity.release());
}

// The outputs are cleared and the status set to eNoResult first, so a row without the engine field
// returns no block and no points.
void PnPartFactoryStructures::requestGenericContentBody(int& status, const PnDataRecord* sizeRow,
                                                        OxDbObjectId& blockId, ConnectionPoints& points) {
  blockId = OxDbObjectId();
  points.clear();
  status = Oxad::eNoResult;
  if (!recordHasGeometryEngineField(sizeRow)) return;
  // The tool knows the part by the last component of its content path.
  EvRmCString path;
  getContentPath(path);
  // Either slash separates: "a\b/c" gives "c". A path without a slash is used whole.
  const std::size_t slash = path.find_last_of(L"\\/");
  const std::wstring name = slash == std::wstring::npos ? std::wstring(path) : path.substr(slash + 1);
  status = PnContentToolClient::getContentToolClient().requestBody(m_database, sizeRow, name, blockId, points);
}

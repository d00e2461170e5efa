// PnPipeMatcher.cpp — queries and size keys of pipes.
#include "partslist/PnPipeMatcher.h"

#include "catalog/PnDataField.h"
#include "catalog/PnDataQuery.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataIds.h"

// Translates between pipe sizes and catalog searches. buildQuery turns a shape and up to three
// dimensions into search fields, and readSizeKey takes the same shape and dimensions back out of a
// part record. Both keep the diameter or width in a, the height in b and the wall in c, so a
// change to one must be made in the other.
void PnPipeMatcher::addCatalogSize(OxDbObjectId& sizeFilterId, PnPartMgr& partMgr, PnDataQuery& query) {
  addFromCatalog(sizeFilterId, partMgr, query);
}

bool PnPipeMatcher::buildQuery(std::int32_t, std::int32_t shape, double a, double b, double c, PnDataQuery& query) {
  // Without a valid parts list id the query is left untouched.
  if (!getPartsListId().isValid()) return false;
  query.setDomain(PnDomain::ePipe);
  query.setPartType(PnPartTypeId::ePipe);
  query.setPartShape(shape);
  if (shape == static_cast<std::int32_t>(PnSweptShape::eCircular)) {
    addSearchValue(query, PnContextId::ePipeInnerDiameter, 0, a, EvRmCString());
  } else {
    addSearchValue(query, PnContextId::ePipeInnerWidth, 0, a, EvRmCString());
    addSearchValue(query, PnContextId::ePipeInnerHeight, 0, b, EvRmCString());
  }
  // A wall of 0 or less adds no search field, so the wall thickness does not narrow the search.
  if (c > 0.0) addSearchValue(query, PnContextId::eWallThickness, 0, c, EvRmCString());
  return true;
}

bool PnPipeMatcher::readSizeKey(const PnNetworkPartRecord& partRecord, std::int32_t& partType, std::int32_t& shape,
                                double& a, double& b, double& c) {
  partType = PnPartTypeId::ePipe;
  const PnDataField* swept = recordField(partRecord, PnContextId::eSweptShape);
  if (swept == nullptr) return false;
  shape = PnNetworkPartEnumMapMgr::getSweptShapeId(swept->getStringValue());
  if (shape == static_cast<std::int32_t>(PnSweptShape::eCircular)) {
    const PnDataField* diameter = recordField(partRecord, PnContextId::ePipeInnerDiameter);
    if (diameter == nullptr) return false;
    a = diameter->getDoubleValue();
  } else {
    const PnDataField* width = recordField(partRecord, PnContextId::ePipeInnerWidth);
    const PnDataField* height = recordField(partRecord, PnContextId::ePipeInnerHeight);
    if (width == nullptr || height == nullptr) return false;
    a = width->getDoubleValue();
    b = height->getDoubleValue();
  }
  // A record without a wall field still succeeds and leaves c as the caller set it, just as b
  // stays untouched for a circular pipe.
  if (const PnDataField* wall = recordField(partRecord, PnContextId::eWallThickness)) c = wall->getDoubleValue();
  return true;
}

// PnStructureMatcher.cpp — queries and size keys of structures.
#include "partslist/PnStructureMatcher.h"

#include "catalog/PnDataField.h"
#include "catalog/PnDataQuery.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataIds.h"

// Turns structure sizes into catalog queries and reads them back from part records. buildQuery
// checks a size and writes it as search conditions; readSizeKey does the reverse, so both must
// agree on what a, b and c mean for each shape. addCatalogSize hands a finished query to the base
// class.
void PnStructureMatcher::addCatalogSize(OxDbObjectId& sizeFilterId, PnPartMgr& partMgr, PnDataQuery& query) {
  addFromCatalog(sizeFilterId, partMgr, query);
}

bool PnStructureMatcher::buildQuery(std::int32_t partType, std::int32_t shape, double a, double b, double c,
                                    PnDataQuery& query) {
  // Written as !(a > 0.0) so that a NaN is refused along with zero and negative sizes. Each
  // refusal comes before the query is touched.
  if (!getPartsListId().isValid() || !(a > 0.0)) return false;
  const bool cylinder = shape == static_cast<std::int32_t>(PnBoundingShape::eCylinder);
  const bool box = shape == static_cast<std::int32_t>(PnBoundingShape::eBox) && b > 0.0;
  if (!cylinder && !box) return false;
  query.setDomain(PnDomain::eStructure);
  query.setPartType(partType);
  query.setPartShape(shape);
  if (cylinder) {
    // A cylinder is fixed by its diameter alone; b and c are ignored.
    addSearchValue(query, PnContextId::eStructInnerDiameter, 0, a, EvRmCString());
    return true;
  }
  addSearchValue(query, PnContextId::eStructInnerWidth, 0, a, EvRmCString());
  addSearchValue(query, PnContextId::eStructInnerLength, 0, b, EvRmCString());
  // The height narrows the search only when given: a = 4, b = 6, c = 0 asks for width 4 and length
  // 6 at whatever height.
  if (c > 0.0) addSearchValue(query, PnContextId::eStructHeight, 0, c, EvRmCString());
  return true;
}

bool PnStructureMatcher::readSizeKey(const PnNetworkPartRecord& partRecord, std::int32_t& partType,
                                     std::int32_t& shape, double& a, double& b, double& c) {
  const PnDataField* type = recordField(partRecord, PnContextId::eCatalogPartType);
  const PnDataField* bounding = recordField(partRecord, PnContextId::eStructBoundingShape);
  if (type == nullptr || bounding == nullptr) return false;
  // From here on partType and shape are overwritten, even if a missing dimension below makes the
  // answer false.
  partType = PnNetworkPartEnumMapMgr::getPartTypeId(type->getStringValue());
  shape = PnNetworkPartEnumMapMgr::getBoundingShapeId(bounding->getStringValue());
  if (shape == static_cast<std::int32_t>(PnBoundingShape::eCylinder)) {
    const PnDataField* diameter = recordField(partRecord, PnContextId::eStructInnerDiameter);
    if (diameter == nullptr) return false;
    a = diameter->getDoubleValue();
    // b and c keep the caller's values for a cylinder.
    return true;
  }
  const PnDataField* first = recordField(partRecord, PnContextId::eStructInnerWidth);
  const PnDataField* second = recordField(partRecord, PnContextId::eStructInnerLength);
  if (first == nullptr || second == nullptr) return false;
  a = first->getDoubleValue();
  b = second->getDoubleValue();
  // A record without a height is still a valid key; c then stays as passed in, so the caller
  // should set it beforehand.
  if (const PnDataField* height = recordField(partRecord, PnContextId::eStructHeight)) c = height->getDoubleValue();
  return true;
}

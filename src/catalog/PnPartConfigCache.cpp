// PnPartConfigCache.cpp — the process-wide caches the part configuration fills.
#include "catalog/PnPartConfigCache.h"

#include "catalog/PnDataRecord.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnEnumItemList.h"

namespace {

// Made in this order when the module is mapped, destroyed in reverse order.
PnDataRecord g_pipeRequired;
PnDataRecord g_pipeOptional;
PnDataRecord g_structureRequired;
PnDataRecord g_structureOptional;

// Entry lists start empty. The accessors below hand out their addresses, so a caller fills or
// reads the shared list itself, not a copy.
PnEnumItemList g_pipePartTypes;
PnEnumItemList g_structurePartTypes;
PnEnumItemList g_fittingPartTypes;
PnEnumItemList g_appurtenancePartTypes;
PnEnumItemList g_pipeShapes;
PnEnumItemList g_structureShapes;

// Each cache owns its records through unique_ptr: growing the vector moves the pointers but not
// the records, while erasing an entry deletes its record.
PnPartConfigCache::RecordCache g_pipePartTypeRecords;
PnPartConfigCache::RecordCache g_structurePartTypeRecords;
PnPartConfigCache::RecordCache g_fittingPartTypeRecords;
PnPartConfigCache::RecordCache g_appurtenancePartTypeRecords;
PnPartConfigCache::RecordCache g_pipeShapeRecords;
PnPartConfigCache::RecordCache g_structureShapeRecords;

// The object of the domain among the four part-type domains; null for another domain.
template <typename T>
T* byPartTypeDomain(std::uint32_t domain, T& pipe, T& structure, T& fitting, T& appurtenance) {
  switch (domain) {
    case PnDomain::ePipe: return &pipe;
    case PnDomain::eStructure: return &structure;
    case PnDomain::eFitting: return &fitting;
    case PnDomain::eAppurtenance: return &appurtenance;
    default: return nullptr;
  }
}

// The same choice for the two domains that have shapes. Fittings and appurtenances give null here
// although byPartTypeDomain knows them, so callers must test the result.
template <typename T>
T* byShapeDomain(std::uint32_t domain, T& pipe, T& structure) {
  switch (domain) {
    case PnDomain::ePipe: return &pipe;
    case PnDomain::eStructure: return &structure;
    default: return nullptr;
  }
}

}  // namespace

// The flag picks the pair and the domain picks within it: eStructure with required false gives
// g_structureOptional.
PnDataRecord* PnPartConfigCache::getParameterRecord(std::uint32_t domain, bool required) {
  return required ? byShapeDomain(domain, g_pipeRequired, g_structureRequired)
                  : byShapeDomain(domain, g_pipeOptional, g_structureOptional);
}

// Only the contents go. The four objects stay, so pointers from getParameterRecord remain valid
// but then show empty records; part types and shapes are untouched.
void PnPartConfigCache::clearParameterRecords() {
  g_pipeRequired.clear();
  g_pipeOptional.clear();
  g_structureRequired.clear();
  g_structureOptional.clear();
}

PnEnumItemList* PnPartConfigCache::getPartTypeList(std::uint32_t domain) {
  return byPartTypeDomain(domain, g_pipePartTypes, g_structurePartTypes, g_fittingPartTypes, g_appurtenancePartTypes);
}

PnEnumItemList* PnPartConfigCache::getShapeList(std::uint32_t domain) {
  return byShapeDomain(domain, g_pipeShapes, g_structureShapes);
}

// Answers the vector for the whole domain; finding the record of one part type in it is left to
// the caller.
PnPartConfigCache::RecordCache* PnPartConfigCache::getPartTypeRecords(std::uint32_t domain) {
  return byPartTypeDomain(domain, g_pipePartTypeRecords, g_structurePartTypeRecords, g_fittingPartTypeRecords,
                          g_appurtenancePartTypeRecords);
}

PnPartConfigCache::RecordCache* PnPartConfigCache::getShapeRecords(std::uint32_t domain) {
  return byShapeDomain(domain, g_pipeShapeRecords, g_structureShapeRecords);
}

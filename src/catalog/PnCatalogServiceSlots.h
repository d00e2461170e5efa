// PnCatalogServiceSlots.h — slots through which higher subsystems give the catalog what they own.
#pragma once
#include <functional>

#include "ev/EvRmCString.h"

class OxDbObjectId;
class PnCatalogSizeFilterFields;
class PnCatalogSizedPart;
class PnDataExpandedTable;
class PnDataPartFamily;
class PnDataPartLookup;
class PnDataQuery;
class PnDataRawTable;
class PnDataRecord;
class PnPartCatalog;
class PnPartCatalogId;
class PnPartFamilyRulesBase;

// Filled by the owning subsystem during static initialization, so the catalog never
// includes it. An empty slot means that subsystem is not part of the build; the callers
// then report that they could not do the work, never a made-up result.
struct PnCatalogServiceSlots {
  // The default catalog id pair of the working drawing's unit system (parts lists).
  PnPartCatalogId& (*getDefaultCatalogIds)(PnPartCatalogId& id) = nullptr;

  // Family tables (catalog tools). Reads a part-family table file, given relative to the
  // folder of the catalog file, into the table: rows, constant lists, ranges, constants
  // and calculated columns, with a catalog-id column; false when it cannot be read.
  bool (*readPartTable)(PnPartCatalog& catalog, const EvRmCString& familyFile, const EvRmCString& catalogFile,
                        PnDataRawTable& table) = nullptr;
  // The size lookup: the sizes of the table that match the query's search record go to
  // `sizes`, up to its row limit; false when the lookup failed or nothing matched.
  bool (*findPartsInTable)(PnPartCatalog& catalog, PnDataQuery& query, PnDataRawTable& table,
                           PnDataExpandedTable& sizes) = nullptr;
  // The expansion of a family table into all its sizes (with `flag`, only as far as its
  // first size); `constants` names the table's record of constant columns (the table
  // keeps it). False when the expansion failed.
  bool (*expandPartTable)(PnPartCatalog& catalog, PnDataRawTable& table, PnDataRecord*& constants,
                          bool flag) = nullptr;
  // Writes the table as a part-family table file at the path, from the catalog's table
  // template; answers whether the file was written.
  bool (*writePartTableFromTemplate)(PnPartCatalog& catalog, const EvRmCString& sharedContentPath,
                                     const EvRmCString& file, PnDataRawTable& table) = nullptr;
  // Writes the table as the lookup's part-family table file below the folder (a target
  // outside it is refused), from the catalog's table template, with the table's image and
  // recipe references; answers whether the file was written.
  bool (*writePartFamilyTableXml)(PnPartCatalog& catalog, const EvRmCString& sharedContentPath,
                                  const EvRmCString& folder, const PnDataPartLookup& lookup,
                                  PnDataRawTable& table) = nullptr;
  // Opens a placed pipe or structure and a parts-list size filter for read and hands
  // both to `use`, whose answer it gives (network parts and parts lists); false, without
  // calling `use`, when either cannot be opened.
  bool (*withPartAndSizeFilter)(
      const OxDbObjectId& partId, const OxDbObjectId& sizeFilterId,
      const std::function<bool(const PnCatalogSizedPart& part, const PnCatalogSizeFilterFields& filter)>& use) = nullptr;
  // The rules object every part family owns, made with the family.
  PnPartFamilyRulesBase* (*makePartFamilyRules)(PnDataPartFamily& family) = nullptr;
};

// The process-wide slots, created on first use.
PnCatalogServiceSlots& pnCatalogServiceSlots();

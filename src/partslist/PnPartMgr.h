// PnPartMgr.h — the part manager: family tables, size searches and the sizing of pipes and structures.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalogId.h"
#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class PnDataExpandedTable;
class PnDataPartsList;
class PnDataField;
class PnDataRawTable;
class PnDbPipe;
class PnDbStructure;
class PnPartCatalog;

// The catalog access object every sizing goes through: it loads one pipe and one
// structure family of one catalog, collects search fields (from a size filter, an
// existing part or a caller), asks the catalog's size lookup for the matching rows and
// hands the chosen row to a part factory. A short-lived object on the caller's stack;
// nothing of it is stored in drawings. Statuses are the manager's codes below and the
// host's, written through an out parameter that starts at 0.
class PnPartMgr {
public:
  // The manager's own statuses.
  enum Status : int {
    eFieldMissing = -201,
    eValueOutOfRange = -203,
    eFamilyNotLoaded = -205,
    eZeroHeightUnitFactor = -206,
    eNoStructureSize = -207,
    eNoPipeSize = -208,
    eFamilyNotLoadable = -213,
    eStructureNotWritable = 8,
    eInvalidStructureId = 600,
  };
  // The family id of the placeholder structure without a catalog table.
  static const EvRmCString kNullStructureFamilyId;
  // The module text that names the null structure's record.
  static constexpr int kNullStructureNameResource = 2138;

  // The given catalog (not owned; may be null).
  explicit PnPartMgr(PnPartCatalog* catalog);
  // The registry's catalog of the id, found or made.
  explicit PnPartMgr(const PnPartCatalogId& id);
  // The catalog of the working drawing's current catalog id.
  PnPartMgr();
  PnPartMgr(const PnPartMgr&) = delete;
  PnPartMgr& operator=(const PnPartMgr&) = delete;
  virtual ~PnPartMgr();

  // --- The catalog's families. ------------------------------------------------------------
  // Each replaces the list's hits with those of a catalog search (hidden families
  // excluded) and answers the search's success; false when the catalog's shared content
  // folder does not resolve. Pipes: domain 1, part type 10; structures: domain 2, every
  // part type; by material: the domain and part type with a text search field of context
  // 300 (index 0) holding the material.
  bool listPipeFamilies(PnDataPartsList& list);
  bool listStructureFamilies(PnDataPartsList& list);
  bool listFamiliesByMaterial(std::int32_t domain, std::int32_t partType, const EvRmCString& material,
                              PnDataPartsList& list);

  // --- Catalog and drawing. --------------------------------------------------------------
  PnPartCatalog* getCatalog() const { return m_catalog; }
  PnPartCatalog* getPartCatalog() const { return m_catalog; }
  // A null catalog is ignored.
  void setCatalog(PnPartCatalog* catalog);
  // The registry's catalog of the id; the old one stays when none results.
  void setCatalog(const PnPartCatalogId& id);
  // The root "id" of the catalog's pipe (structure) catalog file; empty without a catalog.
  // The two queries fill `id` and answer it; they set the catalog's last error.
  EvRmCString& queryPipeCatalogFile(EvRmCString& id) const;
  EvRmCString& queryStructureCatalogFile(EvRmCString& id) const;
  EvRmCString getPipeCatalogId() const;
  EvRmCString getStructureCatalogId() const;
  // Stores the manager's catalog (not owned, may be null) in `catalog` and answers it.
  PnPartCatalog*& getCatalogRef(PnPartCatalog*& catalog) const;
  // The pair, structure id first, both upper-cased. Answers `id`.
  PnPartCatalogId getCatalogId() const;
  PnPartCatalogId& getPartCatalogId(PnPartCatalogId& id) const;
  // Switches to (current structure id, name) or (name, current pipe id), upper-cased,
  // when the registry yields a catalog for it.
  void setPipeCatalog(const EvRmCString& pipeCatalogId);
  void setStructureCatalog(const EvRmCString& structureCatalogId);
  void setStructureCatalogId(const EvRmCString& structureCatalogId) { setStructureCatalog(structureCatalogId); }

  OxDbDatabase* getDatabase() const { return m_database; }
  void setDatabase(OxDbDatabase* db) { m_database = db; }
  OxDbObjectId getPipeId() const { return m_pipeId; }
  void setPipeId(const OxDbObjectId& id) { m_pipeId = id; }
  OxDbObjectId getStructureId() const { return m_structureId; }
  void setStructureId(const OxDbObjectId& id) { m_structureId = id; }
  double getCallerLength() const { return m_callerLength; }
  void setCallerLength(int& status, double length);

  // --- Families. --------------------------------------------------------------------------
  // Each stores the id (compared without case), loads the family, reloading only when the
  // id changed, and answers whether the family table is loaded afterwards.
  bool setPipeFamily(const EvRmCString& familyId);
  bool setStructureFamily(const EvRmCString& familyId);
  // The structure family and the search fields of the size filter: its run-time fields
  // go to the structure run-time record, the others into the query. False when the filter
  // does not open or the family does not load.
  bool setStructureSizeFilter(const EvRmCString& familyId, const OxDbObjectId& sizeFilterId);
  // The null structure of a parts list (the id of a list, or of a network for its parts
  // list) becomes the structure family and size filter, its family item and size added
  // to the list when missing (the list is closed again); the second form first hands out
  // the size filter used so far. False when the list does not open or the family does
  // not load.
  bool useNullStructure(const OxDbObjectId& partsListOrNetworkId);
  bool useNullStructure(const OxDbObjectId& networkId, OxDbObjectId& previousSizeFilterId);
  // A pipe search with the filter's fields (the pipe family set before); run-time fields
  // go to the pipe run-time record. False when the filter does not open or nothing matched.
  bool setPipeSizeFilter(const OxDbObjectId& sizeFilterId);
  // Describes an existing structure: its family, and as search fields its fixed-list
  // choices, its range values other than the three heights and its basic row id.
  void setFromStructure(int& status, PnDbStructure* structure);
  void setFromStructureId(int& status, const OxDbObjectId& structureId);

  const EvRmCString& getPipeFamily() const { return m_pipeFamilyId; }
  const EvRmCString& getStructureFamily() const { return m_structureFamilyId; }
  const EvRmCString& getStructureFamilyKey() const { return m_structureFamilyKey; }
  bool isNullStructureFamily() const;
  OxDbObjectId getPipeSizeFilterId() const { return m_pipeSizeFilterId; }
  OxDbObjectId getStructureSizeFilterId() const { return m_structureSizeFilterId; }
  bool isPipeSizedByDiameter() const { return m_pipeSizedByDiameter; }
  bool isStructureHeightAdjustable() const { return m_structureHeightAdjustable; }
  double getBarrelPipeClearance() const { return m_barrelPipeClearance; }
  double getVerticalPipeClearance() const { return m_verticalPipeClearance; }
  const EvRmCString& getStructureSizeUnits() const { return m_structureSizeUnits; }
  const PnDataRawTable* getPipeFamilyTable() const { return m_pipeFamilyTable.get(); }
  const PnDataRawTable* getStructureFamilyTable() const { return m_structureFamilyTable.get(); }
  PnDataExpandedTable* getPipeSizeTable() const { return m_pipeSizeTable.get(); }
  PnDataExpandedTable* getStructureSizeTable() const { return m_structureSizeTable.get(); }

  // --- Search records. --------------------------------------------------------------------
  // Puts the field into the structure query, one per (context id, index): an existing one
  // takes its value. -205 when the structure family is not loaded (the null structure
  // excepted).
  void setSearchField(int& status, const PnDataField* field);
  // The structure query becomes a copy of the other query's search fields.
  void setSearchRecord(int& status, const PnDataQuery& other);
  void resetStructureQuery();
  PnDataQuery& getStructureQuery() { return m_query; }
  void addPipeRuntimeField(const PnDataField* field);
  void addStructureRuntimeField(const PnDataField* field);
  PnDataRecord& getPipeRuntimeRecord() { return m_pipeRuntimeRecord; }
  PnDataRecord& getStructureRuntimeRecord() { return m_structureRuntimeRecord; }

  // --- Size searches. ---------------------------------------------------------------------
  // A pipe search with the query (domain 1, part type 10) into the pipe size table, at
  // most one row; row 0 becomes current. True when a row matched.
  bool findPipeSizes(PnDataQuery& query);
  // The manager's pipe's size choices (when a pipe id is set) with the inner diameter
  // (width when the family is sized by width), or width and height, set to the values.
  bool selectPipeSizeByDiameter(double diameter);
  bool selectPipeSizeByWidthHeight(double width, double height);
  // The first structure row matching the manager's query: -205, 15 or -207.
  void findStructureSize(int& status, PnDataRecord*& row);
  bool queryPipes(PnDataQuery& query, PnDataExpandedTable& table);
  bool queryStructures(PnDataQuery& query, PnDataExpandedTable& table);
  // The smallest inner diameter (width) of the family strictly above the value; -208.
  void findNextPipeSizeAbove(int& status, double value, double& next);
  // A field for the context carrying the unit text of the family table's column.
  void getColumnField(int& status, PnDataField*& field, std::int32_t domain, int contextId);
  // A value outside the family's range of the field's code is moved onto the bound: true.
  bool clampToStructureRange(PnDataField* field);

  // --- Current pipe row. ------------------------------------------------------------------
  PnDataRecord* getCurrentPipeRow();
  PnDataRecord* getPipeRowAt(int index);
  int getCurrentPipeRowIndex() const { return m_currentPipeRow; }
  void getPipeSizeValues(std::vector<double>& values);
  double getCurrentPipeInnerSize();
  double getCurrentPipeWallThickness();
  double getCurrentPipeInnerSizePlusWall();
  void getFirstStructureRow(int& status, PnDataRecord*& row);
  bool findStructureColumnByName(const EvRmCString& code, PnDataField*& field) const;
  bool findPipeFieldByName(const EvRmCString& code, PnDataField*& field) const;

  // --- Applying sizes. --------------------------------------------------------------------
  // The current pipe row (the first structure row matching the query) through the part
  // factory, then the run-time fields onto a part the caller opened. With no part the
  // manager's id names it and it is opened for write for the call.
  void createPipe(int& status, OxDbDatabase* db, PnDbPipe* pipe);
  void createStructure(int& status, OxDbDatabase* db, PnDbStructure* structure);
  // The size record of an existing structure: its family and fixed catalog choices as
  // search fields (setFromStructure), then the first matching row, kept in the size
  // table (the null structure has none to find). 600 for no structure, else the search's
  // status.
  void findStructureSizeRecord(int& status, PnDbStructure* structure);
  // Applies the kept size search to the structure open for write (8 otherwise) through
  // createStructure. The height fitting to connected pipes belongs to the resize worker
  // that replaces this form; `adjustRim` is for it.
  void resizeStructureObject(int& status, PnDbStructure* structure, bool adjustRim);
  // The null structure's definition, without content.
  void createNullStructure(int& status, OxDbDatabase* db, PnDbStructure* structure);
  // New inner dimensions for a pipe in a drawing, keeping its inverts or crowns as its
  // "PipeHoldOnResize" says.
  void changePipeSize(int& status, const OxDbObjectId& pipeId, double innerWidth, double innerHeight);
  void changePipeDiameter(int& status, const OxDbObjectId& pipeId, double innerDiameter, bool nextLarger);
  // The record of the null structure, made on first need; whether it holds a field.
  bool buildNullStructureRecord();
  const PnDataRecord* getNullStructureRecord() const { return m_nullStructureRecord.get(); }

private:
  bool catalogUsable();
  bool loadPipeFamily(bool reload);
  bool loadStructureFamily(bool reload);
  bool loadFamilyTable(std::int32_t domain, const EvRmCString& familyId, std::unique_ptr<PnDataRawTable>& table);
  std::uint32_t pipeSizeContext() const;
  void copyPipeSizeFields(PnDataQuery& query) const;
  static void setQueryFieldValue(PnDataQuery& query, int contextId, double value);
  void writeRuntimeFields(int& status, PnDataRecord& runtime, class PnDbNetworkPartBase* part);
  // Holds the five elevations of a pipe across a resize.
  struct HeldElevations;
  void resizeWithCurrentRow(int& status, PnDbPipe* pipe, const HeldElevations& held);
  bool openPipeForResize(int& status, const OxDbObjectId& pipeId, PnDbPipe*& pipe, HeldElevations& held);

  OxDbDatabase* m_database = nullptr;
  PnDataQuery m_query;
  std::unique_ptr<PnDataExpandedTable> m_structureSizeTable;
  std::unique_ptr<PnDataRawTable> m_structureFamilyTable;
  PnDataRecord m_structureRuntimeRecord;
  std::unique_ptr<PnDataExpandedTable> m_pipeSizeTable;
  std::unique_ptr<PnDataRawTable> m_pipeFamilyTable;
  PnDataRecord m_pipeRuntimeRecord;
  EvRmCString m_pipeFamilyId;
  EvRmCString m_structureFamilyKey;
  EvRmCString m_structureFamilyId;
  bool m_pipeSizedByDiameter = true;
  int m_currentPipeRow = -1;
  double m_callerLength = 0.0;
  double m_barrelPipeClearance = 0.0;
  double m_verticalPipeClearance = 0.0;
  OxDbObjectId m_structureId;
  OxDbObjectId m_pipeId;
  PnPartCatalog* m_catalog = nullptr;
  bool m_structureHeightAdjustable = false;
  std::unique_ptr<PnDataRecord> m_nullStructureRecord;
  OxDbObjectId m_pipeSizeFilterId;
  OxDbObjectId m_structureSizeFilterId;
  EvRmCString m_structureSizeUnits;
};

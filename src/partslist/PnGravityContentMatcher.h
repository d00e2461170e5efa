// PnGravityContentMatcher.h — finds or adds the parts-list size filter of a part described by its type, shape and key dimensions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"

class PnDataField;
class PnDataPartFamily;
class PnDataQuery;
class PnDataRecord;
class PnDbPartFamilyItem;
class PnDbPartSizeFilter;
class PnNetworkPartRecord;
class PnPartCatalog;
class PnPartMgr;

// A pipe or structure known only by its part type, its shape and up to three key
// dimensions a, b, c (and, when known, its catalog family id and size row id) is mapped
// onto the size filter of a parts list that offers that size; when the list has none,
// the family and size are looked up in the part catalog and added to the list. Either
// way the part manager is pointed at the family and size filter, so the caller can size
// the part at once. A matcher lives for one caller's pass: it remembers its results
// (hashed on their exact key) and the default size it found; what it adds to the parts
// list stays there. Every failure gives the null id; nothing is reported.
//
//                          a                        b                     c
//   pipe, circular         inner diameter (401)     -                     wall thickness (301)
//   pipe, other shape      inner width (403)        inner height (402)    wall thickness (301)
//   structure, cylinder    inner diameter (508)     -                     -
//   structure, other       inner length (510)       inner width (509)     height (501)
class PnGravityContentMatcher {
public:
  // One result: what was asked and the size filter that answered it.
  struct MatchEntry {
    std::int32_t partType = 0;
    std::int32_t shape = 0;  // SweptShape for pipes, BoundingShape for structures
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    EvRmCString familyId;
    EvRmCString sizeRowId;
    OxDbObjectId sizeFilterId;
  };

  // Null catalog and empty cache; with a parts list that opens, the catalog of its
  // catalog id pair (upper-cased) from the process-wide registry.
  explicit PnGravityContentMatcher(const OxDbObjectId& partsListId);
  PnGravityContentMatcher(const PnGravityContentMatcher&) = delete;
  PnGravityContentMatcher& operator=(const PnGravityContentMatcher&) = delete;
  virtual ~PnGravityContentMatcher();

  // The main entry: the size filter offering the described size (null when neither the
  // parts list nor the catalog offers it), the manager pointed at it. A repeat of an
  // earlier call hits the cache when it passes the family id the manager then held.
  virtual void findOrAddSizeFilter(OxDbObjectId& sizeFilterId, PnPartMgr& partMgr, std::int32_t partType,
                                   std::int32_t shape, double a, double b, double c, const EvRmCString& familyId,
                                   const EvRmCString& sizeRowId);
  // A usable first size of the matcher's domain: the first size of the first catalog
  // family that gives a key, added to the parts list once per matcher. Without a parts
  // list that opens the key is still given out and the result is null.
  virtual void getDefaultSizeFilter(OxDbObjectId& sizeFilterId, PnPartMgr& partMgr, std::int32_t& partType,
                                    std::int32_t& shape, double& a, double& b, double& c, EvRmCString& familyId,
                                    EvRmCString& sizeRowId);
  // The first size filter of the parts list, among the items of the query's domain, shape
  // and (when it names one) family, that matches the query's search fields.
  virtual void findSizeFilterInPartsList(OxDbObjectId& sizeFilterId, PnPartMgr& partMgr, PnDataQuery& query);
  // The first catalog size satisfying the query, added to the parts list.
  virtual void addCatalogSize(OxDbObjectId& sizeFilterId, PnPartMgr& partMgr, PnDataQuery& query);
  // The query of the described size; false when the size cannot be asked for.
  virtual bool buildQuery(std::int32_t partType, std::int32_t shape, double a, double b, double c, PnDataQuery& query);
  // The size key of a parts-list size's part data record; false without its required fields.
  virtual bool readSizeKey(const PnNetworkPartRecord& partRecord, std::int32_t& partType, std::int32_t& shape,
                           double& a, double& b, double& c);
  // 1 for pipes, 2 for structures, 0 here.
  virtual int getDomain() const { return 0; }

  PnPartCatalog* getCatalog() const { return m_catalog; }
  void setCatalog(PnPartCatalog* catalog) { m_catalog = catalog; }
  const OxDbObjectId& getPartsListId() const { return m_partsListId; }
  const std::vector<MatchEntry>& getMatchCache() const { return m_matchCache; }
  const MatchEntry& getDefaultEntry() const { return m_defaultEntry; }

  // Whether the size filter's part data record holds, for every search field of the
  // query, a field of that context (any index) of the same type and an equal value.
  static bool sizeFilterMatchesQuery(const OxDbObjectId& sizeFilterId, const PnDataQuery& query);
  // Same data type and value: doubles within the point tolerance, texts with case.
  static bool fieldValuesEqual(const PnDataField& first, const PnDataField& second);
  // A new family item named, identified and shaped as the part family.
  static PnDbPartFamilyItem* newFamilyItem(PnDataPartFamily& partFamily);
  // A new size filter holding the row's fields of data sources 1 to 5, named by its
  // size name when the row has a non-empty one.
  static PnDbPartSizeFilter* newSizeFilter(const PnDataRecord& sizeRow);
  // Appends a double search field of the context (its vocabulary name, the units as its
  // code; "deg" as its unit for the path angle).
  static void addSearchValue(PnDataQuery& query, int contextId, int index, double value, const EvRmCString& units);

protected:
  // The catalog addition both domains share (pipes and structures differ only in which
  // families may give the size).
  void addFromCatalog(OxDbObjectId& sizeFilterId, PnPartMgr& partMgr, PnDataQuery& query);
  // The record's first field of the context; null for none.
  static const PnDataField* recordField(const PnNetworkPartRecord& record, int contextId);
  // The domain of a part type: 2 for junctions and inlet-outlets, 1 for every other.
  static int domainOfPartType(std::int32_t partType);
  // Points the manager at a family and size filter of the domain, as a cache hit does.
  static void pointManager(PnPartMgr& partMgr, int domain, const EvRmCString& familyId,
                           const OxDbObjectId& sizeFilterId);
  // The parts list's family item of the id (exact case), made from the family and added
  // when the list has none; null when the list does not open for write.
  OxDbObjectId familyItemFor(const EvRmCString& familyId, PnDataPartFamily& partFamily, int domain);
  // Adds the new size filter (taken over) to the item; when the item already holds a size
  // of its name, that size instead. Its id, or null.
  static OxDbObjectId addSizeFilterTo(const OxDbObjectId& itemId, PnDbPartSizeFilter* filter);
  // The catalog of the working drawing's current catalog id when the matcher has none.
  PnPartCatalog* catalogOrCurrent();

private:
  struct KeyHash {
    std::size_t operator()(const MatchEntry& entry) const;
  };
  struct KeyEqual {
    bool operator()(const MatchEntry& first, const MatchEntry& second) const;
  };
  // Appends to the cache and indexes the entry under its exact key (the first stays).
  void remember(const MatchEntry& entry);

  PnPartCatalog* m_catalog = nullptr;
  OxDbObjectId m_partsListId;
  std::vector<MatchEntry> m_matchCache;
  MatchEntry m_defaultEntry;
  // Exact key -> position in the cache of its first entry.
  std::unordered_map<MatchEntry, std::size_t, KeyHash, KeyEqual> m_cacheIndex;
};

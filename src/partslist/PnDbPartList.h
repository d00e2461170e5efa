// PnDbPartList.h — a parts list.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "ev/EvRmCString.h"
#include "frame/PnRuntimeClass.h"
#include "land/PnDbStyle.h"
#include "ox/OxDbObjectId.h"
#include "parts/PnTypedOpen.h"
#include "win/WinGuid.h"

class OxDbDatabase;
class PnDataRecord;
class PnDbPartFamilyItem;

// The named selection of catalog part families and sizes a network draws its pipes and
// structures from: a style-like object whose children are family items (each owning its
// size filters), addressed by order index. For each domain it names the part catalog its
// families come from (by the catalog's GUID text) with a description of that catalog; an
// empty catalog id stands for the default catalog of the working drawing's unit system.
// Parts lists are children of the drawing's network catalog definition. Holds its data
// itself. Stored in drawings as "PN_NETWORK_PART_LIST".
class PnDbPartList : public PnDbStyle, public PnTypedOpen<PnDbPartList> {
  PN_DECLARE_MEMBERS(PnDbPartList)
  PN_DECLARE_OBJECT_VERSION()
public:
  // Records of this version and below hold one text instead of the catalog fields.
  static constexpr std::int16_t kLastVersionWithoutCatalogIds = 335;
  static constexpr int kClassIdStringId = 1162;

  PnDbPartList() = default;
  ~PnDbPartList() override = default;

  static std::int16_t getCurrentVersion() { return gCurrentVersion; }
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  // Domain 1 the pipe catalog, any other domain the structure catalog. An empty id is
  // filled with the unit default on first request (the list upgrades itself to write
  // access for that and goes back to read access after); empty when it cannot be written.
  virtual EvRmCString getCatalogId(int domain);
  // Domain 1 or 2 (others change nothing); the same text needs no write access.
  virtual Oxad::ErrorStatus setCatalogId(int domain, const EvRmCString& catalogId);
  virtual EvRmCString getCatalogDescription(int domain) const;
  virtual Oxad::ErrorStatus setCatalogDescription(int domain, const EvRmCString& description);

  // The tree. A new family item joins with the next order index when its catalog fits
  // the list (the first real families set the list's catalogs; the null structure fits
  // every catalog); a refused item is deleted and the answer is null.
  OxDbObjectId addPartFamily(OxDbObjectId& id, PnDbPartFamilyItem* item, const EvRmCString& catalogId,
                             const EvRmCString& catalogDescription);
  // Removes the item and moves the ones behind it up by one order index.
  void removePartFamily(const OxDbObjectId& familyItemId);
  OxDbObjectId getPartFamilyAt(int orderIndex) const;
  int getPartFamilyCount() const;
  // The size filters of the family items of the domain, over order indexes 0 to count − 1.
  int getSizeCount(int domain) const;
  // Whether the family items' order indexes are all different; with `repair` a list where
  // they are not is renumbered 0, 1, 2, … in child order.
  bool checkFamilyOrder(bool repair);
  // Whether the first family item (by order index) of part type Struct_Null exists.
  bool hasNullStructure() const;
  // The size filter of the null structure: of the family items of part type 101 that hold
  // exactly one size filter, the last in child order gives it; null when there is none.
  OxDbObjectId getNullStructureSizeFilterId() const;
  // The null structure's size filter of a list open for write, its family item and size
  // filter added when the list has no null structure (the settings node stored in the
  // item); null when the list already has a null structure without one, or when the new
  // item cannot be made or opened.
  static OxDbObjectId ensureNullStructure(PnDbPartList& list, const OxDbObjectId& settingsNodeId);

  // Named lists. The name id of the drawing's default parts list, and the name of the list
  // that does not depend on the catalog.
  static constexpr std::int32_t kDefaultListNameId = 30;
  static constexpr const wchar_t* kGenericListName = L"GenericPartList";
  // The catalog definition's child of that name id. With `create` a live child is the
  // answer, and without one a new list is made with the current catalog's ids and
  // descriptions of both domains and its null structure (the settings node stored in its
  // item); nothing is made without the definition or without a current catalog. Answers
  // `id`.
  static OxDbObjectId getPartsListId(OxDbObjectId& id, std::int32_t nameId, OxDbDatabase* db, bool create,
                                     const OxDbObjectId& settingsNodeId);
  static OxDbObjectId getDefaultPartsListId(OxDbObjectId& id, OxDbDatabase* db, bool create);
  // The "GenericPartList" of the drawing, made when missing. Catalog files the current
  // catalog lacks are first looked for among the ".apc" catalogs beside its shared
  // content folder and the catalog's files refreshed. Null for a null database, without a
  // catalog definition or current catalog. Answers `id`.
  static OxDbObjectId createGenericPartList(OxDbObjectId& id, OxDbDatabase* db, bool createDefinition);
  // Makes, inside a transaction, the list named by resource 2123 and fills it with every
  // size of the catalog; null (the transaction aborted, the drawing unchanged) for a null
  // database, without `create`, when a list of that name exists or when the fill was
  // cancelled. Answers `id`.
  static OxDbObjectId createCompletePartsList(OxDbObjectId& id, OxDbDatabase* db, bool create,
                                              const OxDbObjectId& settingsNodeId);

  // Brings the size filters whose part data no longer has the shape of the catalog's
  // size record up to date (the null structure aside), printing "<family> - <size>" for
  // each one the catalog changed. Needs write access; false only without a current catalog.
  bool updateSizesFromCatalog();
  // Whether the filter's fields differ from the catalog record's in kind: a field of
  // another data source than the record's field of its identity, or one the record lacks
  // that is not a run-time field. Values are not compared. False when the filter does not
  // open or has no fields.
  static bool sizeFilterDiffersFromCatalog(const OxDbObjectId& sizeFilterId, const PnDataRecord& catalogRecord);

  // The drawing's parts lists, below its network catalog definition.
  static OxDbObjectId addPartsList(OxDbObjectId& id, PnDbPartList* list, OxDbDatabase* db, bool create);
  static bool getPartsListIds(OxDbDatabase* db, std::vector<OxDbObjectId>& ids);
  static OxDbObjectId getCatalogDefId(OxDbDatabase* db, bool create);
  // Takes the list out of the catalog definition, after clearing the pipe-network
  // settings (and those of its command nodes) that name it.
  static bool erasePartsList(const OxDbObjectId& listId, OxDbDatabase* db);

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;
  // The style's audit, the family order, the family items, the null structure.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  bool clonesChildren() const override { return true; }

private:
  EvRmCString m_pipeCatalogId;
  EvRmCString m_structureCatalogId;
  EvRmCString m_pipeCatalogDescription;
  EvRmCString m_structureCatalogDescription;
};

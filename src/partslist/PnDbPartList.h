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

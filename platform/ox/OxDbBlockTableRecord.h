// OxDbBlockTableRecord.h — a block definition: the entities it owns, in order.
#pragma once
#include <vector>

#include "ox/OxDbSymbolTableRecord.h"

class OxDbEntity;

// Model space and paper space are block table records too. Entities appended here
// belong to the block (their owner) and are filed as hard ownership ids.
class OxDbBlockTableRecord : public OxDbSymbolTableRecord {
  OX_DECLARE_MEMBERS(OxDbBlockTableRecord)
public:
  static OxRxObject* create() { return new OxDbBlockTableRecord; }

  // Adds a new entity to the database and to this block; an entity without a
  // layer gets layer "0". The entity stays open for write.
  Oxad::ErrorStatus appendOxDbEntity(OxDbObjectId& id, OxDbEntity* entity);
  Oxad::ErrorStatus appendOxDbEntity(OxDbEntity* entity);
  // The entity ids in append order (erased ones with includeErased).
  std::vector<OxDbObjectId> entityIds(bool includeErased = false) const;

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus addOwnedClone(OxDbObject* clone, const OxDbObject& source, OxDbIdMapping& map) override;
  OxDbObjectId tableIdIn(const OxDbDatabase* db) const override;

protected:
  Oxad::ErrorStatus subErase(bool erasing) override;

private:
  std::vector<OxDbObjectId> m_entities;
};

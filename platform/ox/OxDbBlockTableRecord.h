// OxDbBlockTableRecord.h — a block definition: the entities it owns, in order.
#pragma once
#include <cstdint>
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
  // A layout's block: model space or a paper-space layout ("*Model_Space",
  // "*Paper_Space", "*Paper_Space0", ...), as opposed to a block definition.
  bool isLayout() const;

  // A block that stands for another drawing (an external reference), and one whose
  // content is shown only where it is attached directly (an overlay reference, which
  // is an external reference too). Setting either needs write access.
  bool isFromExternalReference() const { return m_flags & (kExternalReference | kOverlayReference); }
  bool isFromOverlayReference() const { return m_flags & kOverlayReference; }
  Oxad::ErrorStatus setExternalReference(bool on) { return setFlag(kExternalReference, on); }
  Oxad::ErrorStatus setOverlayReference(bool on) { return setFlag(kOverlayReference, on); }
  // The drawing an external-reference block stands for while it is loaded (null when
  // it is not, or for another block). Kept in memory only: the host loads it again.
  OxDbDatabase* xrefDatabase() const { return m_xrefDatabase; }
  void setXrefDatabase(OxDbDatabase* db) { m_xrefDatabase = db; }

  // Whether references of the block must scale it alike in X, Y and Z (filed with the
  // other flags; setting it needs write access).
  enum BlockScaling { kAny = 0, kUniform = 1 };
  BlockScaling blockScaling() const { return (m_flags & kUniformScaling) ? kUniform : kAny; }
  Oxad::ErrorStatus setBlockScaling(BlockScaling scaling) { return setFlag(kUniformScaling, scaling == kUniform); }

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus addOwnedClone(OxDbObject* clone, const OxDbObject& source, OxDbIdMapping& map) override;
  OxDbObjectId tableIdIn(const OxDbDatabase* db) const override;

protected:
  Oxad::ErrorStatus subErase(bool erasing) override;

private:
  static constexpr std::uint8_t kExternalReference = 0x1;
  static constexpr std::uint8_t kOverlayReference = 0x2;
  static constexpr std::uint8_t kUniformScaling = 0x4;
  Oxad::ErrorStatus setFlag(std::uint8_t flag, bool on);

  std::vector<OxDbObjectId> m_entities;
  std::uint8_t m_flags = 0;
  OxDbDatabase* m_xrefDatabase = nullptr;
};

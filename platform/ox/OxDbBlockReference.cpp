// OxDbBlockReference.cpp — placement, extents and filing of block references.
#include "ox/OxDbBlockReference.h"

#include <algorithm>

#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxRxClass.h"

// Places the entities of a block by a position, scale factors and a rotation, and measures them
// where they appear. The reference holds just the id of the block, so extents are worked out
// afresh on each call by opening the block and its entities. Highlighted paths are kept in memory
// and are not filed.
OX_DEFINE_MEMBERS_EX(OxDbBlockReference, OxDbEntity, 0, 0, 0, &OxDbBlockReference::create, L"INSERT", L"OxHost")

Oxad::ErrorStatus OxDbBlockReference::setBlockTableRecord(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_blockId = id;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbBlockReference::setPosition(const OxGePoint3d& position) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_position = position;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbBlockReference::setScaleFactors(const OxGeVector3d& scale) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_scale = scale;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbBlockReference::setRotation(double rotation) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_rotation = rotation;
  return Oxad::eOk;
}

OxGeMatrix3d OxDbBlockReference::blockTransform() const {
  // Applied from right to left: scale, then turn, then move. With a scale of 2, a quarter turn and
  // position (10, 0, 0), block point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and at last (10, 2,
  // 0). Another order would scale or turn the position too.
  return OxGeMatrix3d::translation(m_position.asVector()) * OxGeMatrix3d::rotation(m_rotation, OxGeVector3d::kZAxis) *
         OxGeMatrix3d::scaling(m_scale.x, m_scale.y, m_scale.z);
}

Oxad::ErrorStatus OxDbBlockReference::getGeomExtents(OxGeExtents3d& extents) const {
  return getGeomExtentsBestFit(extents, OxGeMatrix3d::kIdentity);
}

Oxad::ErrorStatus OxDbBlockReference::getGeomExtentsBestFit(OxGeExtents3d& extents,
                                                            const OxGeMatrix3d& parentXform) const {
  OxDbBlockTableRecord* block = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(block, m_blockId, OxDb::kForRead); es != Oxad::eOk) return es;
  // The ids are copied so that the block can be closed before its entities are opened.
  const std::vector<OxDbObjectId> ids = block->entityIds();
  block->close();
  const OxGeMatrix3d xform = parentXform * blockTransform();
  OxGeExtents3d box;
  for (const OxDbObjectId& id : ids) {
    OxDbEntity* entity = nullptr;
    // An entity that does not open is passed over, so one bad id does not cost the whole box.
    if (oxdbOpenObject(entity, id, OxDb::kForRead) != Oxad::eOk) continue;
    OxGeExtents3d own;
    // Each entity's own box is carried through the transform and merged. A nested reference
    // answers with its own placement already applied, so nesting needs no extra step here.
    if (entity->getGeomExtents(own) == Oxad::eOk && own.isValid()) box.addExt(own.transformBy(xform));
    entity->close();
  }
  // Reached with no valid box for an empty block too; `extents` is written only after this test.
  if (!box.isValid()) return Oxad::eInvalidExtents;
  extents = box;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbBlockReference::transformBy(const OxGeMatrix3d& xform) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_position.transformBy(xform);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbBlockReference::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  OxGePoint3d position;
  OxDbHardPointerId block;
  OxGeVector3d scale;
  double rotation = 0.0;
  filer->readPoint3d(&position);
  filer->readHardPointerId(&block);
  filer->readVector3d(&scale);
  filer->readDouble(&rotation);
  // One test covers all four reads, which must follow the order in dwgOutFields. Because they went
  // into locals, a failed read leaves the placement as it was.
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  m_position = position;
  m_blockId = block;
  m_scale = scale;
  m_rotation = rotation;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbBlockReference::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writePoint3d(m_position);
  filer->writeHardPointerId(m_blockId);
  filer->writeVector3d(m_scale);
  filer->writeDouble(m_rotation);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbBlockReference::highlight(const OxDbFullSubentPath& path) {
  if (path.objectIds().size() <= 1) return OxDbEntity::highlight(path);
  // A path is recorded once however often it is highlighted, so a single unhighlight clears it.
  if (std::find(m_highlightedPaths.begin(), m_highlightedPaths.end(), path) == m_highlightedPaths.end())
    m_highlightedPaths.push_back(path);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbBlockReference::unhighlight(const OxDbFullSubentPath& path) {
  if (path.objectIds().size() <= 1) return OxDbEntity::unhighlight(path);
  // A path that was not recorded is no error: nothing is removed and the answer is still eOk.
  std::erase(m_highlightedPaths, path);
  return Oxad::eOk;
}

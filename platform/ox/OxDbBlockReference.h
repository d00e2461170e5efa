// OxDbBlockReference.h — an insertion of a block definition: position, scale and rotation.
#pragma once
#include <vector>

#include "ox/OxDbEntity.h"
#include "ox/OxDbFullSubentPath.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

// Shows the entities of a block table record moved to the position, scaled by the three
// factors and turned by the rotation about z. Drawing code makes temporary ones, outside
// any database, to measure or draw a block.
class OxDbBlockReference : public OxDbEntity {
  OX_DECLARE_MEMBERS(OxDbBlockReference)
public:
  static OxRxObject* create() { return new OxDbBlockReference; }
  OxDbBlockReference() = default;
  OxDbBlockReference(const OxGePoint3d& position, const OxDbObjectId& blockId)
      : m_position(position), m_blockId(blockId) {}

  const OxDbObjectId& blockTableRecord() const { return m_blockId; }
  const OxGePoint3d& position() const { return m_position; }
  // The x, y and z scale factors.
  const OxGeVector3d& scaleFactors() const { return m_scale; }
  double rotation() const { return m_rotation; }
  // Need write access.
  Oxad::ErrorStatus setBlockTableRecord(const OxDbObjectId& id);
  Oxad::ErrorStatus setPosition(const OxGePoint3d& position);
  Oxad::ErrorStatus setScaleFactors(const OxGeVector3d& scale);
  Oxad::ErrorStatus setRotation(double rotation);
  // From block coordinates to the drawing's.
  OxGeMatrix3d blockTransform() const;

  // The box around the block's entities as this reference shows them, the entities
  // without extents left out; eInvalidExtents when none gives any (box untouched).
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;
  // The same box in the coordinates `parentXform` takes the reference to.
  Oxad::ErrorStatus getGeomExtentsBestFit(OxGeExtents3d& extents,
                                          const OxGeMatrix3d& parentXform = OxGeMatrix3d::kIdentity) const;
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;

  // Highlighting of an entity shown through the reference: the full path (this reference,
  // any nested ones, then the entity) is recorded as highlighted until it is unhighlighted;
  // a path naming this reference alone highlights the reference itself.
  Oxad::ErrorStatus highlight(const OxDbFullSubentPath& path) override;
  Oxad::ErrorStatus unhighlight(const OxDbFullSubentPath& path) override;
  // The paths highlighted now, in the order they were highlighted.
  const std::vector<OxDbFullSubentPath>& highlightedPaths() const { return m_highlightedPaths; }

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  OxGePoint3d m_position;
  OxDbHardPointerId m_blockId;
  OxGeVector3d m_scale{1.0, 1.0, 1.0};
  double m_rotation = 0.0;
  std::vector<OxDbFullSubentPath> m_highlightedPaths;
};

// PnImpNetworkPartDef.h — the data and filing of a part definition.
#pragma once
#include <memory>

#include "ev/EvCoordSystem.h"
#include "ev/PnImpDictRecord.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

class EvCurveSet;
class OxDb3dSolid;
class OxGeExtents3d;
class PnNetworkPartRecord;
class PnNetworkPartViewDef;

// One catalog part size as the drawing knows it: the values of its catalog row (the
// part record), how it looks (the view definition) and a coordinate system kept in
// step with its origin and axes. It also keeps, on demand and unfiled, the part body:
// one 3D solid made from the body block. The body is built once and then handed out
// as copies, which cost the same whatever the body; only rebuildBodies builds it again.
class PnImpNetworkPartDef : public PnImpDictRecord {
  PN_DECLARE_MEMBERS(PnImpNetworkPartDef)
  PN_DECLARE_OBJECT_VERSION()
public:
  PnImpNetworkPartDef();
  ~PnImpNetworkPartDef() override;

  static std::int16_t getClassVersion() { return gCurrentVersion; }

  // Never null.
  PnNetworkPartRecord* getRecord() const { return m_record.get(); }
  PnNetworkPartViewDef* getViewDef() const { return m_viewDef.get(); }
  // The definition takes the record over and deletes the one it held;
  // PnPartDataStatus::eFieldNotServed, changing nothing, for null or the record it holds.
  Oxad::ErrorStatus setRecord(PnNetworkPartRecord* record);

  // The coordinate system as a matrix (local to world).
  const OxGeMatrix3d& getTransform() const { return m_coordSystem.matrix(); }
  // Sets the coordinate system and stores its origin and axes (no change mark).
  void setTransform(const OxGeMatrix3d& transform);
  // Applies a transformation after the current one, origin and axes with it.
  void transformBy(const OxGeMatrix3d& xform);
  const OxGePoint3d& getOrigin() const { return m_origin; }
  const OxGeVector3d& direction() const { return m_xAxis; }
  const OxGeVector3d& getNormal() const { return m_zAxis; }
  const OxGeVector3d& xAxis() const { return m_xAxis; }
  const OxGeVector3d& yAxis() const { return m_yAxis; }
  const OxGeVector3d& zAxis() const { return m_zAxis; }
  // The angle in [0, 2 pi) from the x direction the framework derives for the z axis
  // to the x axis, counter-clockwise about the z axis.
  double getRotation() const;
  const OxGePoint3d& getReferencePoint() const { return m_referencePoint; }
  // Stores the point (marking the definition changed) unless it equals the current one
  // within the point tolerance.
  Oxad::ErrorStatus setReferencePoint(const OxGePoint3d& point);

  // The part body. buildBodyFromBlock makes it anew from the view definition's body
  // block: the first usable 3D solid, united with every later one; a body entity is
  // taken as it is; without either, the first solid or body of the solid block.
  Oxad::ErrorStatus buildBodyFromBlock() const;
  bool hasKeptBody() const { return m_keptBody != nullptr; }
  // Builds the body when there is none (a failed build is not kept) and copies it
  // into `solid`; the build's status.
  Oxad::ErrorStatus getBodySolid(OxDb3dSolid* solid) const;
  // Copies the first 3D solid or body entity of the solid block into `solid`:
  // eKeyNotFound without view definition or block, eNoBodyInSolidBlock without one.
  Oxad::ErrorStatus getBodySolids(OxDb3dSolid* solid) const;
  // eInvalidExtents when the body cannot be built or is empty.
  Oxad::ErrorStatus getBodyExtents(OxGeExtents3d& extents) const;
  // Builds a kept body again, then the outline; true when the outline was built with
  // eOk.
  bool rebuildBodies();

  // New copies of the view definition's shapes; null when the slot is empty.
  std::unique_ptr<EvCurveSet> createViewData() const;
  std::unique_ptr<EvCurveSet> createSecondShapeCopy() const;
  std::unique_ptr<EvCurveSet> createViewDefObject() const;

  // Record, view definition, points and axes are copied; the kept body stays.
  Oxad::ErrorStatus copyFrom(const PnImpObj* other) override;
  // Audits the record and the view definition; always eOk.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

private:
  void updateCoordSystem() { m_coordSystem.set(m_origin, m_xAxis, m_yAxis, m_zAxis); }

  std::unique_ptr<PnNetworkPartRecord> m_record;
  std::unique_ptr<PnNetworkPartViewDef> m_viewDef;
  EvCoordSystem m_coordSystem;
  OxGePoint3d m_origin;
  OxGeVector3d m_xAxis = OxGeVector3d::kXAxis;
  OxGeVector3d m_yAxis = OxGeVector3d::kYAxis;
  OxGeVector3d m_zAxis = OxGeVector3d::kZAxis;
  OxGePoint3d m_referencePoint;
  mutable std::unique_ptr<OxDb3dSolid> m_keptBody;
};

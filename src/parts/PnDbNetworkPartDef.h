// PnDbNetworkPartDef.h — a part definition in the drawing's part-definition dictionary.
#pragma once
#include <memory>

#include "ev/PnDbDictRecord.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"

class EvCurveSet;
class OxDb3dSolid;
class OxGeExtents3d;
class PnNetworkPartRecord;
class PnNetworkPartViewDef;

// Holds one part record and one view definition that parts refer to. It checks access
// and forwards to PnImpNetworkPartDef, which holds its data and files it. Stored in
// drawings as "PN_NETWORK_PART_DEF". Reads need the object open for read, changes open
// for write; every operation answers the open check's status when it fails (null for
// the pointer and id getters).
class PnDbNetworkPartDef : public PnDbDictRecord {
  PN_DECLARE_MEMBERS(PnDbNetworkPartDef)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkPartDef() override = default;

  static std::int16_t getClassVersion() { return gCurrentVersion; }

  const PnNetworkPartRecord* getPartRecord() const;
  PnNetworkPartRecord* getPartRecordForWrite();
  // The definition takes the record over and deletes its old one;
  // PnPartDataStatus::eFieldNotServed, changing nothing, for null or the record it owns.
  Oxad::ErrorStatus setPartRecord(PnNetworkPartRecord* record);
  const PnNetworkPartViewDef* getViewDef() const;
  PnNetworkPartViewDef* getViewDefForWrite();

  // The view definition's body block (key 0's block when none), solid block and
  // blocks by key.
  OxDbObjectId getBlockId() const;
  OxDbObjectId getSolidBlockId() const;
  OxDbObjectId getMappedBlockId(int key) const;

  // The part body (see PnImpNetworkPartDef).
  Oxad::ErrorStatus getBodySolid(OxDb3dSolid* solid) const;
  Oxad::ErrorStatus getBodySolids(OxDb3dSolid* solid) const;
  Oxad::ErrorStatus getBodyExtents(OxGeExtents3d& extents) const;
  bool rebuildBodies();
  // The bodies built again after the definition's block changed (write access): the same
  // rebuild.
  bool refreshBody() { return rebuildBodies(); }

  // New copies of the view definition's first shape, second shape and outline.
  std::unique_ptr<EvCurveSet> createViewData() const;
  std::unique_ptr<EvCurveSet> createSecondShapeCopy() const;
  std::unique_ptr<EvCurveSet> createViewDefObject() const;

  // The exchange form adds the class's subclass marker; reading fails with
  // eBadDxfSequence without it.
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

protected:
  PnImpObj* newImplementation() const override;
};

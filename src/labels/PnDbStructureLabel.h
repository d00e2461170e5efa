// PnDbStructureLabel.h — the plan label of a structure.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnDbFeatureLabel.h"
#include "ox/OxGeVector3d.h"
#include "win/WinGuid.h"

class PnAttributeTypeInfo;

// Labels a structure in plan. It checks access and forwards to PnImpStructureLabel, which
// keeps the label's data in the land module's label base and files it. The label sits on
// a ray from the structure's centre: its anchor (kind 0x6000) holds the position along the
// ray (0 the centre, 1 the outline) and the ray's direction. Its bin answers the structure's
// station, offset and side along the label's own reference alignment (ReferenceAlignment_Xref,
// entry 0) or the structure's, its style and that reference; every other id goes to the
// label base. Stored in drawings as "PN_STRUCTURE_LABEL".
class PnDbStructureLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbStructureLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbStructureLabel)
public:
  static constexpr int kClassIdResource = 1174;

  PnDbStructureLabel() = default;
  ~PnDbStructureLabel() override = default;

  // --- Creation (PnLabelCreation with the structure's anchor). --------------------------------
  // A new label of the style on the structure at the position (clamped to 0..1) and
  // direction (a copy normalised unless it has no length; the caller's vector stays as it
  // was), anchored on the outline's ray (the label base's first setting); otherwise as the
  // pipe label's creator (PnDbPipeLabel::create), with the structure class's default label
  // layer.
  static PnDbStructureLabel* create(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& structureId,
                                    const std::vector<OxDbObjectId>& path, double position,
                                    const OxGeVector3d& direction, OxDbDatabase* db, bool applyDefaultLayer);
  static OxDbObjectId create(const OxDbObjectId& styleId, const OxDbObjectId& structureId,
                             const std::vector<OxDbObjectId>& path, double position, const OxGeVector3d& direction,
                             OxDbDatabase* db, bool applyDefaultLayer);

  // --- Collectors (PnPlanLabelCollectors). ---------------------------------------------------
  static bool getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId, OxDbDatabase* db, bool append);
  static bool getAllLabels(std::set<OxDbObjectId>& ids, OxDbDatabase* db, bool append);

  // --- The label's own reference alignment (as the pipe label's). ------------------------------
  Oxad::ErrorStatus setReferenceAlignment(const PnvObjectReference& alignment);
  Oxad::ErrorStatus setReferenceAlignment(const OxDbObjectId& alignmentId) {
    return setReferenceAlignment(PnvObjectReference::fromId(alignmentId));
  }
  bool getReferenceAlignment(PnvObjectReference& alignment) const;

  // R: the name of the structure's network; false, the text empty, without a feature or
  // when it does not open as a structure.
  bool getNetworkName(std::wstring& name) const;

  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  // --- Attribute bin (PnDbStructureLabelAttributes.cpp). ---------------------------------------
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  bool acceptsAttribute(std::uint32_t id) const;

  // W: the component re-anchored at the structure (position 0, the anchor's direction
  // kept), no longer dragged, its kept point removed and its offset zero (the offset
  // setter's status).
  Oxad::ErrorStatus reanchorAtPart(int index);

  // A pipe that changed (one joined to the structure) has the label drawn again, unless
  // the label is erased; then the label base's handling.
  Oxad::ErrorStatus onReferencedObjectChanged(const OxDbObject* object, int reason) override;

protected:
  PnImpObj* newImplementation() const override;
};

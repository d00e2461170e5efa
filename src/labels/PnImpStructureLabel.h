// PnImpStructureLabel.h — the data, anchoring and filing of structure plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnImpFeatureLabel.h"

// The implementation half of the split: the land module's label base holds the data; this
// class answers the base's hooks for a label on a structure. Its anchors are structure
// anchors (kind 0x6000): a position along a plan ray from the structure's centre (0 the
// centre, 1 the outline) and the ray's direction, evaluated by the structure.
//
// Anchoring at a point (the point in the label's coordinates, brought back through the
// inverse of its block transform): the ray from the centre through the point gives the
// direction; a point inside the outline gives the position (its distance over the
// outline's, 0 for no direction or a zero outline distance) and a zero offset; a point
// outside puts the anchor on the outline (1.0) and keeps the point as the offset from the
// outline point (anchorAtPoint) or drags the label there (moveToPoint).
class PnImpStructureLabel : public PnImpFeatureLabel {
  PN_DECLARE_MEMBERS(PnImpStructureLabel)
public:
  ~PnImpStructureLabel() override = default;

  // The structure's outline point of the anchor's direction and position; eWrongObjectType
  // (eWasProxy) when the feature is no structure.
  Oxad::ErrorStatus evaluateAnchor(int index, PnvAnchorPosition& position) const override;
  // The base's references, the part joined at each connection slot (slot 1 on), the parts
  // tied through the structure's gravity-pressure constraint, then the label's own
  // reference alignment.
  void collectReferences(EvReferenceCollector& collector) const override;
  void referenceChanged(int reason, const OxDbObjectId& id) override;
  // The open's status, or that of building the anchor (eOk).
  Oxad::ErrorStatus anchorAtPoint(const OxGePoint3d& point, int index, PnFeatureAnchorDefinition& anchor) override;
  // Inside the outline: re-anchored, not dragged; outside: anchored on the outline and
  // dragged to the point. The open's status, or the anchor's, or the drag's.
  Oxad::ErrorStatus moveToPoint(int index, const OxGePoint3d& point) override;
  // See PnDbStructureLabel::reanchorAtPart.
  Oxad::ErrorStatus reanchorAtPart(int index);

  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  // The base's fields; records older than 624 have their reference alignment converted.
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  enum class Placement { kAnchor, kMove };
  Oxad::ErrorStatus placeAtPoint(const OxGePoint3d& point, int index, PnFeatureAnchorDefinition& anchor,
                                 Placement placement);
};

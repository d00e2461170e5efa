// PnImpStructureProfileLabel.h — the data and filing of structure profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnImpPartProfileLabel.h"

// The implementation half of the split: the part profile label's data, read inside the
// class's own scope. Structure profile labels follow the structure anchor code only.
class PnImpStructureProfileLabel : public PnImpPartProfileLabel {
  PN_DECLARE_MEMBERS(PnImpStructureProfileLabel)
public:
  static constexpr std::uint32_t kStructureAnchorCode = 0x0800B17A;

  ~PnImpStructureProfileLabel() override = default;

  bool acceptsAnchorCode(std::uint32_t code) const override { return code == kStructureAnchorCode; }

  // --- Placement in the view (PnImpStructureProfileLabelPlacement.cpp). ----------------
  // The component's anchor point and its placement in the view, completed by the land
  // module from the label's dimension option and value: the profile-view part places the
  // structure by the option's placement code (0 for option 1, 1 for 2, 2 for others).
  // False for a code other than the structure anchor code or anything that fails.
  bool getStructureLabelAnchor(int index, std::uint32_t code, const PnFeatureAnchorDefinition& definition,
                               PnvAnchorPosition& anchorPoint, PnvAnchorPosition& placement, int further,
                               bool flag) const;
  bool getStructureLabelAnchor(int index, const PnFeatureAnchorDefinition& definition, PnvAnchorPosition& anchorPoint,
                               PnvAnchorPosition& placement, int further, bool flag) const {
    return getStructureLabelAnchor(index, kStructureAnchorCode, definition, anchorPoint, placement, further, flag);
  }
  bool getDimensionPlacement(int index, PnvAnchorPosition& anchor, PnvAnchorPosition& placement,
                             bool flag) const override;
  // Puts the component at its anchor point plus `offset`; false when the anchor is unknown.
  bool moveStructureLabel(int index, const OxGeVector3d& offset);
  // Puts the component back on the structure: anchored at position 0.0 with no direction
  // (its referenced object kept), no longer dragged, then placed at its anchor. The label
  // base's placement answers.
  bool resetStructureLabelComponent(int index);
  // The part profile label's references, then the parts tied to the structure through its
  // gravity-pressure constraint.
  void collectReferences(EvReferenceCollector& collector) const override;
  // Options 1 and 2: from the structure's top (bottom) in the view to the view's top
  // (bottom); other options: the part profile label's span.
  bool getDimensionLimits(int index, OxGePoint2d& first, OxGePoint2d& second) const override;
  // Drops the label at a point: on the structure's label ray it is anchored at that
  // position of the ray, beside it at the ray's end with the rest as the drag offset. The
  // feature's open status, the ray query's status, eInvalidInput when the label does not
  // take the new anchor, else the rebuild's status.
  Oxad::ErrorStatus dragToPoint(int index, const OxGePoint3d& point, PnFeatureAnchorDefinition& anchor);
  // Where an anchor definition puts the label in the view: the structure's top (side 0)
  // or bottom (side 1) for an anchor at position 1.0 pointing up (down), else the anchor
  // as stored (side 2), through the block transform. The feature's open status
  // (eNothingToChooseFrom for a null feature reached through another drawing).
  Oxad::ErrorStatus getAnchorInView(const PnFeatureAnchorDefinition& definition, PnvAnchorPosition& info) const;
  // Moves the label to a point: on the ray it is re-anchored there (not dragged) and the
  // answer is false; beside it the anchor goes to the ray's end and the label base places
  // the label at the point, whose success is the answer.
  bool moveLabelToPoint(int index, const OxGePoint3d& point);

private:
  // The structure's label ray through a point of the view (in feature coordinates).
  struct RayHit {
    bool onRay = false;
    OxGeVector3d direction;
    double distance = 0.0;
    double length = 0.0;
    OxGePoint3d base;
    // The position along the ray the point stands for (0 for a ray of no length).
    double position() const;
    OxGePoint3d end() const { return base + direction * length; }
  };
  Oxad::ErrorStatus findRayHit(const OxGePoint3d& point, RayHit& hit) const;
  // The anchor rebuilt at a position along a direction, in the label's view, keeping the
  // object `kept` refers to.
  Oxad::ErrorStatus rebuildAnchor(double position, const OxGeVector3d& direction, const PnvObjectReference& kept,
                                  PnFeatureAnchorDefinition& anchor) const;
  // Stores the anchor as the component's; false for a negative index.
  bool storeAnchor(int index, const PnFeatureAnchorDefinition& anchor);

  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
};

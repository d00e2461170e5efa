// PnImpPipeLabel.h — the data, anchoring and filing of pipe plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnImpFeatureLabel.h"

class OxGeVector3d;

// The implementation half of the split: the land module's label base holds the data; this
// class answers the base's hooks for a label on a pipe. Its anchors are pipe anchors (kind
// 0x5000: the anchor code and the parameter along the pipe), evaluated by the pipe at the
// point the code names; a label read from a drawing file is re-attached to the point its
// style asks for. Pipe labels slide along their pipe (the label base's option, switched on
// when the implementation is made).
class PnImpPipeLabel : public PnImpFeatureLabel {
  PN_DECLARE_MEMBERS(PnImpPipeLabel)
public:
  PnImpPipeLabel();
  ~PnImpPipeLabel() override = default;

  // The pipe evaluates the component's anchor at the label's anchor code (a code of the
  // pipe's own fixes the parameter at its end); eWrongObjectType when the feature is no
  // pipe (eWasProxy for a proxy), eNotImplemented for the dimension anchor code.
  Oxad::ErrorStatus evaluateAnchor(int index, PnvAnchorPosition& position) const override;
  // The same evaluation for any label anchored on a pipe (its feature), and whether an
  // anchor code binds a label to an end of its pipe (0x0800B630 to 0x0800B639).
  static Oxad::ErrorStatus evaluatePipeAnchor(const PnImpFeatureLabel& label, int index, PnvAnchorPosition& position);
  static bool isEndBoundCode(std::uint32_t code);
  // The base's references, then the label's own reference alignment.
  void collectReferences(EvReferenceCollector& collector) const override;
  // Reason 4 changes nothing; reason 6 refreshes the reference alignment (PnPlanLabelUpkeep);
  // every other reason goes to the base.
  void referenceChanged(int reason, const OxDbObjectId& id) override;
  // The point, brought into the pipe's coordinates by the inverse of the label's block
  // transform, re-anchors the component at the pipe's closest point (the pipe's status);
  // eInvalidInput when the component cannot take the anchor.
  Oxad::ErrorStatus anchorAtPoint(const OxGePoint3d& point, int index, PnFeatureAnchorDefinition& anchor) override;
  // The base's answer, but false for a label fixed at an end of its pipe (codes 0x0800B630
  // to 0x0800B639).
  bool isAnchorUnbound(int index) const override;
  // The base's refresh, then the owning label re-attached for pipe anchors.
  Oxad::ErrorStatus refreshAnchor() override;

  // The pipe's geometry as the label base places text along it, in the label's
  // coordinates (inputs through the inverse of the block transform, results back through
  // it): its ends, the closest point to a point, and its direction at the closest point.
  // The pipe's status, or the open's when the feature does not open as a pipe.
  Oxad::ErrorStatus getPipeEnds(OxGePoint3d& start, OxGePoint3d& end) const;
  Oxad::ErrorStatus getClosestPipePoint(const OxGePoint3d& point, OxGePoint3d& closest) const;
  Oxad::ErrorStatus getPipeDirectionAt(const OxGePoint3d& point, OxGeVector3d& direction) const;

  // The base's audit, then the reference alignment's (PnPlanLabelUpkeep).
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  // The base's fields; records older than 624 have their reference alignment converted;
  // a label read from a drawing file is re-attached to its pipe (anchor kind 0x5000).
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
};

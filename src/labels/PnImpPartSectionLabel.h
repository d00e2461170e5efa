// PnImpPartSectionLabel.h — the data and filing part section labels share.
#pragma once
#include <cstdint>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "land/PnImpFeatureLabel.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "pnv/PnvObjectReference.h"

class OxDbDatabase;
struct OxGiClipBoundary;

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields. Beyond the label base it keeps the section view
// the label is shown in, the labelled pipe or structure and the cut index (which cut of
// the part, in the section pipe network's cut record). Anchor definition 0 carries the
// same three values: every setter re-writes them through the section pipe network (the
// label's feature).
//
// Records: the base's, then the view and the part (from version 646 each its own
// reference record; before, two soft pointer ids), then the cut index. Reading an older
// record turns the anchors' plain view and part ids into references and the reference
// alignment of component 0 into its reference form; reading a view reached through other
// drawings from a file hands the label to the land module's fix-up of its drawing.
class PnImpPartSectionLabel : public PnImpFeatureLabel {
  PN_DECLARE_MEMBERS(PnImpPartSectionLabel)
public:
  // The first object version whose records hold reference records.
  static constexpr std::int16_t kReferenceRecordVersion = 646;
  // Anchor values of older records, and their reference forms.
  static constexpr std::uint32_t kOldViewId = 0x0F001056;
  static constexpr std::uint32_t kOldPartId = 0x0F001049;
  static constexpr std::uint32_t kViewReferenceId = 0x1A001063;
  static constexpr std::uint32_t kPartReferenceId = 0x1A001064;
  static constexpr std::uint32_t kCutIndexId = 0x01001025;

  ~PnImpPartSectionLabel() override = default;

  const PnvObjectReference& viewReference() const { return m_view; }
  const PnvObjectReference& partReference() const { return m_part; }
  std::uint32_t cutIndex() const { return m_cutIndex; }

  // By id alone (an equal non-null id keeps the reference); anchor 0 refreshed. True.
  bool setViewReference(const OxDbObjectId& id, bool markModified);
  bool setPartReference(const OxDbObjectId& id, bool markModified);
  // With a path (empty: by id). A null stored or given id takes id, path and database
  // (none: the label's, else the working drawing's); another id is stored alone. Anchor 0
  // refreshed always; whether the reference changed.
  bool setViewReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path, OxDbDatabase* db,
                                bool markModified);
  bool setPartReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path, OxDbDatabase* db,
                                bool markModified);
  // False for the stored index; otherwise stored, and true when the section pipe network
  // took the refreshed anchor 0 (the index stays changed either way).
  bool setCutIndex(std::uint32_t index);

  // --- Placement and the dimension anchor (PnImpPartSectionLabelPlacement.cpp). ---------
  // Component flag that resetAnchor clears, and the dragged point it removes.
  static constexpr std::uint32_t kDraggedFlagId = 0x03066002;
  static constexpr std::uint32_t kDraggedPointId = 0x08066009;
  // The drawing scale (the drawing's settings; 1.0 without).
  double drawingScale() const;
  // The section pipe network (the feature) places the component's section anchor
  // (eInvalidIndex without one; the network's status otherwise).
  Oxad::ErrorStatus evaluateAnchor(int index, PnvAnchorPosition& position) const override;
  // A vertical drag of the dimension anchor: by option 1 or 4/5 the value rises by the
  // drag over the scale, by 2 it falls; by 0 it becomes the elevation of the moved point
  // in the section view. Own option 3 (or none) takes the default option (stored) and the
  // default value. False, nothing stored, for a scale of 0, another option, a component
  // without a location, or a view that does not open.
  bool moveDimensionAnchor(int index, const OxGeVector3d& displacement);
  // The Y span of the dimension line: options 1 and 2 from the component's anchor to the
  // view's top or bottom; 0, 4 and 5 the whole view. Only Y is written; false otherwise.
  bool getDimensionLimits(int index, OxGePoint3d& first, OxGePoint3d& second) const;
  // The product, in path order, of the block transforms of the view reference's path;
  // false (identity) without one.
  bool getDisplayTransform(OxGeMatrix3d& matrix) const;
  // The same, then, for a label in paper space of a view in model space shown through the
  // label's viewport, that viewport's model-to-paper transform with its rectangle as the
  // clip. False (identity, no clip) for a null view reference.
  bool getDisplayTransform(OxGeMatrix3d& matrix, OxGiClipBoundary& clip) const;
  // Re-anchors the component at the start of its part's label line (ratio 0, no direction,
  // same references and cut index), clears its dragged flag and point, and resets its
  // offset.
  void resetAnchor(int index);
  // Placement at a drawing point, through the section pipe network's label geometry of the
  // part: a point along the part's label line anchors the component there (its distance
  // over the line's length; 0 for a line of no length) with no offset; a point off the line
  // anchors it at the line's end (1.0). dragToPoint then keeps the point as the offset from
  // the line's end; moveToPoint also clears the dragged flag and hands a point off the
  // line to the label base. The network's status (open or geometry) when it fails;
  // eInvalidInput when the component cannot take the anchor.
  Oxad::ErrorStatus dragToPoint(int index, const OxGePoint3d& point, PnFeatureAnchorDefinition& anchor);
  Oxad::ErrorStatus anchorAtPoint(const OxGePoint3d& point, int index, PnFeatureAnchorDefinition& anchor) override;
  Oxad::ErrorStatus moveToPoint(int index, const OxGePoint3d& point) override;
  // Default option and value of the dimension anchor (the label base's defaults).
  static constexpr int kUnsetDimensionOption = 3;
  int defaultDimensionOption() const { return m_defaultDimensionOption; }
  double defaultDimensionValue() const { return m_defaultDimensionValue; }
  void setDimensionDefaults(int option, double value) {
    m_defaultDimensionOption = option;
    m_defaultDimensionValue = value;
  }

  // The base's, then the view's and the part's ids, the own reference alignment, and the
  // style of the view (a styled land object; proxies answer none).
  void collectReferences(EvReferenceCollector& collector) const override;
  // The base's answer, else whether the view or the part reference holds state of other
  // drawings or must be resolved once they are loaded.
  bool hasExternalReferenceState() const override;
  // External-reference events about a block: kind 4 does nothing at all. The label erases
  // itself on kind 2 when its view lay in the drawing the block showed and is gone, and on
  // kind 6 when the block is on its view's path and the view is gone (the base is not told
  // then); kind 6 for a block on the own alignment's path stores that reference again.
  // Kinds 1 and 3 for the block of the view's drawing, and 5 for a block on the view's
  // path, mark the label changed. The base is told of every event that does not erase it.
  void referenceChanged(int reason, const OxDbObjectId& id) override;
  // The base's audit (eNoResult and eInvalidInput answered at once), the view reference's
  // own audit, then the own reference alignment's (an unresolved one cleared when fixing,
  // with the module's message): the first status that is not eOk.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;

  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  bool setReference(PnvObjectReference& reference, const OxDbObjectId& id, bool markModified);
  bool setReferenceWithPath(PnvObjectReference& reference, const OxDbObjectId& id,
                            const std::vector<OxDbObjectId>& path, OxDbDatabase* db, bool markModified);
  // Anchor 0 re-targeted at the part, cut index and view (plain ids when `fromIds`);
  // stored whatever the network answered unless `onlyWhenTaken`. Whether it was stored.
  bool refreshAnchorTarget(bool fromIds, bool onlyWhenTaken);
  void markLabelModified();
  // Where along the part's label line the point lies: the network's status, the
  // geometry in `inside`, `ratio` and the line's end.
  struct LinePlacement {
    bool inside = false;
    double ratio = 1.0;
    OxGeVector3d direction;
    OxGePoint3d lineEnd;
  };
  Oxad::ErrorStatus placeOnLabelLine(const OxGePoint3d& point, LinePlacement& placement) const;
  // The section anchor rebuilt at the ratio and direction (the referenced object kept).
  Oxad::ErrorStatus rebuildAnchor(const LinePlacement& placement, PnFeatureAnchorDefinition& anchor) const;
  // Old records: each anchor's plain view and part ids become the references.
  void convertSectionLabelAnchors();

  PnvObjectReference m_view;
  PnvObjectReference m_part;
  std::uint32_t m_cutIndex = 0;
  int m_defaultDimensionOption = 1;
  double m_defaultDimensionValue = 0.0;
};

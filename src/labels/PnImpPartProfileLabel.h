// PnImpPartProfileLabel.h — the data and filing part profile labels share: the reference to their profile view.
#pragma once
#include <cstdint>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "land/PnImpFeatureLabel.h"
#include "ox/OxGePoint2d.h"
#include "pnv/PnvObjectReference.h"

class OxDbDatabase;
struct OxGiClipBoundary;
struct PnvAnchorPosition;

// The implementation half of the split: beyond the label base it keeps one field, the
// reference to the profile view that shows the label (with the path of block references
// when that view lies in an external drawing). Records older than 644 kept the view as a
// plain id, the anchors' view as an id entry and the reference alignment as a plain id;
// reading them converts all three, and writing at such a version produces them again.
class PnImpPartProfileLabel : public PnImpFeatureLabel {
  PN_DECLARE_MEMBERS(PnImpPartProfileLabel)
public:
  // The first record version in which the view reference files its own record.
  static constexpr std::int16_t kViewReferenceVersion = 644;
  // Context entries of the anchors: the old id of the view, and the reference to it.
  static constexpr std::uint32_t kOldAnchorViewId = 0x0F001056;
  static constexpr std::uint32_t kAnchorViewReference = 0x1A001063;

  ~PnImpPartProfileLabel() override = default;

  const PnvObjectReference& viewReference() const { return m_viewReference; }
  OxDbObjectId getViewReferenceId() const { return m_viewReference.id(); }
  // The reference's id, its path and the path's resolution status.
  void getViewReference(OxDbObjectId& id, std::vector<OxDbObjectId>& path, Oxad::ErrorStatus& status) const;
  // False, nothing changed, when the stored id and the given one are the same non-null id;
  // otherwise the id is stored (no path) and, when asked, the label marked modified.
  bool setViewReference(const OxDbObjectId& id, bool markModified);
  // With an empty path: setViewReference. With a path: two non-null ids store the new id
  // alone (an equal one changes nothing: false); when either is null the reference takes
  // id, path and database (the given one, else the label's, else the working drawing).
  bool setViewReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path, OxDbDatabase* db,
                                bool markModified);

  // The base's references, then the view's and the label's own reference alignment's.
  void collectReferences(EvReferenceCollector& collector) const override;
  // External-reference events about a block reference: kind 4 changes nothing; kind 6
  // erases the label when the block leads to its view and the view is gone (null id), or
  // stores the own reference alignment again when the block leads to it; kind 2 erases the
  // label when its view lay in another drawing, reached through the block, and is gone;
  // kind 5 for a block the view is reached through, and kinds 1 and 3 for the block of the
  // view's drawing (PnLandExternalDrawings), have the label drawn again.
  // The base is told of every event that does not erase the label.
  void referenceChanged(int reason, const OxDbObjectId& id) override;

  // The base's audit, then the own reference alignment's (PnPlanLabelUpkeep).
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;

  // --- Placement in the view (PnImpPartProfileLabelPlacement.cpp). ---------------------
  // An anchor where the profile-view part (the feature) puts it in its view: the feature's
  // open status when it opens as no profile-view part.
  Oxad::ErrorStatus evaluateDefinition(const PnFeatureAnchorDefinition& anchor,
                                       PnvAnchorPosition& position) const override;
  // The component's anchor and where its dimension ends (the label class's anchor query
  // without an anchor code); the part profile label knows neither: false.
  virtual bool getDimensionPlacement(int index, PnvAnchorPosition& anchor, PnvAnchorPosition& placement,
                                     bool flag) const;
  // The label dragged up or down by `displacement`: the dimension anchor value it stands
  // for stored as the label's own (a label without an option takes its style's, stored as
  // its own). False, nothing stored, when the placement is unknown, the option is unknown,
  // the drawing scale is 0 for options 1, 2, 4 and 5, or (option 0) the view does not
  // open or cannot tell the elevation there.
  bool moveDimensionAnchor(int index, const OxGeVector3d& displacement, bool flag);
  // The vertical span the dimension line may cover (only the y values are written): for
  // options 1 and 2 from the anchor to the view's top or bottom, for 0, 4 and 5 the whole
  // view. False for another option or a view without extents.
  virtual bool getDimensionLimits(int index, OxGePoint2d& first, OxGePoint2d& second) const;
  // The transform the label is shown under: the block references of the view's path, in
  // path order, then, for a label on a layout whose view lies in model space, its
  // viewport's (with the viewport's rectangle as clip). False, the identity, without a
  // view; otherwise whether any transform was applied.
  bool getDisplayTransform(OxGeMatrix3d& matrix, OxGiClipBoundary& clip) const;

  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

protected:
  // The base's fields and the view reference, without a class scope of its own: the
  // concrete classes read inside theirs.
  Oxad::ErrorStatus readPartProfileLabelFields(OxDbDwgFiler* filer, std::int16_t version);

private:
  void markModified();
  // Erases the owning label, upgraded for the step when it is open for read.
  void eraseLabel();
  // Records older than 644: each anchor's old view id entry becomes a reference to the
  // view, and component 0's plain reference alignment becomes ReferenceAlignment_Xref.
  void convertOldRecord();

  PnvObjectReference m_viewReference;
};

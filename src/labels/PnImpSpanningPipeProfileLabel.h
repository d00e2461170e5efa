// PnImpSpanningPipeProfileLabel.h — the data, filing, walk and run values of spanning pipe profile labels.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnSpanPartList.h"
#include "labels/PnSpanRunSource.h"
#include "labels/PnSpanValue.h"
#include "land/PnImpFeatureLabel.h"
#include "pnv/PnvCurvePlacement.h"
#include "pnv/PnvObjectReference.h"

class OxDbDatabase;
struct OxGiClipBoundary;
struct PnLandAnchorFrame;
struct PnLandAnchorRequest;

// The implementation half of the split. It keeps the run as it is drawn in one profile
// view: the profile-view parts of the run's pipes, in run order, and of its structures,
// each once; the reference to the profile view the label is drawn in (with the path of
// block references when the view lies in another drawing); and whether the label draws
// its pipes. The label's feature is the profile-view part of the reference pipe.
//
// Records: after the label base's record, the view reference, the count and references of
// the pipes' view parts, the same for the structures', and the drawing flag; every record
// carries all six.
class PnImpSpanningPipeProfileLabel : public PnImpFeatureLabel, public PnSpanRunSource {
  PN_DECLARE_MEMBERS(PnImpSpanningPipeProfileLabel)
public:
  PnImpSpanningPipeProfileLabel();
  ~PnImpSpanningPipeProfileLabel() override;

  // --- The run's lists (the database object checks access). ---------------------------
  void setPipes(const std::vector<OxDbObjectId>& ids);
  void setStructures(const std::vector<OxDbObjectId>& ids);
  std::vector<OxDbObjectId> getPipes() const;
  std::vector<OxDbObjectId> getStructures() const;
  // Appended when the id opens as a profile-view part of a pipe (a structure) that is not
  // listed yet; otherwise nothing changes.
  void addPipe(const OxDbObjectId& id);
  void addStructure(const OxDbObjectId& id);
  bool removePipe(const OxDbObjectId& id);
  bool removeStructure(const OxDbObjectId& id);
  bool removePart(const OxDbObjectId& id);
  bool isPipeSpanned(const OxDbObjectId& id) const;
  bool showSpannedPipes() const { return m_showSpannedPipes; }
  void setShowSpannedPipes(bool show) { m_showSpannedPipes = show; }

  // --- The profile view. -------------------------------------------------------------
  // False, nothing changed, when the reference holds the same non-null id; otherwise the
  // reference takes the id (no path) and, when asked, the label is told its view changed.
  bool setViewId(const OxDbObjectId& id, bool notify);
  // With a path: two non-null ids that are equal change nothing (false); a different
  // non-null id replaces only the id; otherwise the reference takes the id, the path and
  // the database (the given one, else the label's, else the working drawing).
  bool setViewId(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path, OxDbDatabase* db, bool notify);
  OxDbObjectId getViewId() const { return m_viewReference.id(); }
  const PnvObjectReference& viewReference() const { return m_viewReference; }

  // The walk from the label's feature through the joints of the parts the listed view
  // parts stand for: the entries it does not reach are dropped; nothing changes when it
  // reaches nothing. One map from network part to listed view part serves the whole walk.
  void updateSpannedParts();

  // --- Run values (PnSpanRunSource) over the pipes' view parts, the profile set. --------
  std::size_t spannedPartCount() const override { return m_pipeViewParts.size(); }
  // The pipes the view parts that draw pipes stand for.
  std::vector<OxDbObjectId> spannedPipeIds() const override;
  std::unique_ptr<PnSpanEntryReader> entryReader() const override;
  const OxDbDatabase* runDatabase() const override { return database(); }

  // --- Placement (PnImpSpanningPipeProfileLabelPlacement.cpp). ---------------------------
  // The transform from the view's space into the label's: the block transforms of the
  // view reference's path, in path order (B1 × B2 × ...), then, for a label on a layout
  // whose view lies in model space, the transform of the viewport it is shown through,
  // whose rectangle becomes `clip` (PnLandViewports). True when any factor applied.
  bool computeViewTransform(OxGeMatrix3d& matrix, OxGiClipBoundary& clip) const;
  // The same without the clip: the label's view transform.
  bool computeViewTransform(OxGeMatrix3d& matrix) const;
  // The segment of each spanned pipe in the label's view (from its second end point to its
  // first when the view draws it reversed), through the view transform, with the feature's
  // coordinate system; null when no pipe gives one.
  std::unique_ptr<PnvCurvePlacement> buildSpanCurves(const void* argument) const;
  // The frame of a component at a pipe anchor code for a request to place one (kind 0x138,
  // sub-kind 1 or 10): 0 with the anchor evaluated on the feature in the view, through the
  // view transform, moved by the drag (D − U) or offset; 3 for the dimension anchor code or
  // another request; the base's answer when the feature gives no anchor.
  Oxad::ErrorStatus getAnchorFrame(std::uint32_t& code, const PnLandAnchorRequest& request,
                                   PnLandAnchorFrame& frame) const;
  // Re-anchored at the spanned pipe nearest to the point in the view (the first of equally
  // near ones), which becomes the feature: 0, nothing changed, without a view or pipe.
  Oxad::ErrorStatus dragToPoint(const void* argument, const OxGePoint3d& point, PnFeatureAnchorDefinition& anchor);
  // The anchor evaluated by the feature (a pipe's view part) in the label's view.
  Oxad::ErrorStatus evaluateAnchor(int index, PnvAnchorPosition& position) const override;
  Oxad::ErrorStatus anchorAtPoint(const OxGePoint3d& point, int index, PnFeatureAnchorDefinition& anchor) override;

  // --- The label base's hooks. ----------------------------------------------------------
  // The base's references, then each listed view part with the network part it stands
  // for, the own alignment (null too), the view reference's ids and the view's style.
  void collectReferences(EvReferenceCollector& collector) const override;
  // The label hears of changes of its listed view parts and of the parts they stand for.
  void listDependencies(std::vector<OxDbObjectId>& ids) const override;
  // The base's refresh, then re-attached for profile pipe anchors (0x7000).
  Oxad::ErrorStatus refreshAnchor() override;
  // External-reference events about a block: 4 nothing at all; 2 erases the label when
  // its view lay in the drawing the block stands for and is gone; 6 erases it when the
  // block leads to its view and the view is gone, else stores the own alignment again
  // when the block leads to it; 1 and 3 for the block of the view's drawing, and 5 for a
  // block that leads to the view, update the label. Then the base (not after an erase).
  void referenceChanged(int reason, const OxDbObjectId& id) override;
  // The base's, the view reference's and then the own alignment's (PnSpanLabelReactions):
  // the base's status when it is not eOk, else the view reference's, else the alignment's.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  // The base's answer, or whether the view reference holds state of another drawing or
  // can be resolved only once the drawings it is reached through are loaded.
  bool hasExternalReferenceState() const override;

  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  // A drawing file's read registers the label with the land services when its view lies
  // in another drawing, and re-attaches it for profile pipe anchors.
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  void viewChanged(bool notify);

  PnSpanPartList m_structureViewParts;
  PnSpanPartList m_pipeViewParts;
  PnvObjectReference m_viewReference;
  bool m_showSpannedPipes = false;
};

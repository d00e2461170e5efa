// PnImpSpanningPipeLabel.h — the data, filing, walk, placement and run values of spanning pipe plan labels.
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

struct PnLandAnchorFrame;
struct PnLandAnchorRequest;

// The implementation half of the split. Besides the label base's data (the reference
// pipe the label is anchored at is its feature) it keeps the run: the pipes in the order
// they were given (the first is the run's start pipe, the last its end pipe) and the
// structures between them, each as a part reference; whether the label draws the spanned
// pipes over itself; and, in memory only, the part the walk starts from.
//
// Records: after the label base's record, the count and the references of the pipes, the
// count and the references of the structures, and the drawing flag. Records before 658
// held soft-pointer ids in place of the references; records before 655 also kept the
// label's own alignment as ReferenceAlignment, which becomes ReferenceAlignment_Xref. A
// record written for a version before 658 holds the ids.
class PnImpSpanningPipeLabel : public PnImpFeatureLabel, public PnSpanRunSource {
  PN_DECLARE_MEMBERS(PnImpSpanningPipeLabel)
public:
  static constexpr std::int16_t kReferenceListVersion = 658;
  static constexpr std::int16_t kReferenceXrefVersion = 655;

  PnImpSpanningPipeLabel();
  ~PnImpSpanningPipeLabel() override;

  // --- The run's lists (the database object checks access). ---------------------------
  void setPipes(const std::vector<OxDbObjectId>& ids);
  void setStructures(const std::vector<OxDbObjectId>& ids);
  std::vector<OxDbObjectId> getPipes() const;
  std::vector<OxDbObjectId> getStructures() const;
  // Appended unless an entry already resolves to the id.
  void addPipe(const OxDbObjectId& id);
  void addStructure(const OxDbObjectId& id);
  // The first entry resolving to the id removed (order kept); false when none does.
  bool removePipe(const OxDbObjectId& id);
  bool removeStructure(const OxDbObjectId& id);
  // From the pipes, else from the structures; the last answer.
  bool removePart(const OxDbObjectId& id);
  bool isPipeSpanned(const OxDbObjectId& id) const;
  std::size_t spannedPartCount() const override { return m_pipes.size(); }
  std::vector<OxDbObjectId> spannedPipeIds() const override { return getPipes(); }
  const std::vector<PnvObjectReference>& spannedPipes() const { return m_pipes.entries(); }
  const std::vector<PnvObjectReference>& spannedStructures() const { return m_structures.entries(); }
  void setReferencePart(const OxDbObjectId& id) { m_referencePart = id; }
  const OxDbObjectId& getReferencePart() const { return m_referencePart; }
  bool showSpannedPipes() const { return m_showSpannedPipes; }
  void setShowSpannedPipes(bool show) { m_showSpannedPipes = show; }

  // The walk from the label's feature (which becomes the reference part): the entries the
  // walk does not reach are dropped from both lists, which keep their order and repeats;
  // nothing changes when the walk reaches nothing (PnSpanWalk).
  void updateSpannedParts();

  // --- Run values (PnSpanRunSource) over the pipes. -----------------------------------
  std::unique_ptr<PnSpanEntryReader> entryReader() const override;
  const OxDbDatabase* runDatabase() const override { return database(); }

  // --- Placement. ----------------------------------------------------------------------
  // The curves of the run, in the label's coordinates (through its block transform): a
  // segment per straight pipe, the sampled centreline of a curved one and an unbounded
  // line across each gap between consecutive pipes, with the reference pipe's coordinate
  // system; null when no pipe opens. The second form ignores its first argument.
  std::unique_ptr<PnvCurvePlacement> buildSpanCurves(const void* argument) const;
  std::unique_ptr<PnvCurvePlacement> buildSpanCurves(const void* ignored, const void* argument) const {
    return buildSpanCurves(argument);
  }
  // The frame of a component at a pipe anchor code, for the framework's request to place
  // a component (kind 0x138, sub-kind 1 or 10): 0 with the frame at the reference pipe's
  // anchor, moved as the user moved the label; 3 for the dimension anchor code or another
  // request; the label base's answer for a code that is no pipe anchor.
  Oxad::ErrorStatus getAnchorFrame(std::uint32_t& code, const PnLandAnchorRequest& request,
                                   PnLandAnchorFrame& frame) const;
  // The label dragged to a point: it is re-anchored at the nearest spanned pipe (the first
  // of equally near ones), which becomes its feature. 0 without any change when no pipe
  // opens; 3 when the label base does not take the anchor; else the pipe's status.
  Oxad::ErrorStatus dragToPoint(const void* argument, const OxGePoint3d& point, PnFeatureAnchorDefinition& anchor);

  // --- The label base's hooks. ----------------------------------------------------------
  Oxad::ErrorStatus evaluateAnchor(int index, PnvAnchorPosition& position) const override;
  // The label base's anchoring at a point is the drag above.
  Oxad::ErrorStatus anchorAtPoint(const OxGePoint3d& point, int index, PnFeatureAnchorDefinition& anchor) override;
  bool isAnchorUnbound(int index) const override;
  Oxad::ErrorStatus refreshAnchor() override;
  // The base's references, then every pipe, every structure and the own alignment (null too).
  void collectReferences(EvReferenceCollector& collector) const override;
  // The label hears of changes of its listed parts.
  void listDependencies(std::vector<OxDbObjectId>& ids) const override;
  // External-reference events: 4 nothing at all; 6 for a block reference of the own
  // alignment's path stores that reference again; any other the owner's update; then the
  // base (not for 4).
  void referenceChanged(int reason, const OxDbObjectId& id) override;
  // The base's audit, the own alignment's and the lists': entries whose check fails make
  // the walk run; the base's status when it is not eOk, else the alignment's, else the
  // lists' last answer.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  // The stored attribute ids: the style, 0x03066003, 0x03066002, 0x0D066034, 0x0D066035
  // and ReferenceAlignment_Xref.
  static void listStoredAttributeIds(std::vector<std::uint32_t>& ids);

  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  PnSpanPartList m_structures;
  PnSpanPartList m_pipes;
  OxDbObjectId m_referencePart;
  bool m_showSpannedPipes = false;
};

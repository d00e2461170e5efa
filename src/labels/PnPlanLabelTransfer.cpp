// PnPlanLabelTransfer.cpp — the label transfer of the network's part transfer.
#include "labels/PnPlanLabelTransfer.h"

#include <set>

#include "labels/PnDbPipeLabel.h"
#include "labels/PnDbStructureLabel.h"
#include "labels/PnLabelIds.h"
#include "land/PnLandLabelIndex.h"
#include "ox/OxDbUtil.h"
#include "ox/OxHostHeap.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "structure/PnDbStructure.h"

namespace {

// What differs between pipe and structure labels: their class, style context, whether
// they sit on an outline ray, and how the new part rebuilds the old anchor.
struct PipeKind {
  using Label = PnDbPipeLabel;
  static constexpr std::uint32_t kStyleContext = PnLabelId::kPipeLabelStyle;
  static constexpr bool kOnOutline = false;
  static const OxRxClass* partClass() { return PnDbPipe::desc(); }
  // A part that is no pipe gives eWrongObjectType, which makes transferOne skip the label. An old
  // anchor with code 2 and position 12.5 leads to getAnchorInfo(2, 12.5, anchor), so the new pipe
  // itself fills in the anchor.
  static Oxad::ErrorStatus rebuild(const PnDbNetworkPart& part, const PnFeatureAnchorDefinition& old,
                                   PnFeatureAnchorDefinition& anchor) {
    const auto* pipe = PnDbPipe::cast(&part);
    if (pipe == nullptr) return Oxad::eWrongObjectType;
    std::int32_t code = 0;
    double position = 0.0;
    old.getInt(PnLabelId::kAnchorCode, code);
    old.getReal(PnLabelId::kAnchorPosition, position);
    // A pipe anchor has no direction: the old one is not carried over.
    return pipe->getAnchorInfo(static_cast<std::uint32_t>(code), position, anchor);
  }
};

struct StructureKind {
  using Label = PnDbStructureLabel;
  static constexpr std::uint32_t kStyleContext = PnLabelId::kStructureLabelStyle;
  static constexpr bool kOnOutline = true;
  static const OxRxClass* partClass() { return PnDbStructure::desc(); }
  // A structure anchor is rebuilt from position and direction, with no anchor code, so these are
  // the two values read from the old one.
  static Oxad::ErrorStatus rebuild(const PnDbNetworkPart& part, const PnFeatureAnchorDefinition& old,
                                   PnFeatureAnchorDefinition& anchor) {
    const auto* structure = PnDbStructure::cast(&part);
    if (structure == nullptr) return Oxad::eWrongObjectType;
    double position = 0.0;
    OxGeVector3d direction(0, 0, 0);
    old.getReal(PnLabelId::kAnchorPosition, position);
    old.getVector(PnLabelId::kAnchorDirection, direction);
    return structure->getFeatureAnchor(position, direction, anchor);
  }
};

// One old label's twin on the new part; nothing when it cannot be made.
template <class Kind>
void transferOne(const OxDbObjectId& oldId, PnDbNetworkPart& newPart, const OxDbObjectId& styleId,
                 const OxDbObjectId& alignmentId) {
  PnDbFeatureLabel* old = nullptr;
  if (oxdbOpenObject(old, oldId, OxDb::kForRead) != Oxad::eOk) return;
  // Anchor and offset are copied out so that the old label can be closed before anything is built.
  PnFeatureAnchorDefinition oldAnchor;
  old->getFirstAnchorDefinition(oldAnchor);
  const OxGeVector3d offset = old->getOffset(0);
  old->close();

  PnFeatureAnchorDefinition anchor;
  // Done before the allocation, so a part that cannot supply the anchor leaves nothing to free.
  if (Kind::rebuild(newPart, oldAnchor, anchor) != Oxad::eOk) return;
  auto* label = OxHostHeap::make<typename Kind::Label>();
  if (label == nullptr) return;
  label->initializeStyle(styleId);
  label->setStyleId(styleId);
  label->setStyleAttributeId(Kind::kStyleContext);
  // Setting 1 is switched on for structure labels only; for pipe labels this function leaves it
  // alone.
  if (Kind::kOnOutline) label->setSetting(1, true);
  label->setFeature(newPart.objectId(), {}, newPart.database(), false);
  // The new part is asked to draw again with its new labels.
  newPart.requestUpdate();
  label->setAnchorDefinition(0, anchor, true);
  label->setOffset(0, offset);
  label->update();
  // The new part must take the change: an open for write counts (eWasOpenForWrite).
  const Oxad::ErrorStatus prepared = newPart.upgradeOpen();
  // From its allocation until the append succeeds the new label belongs to this function, so a way
  // out before that has to delete it.
  if (prepared != Oxad::eOk && prepared != Oxad::eWasOpenForWrite) {
    delete label;
    return;
  }
  label->setReferenceAlignment(PnvObjectReference::fromId(alignmentId));
  OxDbObjectId id;
  // A failed prepare() keeps the append from being tried. Once appended, the label belongs to the
  // drawing and is reached by its id through a new open, no longer through the pointer. complete()
  // runs on that open, and the label index is told last, after the label is closed.
  if (label->prepare() != Oxad::eOk || oxdbAppendToModelSpace(newPart.database(), label, id) != Oxad::eOk) {
    delete label;
  } else if (PnDbFeatureLabel* added = nullptr; oxdbOpenObject(added, id, OxDb::kForWrite) == Oxad::eOk) {
    added->complete();
    added->close();
    PnLandLabelIndex::labelsAdded(Kind::partClass(), newPart.database());
  }
  if (prepared == Oxad::eOk) newPart.requestUpdate();
}

// The ids are collected in full before the first twin is made, so labels added during the loop
// cannot join it. A label that is skipped does not stop the rest, and a part without labels does
// nothing.
template <class Kind>
void transfer(const PnDbNetworkPart& oldPart, PnDbNetworkPart& newPart, const OxDbObjectId& styleId,
              const OxDbObjectId& alignmentId) {
  std::set<OxDbObjectId> ids;
  Kind::Label::getLabelsOfPart(ids, oldPart.objectId(), oldPart.database(), false);
  for (const OxDbObjectId& id : ids) transferOne<Kind>(id, newPart, styleId, alignmentId);
}

}  // namespace

// PipeKind settles the label class, style context, outline setting and anchor rebuild at compile
// time, so the pipe and structure transfers run the same steps in the same order.
void PnPlanLabelTransfer::transferPipeLabels(PnImpNetwork&, const PnDbNetworkPart& oldPipe, PnDbNetworkPart& newPipe,
                                             const OxDbObjectId& styleId, const OxDbObjectId& alignmentId) {
  transfer<PipeKind>(oldPipe, newPipe, styleId, alignmentId);
}

void PnPlanLabelTransfer::transferStructureLabels(PnImpNetwork&, const PnDbNetworkPart& oldStructure,
                                                  PnDbNetworkPart& newStructure, const OxDbObjectId& styleId,
                                                  const OxDbObjectId& alignmentId) {
  transfer<StructureKind>(oldStructure, newStructure, styleId, alignmentId);
}

// PnSpanningPipeLabelTransfer.cpp — the spanning label transfer of the network's part transfer.
#include "labels/PnSpanningPipeLabelTransfer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnLabelIds.h"
#include "land/PnImpFeatureLabel.h"
#include "land/PnLandLabelIndex.h"
#include "land/PnLandLabelLayers.h"
#include "network/PnImpNetwork.h"
#include "ox/OxDbUtil.h"
#include "ox/OxHostHeap.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvLayerNames.h"

namespace {

// Re-creates a pipe's spanning labels on its replacement, and reads, stores or updates the run of
// a single label. For a transfer, each source label is copied into a Source and closed; a new
// label is then built from that copy, its part ids translated through the network's map, added to
// model space and reopened by id to be completed. The new pipe's open mode changes on the way: it
// is lowered to read while the label takes its anchor and raised again before the label is added.
// The single-label functions each open the label, do their work and close it.
std::vector<OxDbObjectId> mapped(const std::vector<OxDbObjectId>& ids, const std::map<OxDbObjectId, OxDbObjectId>& map) {
  std::vector<OxDbObjectId> out;
  for (const OxDbObjectId& id : ids)
    if (const auto found = map.find(id); found != map.end()) out.push_back(found->second);
  return out;
}

// What the twin takes of its source label.
struct Source {
  std::int32_t code = 0;
  double position = 0.0;
  // Tells whether draggedLocation holds a point; the location is not used otherwise.
  bool dragged = false;
  OxGePoint3d draggedLocation;
  // Ids as the source label holds them, still to be translated through the map.
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
};

// Everything needed is copied out and the label closed before returning, so the source is not held
// open by this function while its twin is made.
bool readSource(const OxDbObjectId& id, Source& source) {
  PnDbSpanningPipeLabel* label = nullptr;
  if (PnDbSpanningPipeLabel::open(label, id, OxDb::kForRead) != Oxad::eOk) return false;
  PnFeatureAnchorDefinition anchor;
  label->getFirstAnchorDefinition(anchor);
  anchor.getInt(PnLabelId::kAnchorCode, source.code);
  anchor.getReal(PnLabelId::kAnchorPosition, source.position);
  source.dragged = label->getDraggedLocation(0, source.draggedLocation);
  label->getPipes(source.pipes);
  label->getStructures(source.structures);
  label->close();
  return true;
}

// Expects the target open for write. Until the append succeeds the new label belongs to this
// function, which must delete it on each failing path; the checks for a pipe and for an anchor
// come before the allocation, so they have nothing to free.
void transferOne(const Source& source, const std::map<OxDbObjectId, OxDbObjectId>& map, PnDbNetworkPart& targetPipe,
                 const OxDbObjectId& styleId, const OxDbObjectId& alignmentId) {
  const auto* pipe = PnDbPipe::cast(&targetPipe);
  if (pipe == nullptr) return;
  PnFeatureAnchorDefinition anchor;
  if (pipe->getAnchorInfo(static_cast<std::uint32_t>(source.code), source.position, anchor) != Oxad::eOk) return;
  auto* label = OxHostHeap::make<PnDbSpanningPipeLabel>();
  if (label == nullptr) return;
  label->initializeStyle(styleId);
  label->setStyleId(styleId);
  label->setStyleAttributeId(PnLabelId::kPipeLabelStyle);
  label->setOption(PnImpFeatureLabel::kSlidesAlongFeature, true);
  label->setFeature(targetPipe.objectId(), {}, targetPipe.database(), false);
  label->setReferencePart(targetPipe.objectId());
  // Parts missing from the map drop out: with A mapped to A2 and C to C2, a run A, B, C becomes
  // A2, C2.
  label->setPipes(mapped(source.pipes, map));
  label->setStructures(mapped(source.structures, map));
  // The pipe reads as it stands while the label takes its anchor, and takes the change after.
  targetPipe.downgradeOpen();
  label->setAnchorDefinition(0, anchor, true);
  label->setAnchorCode(static_cast<std::uint32_t>(source.code));
  if (source.dragged) label->setDraggedLocation(0, source.draggedLocation, OxDbObjectId::kNull);
  label->prepare();
  const Oxad::ErrorStatus upgraded = targetPipe.upgradeOpen();
  // Finding the pipe already open for write is as good as having raised it. On any other status
  // the label is not yet in the database, so a plain delete disposes of it.
  if (upgraded != Oxad::eOk && upgraded != Oxad::eWasOpenForWrite) {
    delete label;
    return;
  }
  label->setReferenceAlignment(PnvObjectReference::fromId(alignmentId));
  OxDbDatabase* db = targetPipe.database();
  label->setDatabaseDefaults(db);
  OxDbObjectId id;
  if (oxdbAppendToModelSpace(db, label, id) != Oxad::eOk) {
    // After a successful append this pointer is not touched again; the work goes on through a
    // fresh open by id.
    delete label;
  } else if (PnDbFeatureLabel* added = nullptr; oxdbOpenObject(added, id, OxDb::kForWrite) == Oxad::eOk) {
    added->complete();
    std::wstring layer;
    OxDbObjectId layerId;
    // Without a default layer name, or when that layer can be neither found nor created, setLayer
    // is skipped and the label is still kept.
    if (PnLandLabelLayers::getDefaultLayer(db, PnDbPipe::desc(), layer) &&
        PnvLayerNames::getOrCreate(db, layer, L"", layerId) == Oxad::eOk)
      added->setLayer(layerId);
    added->close();
    // Told after the close, so this function no longer holds the label open for write when the
    // index is notified.
    PnLandLabelIndex::labelsAdded(PnDbPipe::desc(), db);
  }
  // The new pipe goes back to the part transfer open for write, as it came.
}

}  // namespace

void PnSpanningPipeLabelTransfer::transferSpanningPipeLabels(PnImpNetwork& network, const PnDbNetworkPart& sourcePart,
                                                             PnDbNetworkPart& targetPipe, const OxDbObjectId& styleId,
                                                             const OxDbObjectId& alignmentId) {
  // The ids are collected before the first twin is made, so labels added by the loop do not extend
  // it, and the set holds each id once.
  std::set<OxDbObjectId> ids;
  PnDbSpanningPipeLabel::getLabelsOfPart(ids, sourcePart.objectId(), sourcePart.database(), false);
  const std::map<OxDbObjectId, OxDbObjectId>& map = network.workingMaps().sourceToCopy;
  for (const OxDbObjectId& id : ids) {
    Source source;
    // A label that cannot be read or re-created is passed over and the loop goes on with the next.
    if (readSource(id, source)) transferOne(source, map, targetPipe, styleId, alignmentId);
  }
}

bool PnSpanningPipeLabelTransfer::getRun(const OxDbObjectId& labelId, OxDbObjectId& anchorPipeId,
                                         std::vector<OxDbObjectId>& pipeIds, std::vector<OxDbObjectId>& structureIds) {
  PnDbSpanningPipeLabel* label = nullptr;
  if (PnDbSpanningPipeLabel::open(label, labelId, OxDb::kForRead) != Oxad::eOk) return false;
  // The anchor is taken from the label's feature, not from its reference part; setRun writes the
  // same pipe to both.
  anchorPipeId = label->getFeatureId();
  label->getPipes(pipeIds);
  label->getStructures(structureIds);
  label->close();
  return true;
}

Oxad::ErrorStatus PnSpanningPipeLabelTransfer::setRun(const OxDbObjectId& labelId, const OxDbObjectId& anchorPipeId,
                                                      const std::vector<OxDbObjectId>& pipeIds,
                                                      const std::vector<OxDbObjectId>& structureIds) {
  PnDbSpanningPipeLabel* label = nullptr;
  if (const Oxad::ErrorStatus opened = PnDbSpanningPipeLabel::open(label, labelId, OxDb::kForWrite);
      opened != Oxad::eOk)
    return opened;
  label->setReferencePart(anchorPipeId);
  // Unlike the transfer above, this passes no database and true as the last argument, on a label
  // opened by its id.
  label->setFeature(anchorPipeId, {}, nullptr, true);
  label->setPipes(pipeIds);
  label->setStructures(structureIds);
  label->close();
  return Oxad::eOk;
}

// The part id is left unnamed because the update works on the whole run. The label is closed
// whatever the update returns, and that status is passed on.
Oxad::ErrorStatus PnSpanningPipeLabelTransfer::updateForPart(const OxDbObjectId& labelId, const OxDbObjectId&) {
  PnDbSpanningPipeLabel* label = nullptr;
  if (const Oxad::ErrorStatus opened = PnDbSpanningPipeLabel::open(label, labelId, OxDb::kForWrite);
      opened != Oxad::eOk)
    return opened;
  const Oxad::ErrorStatus es = label->updateSpannedParts();
  label->close();
  return es;
}

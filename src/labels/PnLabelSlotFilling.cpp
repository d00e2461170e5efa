// PnLabelSlotFilling.cpp — the label services the lower subsystems reach through their slots, filled at load.
#include "frame/PnFrameCallbacks.h"
#include "labels/PnDbCrossingPipeProfileLabel.h"
#include "labels/PnDbPartProfileLabel.h"
#include "labels/PnDbPipeLabel.h"
#include "labels/PnDbPipeProfileLabel.h"
#include "labels/PnDbPipeSectionLabel.h"
#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnDbStructureLabel.h"
#include "labels/PnDbStructureProfileLabel.h"
#include "labels/PnDbStructureSectionLabel.h"
#include "labels/PnLabelClassRegistration.h"
#include "labels/PnPlanLabelTransfer.h"
#include "labels/PnProfileLabelCollectors.h"
#include "labels/PnSectionLabelCollector.h"
#include "labels/PnSpanningPipeLabelTransfer.h"
#include "network/PnNetworkSlots.h"
#include "pipe/PnPipeSlots.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnProfileViewSlots.h"
#include "sectionview/PnSectionLabelSlots.h"
#include "structure/PnStructureSlots.h"

namespace {

// Adapts the label classes to the function signatures of the slot tables and stores the addresses
// during static initialisation. A call through a slot lands in a wrapper here or directly in a
// static class function. The wrappers split paths, turn ids into references and return labels as
// PnDbFeatureLabel pointers, while the alignment setters find the label's class by cast. The
// initialiser at the end does the filling, so code that uses these slots must run after it.
PnDbFeatureLabel* createPipeLabel(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& pipeId,
                                  const std::vector<OxDbObjectId>& path, double& parameter, OxDbDatabase* db,
                                  bool applyDefaultLayer) {
  return PnDbPipeLabel::create(closeAfter, styleId, pipeId, path, parameter, db, applyDefaultLayer);
}

// The position comes by value, unlike the pipe slot's parameter, which is the caller's own
// variable and may be changed by create.
PnDbFeatureLabel* createStructureLabel(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& structureId,
                                       const std::vector<OxDbObjectId>& path, double position,
                                       const OxGeVector3d& direction, OxDbDatabase* db, bool applyDefaultLayer) {
  return PnDbStructureLabel::create(closeAfter, styleId, structureId, path, position, direction, db,
                                    applyDefaultLayer);
}

// One slot serves both plan label classes: the casts are tried in turn, and the first class that
// matches does the work and supplies the status. A label of neither class is left unchanged.
Oxad::ErrorStatus setLabelReferenceAlignment(PnDbFeatureLabel* label, const PnvObjectReference& alignment) {
  if (auto* pipe = PnDbPipeLabel::cast(label)) return pipe->setReferenceAlignment(alignment);
  if (auto* structure = PnDbStructureLabel::cast(label)) return structure->setReferenceAlignment(alignment);
  return Oxad::eWrongObjectType;
}

// The section network hands paths whose last id is the object (the block references
// before it).
PnSectionLabelCreation sectionLabelCreation(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& sectionId,
                                            const PnvObjectPath& part, std::uint32_t cutIndex,
                                            const PnvObjectPath& view, double ratio, const OxGeVector3d& direction,
                                            OxDbDatabase* db, int dimensionOption, double dimensionValue,
                                            bool applyDefaultLayer) {
  // A path {B1, B2, P} splits into P here and {B1, B2} by the next lambda. {P} gives P with no
  // block references, and an empty path gives the null id with none.
  const auto last = [](const PnvObjectPath& path) { return path.ids.empty() ? OxDbObjectId() : path.ids.back(); };
  const auto before = [](const PnvObjectPath& path) {
    // Forming end() - 1 on an empty vector is undefined, so the empty path is answered first.
    if (path.ids.empty()) return std::vector<OxDbObjectId>();
    return std::vector<OxDbObjectId>(path.ids.begin(), path.ids.end() - 1);
  };
  // Part and view are split alike, each handing over its own object and its own block references.
  // This only describes the label; createSectionLabel passes the description on to the class's
  // create.
  return PnDbPartSectionLabel::creation(closeAfter, styleId, sectionId, {}, last(part), before(part),
                                        static_cast<std::int32_t>(cutIndex), last(view), before(view), ratio,
                                        direction, db, dimensionOption, dimensionValue, applyDefaultLayer);
}

// One body serves the pipe and structure section slots. Label decides only whose create receives
// the description, so a change to the path splitting reaches both classes.
template <class Label>
PnDbFeatureLabel* createSectionLabel(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& sectionId,
                                     const PnvObjectPath& part, std::uint32_t cutIndex, const PnvObjectPath& view,
                                     double ratio, const OxGeVector3d& direction, OxDbDatabase* db,
                                     int dimensionOption, double dimensionValue, bool applyDefaultLayer) {
  return Label::create(sectionLabelCreation(closeAfter, styleId, sectionId, part, cutIndex, view, ratio, direction,
                                            db, dimensionOption, dimensionValue, applyDefaultLayer));
}

// The slot carries a plain id while the section label takes a reference, hence the wrapping with
// fromId.
Oxad::ErrorStatus setSectionLabelReferenceAlignment(PnDbFeatureLabel* label, const OxDbObjectId& alignmentId) {
  if (auto* section = PnDbPartSectionLabel::cast(label))
    return section->setReferenceAlignment(PnvObjectReference::fromId(alignmentId));
  return Oxad::eWrongObjectType;
}

// The profile-view part's label conversion: the object forms, never on the default layer.
PnDbFeatureLabel* createPipeProfileLabel(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& partId,
                                         const std::vector<OxDbObjectId>& path, const OxDbObjectId& viewId,
                                         const std::vector<OxDbObjectId>& viewPath, const double* position,
                                         OxDbDatabase* db, int enumerationSetting, double realSetting) {
  if (position == nullptr) return nullptr;
  // The slot passes a pointer to a const value. The call gets a local copy, so the caller's
  // position stays as it was whatever create does with its argument.
  double along = *position;
  return PnDbPipeProfileLabel::create(closeAfter, styleId, partId, path, viewId, viewPath, along, db,
                                      enumerationSetting, realSetting, false);
}

PnDbFeatureLabel* createStructureProfileLabel(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& partId,
                                              const std::vector<OxDbObjectId>& path, const OxDbObjectId& viewId,
                                              const std::vector<OxDbObjectId>& viewPath, double parameter,
                                              const OxGeVector3d& direction, OxDbDatabase* db, int enumerationSetting,
                                              double realSetting) {
  return PnDbStructureProfileLabel::create(closeAfter, styleId, partId, path, viewId, viewPath, parameter, direction,
                                           db, enumerationSetting, realSetting, false);
}

// Unlike section labels, profile labels take the id as it is. The cast turns away other classes
// before anything is changed.
Oxad::ErrorStatus setProfileLabelReferenceAlignment(PnDbFeatureLabel* label, const OxDbObjectId& alignmentId) {
  if (auto* profile = PnDbPartProfileLabel::cast(label)) return profile->setReferenceAlignment(alignmentId);
  return Oxad::eWrongObjectType;
}

// Every profile label of the part, one registry pass per class.
bool getProfileLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& profilePartId,
                            const OxDbObjectId& viewId, OxDbDatabase* db, bool append) {
  // The set is cleared here at most once, and the passes below append, since clearing in a later
  // pass would lose what the earlier ones found. From an empty set, two pipe labels, one structure
  // label and one crossing label give four ids.
  if (!append) ids.clear();
  PnDbPipeProfileLabel::collectPipeProfileLabels(ids, profilePartId, viewId, db, true);
  PnDbStructureProfileLabel::collectStructureProfileLabels(ids, profilePartId, viewId, db, true);
  return PnDbCrossingPipeProfileLabel::getLabelsOfPart(ids, profilePartId, viewId, db, true);
}

// Every profile label of the drawing by its view, one registry pass per class.
bool indexProfileLabels(OxDbDatabase* db, PnProfileLabelIndex& pipeLabels, PnProfileLabelIndex& structureLabels) {
  // A null database is refused before either index is touched. Otherwise the result is true even
  // when the drawing has no such labels.
  if (db == nullptr) return false;
  PnProfileLabelCollectors<PnDbPipeProfileLabel>::index(db, pipeLabels);
  // Crossing pipe labels share the index of the pipe labels, so the caller gets two indexes from
  // three classes.
  PnProfileLabelCollectors<PnDbCrossingPipeProfileLabel>::index(db, pipeLabels);
  PnProfileLabelCollectors<PnDbStructureProfileLabel>::index(db, structureLabels);
  return true;
}

// The constant exists for the side effect of its initialiser, which runs once; its value is just
// true. A function whose signature changes here must be changed together with its slot.
const bool g_slotsFilled = [] {
  pnFrameCallbacks().registerLabelClasses = &PnLabelClassRegistration::registerLabelClasses;
  pnPipeSlots().createPipeLabel = &createPipeLabel;
  pnPipeSlots().setLabelReferenceAlignment = &setLabelReferenceAlignment;
  pnStructureSlots().createStructureLabel = &createStructureLabel;
  // Bound by reference: a copy would be filled and then lost, leaving the shared table as it was.
  PnSectionLabelSlots& section = pnSectionLabelSlots();
  section.createPipeSectionLabel = &createSectionLabel<PnDbPipeSectionLabel>;
  section.createStructureSectionLabel = &createSectionLabel<PnDbStructureSectionLabel>;
  section.setReferenceAlignment = &setSectionLabelReferenceAlignment;
  PnProfileViewSlots& profile = pnProfileViewSlots();
  profile.createPipeProfileLabel = &createPipeProfileLabel;
  profile.createStructureProfileLabel = &createStructureProfileLabel;
  profile.setReferenceAlignment = &setProfileLabelReferenceAlignment;
  PnNetworkSlots& network = pnNetworkSlots();
  // Static class functions that already fit their slot are stored without a wrapper. The two
  // profile functions at the end are wrapped because each has to cover three classes.
  network.transferPipeLabels = &PnPlanLabelTransfer::transferPipeLabels;
  network.transferStructureLabels = &PnPlanLabelTransfer::transferStructureLabels;
  network.transferSpanningPipeLabels = &PnSpanningPipeLabelTransfer::transferSpanningPipeLabels;
  network.getSpanningPipeLabelsOfPart = &PnDbSpanningPipeLabel::getLabelsOfPart;
  network.getSpanningPipeLabelRun = &PnSpanningPipeLabelTransfer::getRun;
  network.setSpanningPipeLabelRun = &PnSpanningPipeLabelTransfer::setRun;
  network.updateSpanningPipeLabelForPart = &PnSpanningPipeLabelTransfer::updateForPart;
  network.getPipeLabelsOfPart = &PnDbPipeLabel::getLabelsOfPart;
  network.getStructureLabelsOfPart = &PnDbStructureLabel::getLabelsOfPart;
  network.getSectionLabelsOfPart = &PnSectionLabelCollector<PnDbPartSectionLabel>::collect;
  network.getProfileLabelsOfPart = &getProfileLabelsOfPart;
  network.indexProfileLabels = &indexProfileLabels;
  return true;
}();

}  // namespace

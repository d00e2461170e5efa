// PnImpPipeLabel.cpp — registration of PnImpPipeLabel: pipe anchors, geometry, audit and filing.
#include "labels/PnImpPipeLabel.h"

#include "ev/EvClassReadScope.h"
#include "ev/EvOpenScope.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelUpkeep.h"
#include "ox/OxDbDwgFiler.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnvAnchorPosition.h"

// Ties a label to a pipe: it turns stored anchors into positions, turns picked points into
// anchors, and answers questions about the pipe's ends, closest point and direction. Those methods
// open the labelled pipe for read through OpenPipe, return the open's status if that fails, and
// use the label's block transform to pass between drawing and pipe coordinates. The upkeep methods
// for references, audit and reading combine the base class's work with the plan label helpers, in
// an order that matters in places.
PN_DEFINE_IMP_CLASS(PnImpPipeLabel, PnImpFeatureLabel)

namespace {

// The labelled pipe open for read; the open's status when it is no pipe.
class OpenPipe {
public:
  explicit OpenPipe(const OxDbObjectId& id) : m_status(PnDbPipe::openPipe(m_pipe, id, OxDb::kForRead)) {}
  ~OpenPipe() {
    if (m_pipe != nullptr) m_pipe->close();
  }
  // Copying is barred because two holders would each close the same pipe.
  OpenPipe(const OpenPipe&) = delete;
  OpenPipe& operator=(const OpenPipe&) = delete;
  const PnDbPipe* operator->() const { return m_pipe; }
  // Tests the pointer, which is what the arrow operator uses; the status serves to report the
  // reason.
  explicit operator bool() const { return m_pipe != nullptr; }
  Oxad::ErrorStatus status() const { return m_status; }

private:
  // Must stay declared before m_status: members are initialised in this order, and openPipe fills
  // the pointer while m_status is being set. The other way round, the null initialiser would wipe
  // the opened pipe.
  PnDbPipe* m_pipe = nullptr;
  Oxad::ErrorStatus m_status;
};

}  // namespace

PnImpPipeLabel::PnImpPipeLabel() { setOption(kSlidesAlongFeature, true); }

bool PnImpPipeLabel::isEndBoundCode(std::uint32_t code) {
  // One inclusive range test, which counts on the start and end anchor codes lying next to each
  // other.
  return code >= PnLabelId::kFirstStartAnchorCode && code <= PnLabelId::kLastEndAnchorCode;
}

Oxad::ErrorStatus PnImpPipeLabel::evaluateAnchor(int index, PnvAnchorPosition& position) const {
  return evaluatePipeAnchor(*this, index, position);
}

// Takes the label as a parameter and uses only its public view, so labels of other classes can
// share this evaluation.
Oxad::ErrorStatus PnImpPipeLabel::evaluatePipeAnchor(const PnImpFeatureLabel& label, int index,
                                                     PnvAnchorPosition& position) {
  const PnFeatureLabelComponent* entry = label.component(index);
  if (entry == nullptr || !entry->hasAnchor) return Oxad::eInvalidIndex;
  // The point the anchor names (the label's anchor code for an anchor without one).
  const std::uint32_t labelCode = label.anchorCode();
  // The code is chosen in three steps: the anchor's own stored code wins, then the label's code if
  // it is not 0, then the default.
  std::int32_t stored = static_cast<std::int32_t>(labelCode != 0 ? labelCode : PnLabelId::kDefaultAnchorCode);
  entry->anchor.getInt(PnLabelId::kAnchorCode, stored);
  const auto code = static_cast<std::uint32_t>(stored);
  // Turned away before the pipe is opened, as this code has no position on the pipe here.
  if (code == PnLabelId::kDimensionAnchorCode) return Oxad::eNotImplemented;
  const OpenPipe pipe(label.featureId());
  if (!pipe) return pipe.status();
  // A copy, so that the fixed position set below does not end up in the stored anchor.
  PnFeatureAnchorDefinition anchor = entry->anchor;
  double fixed = 0.0;
  // A code with a fixed place on the pipe overrides the stored position; for other codes the
  // stored position stands.
  if (PnDbPipe::getAnchorParameter(static_cast<std::int32_t>(code), fixed))
    anchor.setReal(PnLabelId::kAnchorPosition, fixed);
  // Kind 1 applies unless the lookup below supplies another.
  int kind = 1;
  PnDbPipe::getAnchorKind(code, kind);
  return pipe->getAnchorPosition(kind, anchor, position, OxGeVector3d::kZAxis);
}

void PnImpPipeLabel::collectReferences(EvReferenceCollector& collector) const {
  PnImpFeatureLabel::collectReferences(collector);
  PnPlanLabelUpkeep::collectReferenceAlignment(*this, collector);
}

void PnImpPipeLabel::referenceChanged(int reason, const OxDbObjectId& id) {
  constexpr int kIgnoredReason = 4;
  // This reason is dropped for the upkeep helper and the base alike.
  if (reason == kIgnoredReason) return;
  PnPlanLabelUpkeep::referenceChanged(*this, reason, id);
  PnImpFeatureLabel::referenceChanged(reason, id);
}

// Anchors the component at the point on the pipe. The caller's anchor is updated before the
// component is looked up, so it has already changed when eInvalidInput comes back.
Oxad::ErrorStatus PnImpPipeLabel::anchorAtPoint(const OxGePoint3d& point, int index,
                                                PnFeatureAnchorDefinition& anchor) {
  const OpenPipe pipe(featureId());
  if (!pipe) return pipe.status();
  const OxGePoint3d local = blockTransform().inverse() * point;
  if (const Oxad::ErrorStatus es = pipe->setAnchorFromPoint(local, anchor); es != Oxad::eOk) return es;
  PnFeatureLabelComponent* entry = componentForWrite(index);
  if (entry == nullptr) return Oxad::eInvalidInput;
  entry->anchor = anchor;
  entry->hasAnchor = true;
  return Oxad::eOk;
}

bool PnImpPipeLabel::isAnchorUnbound(int index) const {
  if (!PnImpFeatureLabel::isAnchorUnbound(index)) return false;
  // Narrows the base's answer: a label whose code binds it to a pipe end does not count as
  // unbound.
  return !isEndBoundCode(anchorCode());
}

Oxad::ErrorStatus PnImpPipeLabel::refreshAnchor() {
  const Oxad::ErrorStatus es = PnImpFeatureLabel::refreshAnchor();
  // Runs whatever the base returned, and the base's status is still the one reported.
  PnLabelAnchoring::reattachLabelFeature(PnDbFeatureLabel::cast(ownerObject()), {PnLabelId::kPipeAnchorKind});
  return es;
}

Oxad::ErrorStatus PnImpPipeLabel::getPipeEnds(OxGePoint3d& start, OxGePoint3d& end) const {
  const OpenPipe pipe(featureId());
  if (!pipe) return pipe.status();
  // The ends are written in pipe coordinates and transformed only after both reads succeed, so the
  // outputs are usable only on eOk.
  if (const Oxad::ErrorStatus es = pipe->getStartPoint(start); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = pipe->getEndPoint(end); es != Oxad::eOk) return es;
  start.transformBy(blockTransform());
  end.transformBy(blockTransform());
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipeLabel::getClosestPipePoint(const OxGePoint3d& point, OxGePoint3d& closest) const {
  const OpenPipe pipe(featureId());
  if (!pipe) return pipe.status();
  // The point goes into pipe coordinates for the search, and the result is brought back below.
  if (const Oxad::ErrorStatus es = pipe->getClosestPointTo(blockTransform().inverse() * point, closest, false);
      es != Oxad::eOk)
    return es;
  closest.transformBy(blockTransform());
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipeLabel::getPipeDirectionAt(const OxGePoint3d& point, OxGeVector3d& direction) const {
  const OpenPipe pipe(featureId());
  if (!pipe) return pipe.status();
  OxGePoint3d closest;
  if (const Oxad::ErrorStatus es = pipe->getClosestPointTo(blockTransform().inverse() * point, closest, false);
      es != Oxad::eOk)
    return es;
  double parameter = 0.0;
  // The direction is asked for by parameter, and the parameter by a point on the pipe, hence the
  // closest point first.
  if (const Oxad::ErrorStatus es = pipe->getParamAtPoint(closest, parameter); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = pipe->getDirectionAt(parameter, direction); es != Oxad::eOk) return es;
  // A vector ignores the block's translation but takes its rotation and scale, so the result need
  // not have unit length.
  direction.transformBy(blockTransform());
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipeLabel::audit(OxDbAuditInfo* info) {
  // The base audit is an argument, so it finishes first and its status is handed to the alignment
  // audit.
  return PnPlanLabelUpkeep::auditReferenceAlignment(*this, info, PnImpFeatureLabel::audit(info));
}

Oxad::ErrorStatus PnImpPipeLabel::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  {
    // The inner block ends this scope once the base's fields are read, before the conversion and
    // reattachment below.
    const EvClassReadScope scope(filer, kClassName);
    if (const Oxad::ErrorStatus es = PnImpFeatureLabel::vexInFields(filer, version); es != Oxad::eOk) return es;
  }
  // Needs the fields already loaded, since it converts what an older version stored in this label.
  if (version < PnPlanLabelUpkeep::kReferenceXrefVersion) PnPlanLabelUpkeep::convertOldReferenceAlignment(*this);
  // Reattachment is limited to reading from a file; other filers skip it.
  if (filer->filerType() == OxDb::kFileFiler)
    if (auto* label = PnDbFeatureLabel::cast(ownerObject()))
      PnLabelAnchoring::reattachLabelFeature(label, {PnLabelId::kPipeAnchorKind});
  return filer->filerStatus();
}

// OxDb3dSolid.cpp — the 3D solid entity and its union.
#include "ox/OxDb3dSolid.h"

#include <atomic>

#include "ox/OxDbBody.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePlane.h"
#include "ox/OxRxClass.h"
#include "solid/GkiBodyPlacement.h"
#include "solid/GkiInterference.h"
#include "solid/GkiModeler.h"

namespace {

// Edits, measures and files solids by way of the Gki modeler. An editing method checks write
// access, lets the modeler work on a local body and passes the result to setBody, so a modeler
// failure returns before the entity's own body is touched. Queries check read access instead and
// hand their results over as new entities. The two atomic counters are shared by all solids in the
// process and serve checkInterference, which may run on several threads at once.
std::atomic<std::uint64_t> g_interferenceChecks{0};
std::atomic<int> g_failingChecks{0};

// Bodies that meet closer than this are taken to touch: the modeler's own confusion
// distance, below which it tells no points apart.
constexpr double kTouchDistance = 1e-7;

GkiVector vectorOf(const OxGePoint3d& p) { return GkiVector{p.x, p.y, p.z}; }
GkiVector vectorOf(const OxGeVector3d& v) { return GkiVector{v.x, v.y, v.z}; }

}  // namespace

OX_DEFINE_MEMBERS_EX(OxDb3dSolid, OxDbModelerEntity, 0, 0, 0, &OxDb3dSolid::create, L"OX_3DSOLID", L"OxHost")

Oxad::ErrorStatus OxDb3dSolid::booleanUnion(const OxDbModelerEntity& other) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  GkiBody united = body();
  if (const GkiStatus status = united.unite(other.body()); status != GkiStatus::kOk) return statusOf(status);
  return setBody(united);
}

Oxad::ErrorStatus OxDb3dSolid::booleanSubtract(const OxDbModelerEntity& other) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  GkiBody rest = body();
  // kNullBody means there was nothing to do: the answer is eOk and setBody is skipped.
  // booleanUnion has no such case and passes every status but kOk through statusOf.
  if (const GkiStatus status = gkiSubtractBody(rest, other.body()); status != GkiStatus::kOk)
    return status == GkiStatus::kNullBody ? Oxad::eOk : statusOf(status);
  return setBody(rest);
}

Oxad::ErrorStatus OxDb3dSolid::checkInterference(const OxDb3dSolid& other, bool makeCommon, bool& interferes,
                                                 std::unique_ptr<OxDb3dSolid>& common) const {
  // Both results are cleared before the first check, so a caller that reuses its variables does
  // not see the clash of an earlier pair after a refusal.
  interferes = false;
  common.reset();
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // Counted once read access is granted and before the forced failures, so a check made to fail by
  // failNextInterferenceChecks still counts.
  ++g_interferenceChecks;
  // Takes one forced failure if any are left. When the exchange fails, it reloads `left` and the
  // loop tests it again, so the counter cannot drop below 0: with 2 left and three checks at once,
  // two fail and the third goes on to the modeler.
  for (int left = g_failingChecks.load(); left > 0;)
    if (g_failingChecks.compare_exchange_weak(left, left - 1)) return Oxad::eGeneralModelingFailure;
  // Damage is tested before emptiness, so a pair with one damaged and one empty body answers
  // eNotApplicable, not eInvalidExtents.
  if (body().isDamaged() || other.body().isDamaged()) return Oxad::eNotApplicable;
  if (isNull() || other.isNull()) return Oxad::eInvalidExtents;
  double distance = 0.0;
  if (gkiBodyDistance(body(), other.body(), distance) != GkiStatus::kOk) return Oxad::eGeneralModelingFailure;
  // A gap of 2e-7 ends here as eOk without a clash; one of 5e-8 counts as touching and goes on to
  // the common part, whose volume then decides.
  if (distance > kTouchDistance) return Oxad::eOk;
  GkiBody shared;
  if (gkiCommonBody(body(), other.body(), shared) != GkiStatus::kOk) return Oxad::eGeneralModelingFailure;
  // Bodies that only touch share faces, edges or points, but no volume.
  if (shared.isEmpty() || !(shared.volume() > 0.0)) return Oxad::eOk;
  interferes = true;
  if (!makeCommon) return Oxad::eOk;
  auto made = std::make_unique<OxDb3dSolid>();
  if (const Oxad::ErrorStatus es = made->setBody(shared); es != Oxad::eOk) return es;
  common = std::move(made);
  return Oxad::eOk;
}

std::uint64_t OxDb3dSolid::interferenceCheckCount() { return g_interferenceChecks.load(); }

void OxDb3dSolid::resetInterferenceCheckCount() { g_interferenceChecks = 0; }

// The count replaces what was left and is not added to it: 3 followed by 1 leaves one failing
// check. A negative count is stored as 0.
void OxDb3dSolid::failNextInterferenceChecks(int count) { g_failingChecks = count > 0 ? count : 0; }

Oxad::ErrorStatus OxDb3dSolid::transformBy(const OxGeMatrix3d& xform) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // The placement below takes three rows of the matrix, so the fourth must carry nothing; that
  // holds only for an affine transform. Uneven scaling, shear and mirroring pass this test and are
  // left for gkiPlaceBody to refuse.
  if (!xform.isAffine()) return Oxad::eInvalidInput;
  GkiPlacement placement{};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) placement[row][col] = xform(row, col);
  GkiBody moved = body();
  if (const GkiStatus status = gkiPlaceBody(moved, placement); status != GkiStatus::kOk) return statusOf(status);
  return setBody(moved);
}

std::vector<OxGePoint3d> OxDb3dSolid::vertices() const {
  std::vector<OxGePoint3d> points;
  // A refused read access also gives an empty list, so an empty answer alone does not prove that
  // the solid has no corners.
  if (assertReadEnabled() != Oxad::eOk) return points;
  for (const auto& p : gkiBodyVertices(body())) points.emplace_back(p[0], p[1], p[2]);
  return points;
}

Oxad::ErrorStatus OxDb3dSolid::createBox(double dx, double dy, double dz) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Written as a negated test so that a NaN span is refused too: NaN > 0.0 is false. The frustum
  // and sphere use the same form.
  if (!(dx > 0.0 && dy > 0.0 && dz > 0.0)) return Oxad::eInvalidInput;
  const GkiBody box = GkiBody::centredBox(dx, dy, dz);
  // Spans that pass the test may still give no body; stopping here keeps a null body from
  // replacing the present one.
  if (box.isNull()) return Oxad::eInvalidInput;
  return setBody(box);
}

Oxad::ErrorStatus OxDb3dSolid::createFrustum(double height, double xRadius, double yRadius, double topXRadius) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Only the top radius may be 0, which brings the frustum to a point: height 5, base radii 2 and
  // 2, top 0 asks for a cone.
  if (!(height > 0.0 && xRadius > 0.0 && yRadius > 0.0 && topXRadius >= 0.0)) return Oxad::eInvalidInput;
  const GkiBody frustum = GkiBody::frustum(height, xRadius, yRadius, topXRadius);
  if (frustum.isNull()) return Oxad::eInvalidInput;
  return setBody(frustum);
}

Oxad::ErrorStatus OxDb3dSolid::createSphere(double radius) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (!(radius > 0.0)) return Oxad::eInvalidInput;
  const GkiBody sphere = GkiBody::sphere(radius);
  if (sphere.isNull()) return Oxad::eInvalidInput;
  return setBody(sphere);
}

Oxad::ErrorStatus OxDb3dSolid::slice(const OxGePlane& plane) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  GkiBody kept = body();
  const GkiStatus status = gkiSliceBody(kept, vectorOf(plane.pointOnPlane()), vectorOf(plane.normal()));
  // Picked out before the general mapping, so that callers can tell a plane that leaves nothing
  // from a modeler failure.
  if (status == GkiStatus::kNullBody) return Oxad::eNothingToCut;
  if (status != GkiStatus::kOk) return statusOf(status);
  return setBody(kept);
}

Oxad::ErrorStatus OxDb3dSolid::getSection(const OxGePlane& plane, std::unique_ptr<OxDbBody>& region) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  GkiBody faces;
  const GkiStatus status = gkiSectionBody(body(), vectorOf(plane.pointOnPlane()), vectorOf(plane.normal()), faces);
  if (status == GkiStatus::kNullBody) return Oxad::eNothingToCut;
  if (status != GkiStatus::kOk) return statusOf(status);
  auto made = std::make_unique<OxDbBody>();
  if (const Oxad::ErrorStatus es = made->setBody(faces); es != Oxad::eOk) return es;
  // `region` is assigned only once the new entity holds its faces; on any earlier return the
  // caller's pointer keeps what it had.
  region = std::move(made);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDb3dSolid::separateBody(std::vector<std::unique_ptr<OxDb3dSolid>>& bodies) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (body().isDamaged()) return Oxad::eNotApplicable;
  for (const GkiBody& part : gkiSeparateBody(body())) {
    auto solid = std::make_unique<OxDb3dSolid>();
    if (const Oxad::ErrorStatus es = solid->setBody(part); es != Oxad::eOk) return es;
    // Parts are appended, and whatever the list held before stays in it. If a later part fails,
    // those already added remain, so the caller must look at the status before using the list.
    bodies.push_back(std::move(solid));
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDb3dSolid::scaleAbout(const OxGePoint3d& centre, double sx, double sy, double sz) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  GkiBody scaled = body();
  // The factors are not tested here; the modeler judges them and its refusal comes back through
  // statusOf. A null body answers eOk, since an empty solid stays empty at any scale.
  if (const GkiStatus status = gkiScaleBody(scaled, vectorOf(centre), sx, sy, sz); status != GkiStatus::kOk)
    return status == GkiStatus::kNullBody ? Oxad::eOk : statusOf(status);
  return setBody(scaled);
}

Oxad::ErrorStatus OxDb3dSolid::shell(double offset) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (!(offset < 0.0)) return Oxad::eInvalidInput;
  GkiBody hollow = body();
  // The sign is turned because the modeler takes a wall thickness: an offset of -2 asks for a wall
  // of 2. The test above has already refused 0, positive offsets and NaN.
  const GkiStatus status = gkiShellInward(hollow, -offset);
  if (status == GkiStatus::kNullBody) return Oxad::eNothingToCut;
  if (status != GkiStatus::kOk) return statusOf(status);
  return setBody(hollow);
}

Oxad::ErrorStatus OxDb3dSolid::setLinetype(const std::wstring& name) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_linetype = name;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDb3dSolid::setLineWeight(int weight) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_lineWeight = weight;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDb3dSolid::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbModelerEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  // A solid of the default linetype and lineweight writes the record it always wrote.
  if (m_linetype == kByLayerLinetype && m_lineWeight == kLineWeightByLayer) return filer->filerStatus();
  // Both fields are written as soon as either differs from its default, in the order dwgInFields
  // reads them. The reader tells their presence by the bytes left, so a field added after them
  // must keep that test working.
  filer->writeString(m_linetype);
  return filer->writeInt32(m_lineWeight);
}

Oxad::ErrorStatus OxDb3dSolid::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbModelerEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  // The locals start at the defaults, so a record that ends with the body resets an entity that
  // held other values. The members are set only after the weight has been read, and a failed read
  // leaves both as they were.
  std::wstring linetype = kByLayerLinetype;
  std::int32_t weight = kLineWeightByLayer;
  // Records of older files, and of solids of the defaults, end with the body.
  if (filer->bytesLeft() > 0) {
    filer->readString(&linetype);
    if (const Oxad::ErrorStatus es = filer->readInt32(&weight); es != Oxad::eOk) return es;
  }
  m_linetype = linetype;
  m_lineWeight = weight;
  return filer->filerStatus();
}

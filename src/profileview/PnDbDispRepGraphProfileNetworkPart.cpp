// PnDbDispRepGraphProfileNetworkPart.cpp — profile-view parts: prepare (entity, network gate), draw (regeneration), finish (joint notices), filing.
#include "profileview/PnDbDispRepGraphProfileNetworkPart.h"

#include "display/PnDispRepFiling.h"
#include "ev/EvStreamOxad.h"
#include "network/PnDbNetwork.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnDispRepTDataGraphProfileNetworkPart.h"
#include "profileview/PnProfilePartDrawing.h"
#include "structure/PnDbStructure.h"

// Draws a profile-view part in three steps that share one data record: prepare puts the entity and
// the stream into it, draw takes the entity back out, and finish clears the stream again. Prepare
// also follows the part to its network part and on to the network, whose display flag can hide the
// part. The four filing methods let the base class go first and add a version after it.
PN_DEFINE_DB_CLASS(PnDbDispRepGraphProfileNetworkPart, PnDbDispRep, L"PN_DISP_REP_GRAPHPROFILE_NETWORKPART", PnProxy::kObject, 25, 2056, -1)

const OxRxClass* PnDbDispRepGraphProfileNetworkPart::drawnClass() { return PnDbGraphProfileNetworkPart::desc(); }

std::unique_ptr<EvDispRepTData> PnDbDispRepGraphProfileNetworkPart::createData() const {
  return std::make_unique<PnDispRepTDataGraphProfileNetworkPart>();
}

// A base result other than kPrepareDraw goes straight back, before the record is touched.
int PnDbDispRepGraphProfileNetworkPart::prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (const int base = PnDbDispRep::prepareDraw(stream, data); base != kPrepareDraw) return base;
  auto* record = PnDispRepTDataGraphProfileNetworkPart::cast(&data);
  if (record == nullptr) return kPrepareNothing;
  const auto* part = PnDbGraphProfileNetworkPart::cast(stream.entity());
  // Stored before the null test, so a record used earlier cannot keep an older part, and draw
  // answers false on a null one.
  record->entity = part;
  if (part == nullptr) return kPrepareNothing;
  record->drawContext = &stream;
  OxDbObjectId networkId;
  {
    // The block limits the opening of the network part to reading its id, so it is over before the
    // network is opened.
    const PnOpenedObject<PnDbNetworkPart> networkPart(part->getNetworkPartId(), OxDb::kForRead);
    if (networkPart) networkId = networkPart->getNetworkId();
  }
  // Null has to be told apart from erased: a part with no network is drawn, one whose network was
  // erased is hidden.
  if (networkId.isNull()) return kPrepareDraw;
  if (networkId.isErased()) return kPrepareHidden;
  const PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForRead);
  // A network that does not open hides nothing; it takes an opened one whose flag resolves to
  // false.
  if (network && !network->resolveDisplayFlag()) return kPrepareHidden;
  return kPrepareDraw;
}

bool PnDbDispRepGraphProfileNetworkPart::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  auto* record = PnDispRepTDataGraphProfileNetworkPart::cast(&data);
  if (record == nullptr || record->entity == nullptr) return false;
  const PnDbGraphProfileNetworkPart& part = *record->entity;
  // The drawing keeps markers and placements on the part's implementation while the host
  // has the part open for read.
  auto* imp = PnImpGraphProfileNetworkPart::cast(part.implementation());
  if (imp == nullptr) return false;
  const int viewClass = EvStreamOxad::viewClass(stream.viewDirection());
  // The flag is true for view classes 0 and 1 only, so class 2, for example, regenerates with
  // false.
  PnProfilePartDrawing(*imp, part.objectId(), stream).regenerate(viewClass == 0 || viewClass == 1);
  return true;
}

int PnDbDispRepGraphProfileNetworkPart::finishDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (const auto* part = PnDbGraphProfileNetworkPart::cast(stream.entity())) {
    // Opening as a structure lets a pipe pass through here without a notice.
    const PnOpenedObject<PnDbStructure> structure(part->getNetworkPartId(), OxDb::kForRead);
    bool joint = false;
    if (structure && PnProfilePartDrawing::nullStructureHasJointCleanup(*structure, joint) == Oxad::eOk && joint) {
      Oxad::ErrorStatus status = Oxad::eOk;
      structure->notifyProfilePart(status);
    }
  }
  // The stream is only borrowed for one drawing, so its pointer must not stay in the record.
  if (auto* record = PnDispRepTDataGraphProfileNetworkPart::cast(&data)) record->drawContext = nullptr;
  return PnDbDispRep::finishDraw(stream, data);
}

// The base fields precede the version, and dwgInFields has to read them in this same order.
Oxad::ErrorStatus PnDbDispRepGraphProfileNetworkPart::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dwgOutFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::writeVersion(filer, gCurrentVersion);
}
Oxad::ErrorStatus PnDbDispRepGraphProfileNetworkPart::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dwgInFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::readVersion(filer, kClassName, kOldestVersion, gCurrentVersion);
}
Oxad::ErrorStatus PnDbDispRepGraphProfileNetworkPart::dxfOutFields(OxDbDxfFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dxfOutFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::writeExchange(filer, kClassName, gCurrentVersion);
}
// Unlike the drawing reader, this one hands over no oldest version, just the class name and the
// current one.
Oxad::ErrorStatus PnDbDispRepGraphProfileNetworkPart::dxfInFields(OxDbDxfFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dxfInFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::readExchange(filer, kClassName, gCurrentVersion);
}

// PnDbDispRepSectionProjectionNetworkPart.cpp — section projection parts: binding, the projection draw, junction refreshes, filing.
#include "sectionview/PnDbDispRepSectionProjectionNetworkPart.h"

#include "display/PnDispRepFiling.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDbDxfFiler.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "sectionview/PnDbSectionProjectionNetworkPart.h"
#include "sectionview/PnDispRepTDataSectionProjectionNetworkPart.h"
#include "style/PnDbPipeStyle.h"
#include "structure/PnDbStructure.h"

// Draws the projection of a network part, and afterwards refreshes connected projections where a
// null structure joins pipe ends. prepareDraw binds the stream's entity into the data record, the
// bool draw works from that binding, and finishDraw does the refresh, clears the binding and ends
// with the base's step. The order matters: drawing before binding or after finishing returns
// false. Filing adds a version to the base's record, and DXF filers of type kFileFiler are
// refused.
PN_DEFINE_DB_CLASS(PnDbDispRepSectionProjectionNetworkPart, PnDbDispRep, L"PN_DISP_REP_SECTION_PROJECTION_NETWORKPART", PnProxy::kObject, 25, 2065, -1)

namespace {

// Plan and model views (view classes 0 and 1) draw fills; section-like views do not.
constexpr int kFirstUnfilledViewClass = 2;

}  // namespace

const OxRxClass* PnDbDispRepSectionProjectionNetworkPart::getObjectClass() {
  return PnDbSectionProjectionNetworkPart::desc();
}

std::unique_ptr<EvDispRepTData> PnDbDispRepSectionProjectionNetworkPart::createData() const {
  return std::make_unique<PnDispRepTDataSectionProjectionNetworkPart>();
}

Oxad::ErrorStatus PnDbDispRepSectionProjectionNetworkPart::bindObject(
    EvStreamOxad& stream, PnDispRepTDataSectionProjectionNetworkPart& record) const {
  const auto* part = PnDbSectionProjectionNetworkPart::cast(stream.entity());
  // Stored before the null test, so a failed bind leaves no part of an earlier draw behind for
  // drawProjection to use.
  record.drawnObject = part;
  if (part == nullptr) return Oxad::eInvalidInput;
  record.drawable = &stream;
  return Oxad::eOk;
}

bool PnDbDispRepSectionProjectionNetworkPart::fillsIn(const EvStreamOxad& stream) {
  return EvStreamOxad::viewClass(stream.viewDirection()) < kFirstUnfilledViewClass;
}

bool PnDbDispRepSectionProjectionNetworkPart::drawProjection(EvStreamOxad& stream,
                                                             PnDispRepTDataSectionProjectionNetworkPart& record) const {
  if (record.drawnObject == nullptr) return false;
  record.drawnObject->drawProjection(stream, fillsIn(stream));
  return true;
}

// Looks for at least one connected pipe whose style sets the junction flag. Slots count from 1, so
// a count of 0 skips the loop and gives false. A slot with an invalid id, or whose pipe or style
// does not open, is passed over: with two slots, the first unreadable and the second flagged, the
// answer is still true.
bool PnDbDispRepSectionProjectionNetworkPart::nullStructureJoinsPipeEnds(const PnDbStructure& structure) {
  if (!structure.isNullStructure()) return false;
  int count = 0;
  structure.getConnectedPipeCount(0, count);
  for (int slot = 1; slot <= count; ++slot) {
    const OxDbObjectId id = structure.getConnectedPartAt(slot);
    if (!id.isValid()) continue;
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    if (!pipe) continue;
    const PnOpenedObject<PnDbPipeStyle> style(pipe->getStyleId(), OxDb::kForRead);
    if (!style) continue;
    PnAttribute flag(kJunctionFlagId);
    // The lookup must succeed and yield a boolean before the value counts; an attribute of another
    // kind is treated as not set.
    if (style->getAttribute(flag, nullptr) != 0 && flag.kind() == PnAttribute::eBoolean && flag.intValue() != 0)
      return true;
  }
  return false;
}

// The finishing step, told apart from the bool draw by the type of its second parameter. It takes
// the part from the stream rather than from the record, and returns the base's result whether or
// not a refresh took place.
int PnDbDispRepSectionProjectionNetworkPart::draw(EvStreamOxad& stream,
                                                  PnDispRepTDataSectionProjectionNetworkPart& record) {
  if (const auto* part = PnDbSectionProjectionNetworkPart::cast(stream.entity())) {
    const PnOpenedObject<PnDbStructure> structure(part->getNetworkPartId(), OxDb::kForRead);
    if (structure && nullStructureJoinsPipeEnds(*structure)) {
      Oxad::ErrorStatus status = Oxad::eOk;
      structure->refreshConnectedProjectionParts(status);
    }
  }
  // The binding lasts for one draw: with drawnObject null, drawProjection returns false until
  // prepareDraw binds again.
  record.drawable = nullptr;
  record.drawnObject = nullptr;
  return PnDbDispRep::finishDraw(stream, record);
}

int PnDbDispRepSectionProjectionNetworkPart::prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  // A base answer other than kPrepareDraw is passed on unchanged, before anything is bound.
  if (const int base = PnDbDispRep::prepareDraw(stream, data); base != kPrepareDraw) return base;
  auto* record = PnDispRepTDataSectionProjectionNetworkPart::cast(&data);
  if (record == nullptr) return kPrepareNothing;
  return bindObject(stream, *record) == Oxad::eOk ? kPrepareDraw : kPrepareNothing;
}

bool PnDbDispRepSectionProjectionNetworkPart::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  auto* record = PnDispRepTDataSectionProjectionNetworkPart::cast(&data);
  return record != nullptr && drawProjection(stream, *record);
}

int PnDbDispRepSectionProjectionNetworkPart::finishDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  auto* record = PnDispRepTDataSectionProjectionNetworkPart::cast(&data);
  if (record == nullptr) return PnDbDispRep::finishDraw(stream, data);
  // The record's static type selects the int overload, which refreshes and unbinds; passing data
  // instead would pick the bool one and draw again.
  return draw(stream, *record);
}

Oxad::ErrorStatus PnDbDispRepSectionProjectionNetworkPart::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dwgOutFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::writeVersion(filer, gCurrentVersion);
}
Oxad::ErrorStatus PnDbDispRepSectionProjectionNetworkPart::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dwgInFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::readVersion(filer, kClassName, kOldestVersion, gCurrentVersion);
}
// An exchange file is refused before the base fields: nothing is written or read.
Oxad::ErrorStatus PnDbDispRepSectionProjectionNetworkPart::dxfOutFields(OxDbDxfFiler* filer) const {
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  if (const Oxad::ErrorStatus es = PnDbDispRep::dxfOutFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::writeExchange(filer, kClassName, gCurrentVersion);
}
Oxad::ErrorStatus PnDbDispRepSectionProjectionNetworkPart::dxfInFields(OxDbDxfFiler* filer) {
  if (filer->filerType() == OxDb::kFileFiler) {
    filer->setError(Oxad::eBadDxfSequence,
                    L"section projection part representations are not read from exchange files");
    return Oxad::eBadDxfSequence;
  }
  if (const Oxad::ErrorStatus es = PnDbDispRep::dxfInFields(filer); es != Oxad::eOk) return es;
  // Unlike dwgInFields, this passes no oldest version, only the current one.
  return PnDispRepFiling::readExchange(filer, kClassName, gCurrentVersion);
}

// PnImpPipeFiling.cpp — the pipe's drawing-file record: fields by version, legacy items, reactor.
#include <array>

#include "ev/EvClassReadScope.h"
#include "ev/EvDelegate.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "land/PnLandLegacyItem.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbObject.h"
#include "pipe/PnDbPipeReactor.h"
#include "pipe/PnImpPipe.h"

namespace {

bool hasLegacyItems(std::int16_t version) { return version < PnImpPipe::kLegacyItemsEndVersion; }

bool hasLegacyHydraulics(std::int16_t version) {
  return version >= PnImpPipe::kFirstLegacyHydraulicsVersion && version <= PnImpPipe::kLastLegacyHydraulicsVersion;
}

// The legacy item list of a record below version 512: a count, checked against the data
// left before anything is made, then (parameter, item record) pairs.
Oxad::ErrorStatus readLegacyItems(OxDbDwgFiler* filer, std::int16_t version, std::vector<PnImpPipe::LegacyItem>& items) {
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kDouble) + PnLandLegacyItem::minRecordBytes()))
    return filer->filerStatus();
  items.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    double parameter = 0.0;
    if (const Oxad::ErrorStatus es = filer->readDouble(&parameter); es != Oxad::eOk) return es;
    auto item = std::make_unique<PnLandLegacyItem>();
    if (const Oxad::ErrorStatus es = item->dwgInFields(filer, version); es != Oxad::eOk) return es;
    items.emplace_back(parameter, std::move(item));
  }
  return filer->filerStatus();
}

}  // namespace

Oxad::ErrorStatus PnImpPipe::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpNetworkPart::vexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writePoint3d(getStartPoint());
  filer->writePoint3d(getEndPoint());
  filer->writeDouble(geometry().getBulge());
  filer->writeString(m_catalogDescription);
  filer->writeUInt32(getEntityType());
  filer->writeHardPointerId(m_ruleSetId);
  filer->writeBool(m_reservedFlag);
  // Items are never written back: an old version gets an empty list, which its readers take.
  if (hasLegacyItems(version)) filer->writeUInt32(0);
  if (version >= kFlowDirectionMethodVersion) filer->writeUInt32(m_flowDirectionMethod);
  if (version >= kCoverVersion) {
    filer->writeDouble(m_minimumCover);
    filer->writeDouble(m_maximumCover);
  }
  if (version >= kHoldOnResizeVersion) filer->writeUInt32(m_holdOnResize);
  if (hasLegacyHydraulics(version))
    for (const double value : m_legacyHydraulics) filer->writeDouble(value);
  if (version >= kHydraulicRecordVersion) filer->writeBytes(hydraulics().bytes().data(), hydraulics().bytes().size());
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpPipe::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnImpNetworkPart::vexInFields(filer, version); es != Oxad::eOk) return es;

  // Everything is read before anything changes: a damaged record leaves the pipe's values
  // as they were. Fields a version lacks keep what the pipe holds (a new pipe's defaults).
  OxGePoint3d start;
  OxGePoint3d end;
  double bulge = 0.0;
  std::wstring catalogDescription;
  std::uint32_t entityType = 0;
  OxDbHardPointerId ruleSetId;
  bool reservedFlag = false;
  filer->readPoint3d(&start);
  filer->readPoint3d(&end);
  filer->readDouble(&bulge);
  filer->readString(&catalogDescription);
  filer->readUInt32(&entityType);
  filer->readHardPointerId(&ruleSetId);
  if (const Oxad::ErrorStatus es = filer->readBool(&reservedFlag); es != Oxad::eOk) return es;
  std::vector<LegacyItem> items;
  if (hasLegacyItems(version))
    if (const Oxad::ErrorStatus es = readLegacyItems(filer, version, items); es != Oxad::eOk) return es;
  std::uint32_t flowDirectionMethod = m_flowDirectionMethod;
  if (version >= kFlowDirectionMethodVersion)
    if (const Oxad::ErrorStatus es = filer->readUInt32(&flowDirectionMethod); es != Oxad::eOk) return es;
  double minimumCover = m_minimumCover;
  double maximumCover = m_maximumCover;
  if (version >= kCoverVersion) {
    filer->readDouble(&minimumCover);
    if (const Oxad::ErrorStatus es = filer->readDouble(&maximumCover); es != Oxad::eOk) return es;
  }
  std::uint32_t holdOnResize = m_holdOnResize;
  if (version >= kHoldOnResizeVersion)
    if (const Oxad::ErrorStatus es = filer->readUInt32(&holdOnResize); es != Oxad::eOk) return es;
  LegacyHydraulics legacyHydraulics = m_legacyHydraulics;
  if (hasLegacyHydraulics(version))
    for (double& value : legacyHydraulics)
      if (const Oxad::ErrorStatus es = filer->readDouble(&value); es != Oxad::eOk) return es;
  PnFiPipeHydraulics hydraulics = this->hydraulics();
  if (version >= kHydraulicRecordVersion) {
    // Exactly one record's bytes: another length is the filer's error and changes nothing.
    std::array<std::uint8_t, PnFiPipeHydraulics::kSize> bytes{};
    if (const Oxad::ErrorStatus es = filer->readBytes(bytes.data(), bytes.size()); es != Oxad::eOk) return es;
    hydraulics.setBytes(bytes.data(), bytes.size());
  }
  if (const Oxad::ErrorStatus es = filer->filerStatus(); es != Oxad::eOk) return es;

  // Start, then end, then bulge: the first segment is fitted to both end elevations.
  geometryForWrite().setStartPoint(start);
  geometryForWrite().setEndPoint(end);
  geometryForWrite().setBulge(bulge);
  m_catalogDescription = std::move(catalogDescription);
  setEntityType(entityType);
  m_ruleSetId = ruleSetId;
  m_reservedFlag = reservedFlag;
  m_flowDirectionMethod = flowDirectionMethod;
  m_minimumCover = minimumCover;
  m_maximumCover = maximumCover;
  m_holdOnResize = holdOnResize;
  m_legacyHydraulics = legacyHydraulics;
  setHydraulics(hydraulics);
  if (hasLegacyItems(version)) {
    m_legacyItems = std::move(items);
    registerForLegacyConversion(version);
  }
  // Pipes read from a drawing file get their reactor here; undo, copies and clones keep
  // the reactors their pipes have (or get one from the code that copies them).
  if (filer->filerType() == OxDb::kFileFiler)
    if (const OxDbObject* owner = ownerObject(); owner != nullptr && owner->isDatabaseResident())
      owner->addReactor(new PnDbPipeReactor);
  return filer->filerStatus();
}

void PnImpPipe::registerForLegacyConversion(std::int16_t version) const {
  // The service dictionary is looked up (and its absence stops the process) before the
  // pipe's own state matters.
  PnNetworkServices* services = getNetworkServices();
  const OxDbObject* owner = ownerObject();
  OxDbDatabase* db = owner ? owner->database() : nullptr;
  if (services == nullptr || db == nullptr) return;
  if (EvDrawingRecord* record = services->getDrawingRecord(db)) record->add(owner->objectId(), version);
}

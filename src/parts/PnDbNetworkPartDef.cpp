// PnDbNetworkPartDef.cpp — access checks of part definitions, forwarding to their implementation.
#include "parts/PnDbNetworkPartDef.h"

#include "ev/EvCurveSet.h"
#include "ox/OxDbDxfFiler.h"
#include "parts/PnImpNetworkPartDef.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartViewDef.h"

// Gives parts access to a definition's record, view definition and bodies, all held by
// PnImpNetworkPartDef. Each method first asks for the implementation with read or write access and
// forwards only when it gets one. Methods that return a status pass on the reason for a refusal,
// while those that return pointers, ids or bool fold it into null or false. The block id getters
// build on getViewDef and so share its check.
PN_DEFINE_DB_CLASS(PnDbNetworkPartDef, PnDbDictRecord, L"PN_NETWORK_PART_DEF", PnProxy::kObject, 25, -1, -1)

PnImpObj* PnDbNetworkPartDef::newImplementation() const { return new PnImpNetworkPartDef; }

// The definition keeps ownership of the record. setPartRecord deletes the old one, so a pointer
// obtained here must not be kept across that call.
const PnNetworkPartRecord* PnDbNetworkPartDef::getPartRecord() const {
  const auto* imp = impForRead<PnImpNetworkPartDef>();
  return imp ? imp->getRecord() : nullptr;
}

PnNetworkPartRecord* PnDbNetworkPartDef::getPartRecordForWrite() {
  auto* imp = impForWrite<PnImpNetworkPartDef>();
  return imp ? imp->getRecord() : nullptr;
}

// When write access is refused the record never reaches the implementation, so it still belongs to
// the caller.
Oxad::ErrorStatus PnDbNetworkPartDef::setPartRecord(PnNetworkPartRecord* record) {
  Oxad::ErrorStatus es = Oxad::eOk;
  auto* imp = impForWrite<PnImpNetworkPartDef>(&es);
  return imp ? imp->setRecord(record) : es;
}

const PnNetworkPartViewDef* PnDbNetworkPartDef::getViewDef() const {
  const auto* imp = impForRead<PnImpNetworkPartDef>();
  return imp ? imp->getViewDef() : nullptr;
}

PnNetworkPartViewDef* PnDbNetworkPartDef::getViewDefForWrite() {
  auto* imp = impForWrite<PnImpNetworkPartDef>();
  return imp ? imp->getViewDef() : nullptr;
}

// A null id has several possible causes: no read access, no view definition, or a view definition
// without such a block.
OxDbObjectId PnDbNetworkPartDef::getBlockId() const {
  const PnNetworkPartViewDef* viewDef = getViewDef();
  return viewDef ? viewDef->getBlockId() : OxDbObjectId();
}

OxDbObjectId PnDbNetworkPartDef::getSolidBlockId() const {
  const PnNetworkPartViewDef* viewDef = getViewDef();
  return viewDef ? viewDef->getSolidBlockId() : OxDbObjectId();
}

OxDbObjectId PnDbNetworkPartDef::getMappedBlockId(int key) const {
  const PnNetworkPartViewDef* viewDef = getViewDef();
  return viewDef ? viewDef->getBlock(key) : OxDbObjectId();
}

Oxad::ErrorStatus PnDbNetworkPartDef::getBodySolid(OxDb3dSolid* solid) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const auto* imp = impForRead<PnImpNetworkPartDef>(&es);
  // es counts only when imp is null and then holds the reason for the refused read; otherwise the
  // implementation's own status is the answer.
  return imp ? imp->getBodySolid(solid) : es;
}

Oxad::ErrorStatus PnDbNetworkPartDef::getBodySolids(OxDb3dSolid* solid) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const auto* imp = impForRead<PnImpNetworkPartDef>(&es);
  return imp ? imp->getBodySolids(solid) : es;
}

Oxad::ErrorStatus PnDbNetworkPartDef::getBodyExtents(OxGeExtents3d& extents) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const auto* imp = impForRead<PnImpNetworkPartDef>(&es);
  return imp ? imp->getBodyExtents(extents) : es;
}

bool PnDbNetworkPartDef::rebuildBodies() {
  auto* imp = impForWrite<PnImpNetworkPartDef>();
  // False means either refused write access or a failed rebuild; the null test has to come first
  // because imp is dereferenced after it.
  return imp != nullptr && imp->rebuildBodies();
}

std::unique_ptr<EvCurveSet> PnDbNetworkPartDef::createViewData() const {
  const auto* imp = impForRead<PnImpNetworkPartDef>();
  // The caller owns the returned curve set and has to test it for null, which is also the answer
  // without read access.
  return imp ? imp->createViewData() : nullptr;
}

std::unique_ptr<EvCurveSet> PnDbNetworkPartDef::createSecondShapeCopy() const {
  const auto* imp = impForRead<PnImpNetworkPartDef>();
  return imp ? imp->createSecondShapeCopy() : nullptr;
}

std::unique_ptr<EvCurveSet> PnDbNetworkPartDef::createViewDefObject() const {
  const auto* imp = impForRead<PnImpNetworkPartDef>();
  return imp ? imp->createViewDefObject() : nullptr;
}

// The parent's data goes first and the marker after it, the order in which dxfInFields reads them
// back; changing one side means changing both.
Oxad::ErrorStatus PnDbNetworkPartDef::dxfOutFields(OxDbDxfFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbDictRecord::dxfOutFields(filer); es != Oxad::eOk) return es;
  return filer->writeSubclassMarker(kClassName);
}

Oxad::ErrorStatus PnDbNetworkPartDef::dxfInFields(OxDbDxfFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbDictRecord::dxfInFields(filer); es != Oxad::eOk) return es;
  return filer->atSubclassData(kClassName) ? Oxad::eOk : Oxad::eBadDxfSequence;
}

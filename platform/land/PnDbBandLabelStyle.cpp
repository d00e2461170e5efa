// PnDbBandLabelStyle.cpp — band label styles: kind, collection preparation and filing.
#include "land/PnDbBandLabelStyle.h"

#include "ev/EvOpenScope.h"
#include "land/PnDbLabelStyleNode.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"

// Keeps one number, the style kind, on top of a label-style node and carries it through the
// drawing's filing. Both filing methods let the node file its own fields first and handle the kind
// last, so the two must change together or a saved style is read out of step.
OX_DEFINE_MEMBERS_EX(PnDbBandLabelStyle, PnDbLabelStyleNode, 0, 0, OxProxyFlags::kEraseAllowed | OxProxyFlags::kCloningAllowed,
                     &PnDbBandLabelStyle::create, L"PN_LAND_BAND_LABEL_STYLE", L"PnLand130")

std::uint32_t PnDbBandLabelStyle::styleKind() const { return assertReadEnabled() == Oxad::eOk ? m_styleKind : 0; }

Oxad::ErrorStatus PnDbBandLabelStyle::setStyleKind(std::uint32_t kind) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_styleKind = kind;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbBandLabelStyle::prepareCollection(const OxDbObjectId& collectionId) {
  if (collectionId.isNull()) return Oxad::eNullObjectId;
  // Only the status of the typed open matters here; nothing in the collection is changed.
  const EvReadScope<PnDbLabelStyleNode> collection(collectionId);
  return collection.status();
}

Oxad::ErrorStatus PnDbBandLabelStyle::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbLabelStyleNode::vexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeUInt32(m_styleKind);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbBandLabelStyle::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbLabelStyleNode::vexInFields(filer, version); es != Oxad::eOk) return es;
  // Reading into a local leaves the old kind in place when the read fails, although the node's own
  // fields have been read by then.
  std::uint32_t kind = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&kind); es != Oxad::eOk) return es;
  m_styleKind = kind;
  return filer->filerStatus();
}

// PnDbLandReference.cpp — names of land objects and their change reports.
#include "land/PnDbLandReference.h"

#include "land/PnImpLandReference.h"
#include "ox/OxRxClass.h"
#include "pnv/PnAttribute.h"

// Keeps a name in an implementation object and tells dependents when the name or the data changes
// or the object is erased. Write access or the base class's consent comes first and the notice
// last, so a refused change sends none.
OX_DEFINE_MEMBERS(PnDbLandReference, PnDbGeo)

PnImpObj* PnDbLandReference::newImplementation() const { return new PnImpLandReference; }

std::wstring PnDbLandReference::getName() const {
  const PnImpLandReference* imp = impForRead<PnImpLandReference>();
  return imp ? imp->name() : std::wstring();
}

Oxad::ErrorStatus PnDbLandReference::setName(const std::wstring& name) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpLandReference* imp = impForWrite<PnImpLandReference>(&es);
  if (imp == nullptr) return es;
  if (imp->name() == name) return Oxad::eOk;
  imp->setName(name);
  // Only the name bit is sent, without kDataChanged, so a dependent can tell a rename from a
  // change of the data.
  notifyDependents(PnLandChange::kChanged, PnLandChange::kNameChanged);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbLandReference::markDataChanged() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  notifyDependents(PnLandChange::kChanged, dataChangeDescription());
  return Oxad::eOk;
}

int PnDbLandReference::getAttribute(PnAttribute& attribute, void* context) const {
  // Only the name is answered here; other ids go to the attribute bin base.
  if (attribute.id() != PnCommonAttribute::kName) return PnAttributeBinBase::getAttribute(attribute, context);
  const PnImpLandReference* imp = impForRead<PnImpLandReference>();
  if (imp == nullptr) return 0;
  if (PnAttribute::isTextKind(attribute.kind())) attribute.setText(imp->name());
  return 1;
}

Oxad::ErrorStatus PnDbLandReference::subErase(bool erasing) {
  if (const Oxad::ErrorStatus es = PnDbGeo::subErase(erasing); es != Oxad::eOk) return es;
  // Undoing an erase also comes through here, with erasing false, and sends nothing.
  if (erasing) notifyDependents(PnLandChange::kErased, dataChangeDescription());
  return Oxad::eOk;
}

// PnImpObj.cpp — the implementation root: owner chain, access checks, nothing of its own to file.
#include "ev/PnImpObj.h"

#include "ev/EvReferencePass.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbObject.h"
#include "ox/OxRxClass.h"

// Links an implementation object to its database object and supplies the defaults that derived
// classes extend. Access checks and the database lookup go through ownerObject, so a sub-object is
// governed by the database object above it. The filing defaults move no data and pass on the
// filer's status, so an earlier filer error reaches the derived class before it files its own
// fields.
OX_DEFINE_MEMBERS(PnImpObj, OxRxObject)

OxDbObject* PnImpObj::ownerObject() const {
  // The nearest level with a database object wins, starting with this one. The owner links must
  // not form a cycle without a database object, or the walk would not end.
  for (const PnImpObj* imp = this; imp != nullptr; imp = imp->m_ownerImp)
    if (imp->m_owner != nullptr) return imp->m_owner;
  return nullptr;
}

OxDbDatabase* PnImpObj::database() const {
  const OxDbObject* object = ownerObject();
  return object ? object->database() : nullptr;
}

Oxad::ErrorStatus PnImpObj::assertReadEnabled() const {
  const OxDbObject* object = ownerObject();
  return object ? object->assertReadEnabled() : Oxad::eOk;
}

Oxad::ErrorStatus PnImpObj::assertWriteEnabled() {
  OxDbObject* object = ownerObject();
  return object ? object->assertWriteEnabled() : Oxad::eOk;
}

Oxad::ErrorStatus PnImpObj::vexOutFields(OxDbDwgFiler* filer, std::int16_t) const { return filer->filerStatus(); }

Oxad::ErrorStatus PnImpObj::vexInFields(OxDbDwgFiler* filer, std::int16_t) { return filer->filerStatus(); }

Oxad::ErrorStatus PnImpObj::zexOutFields(OxDbDxfFiler* filer, std::int16_t) const { return filer->filerStatus(); }

Oxad::ErrorStatus PnImpObj::zexInFields(OxDbDxfFiler* filer, std::int16_t) { return filer->filerStatus(); }

Oxad::ErrorStatus PnImpObj::copyFrom(const PnImpObj* other) { return other ? Oxad::eOk : Oxad::eInvalidInput; }

Oxad::ErrorStatus PnImpObj::audit(OxDbAuditInfo*) { return Oxad::eOk; }

Oxad::ErrorStatus PnImpObj::validate(bool) const { return Oxad::eOk; }

void PnImpObj::reportReferences(EvReferencePass&) const {}

void PnImpObj::listProperties(std::vector<EvStringItem>&) const {}

// The parent's filing call is meant to be passed as the first argument: it is evaluated before
// this body runs, so the parent's data lands ahead of the marker.
Oxad::ErrorStatus PnImpObj::zexOutMarker(Oxad::ErrorStatus parentStatus, OxDbDxfFiler* filer,
                                         const wchar_t* className) {
  if (parentStatus != Oxad::eOk) return parentStatus;
  return filer->writeSubclassMarker(className);
}

Oxad::ErrorStatus PnImpObj::zexInMarker(Oxad::ErrorStatus parentStatus, OxDbDxfFiler* filer,
                                        const wchar_t* className) {
  if (parentStatus != Oxad::eOk) return parentStatus;
  // Only the return value reports a missing marker; the filer's own status is not set here.
  return filer->atSubclassData(className) ? Oxad::eOk : Oxad::eBadDxfSequence;
}

// EvDbSplitT.h — the database half of the framework's object split, over any host object class.
#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

#include "ev/EvObjectVersion.h"
#include "ev/PnImpObj.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbEntity.h"
#include "ox/OxadErrorStatus.h"

// A database object that holds no data of its own: it owns an implementation object
// (made on first use by newImplementation, which each class pairs with its own
// implementation class) and reaches it only after checking access, so every edit goes
// through the host's open protocol. Filing writes the host base's fields, then hands the
// record to the implementation at the record's object version.
//
// A class of the split gives its operations this shape:
//   Oxad::ErrorStatus es;
//   PnImpNetwork* imp = impForWrite<PnImpNetwork>(&es);
//   return imp ? imp->addPipeId(id) : es;
template <class HostBase>
class EvDbSplitT : public HostBase {
public:
  ~EvDbSplitT() override = default;

  // The version new objects are filed at; classes with their own version override it.
  std::int16_t objectVersion() const override { return evCurrentObjectVersion(); }

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override {
    if (const Oxad::ErrorStatus es = HostBase::dwgOutFields(filer); es != Oxad::eOk) return es;
    return implementation()->vexOutFields(filer, filer->objectVersion());
  }
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override {
    if (const Oxad::ErrorStatus es = HostBase::dwgInFields(filer); es != Oxad::eOk) return es;
    return implementation()->vexInFields(filer, filer->objectVersion());
  }
  // The exchange form carries the version itself: (100 "EvDbSplit"), (70 version), fields.
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override {
    if (const Oxad::ErrorStatus es = HostBase::dxfOutFields(filer); es != Oxad::eOk) return es;
    filer->writeSubclassMarker(kSubclassMarker);
    filer->writeInt16(kVersionGroupCode, objectVersion());
    return implementation()->zexOutFields(filer, objectVersion());
  }
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override {
    if (const Oxad::ErrorStatus es = HostBase::dxfInFields(filer); es != Oxad::eOk) return es;
    if (!filer->atSubclassData(kSubclassMarker)) return Oxad::eBadDxfSequence;
    std::int16_t version = 0;
    if (const Oxad::ErrorStatus es = filer->readInt16(kVersionGroupCode, &version); es != Oxad::eOk) return es;
    return implementation()->zexInFields(filer, version);
  }

  // The host base's audit first, then the implementation's.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override {
    if (const Oxad::ErrorStatus es = HostBase::audit(info); es != Oxad::eOk) return es;
    return implementation()->audit(info);
  }

  // The framework's change notification: the object, which must be open for write, is
  // marked changed (PnImpObj::markChanged) and an entity's graphics are flagged for
  // regeneration. Answers the write check's status.
  Oxad::ErrorStatus notifyChanged() {
    if (const Oxad::ErrorStatus es = this->assertWriteEnabled(); es != Oxad::eOk) return es;
    implementation()->markChanged();
    if constexpr (std::is_base_of_v<OxDbEntity, HostBase>) return this->recordGraphicsModified(true);
    return Oxad::eOk;
  }

  // The implementation object without an access check (for the framework and filing).
  PnImpObj* implementation() const {
    if (!m_imp) {
      m_imp.reset(newImplementation());
      m_imp->setOwner(const_cast<EvDbSplitT*>(this));
    }
    return m_imp.get();
  }

protected:
  // A new implementation object of the class's own implementation class.
  virtual PnImpObj* newImplementation() const = 0;

  // The exchange form of database classes that add only their subclass marker after
  // their parent's data: the parent's status when it failed, else the marker written, or
  // on reading eBadDxfSequence when the marker is missing.
  static Oxad::ErrorStatus dxfOutMarker(Oxad::ErrorStatus parentStatus, OxDbDxfFiler* filer, const wchar_t* name) {
    return parentStatus != Oxad::eOk ? parentStatus : filer->writeSubclassMarker(name);
  }
  static Oxad::ErrorStatus dxfInMarker(Oxad::ErrorStatus parentStatus, OxDbDxfFiler* filer, const wchar_t* name) {
    if (parentStatus != Oxad::eOk) return parentStatus;
    return filer->atSubclassData(name) ? Oxad::eOk : Oxad::eBadDxfSequence;
  }

  // The implementation for reading, or null (with the status in `status`) when the object
  // is not open for read or its implementation is not an I.
  template <class I = PnImpObj>
  const I* impForRead(Oxad::ErrorStatus* status = nullptr) const {
    const Oxad::ErrorStatus es = this->assertReadEnabled();
    if (es != Oxad::eOk) return fail<const I>(status, es);
    const I* imp = dynamic_cast<const I*>(implementation());
    return imp ? imp : fail<const I>(status, Oxad::eWrongObjectType);
  }
  // The implementation for changing (the object is marked modified), or null as above
  // when it is not open for write.
  template <class I = PnImpObj>
  I* impForWrite(Oxad::ErrorStatus* status = nullptr) {
    const Oxad::ErrorStatus es = this->assertWriteEnabled();
    if (es != Oxad::eOk) return fail<I>(status, es);
    I* imp = dynamic_cast<I*>(implementation());
    return imp ? imp : fail<I>(status, Oxad::eWrongObjectType);
  }

private:
  static constexpr const wchar_t* kSubclassMarker = L"EvDbSplit";
  static constexpr int kVersionGroupCode = 70;

  template <class T>
  static T* fail(Oxad::ErrorStatus* status, Oxad::ErrorStatus es) {
    if (status != nullptr) *status = es;
    return nullptr;
  }

  mutable std::unique_ptr<PnImpObj> m_imp;
};

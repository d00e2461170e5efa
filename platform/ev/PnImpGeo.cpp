// PnImpGeo.cpp — runtime class of PnImpGeo and its base record.
#include "ev/PnImpGeo.h"

#include "ev/EvAttributeStore.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxRxClass.h"

// Files a geometric entity's description, attribute store and flag byte on top of what the parent
// level files. Each filing method runs its PnImpEnt counterpart first and stops on its failure, so
// the parent's data precedes this record in both forms. The drawing form is versioned and grows by
// appending, so writer and reader must keep the same field order. The exchange form carries only
// the marker and the description, so reading it leaves the store and the flag byte as they were.
OX_DEFINE_MEMBERS(PnImpGeo, PnImpEnt)

namespace {

constexpr const wchar_t* kSubclassMarker = L"PnImpGeo";

}  // namespace

OxGeMatrix3d PnImpGeo::placementTransform() const {
  const OxGePoint3d at = location();
  // The right-hand factor acts first. With a rotation of 90 degrees and location (10, 5), the own
  // point (1, 0) turns to (0, 1) and then moves to (10, 6).
  return OxGeMatrix3d::translation(at - OxGePoint3d::kOrigin) * OxGeMatrix3d::rotation(rotation(), OxGeVector3d::kZAxis);
}

Oxad::ErrorStatus PnImpGeo::copyFrom(const PnImpObj* source) {
  const PnImpGeo* from = PnImpGeo::cast(source);
  if (from == nullptr) return Oxad::eInvalidInput;
  m_description = from->m_description;
  m_flagByte = from->m_flagByte;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpGeo::audit(OxDbAuditInfo* info) { return info ? Oxad::eOk : Oxad::eInvalidInput; }

Oxad::ErrorStatus PnImpGeo::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpEnt::vexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeUInt16(kBaseRecordVersion);
  filer->writeString(m_description);
  const EvAttributeStore* store = attributeStore();
  // The presence flag is written even without a store, since the reader needs it to know whether
  // store fields or the flag byte come next.
  filer->writeBool(store != nullptr);
  if (store != nullptr) store->dwgOutFields(filer);
  filer->writeUInt8(m_flagByte);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpGeo::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpEnt::vexInFields(filer, version); es != Oxad::eOk) return es;
  std::uint16_t recordVersion = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt16(&recordVersion); es != Oxad::eOk) return es;
  // A later base record may hold fields this code cannot skip: refuse it whole.
  if (recordVersion > kBaseRecordVersion) {
    filer->setError(Oxad::eUnsupportedVersion, L"a base record of version " + std::to_wstring(recordVersion) +
                                                    L" is newer than this reader");
    return filer->filerStatus();
  }
  std::wstring description;
  if (const Oxad::ErrorStatus es = filer->readString(&description); es != Oxad::eOk) return es;
  m_description = std::move(description);
  // Reset before the early returns below, so an object that is read again from a version 1 or 2
  // record does not keep its former flag byte.
  m_flagByte = 0;
  if (recordVersion < kAttributeStoreRecordVersion) return filer->filerStatus();
  if (const Oxad::ErrorStatus es = readAttributeStore(filer); es != Oxad::eOk) return es;
  if (recordVersion < kFlagByteRecordVersion) return filer->filerStatus();
  std::uint8_t flags = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt8(&flags); es != Oxad::eOk) return es;
  m_flagByte = flags;
  return filer->filerStatus();
}

// Reads the presence flag and then the store's fields. A store the object already has is read in
// place; otherwise a new one is made and handed over only after its fields were read, so a failed
// read leaves the object without a store.
Oxad::ErrorStatus PnImpGeo::readAttributeStore(OxDbDwgFiler* filer) {
  bool hasStore = false;
  if (const Oxad::ErrorStatus es = filer->readBool(&hasStore); es != Oxad::eOk) return es;
  // The record replaces the values the object holds (undo restores them this way).
  if (!hasStore) {
    setAttributeStore(nullptr);
    return filer->filerStatus();
  }
  std::unique_ptr<EvAttributeStore> made;
  EvAttributeStore* store = attributeStore();
  if (store == nullptr) {
    made = EvAttributeStore::make(*this);
    store = made.get();
  }
  // The store's fields cannot be stepped over without a store to read them, so the flag byte
  // behind them would be out of reach.
  if (store == nullptr) {
    filer->setError(Oxad::eFilerError, L"stored attribute values without a store to read them into");
    return filer->filerStatus();
  }
  if (const Oxad::ErrorStatus es = store->dwgInFields(filer); es != Oxad::eOk) return es;
  if (made) setAttributeStore(std::move(made));
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpGeo::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpEnt::zexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeSubclassMarker(kSubclassMarker);
  return filer->writeString(kDescriptionGroupCode, m_description);
}

Oxad::ErrorStatus PnImpGeo::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpEnt::zexInFields(filer, version); es != Oxad::eOk) return es;
  if (!filer->atSubclassData(kSubclassMarker)) {
    filer->setError(Oxad::eBadDxfSequence, L"the subclass marker PnImpGeo is missing");
    return Oxad::eBadDxfSequence;
  }
  std::wstring description;
  if (const Oxad::ErrorStatus es = filer->readString(kDescriptionGroupCode, &description); es != Oxad::eOk) return es;
  m_description = std::move(description);
  return filer->filerStatus();
}

// PnDbGravityPressureConstraintBase.cpp — the constraint's records, filing and list-attribute registry.
#include "structure/PnDbGravityPressureConstraintBase.h"

#include <map>

#include "ev/EvClassReadScope.h"
#include "ev/EvObjectVersions.h"
#include "ox/OxDbDxfFiler.h"
#include "parts/PnTypedOpen.h"
#include "pnv/PnAttributeBin.h"

// Keeps a reference id and a list of connection records, answers lookups on them and files them in
// drawings. Reading methods check read access first and fall back to null, zero or an empty
// record. Writing packs the data into one attribute bin through fillBin, and reading unpacks it
// through takeBin, so the two must agree on attribute ids and nesting. The editing methods here
// change nothing and exist to be overridden. Separate from any object, a process-wide registry
// maps list attribute ids to their sub-attribute ids.
PN_DEFINE_DB_CLASS(PnDbGravityPressureConstraintBase, PnDbObject, L"PN_GRAVITY_PRESSURE_CONSTRAINT_BASE", PnProxy::kQuiet, 26, -1, -1)

namespace {

using Constraint = PnDbGravityPressureConstraintBase;

constexpr int kConstraintVersionGroupCode = 170;

// The map is a local static, so it exists from the first call on, even when that call comes during
// the start-up of another module.
std::map<std::uint32_t, PnvUInt32List>& listAttributeRegistry() {
  static std::map<std::uint32_t, PnvUInt32List> registry;
  return registry;
}

// Its kind 0 and key -1 both fail isValidConnectedPartRecord, so a caller can tell this answer
// from a usable record.
const Constraint::ConnectionRecord kEmptyRecord{};

// Sets the error on the filer as well as returning it, so both the filer and the direct caller
// learn of the refusal.
Oxad::ErrorStatus refuseVersion(OxDbDwgFiler* filer, std::int16_t version) {
  filer->setError(Oxad::eUnsupportedVersion,
                  L"a gravity-pressure constraint of version " + std::to_wstring(version) + L" cannot be read");
  return Oxad::eUnsupportedVersion;
}

}  // namespace

Oxad::ErrorStatus Constraint::open(Constraint*& out, const OxDbObjectId& id, OxDb::OpenMode mode, bool openErased) {
  return PnTypedOpen<Constraint>::open(out, id, mode, openErased);
}

Oxad::ErrorStatus Constraint::openInTransaction(Constraint*& out, const OxDbObjectId& id, OxDb::OpenMode mode,
                                                bool openErased) {
  return PnTypedOpen<Constraint>::openInTransaction(out, id, mode, openErased);
}

OxDbObjectId Constraint::getReferenceId() const {
  return assertReadEnabled() == Oxad::eOk ? m_referenceId : OxDbObjectId::kNull;
}

int Constraint::getConnectionCount() const {
  return assertReadEnabled() == Oxad::eOk ? static_cast<int>(m_records.size()) : 0;
}

Constraint::ConnectionRecord Constraint::getConnectionAt(int index) const {
  // With two records, indexes 0 and 1 are served, while -1 and 2 give the empty record. The result
  // is a copy, so changing it leaves the constraint as it was.
  if (assertReadEnabled() != Oxad::eOk || index < 0 || index >= static_cast<int>(m_records.size())) return kEmptyRecord;
  return m_records[static_cast<std::size_t>(index)];
}

Constraint::ConnectionRecord Constraint::getConnectionByPartId(const OxDbObjectId& partId) const {
  int index = 0;
  return findConnectionIndex(partId, index) ? m_records[static_cast<std::size_t>(index)] : kEmptyRecord;
}

// A linear search in which the first match wins if a part occurs twice. On false, index keeps the
// caller's value, so test the result before using it.
bool Constraint::findConnectionIndex(const OxDbObjectId& partId, int& index) const {
  if (assertReadEnabled() != Oxad::eOk) return false;
  for (std::size_t i = 0; i < m_records.size(); ++i)
    if (m_records[i].partId == partId) {
      index = static_cast<int>(i);
      return true;
    }
  return false;
}

Oxad::ErrorStatus Constraint::removeAllConnections() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  Oxad::ErrorStatus last = Oxad::eOk;
  // Going from the last index down keeps the remaining indexes valid while an override erases
  // entries: with three records the calls are 2, 1, 0. The call is virtual; without an override
  // the records stay and the answer is eNotImplemented.
  for (int i = static_cast<int>(m_records.size()) - 1; i >= 0; --i) last = removeConnectionAt(i);
  return last;
}

bool Constraint::isValidConnectedPartRecord(const ConnectionRecord& record) {
  return (record.kind == 1 || record.kind == 2) && record.partId.isValid() && (record.key == 0 || record.key == 1);
}

Oxad::ErrorStatus Constraint::addConnection(const ConnectionRecord&) { return Oxad::eNotImplemented; }
Oxad::ErrorStatus Constraint::setConnectionAt(int, const ConnectionRecord&) { return Oxad::eNotImplemented; }
Oxad::ErrorStatus Constraint::removeConnectionAt(int) { return Oxad::eNotImplemented; }

// Sub-attribute ids are appended without a check for duplicates, so registering the same pair
// twice lists it twice.
void Constraint::registerListAttributeId(std::uint32_t subAttributeId, std::uint32_t listAttributeId) {
  listAttributeRegistry()[listAttributeId].add_tail(subAttributeId);
}

PnvUInt32List Constraint::getListAttributeIds(std::uint32_t listAttributeId) {
  // Asking for an id that was never registered returns an empty list and also leaves an empty
  // entry for it in the map.
  return listAttributeRegistry()[listAttributeId];
}

void Constraint::clearListAttributeIds() { listAttributeRegistry().clear(); }

void Constraint::fillBin(PnAttributeBin& bin) const {
  PnAttribute reference(kReferenceAttr);
  reference.setObjectIdValue(m_referenceId);
  bin.setAttribute(reference);
  std::vector<PnAttribute> groups;
  groups.reserve(m_records.size());
  for (const ConnectionRecord& record : m_records) {
    PnAttribute kind(kKindAttr);
    kind.setIntValue(static_cast<std::int32_t>(record.kind));
    PnAttribute part(kPartAttr);
    part.setObjectIdValue(record.partId);
    PnAttribute key(kKeyAttr);
    key.setIntValue(record.key);
    // Each record becomes one group of three members, and all groups sit under a single
    // kRecordsAttr attribute, which is written even when there are no records.
    PnAttribute group(kRecordAttr);
    group.setMembers({kind, part, key});
    groups.push_back(std::move(group));
  }
  PnAttribute records(kRecordsAttr);
  records.setMembers(std::move(groups));
  bin.setAttribute(records);
}

void Constraint::takeBin(const PnAttributeBin& bin) {
  PnAttribute reference(kReferenceAttr);
  // A bin without this attribute leaves the reference id as it was, which is null when dwgInFields
  // calls, because it resets the field first.
  if (bin.getAttribute(reference)) m_referenceId = reference.objectIdValue();
  PnAttribute records(kRecordsAttr);
  if (!bin.getAttribute(records)) return;
  for (const PnAttribute& group : records.members()) {
    if (group.id() != kRecordAttr) continue;
    ConnectionRecord record;
    // Members are matched by id, so their order is free. One that is absent keeps the record's
    // default, such as key -1, and unknown ids are skipped.
    for (const PnAttribute& member : group.members()) {
      if (member.id() == kKindAttr) record.kind = static_cast<std::uint32_t>(member.intValue());
      else if (member.id() == kPartAttr) record.partId = member.objectIdValue();
      else if (member.id() == kKeyAttr) record.key = member.intValue();
    }
    m_records.push_back(record);
  }
}

Oxad::ErrorStatus Constraint::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(filer); es != Oxad::eOk) return es;
  // The version goes ahead of the framework's record because the reader needs it to decide
  // whether, and in which layout, to read what follows.
  filer->writeInt16(gCurrentVersion);
  if (const Oxad::ErrorStatus es = implementation()->vexOutFields(filer, gCurrentVersion); es != Oxad::eOk) return es;
  PnAttributeBin bin(nullptr);
  fillBin(bin);
  if (const Oxad::ErrorStatus es = bin.dwgOutFields(filer); es != Oxad::eOk) return es;
  // The result of writeInt16 is not looked at above, so the filer's own status is the final
  // answer.
  return filer->filerStatus();
}

Oxad::ErrorStatus Constraint::dwgInFields(OxDbDwgFiler* filer) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(filer); es != Oxad::eOk) return es;
  std::int16_t version = 0;
  if (const Oxad::ErrorStatus es = filer->readInt16(&version); es != Oxad::eOk) return es;
  // The framework keeps what versions a file read met: every one, and those older or
  // newer than this release's.
  OxDbDatabase* db = filer->database() != nullptr ? filer->database() : database();
  const bool fromFile = filer->filerType() == OxDb::kFileFiler;
  // Recorded before the range checks, so a version that is then refused is still noted. Other
  // filers, such as those for copies or undo, do not count as file reads.
  if (fromFile) EvObjectVersions::recordRead(db, objectId(), kClassName, version);
  // Version 127 passes this check and 126 is refused. Both checks come before the framework's
  // record is read, since its layout depends on the version.
  if (version < kFirstVersion) return refuseVersion(filer, version);
  if (version > gCurrentVersion) {
    EvObjectVersions::recordNewer(db, objectId(), kClassName, version);
    return refuseVersion(filer, version);
  }
  if (version < gCurrentVersion) EvObjectVersions::recordOlder(db, objectId(), kClassName, version);
  if (filer->companion() != nullptr) EvObjectVersions::recordCompanion(db, filer->companion());
  if (const Oxad::ErrorStatus es = implementation()->vexInFields(filer, version); es != Oxad::eOk) return es;
  // takeBin appends, so the old content must go first; otherwise rereading an object that holds
  // two records would leave four. If the bin then fails to read, the constraint stays empty.
  m_referenceId = OxDbObjectId::kNull;
  m_records.clear();
  PnAttributeBin bin(nullptr);
  if (const Oxad::ErrorStatus es = bin.dwgInFields(filer); es != Oxad::eOk) return es;
  takeBin(bin);
  return filer->filerStatus();
}

Oxad::ErrorStatus Constraint::dxfOutFields(OxDbDxfFiler* filer) const {
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  if (const Oxad::ErrorStatus es = OxDbObject::dxfOutFields(filer); es != Oxad::eOk) return es;
  filer->writeSubclassMarker(kClassName);
  // A bag filer gets no version group; dxfInFields then assumes the current version.
  if (filer->filerType() != OxDb::kBagFiler) filer->writeInt16(kConstraintVersionGroupCode, gCurrentVersion);
  if (const Oxad::ErrorStatus es = implementation()->zexOutFields(filer, gCurrentVersion); es != Oxad::eOk) return es;
  return filer->writeSubclassMarker(kClassName);
}

Oxad::ErrorStatus Constraint::dxfInFields(OxDbDxfFiler* filer) {
  if (filer->filerType() == OxDb::kFileFiler) {
    filer->setError(Oxad::eBadDxfSequence, L"gravity-pressure constraints are not read from exchange files");
    return Oxad::eBadDxfSequence;
  }
  if (const Oxad::ErrorStatus es = OxDbObject::dxfInFields(filer); es != Oxad::eOk) return es;
  if (!filer->atSubclassData(kClassName)) return Oxad::eBadDxfSequence;
  // A record without its version group is of the current version.
  std::int16_t version = gCurrentVersion;
  OxDbDxfItem item;
  if (filer->readItem(&item) == Oxad::eOk) {
    const auto* value = std::get_if<std::int16_t>(&item.value);
    // Only a 16-bit value under the version's group code is consumed. Anything else is pushed
    // back, so that zexInFields still finds it as its first item.
    if (item.groupCode == kConstraintVersionGroupCode && value != nullptr) version = *value;
    else filer->pushBackItem();
  }
  if (version > gCurrentVersion) {
    // Kept on the drawing as for a drawing file, so the user learns what could not be read.
    EvObjectVersions::recordNewer(filer->database() != nullptr ? filer->database() : database(), objectId(),
                                  kClassName, version);
    return Oxad::eUnsupportedVersion;
  }
  if (const Oxad::ErrorStatus es = implementation()->zexInFields(filer, version); es != Oxad::eOk) return es;
  // dxfOutFields ends with the same marker it began with, so finding it here shows that
  // zexInFields stopped exactly at the end of its data.
  return filer->atSubclassData(kClassName) ? Oxad::eOk : Oxad::eBadDxfSequence;
}

bool PnDbGravityPressureConstraintBase::getIndexedAttribute(PnAttribute&, int) const { return false; }

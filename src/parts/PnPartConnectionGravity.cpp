// PnPartConnectionGravity.cpp — gravity slot records and the slot list operations.
#include "parts/PnPartConnectionGravity.h"

#include <limits>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbObject.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartStatus.h"

namespace {

// The entry at `position`, or null for a position outside the list.
PnPartConnection* entryAt(const PnPartConnectionList& list, std::size_t position) {
  // Null stands for both a position past the end and a null entry, which is why the callers report
  // eInvalidIndex for either.
  return position < list.size() ? list[position].get() : nullptr;
}

// The position of the entry nearest to the point by `distance` among those `qualifies`
// accepts; the first of equal distances wins. Null entries are skipped.
template <class Qualifies, class Distance>
Oxad::ErrorStatus findNearest(const PnPartConnectionList& list, std::size_t& position, Qualifies qualifies,
                              Distance distance) {
  double best = std::numeric_limits<double>::infinity();
  bool found = false;
  std::size_t bestPosition = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const PnPartConnection* entry = list[i].get();
    if (entry == nullptr || !qualifies(*entry)) continue;
    const double d = distance(entry->getPoint());
    // The first accepted entry is taken whatever its distance, and a later one must be strictly
    // nearer: distances 5, 3, 3 give position 1.
    if (found && !(d < best)) continue;
    best = d;
    bestPosition = i;
    found = true;
  }
  if (!found) return Oxad::eNothingToChooseFrom;
  // Written only on success; a search that finds nothing leaves the caller's position alone.
  position = bestPosition;
  return Oxad::eOk;
}

bool anyEntry(const PnPartConnection&) { return true; }
bool freeEntry(const PnPartConnection& entry) { return entry.isFree(); }

}  // namespace

// The slot stores a connector id, so whether it is free depends on the connector's current state.
// It is free without a valid id, when the connector does not open, or when the connector opens but
// is not connected.
bool PnPartConnectionGravity::isFree() const {
  if (!m_connectorId.isValid()) return true;
  const PnOpenedObject<PnDbNetworkPartConnector> connector(m_connectorId, OxDb::kForRead);
  return !connector || !connector->isConnected();
}

namespace {

bool stillSame(const OxDbStub* stub, const OxDbObject* object, std::uint64_t revision) {
  // The order of the tests matters: the remembered object pointer is dereferenced only after the
  // stub shows that this same object is still loaded. An object that was unloaded or replaced
  // fails at the address comparison.
  return stub != nullptr && stub->object == object && object->revision() == revision && !object->isErased();
}

// An object open for write may still change after its revision is noted, so it is not taken as a
// basis for a remembered joint.
bool settled(const OxDbObject* object) {
  return object != nullptr && object->objectId().stub() != nullptr && !object->isWriteEnabled() &&
         !object->isErased();
}

}  // namespace

// Answers from the remembered joint only while the part, the connector and the mate all still have
// the revisions noted by rememberJoint; a change to one of them makes it fail. The part is the
// caller's own live pointer, so its revision is read directly, while the other two go through
// their stubs. On false joinedPartId is not written, and the caller has to find the joined part
// itself.
bool PnPartConnectionGravity::rememberedJoint(const OxDbObject* part, OxDbObjectId& joinedPartId) const {
  if (m_joint.part == nullptr || m_joint.part != part || part->revision() != m_joint.partRevision) return false;
  if (!stillSame(m_joint.connector.stub, m_joint.connector.object, m_joint.connector.revision) ||
      !stillSame(m_joint.mate.stub, m_joint.mate.object, m_joint.mate.revision))
    return false;
  joinedPartId = m_joint.joinedPartId;
  return true;
}

// Only hints to the processor to load what rememberedJoint will read; no result depends on it. It
// pays when called some time ahead, for instance for several slots before they are examined. The
// byte offset below follows the layout of OxDbObject and must be adjusted if that changes, or the
// hint loads the wrong data.
void PnPartConnectionGravity::prefetchJoint() const {
  if (m_joint.part == nullptr) return;
  for (const Seen* seen : {&m_joint.connector, &m_joint.mate}) {
    __builtin_prefetch(seen->stub);
    // The revision and the erased flag.
    __builtin_prefetch(reinterpret_cast<const char*>(seen->object) + 100);
  }
}

void PnPartConnectionGravity::rememberJoint(const OxDbObject* part, const OxDbObject* connector,
                                            const OxDbObject* mate, const OxDbObjectId& joinedPartId) const {
  // Forgetting first means that a call refused below leaves no joint at all, rather than an
  // outdated one.
  forgetJoint();
  // The connector must also be the one this slot holds, otherwise the slot would later answer with
  // another slot's joined part.
  if (!settled(part) || !settled(connector) || !settled(mate) || connector->objectId() != m_connectorId) return;
  m_joint.connector = {connector->objectId().stub(), connector, connector->revision()};
  m_joint.mate = {mate->objectId().stub(), mate, mate->revision()};
  m_joint.joinedPartId = joinedPartId;
  m_joint.partRevision = part->revision();
  // A non-null part is what marks the joint as filled: rememberedJoint and prefetchJoint both test
  // it before using the other fields.
  m_joint.part = part;
}

std::unique_ptr<PnPartConnection> PnPartConnectionGravity::clone() const {
  // Only the connector id is carried over; a remembered joint stays with the original and the copy
  // starts without one.
  return std::make_unique<PnPartConnectionGravity>(m_connectorId);
}

void PnPartConnectionGravity::clearList(PnPartConnectionList& list) { list.clear(); }

Oxad::ErrorStatus PnPartConnectionGravity::appendToList(PnPartConnectionList& list,
                                                        std::unique_ptr<PnPartConnection> record) {
  // A null record is refused here and in replaceAt, although the list type itself allows null
  // entries.
  if (!record) return Oxad::eInvalidInput;
  list.push_back(std::move(record));
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPartConnectionGravity::replaceAt(PnPartConnectionList& list, std::size_t position,
                                                     std::unique_ptr<PnPartConnection> record) {
  if (!record) return Oxad::eInvalidInput;
  if (position >= list.size()) return Oxad::eInvalidIndex;
  // The former record is destroyed by the assignment. Unlike the other operations by position,
  // this one accepts a position whose entry is null, so it can fill an empty slot.
  list[position] = std::move(record);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPartConnectionGravity::cloneAt(const PnPartConnectionList& list, std::size_t position,
                                                   std::unique_ptr<PnPartConnection>& record) {
  const PnPartConnection* entry = entryAt(list, position);
  if (entry == nullptr) return Oxad::eInvalidIndex;
  // The caller's former record is released only once an entry has been found; on failure it is
  // kept.
  record = entry->clone();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPartConnectionGravity::setConnectedIdAt(PnPartConnectionList& list, std::size_t position,
                                                            const OxDbObjectId& id) {
  PnPartConnection* entry = entryAt(list, position);
  if (entry == nullptr) return Oxad::eInvalidIndex;
  entry->setConnectedId(id);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPartConnectionGravity::getConnectedIdAt(const PnPartConnectionList& list, std::size_t position,
                                                            OxDbObjectId& id) {
  const PnPartConnection* entry = entryAt(list, position);
  if (entry == nullptr) return Oxad::eInvalidIndex;
  id = entry->getConnectedId();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPartConnectionGravity::resetAt(PnPartConnectionList& list, std::size_t position) {
  PnPartConnection* entry = entryAt(list, position);
  if (entry == nullptr) return Oxad::eInvalidIndex;
  entry->reset();
  return Oxad::eOk;
}

// False also covers a position outside the list and a null entry, so it must not be read as
// "joined".
bool PnPartConnectionGravity::isFreeAt(const PnPartConnectionList& list, std::size_t position) {
  const PnPartConnection* entry = entryAt(list, position);
  return entry != nullptr && entry->isFree();
}

// Asks each record in turn, and a gravity record with a valid id opens its connector to answer, so
// the count costs up to one open per slot.
int PnPartConnectionGravity::countJoined(const PnPartConnectionList& list) {
  int joined = 0;
  for (const auto& entry : list)
    if (entry && !entry->isFree()) ++joined;
  return joined;
}

Oxad::ErrorStatus PnPartConnectionGravity::resetConnectionById(PnPartConnectionList& list, const OxDbObjectId& id) {
  std::size_t position = 0;
  if (const Oxad::ErrorStatus es = findConnectionById(list, id, position); es != Oxad::eOk) return es;
  // The search matches only non-null entries, so the entry needs no further test. Only the first
  // match is reset; a second slot with the same id keeps its connection.
  list[position]->reset();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPartConnectionGravity::findConnectionById(const PnPartConnectionList& list,
                                                              const OxDbObjectId& id, std::size_t& position) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] && list[i]->getConnectedId() == id) {
      position = i;
      return Oxad::eOk;
    }
  }
  return Oxad::eInvalidIndex;
}

// Slots without a valid id are left out and duplicates are kept, so an index in ids is not a slot
// position: three slots with nothing in the middle one give two ids. Use connectorIds where
// positions matter. An empty result is reported as eNoConnectedId.
Oxad::ErrorStatus PnPartConnectionGravity::getConnectedIds(const PnPartConnectionList& list,
                                                           std::vector<OxDbObjectId>& ids) {
  ids.clear();
  for (const auto& entry : list) {
    if (!entry) continue;
    const OxDbObjectId id = entry->getConnectedId();
    if (id.isValid()) ids.push_back(id);
  }
  return ids.empty() ? PnPartStatus::eNoConnectedId : Oxad::eOk;
}

Oxad::ErrorStatus PnPartConnectionGravity::findNearestConnection(const PnPartConnectionList& list,
                                                                 const OxGePoint2d& point, std::size_t& position) {
  // Distance is measured in plan and z is ignored. From (0, 0), an entry at (0, 1, 50) is 1 away
  // and beats one at (3, 4, 0), which is 5 away; in 3d from the origin the second would win.
  return findNearest(list, position, anyEntry, [&](const OxGePoint3d& p) { return p.convert2d().distanceTo(point); });
}

Oxad::ErrorStatus PnPartConnectionGravity::findNearestFreeConnection(const PnPartConnectionList& list,
                                                                     const OxGePoint2d& point, std::size_t& position) {
  // freeEntry runs before the distance is taken, so joined slots never compete, however near they
  // lie.
  return findNearest(list, position, freeEntry, [&](const OxGePoint3d& p) { return p.convert2d().distanceTo(point); });
}

Oxad::ErrorStatus PnPartConnectionGravity::findNearestConnection3d(const PnPartConnectionList& list,
                                                                   const OxGePoint3d& point, std::size_t& position) {
  return findNearest(list, position, anyEntry, [&](const OxGePoint3d& p) { return p.distanceTo(point); });
}

Oxad::ErrorStatus PnPartConnectionGravity::findNearestFreeConnection3d(const PnPartConnectionList& list,
                                                                       const OxGePoint3d& point,
                                                                       std::size_t& position) {
  return findNearest(list, position, freeEntry, [&](const OxGePoint3d& p) { return p.distanceTo(point); });
}

// Gives exactly one id per entry, null for a null entry or a record of another class, so index i
// of the result belongs to position i of the list. writeConnectorIds relies on this to keep the
// slot numbering.
std::vector<OxDbObjectId> PnPartConnectionGravity::connectorIds(const PnPartConnectionList& list) {
  std::vector<OxDbObjectId> ids;
  ids.reserve(list.size());
  for (const auto& entry : list) {
    const auto* gravity = dynamic_cast<const PnPartConnectionGravity*>(entry.get());
    ids.push_back(gravity ? gravity->getConnectorId() : OxDbObjectId::kNull);
  }
  return ids;
}

// The layout is a 32-bit count followed by that many hard pointer ids, null ones included;
// readConnectorIds must read the same sequence. Errors while writing are not tested one by one but
// reported through the filer's status at the end.
Oxad::ErrorStatus PnPartConnectionGravity::writeConnectorIds(OxDbDwgFiler* filer, const PnPartConnectionList& list) {
  const std::vector<OxDbObjectId> ids = connectorIds(list);
  filer->writeUInt32(static_cast<std::uint32_t>(ids.size()));
  for (const OxDbObjectId& id : ids) filer->writeHardPointerId(id);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnPartConnectionGravity::readConnectorIds(OxDbDwgFiler* filer, PnPartConnectionList& list) {
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  // The count comes from the stored data, so it is checked against the least size of an id before
  // reserve allocates by it.
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kHardPointerId))) return filer->filerStatus();
  // Records are collected in a local list and moved into the caller's at the end, so a read that
  // fails halfway leaves the existing connections as they were.
  PnPartConnectionList read;
  read.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbHardPointerId id;
    if (const Oxad::ErrorStatus es = filer->readHardPointerId(&id); es != Oxad::eOk) return es;
    // A null id also makes a record: an entry that was null when written comes back as a free
    // gravity slot at the same position.
    read.push_back(std::make_unique<PnPartConnectionGravity>(id));
  }
  list = std::move(read);
  return filer->filerStatus();
}

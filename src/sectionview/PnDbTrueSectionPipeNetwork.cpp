// PnDbTrueSectionPipeNetwork.cpp — registration, records and filing of PnDbTrueSectionPipeNetwork.
#include "sectionview/PnDbTrueSectionPipeNetwork.h"

#include <string>

#include "display/PnDispRepFiling.h"
#include "ev/EvClassReadScope.h"
#include "ev/EvStatusMessages.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbFilerLimits.h"

// Keeps and files the record of which outline and hatch entities stand for each cut part, segment
// by segment, in one block. The records sit in a map of parts, each holding a map of segments.
// Clearing, destruction and reading all go through empty(), which decides whether the drawing
// entities go along with the records. The binary form is written by writeOwnFields and read back
// by readOwnFields, so the two must keep the same item order and pointer kinds.
PN_DEFINE_DB_CLASS(PnDbTrueSectionPipeNetwork, OxDbObject, L"PN_NETWORK_TRUESECTION", PnProxy::kQuietEntityDisplay, 25, -1, -1)

namespace {

// Erases the entities of the ids (other objects are skipped) and empties the list.
void eraseEntities(std::vector<OxDbObjectId>& ids) {
  for (const OxDbObjectId& id : ids) {
    OxDbEntity* entity = nullptr;
    // An id that does not open as an entity for writing is passed over, yet it still leaves the
    // list with the others at the end.
    if (oxdbOpenObject(entity, id, OxDb::kForWrite) != Oxad::eOk) continue;
    entity->erase();
    entity->close();
  }
  ids.clear();
}

// The smallest record of one part: its id and a segment count.
std::size_t partBytes() { return oxdbMinItemBytes(OxDbItem::kSoftPointerId) + oxdbMinItemBytes(OxDbItem::kUInt32); }
// The smallest record of one segment: its index and two empty id counts.
std::size_t segmentBytes() { return oxdbMinItemBytes(OxDbItem::kUInt32) + 2 * oxdbMinItemBytes(OxDbItem::kInt32); }

// A count of ids as read: negative counts and counts the rest of the record cannot hold
// are errors (the filer then says so).
bool checkIdCount(OxDbDwgFiler* filer, std::int32_t count) {
  if (count < 0) {
    filer->setError(Oxad::eFilerError, L"negative id count in a true-section record");
    return false;
  }
  // The sign must be tested before this cast: -1 would turn into 18446744073709551615.
  return oxdbCheckCount(filer, static_cast<std::uint64_t>(count), oxdbMinItemBytes(OxDbItem::kHardPointerId));
}

// Appends to the list without clearing it, so callers pass an empty one. When a read fails midway,
// the ids read so far stay in it.
Oxad::ErrorStatus readIds(OxDbDwgFiler* filer, std::vector<OxDbObjectId>& ids) {
  std::int32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readInt32(&count); es != Oxad::eOk) return es;
  if (!checkIdCount(filer, count)) return Oxad::eFilerError;
  for (std::int32_t i = 0; i < count; ++i) {
    OxDbHardPointerId id;
    if (const Oxad::ErrorStatus es = filer->readHardPointerId(&id); es != Oxad::eOk) return es;
    ids.push_back(id);
  }
  return Oxad::eOk;
}

void writeIds(OxDbDwgFiler* filer, const std::vector<OxDbObjectId>& ids) {
  filer->writeInt32(static_cast<std::int32_t>(ids.size()));
  for (const OxDbObjectId& id : ids) filer->writeHardPointerId(OxDbHardPointerId(id));
}

}  // namespace

PnDbTrueSectionPipeNetwork::~PnDbTrueSectionPipeNetwork() { empty(false); }

// A null id can mean that no block is set or that the object is not open for reading; the caller
// cannot tell which.
OxDbObjectId PnDbTrueSectionPipeNetwork::blockId() const {
  return assertReadEnabled() == Oxad::eOk ? m_blockId : OxDbObjectId();
}

const PnDbTrueSectionPipeNetwork::PartMap& PnDbTrueSectionPipeNetwork::parts() const {
  // The result is a reference, so a refused read needs an empty map that outlives the call.
  static const PartMap kNone;
  return assertReadEnabled() == Oxad::eOk ? m_parts : kNone;
}

Oxad::ErrorStatus PnDbTrueSectionPipeNetwork::clearTrueSections(bool erase) {
  // A refused write returns here, before any record or entity is touched.
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  empty(erase);
  return Oxad::eOk;
}

void PnDbTrueSectionPipeNetwork::empty(bool erase) {
  // Entities must be erased before the map is cleared, because their ids are taken from these
  // records. The block id is kept in either case.
  if (erase)
    for (auto& [partId, part] : m_parts)
      for (auto& [index, segment] : part->segments) {
        eraseEntities(segment->outlineIds);
        eraseEntities(segment->hatchIds);
      }
  m_parts.clear();
}

// --- Filing. -----------------------------------------------------------------------------

Oxad::ErrorStatus PnDbTrueSectionPipeNetwork::writeOwnFields(OxDbDwgFiler* filer) const {
  // One part with one segment of index 0, two outlines and one hatch is filed as: block id, 1,
  // part id, 1, 0, 2, id, id, 1, id.
  filer->writeHardPointerId(OxDbHardPointerId(m_blockId));
  filer->writeUInt32(static_cast<std::uint32_t>(m_parts.size()));
  for (const auto& [partId, part] : m_parts) {
    filer->writeSoftPointerId(OxDbSoftPointerId(partId));
    filer->writeUInt32(static_cast<std::uint32_t>(part->segments.size()));
    for (const auto& [index, segment] : part->segments) {
      filer->writeUInt32(index);
      writeIds(filer, segment->outlineIds);
      writeIds(filer, segment->hatchIds);
    }
  }
  // The single writes are not checked; their outcome is asked of the filer once, here.
  return filer->filerStatus();
}

// Reading stops at the first filer error; a repeated part or segment is read and dropped.
Oxad::ErrorStatus PnDbTrueSectionPipeNetwork::readOwnFields(OxDbDwgFiler* filer) {
  // Reading replaces the records only, so the entities they named are not erased.
  empty(false);
  m_blockId = OxDbObjectId();
  OxDbHardPointerId blockId;
  if (const Oxad::ErrorStatus es = filer->readHardPointerId(&blockId); es != Oxad::eOk) return es;
  m_blockId = blockId;
  std::uint32_t partCount = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&partCount); es != Oxad::eOk) return es;
  // The count is checked against the smallest possible part record before the loop trusts it.
  if (!oxdbCheckCount(filer, partCount, partBytes())) return Oxad::eFilerError;
  for (std::uint32_t p = 0; p < partCount; ++p) {
    OxDbSoftPointerId partId;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&partId); es != Oxad::eOk) return es;
    std::uint32_t segmentCount = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&segmentCount); es != Oxad::eOk) return es;
    if (!oxdbCheckCount(filer, segmentCount, segmentBytes())) return Oxad::eFilerError;
    auto part = std::make_unique<PnTrueSectionPartRecord>();
    // The block id is filed once for the whole object and copied into each part and segment record
    // here.
    part->blockId = m_blockId;
    for (std::uint32_t s = 0; s < segmentCount; ++s) {
      std::uint32_t index = 0;
      if (const Oxad::ErrorStatus es = filer->readUInt32(&index); es != Oxad::eOk) return es;
      auto segment = std::make_unique<PnTrueSectionSegmentRecord>();
      segment->blockId = m_blockId;
      if (const Oxad::ErrorStatus es = readIds(filer, segment->outlineIds); es != Oxad::eOk) return es;
      if (const Oxad::ErrorStatus es = readIds(filer, segment->hatchIds); es != Oxad::eOk) return es;
      // The first record of an index wins. A repeat still has to be read in full, or the filer
      // would stand in the middle of it.
      part->segments.try_emplace(index, std::move(segment));
    }
    // A part enters the map only once all its segments are read. After an error the earlier parts
    // remain and the unfinished one is discarded.
    m_parts.try_emplace(partId, std::move(part));
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbTrueSectionPipeNetwork::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(filer); es != Oxad::eOk) return es;
  PnDispRepFiling::writeVersion(filer, gCurrentVersion);
  return writeOwnFields(filer);
}

Oxad::ErrorStatus PnDbTrueSectionPipeNetwork::dwgInFields(OxDbDwgFiler* filer) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(filer); es != Oxad::eOk) return es;
  // The version is checked against the range from 127 to the current one but not handed to
  // readOwnFields, which reads a single layout. A changed layout would need the version passed on.
  if (const Oxad::ErrorStatus es = PnDispRepFiling::readVersion(filer, kClassName, kFirstVersion, gCurrentVersion);
      es != Oxad::eOk)
    return es;
  return readOwnFields(filer);
}

// The own fields have no exchange form: after the header both directions answer
// eNotImplemented.
Oxad::ErrorStatus PnDbTrueSectionPipeNetwork::dxfOutFields(OxDbDxfFiler* filer) const {
  // Refused before the base class writes, so a file receives nothing of this object.
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  if (const Oxad::ErrorStatus es = OxDbObject::dxfOutFields(filer); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = PnDispRepFiling::writeExchange(filer, kClassName, gCurrentVersion); es != Oxad::eOk)
    return es;
  return Oxad::eNotImplemented;
}

Oxad::ErrorStatus PnDbTrueSectionPipeNetwork::dxfInFields(OxDbDxfFiler* filer) {
  // Here the error is also set on the filer, besides being returned, and nothing has been read
  // yet.
  if (filer->filerType() == OxDb::kFileFiler) {
    filer->setError(Oxad::eBadDxfSequence, evStatusMessageText(Oxad::eBadDxfSequence));
    return Oxad::eBadDxfSequence;
  }
  if (const Oxad::ErrorStatus es = OxDbObject::dxfInFields(filer); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = PnDispRepFiling::readExchange(filer, kClassName, gCurrentVersion); es != Oxad::eOk)
    return es;
  return Oxad::eNotImplemented;
}

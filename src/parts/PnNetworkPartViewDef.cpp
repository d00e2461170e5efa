// PnNetworkPartViewDef.cpp — blocks, shapes, outline, connection points and filing of view definitions.
#include "parts/PnNetworkPartViewDef.h"

#include "ev/EvOpenScope.h"
#include "ev/EvReferencePass.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbDwgFiler.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnPartModelSlots.h"

// Keeps what a part looks like in a view, with the domain deciding which members are filed: title,
// caption, two blocks, outline and connection points for a structure, two shapes for a pipe, a
// keyed block map for fittings and appurtenances. The setters test their input and then ask for
// write access before they change a member. For a structure, a new body block leads to buildBody,
// which draws the outline from the block's solids. Filing starts with domain and description,
// because the reader picks the layout by domain. Each write function has a reading partner that
// must keep the same order and version tests.
PN_DEFINE_VERSIONED_IMP_CLASS(PnNetworkPartViewDef, PnImpObj)

namespace {

// Resource ids of the labels that listProperties loads.
constexpr int kDescriptionTextId = 2135;
constexpr int kDomainTextId = 1772;

// Smallest stream forms, for checking counts against the bytes a record has left:
// a point item is its kind byte and three reals, a UInt32 five bytes, a Bool two, an
// Int32 five and an id its kind byte and eight bytes.
constexpr std::size_t kPointItemBytes = 1 + 24;
constexpr std::size_t kUInt32ItemBytes = 1 + 4;
constexpr std::size_t kBoolItemBytes = 1 + 1;
constexpr std::size_t kInt32ItemBytes = 1 + 4;
constexpr std::size_t kIdItemBytes = 1 + 8;

bool isBlock(const OxDbObjectId& id) {
  // The class comes from the id, so the object need not be opened. An id that is not valid counts
  // as no block.
  const OxRxClass* cls = id.isValid() ? id.objectClass() : nullptr;
  return cls != nullptr && cls->isDerivedFrom(OxDbBlockTableRecord::desc());
}

void writeShape(OxDbDwgFiler* filer, const std::unique_ptr<EvCurveSet>& shape) {
  if (shape) {
    shape->dwgOutFields(filer);
  } else {
    // The normal layout has no flag for a missing shape, and the reader expects one in this place.
    // A missing slot is therefore written as an empty shape and comes back as one; only the undo
    // layout keeps the difference.
    EvCurveSet().dwgOutFields(filer);
  }
}

Oxad::ErrorStatus readShape(OxDbDwgFiler* filer, std::unique_ptr<EvCurveSet>& shape) {
  // A slot may be missing after copyFrom or an undo read, so it is created before it is filled.
  if (!shape) shape = std::make_unique<EvCurveSet>();
  return shape->dwgInFields(filer);
}

}  // namespace

// Makes a deep copy, since each point owns its record through a unique_ptr. The old record goes
// first, so a source without one leaves none behind. The copied record's owner is not set here;
// setConnectionPoints does that for the points it stores.
PnNetworkPartViewDef::ConnectionPoint& PnNetworkPartViewDef::ConnectionPoint::operator=(
    const ConnectionPoint& other) {
  if (&other == this) return *this;
  id = other.id;
  point = other.point;
  record.reset();
  if (other.record) {
    record = std::make_unique<PnNetworkPartRecord>();
    record->copyFrom(other.record.get());
  }
  return *this;
}

PnNetworkPartViewDef::PnNetworkPartViewDef()
    : m_shape(std::make_unique<EvCurveSet>()),
      m_secondShape(std::make_unique<EvCurveSet>()),
      m_outline(std::make_unique<EvCurveSet>()) {}

PnNetworkPartViewDef::~PnNetworkPartViewDef() = default;

template <class T>
Oxad::ErrorStatus PnNetworkPartViewDef::setValue(T& member, const T& value) {
  // An equal value answers eOk before write access is asked for, so setting the same value again
  // also succeeds on an object that is not open for write.
  if (member == value) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  member = value;
  return Oxad::eOk;
}

// Changes only the number: members of the earlier domain stay, and no outline is built.
Oxad::ErrorStatus PnNetworkPartViewDef::setDomain(int domain) { return setValue(m_domain, domain); }

Oxad::ErrorStatus PnNetworkPartViewDef::getDescription(EvRmCString& description) const {
  // An empty description counts as none, and the caller's string keeps its value.
  if (m_description.isEmpty()) return Oxad::eInvalidInput;
  description = m_description;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartViewDef::setDescription(const EvRmCString& description) {
  return setValue(m_description, description);
}

Oxad::ErrorStatus PnNetworkPartViewDef::setTitle(const EvRmCString& title) { return setValue(m_title, title); }

Oxad::ErrorStatus PnNetworkPartViewDef::setCaption(const EvRmCString& caption) {
  return setValue(m_caption, caption);
}

Oxad::ErrorStatus PnNetworkPartViewDef::copyIntoSlot(std::unique_ptr<EvCurveSet>& slot, const EvCurveSet* shape) {
  if (shape == nullptr) return Oxad::eKeyNotFound;
  if (slot) *slot = *shape;
  return Oxad::eOk;
}

OxDbObjectId PnNetworkPartViewDef::getBlockId() const {
  // The body block wins. Without one, as for a fitting that has only its block map, the block
  // under key 0 is answered, or a null id if that key is missing.
  if (!m_bodyBlockId.isNull()) return m_bodyBlockId;
  return getBlock(0);
}

Oxad::ErrorStatus PnNetworkPartViewDef::checkUsableBlock(const OxDbObjectId& blockId) {
  // The block is open only within this function, so it is closed again before buildBody opens it
  // for setBlockId. A failed opening passes its own status on, which lets callers tell it from an
  // external reference.
  EvReadScope<OxDbBlockTableRecord> block(blockId);
  if (!block.isOpen()) return block.status();
  return block->isFromExternalReference() ? Oxad::eIsExternalReference : Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartViewDef::setBlockId(const OxDbObjectId& blockId) {
  // The same id returns at once, so calling this again with it does not rebuild the outline.
  if (blockId == m_bodyBlockId) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = checkUsableBlock(blockId); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Stored first because buildBody reads the member. If the build fails, its status is answered
  // but the new id stays. The domain has to be set before this call, since the outline is built
  // only for a structure.
  m_bodyBlockId = blockId;
  return m_domain == PnDomain::eStructure ? buildBody() : Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartViewDef::setSolidBlockId(const OxDbObjectId& blockId) {
  if (blockId == m_solidBlockId) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = checkUsableBlock(blockId); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_solidBlockId = blockId;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartViewDef::addBlock(int key, const OxDbObjectId& blockId) {
  // Refuses a key in use, even for the same block; setBlock is the call that replaces an entry.
  if (m_blocks.count(key) != 0) return Oxad::eDuplicateRecordName;
  return setBlock(key, blockId);
}

Oxad::ErrorStatus PnNetworkPartViewDef::setBlock(int key, const OxDbObjectId& blockId) {
  // Checked before the comparison, unlike in setBlockId: setting the same block again still fails
  // if the block can no longer be used.
  if (const Oxad::ErrorStatus es = checkUsableBlock(blockId); es != Oxad::eOk) return es;
  if (const auto it = m_blocks.find(key); it != m_blocks.end() && it->second == blockId) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_blocks[key] = blockId;
  return Oxad::eOk;
}

OxDbObjectId PnNetworkPartViewDef::getBlock(int key) const {
  const auto it = m_blocks.find(key);
  return it == m_blocks.end() ? OxDbObjectId() : it->second;
}

Oxad::ErrorStatus PnNetworkPartViewDef::setConnectionPoints(const std::vector<ConnectionPoint>& points) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_connectionPoints = points;
  // The records in the list are copies made by the assignment, so they need this view definition
  // as their owner. The caller's points are not touched.
  for (ConnectionPoint& point : m_connectionPoints)
    if (point.record) point.record->setOwnerImp(this);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartViewDef::buildBody() {
  // Opened as a plain object and cast afterwards, so a body id of another class answers
  // eKeyNotFound and not an opening error.
  EvReadScope<OxDbObject> block(m_bodyBlockId);
  if (!block.isOpen()) return block.status();
  const auto* record = OxDbBlockTableRecord::cast(block.get());
  if (record == nullptr) return Oxad::eKeyNotFound;
  // A rebuild replaces the outline: edges of an earlier block must not stay in it.
  if (!m_outline) m_outline = std::make_unique<EvCurveSet>();
  m_outline->clear();
  const auto edges = pnPartModelSlots().getSolidHiddenLineEdges;
  Oxad::ErrorStatus status = Oxad::eOk;
  for (const OxDbObjectId& entityId : record->entityIds()) {
    // Compares for exactly this class by the id alone, so other entities are passed over without
    // being opened.
    if (entityId.objectClass() != OxDb3dSolid::desc()) continue;
    EvReadScope<OxDb3dSolid> solid(entityId);
    if (!solid.isOpen()) {
      status = solid.status();
      // Goes on with the next entity, so the remaining solids can still add their edges to the
      // outline.
      continue;
    }
    // The hidden-line edges come from a copy, so the block's solid is only read.
    OxDb3dSolid copy;
    copy.copyFrom(*solid.get());
    // Without the hidden-line outliner the outline cannot be built (its library is missing).
    status = edges ? edges(copy, *m_outline, kOutlineColor, OxGeVector3d::kYAxis) : Oxad::eInvalidInput;
  }
  // A block without solids ends here with eOk and an empty outline.
  return status;
}

Oxad::ErrorStatus PnNetworkPartViewDef::copyFrom(const PnImpObj* other) {
  const PnNetworkPartViewDef* source = cast(other);
  if (source == nullptr) return Oxad::eInvalidInput;
  if (source == this) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = PnImpObj::copyFrom(other); es != Oxad::eOk) return es;
  m_domain = source->m_domain;
  m_description = source->m_description;
  m_title = source->m_title;
  m_bodyBlockId = source->m_bodyBlockId;
  m_caption = source->m_caption;
  m_solidBlockId = source->m_solidBlockId;
  // Brings a slot to the state of the source in three cases: a missing source shape removes it, an
  // existing slot is assigned in place and keeps its object, and a missing slot gets a new copy.
  // Testing the source first keeps the later branches from reading through a null pointer.
  const auto match = [](std::unique_ptr<EvCurveSet>& slot, const std::unique_ptr<EvCurveSet>& from) {
    if (!from) {
      slot.reset();
    } else if (slot) {
      *slot = *from;
    } else {
      slot = std::make_unique<EvCurveSet>(*from);
    }
  };
  match(m_shape, source->m_shape);
  match(m_secondShape, source->m_secondShape);
  match(m_outline, source->m_outline);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartViewDef::audit(OxDbAuditInfo* info) {
  PnImpObj::audit(info);
  const OxDbObject* object = ownerObject();
  // Only structures need the two blocks, and a finding needs both an object to name and an info to
  // report to.
  if (m_domain != PnDomain::eStructure || object == nullptr || info == nullptr) return Oxad::eOk;
  if (isBlock(m_bodyBlockId) && isBlock(m_solidBlockId)) return Oxad::eOk;
  info->printError(object, OxDbBlockTableRecord::desc()->name(), L"body or solid block is no block definition",
                   info->fixErrors() ? L"cleared" : L"");
  info->errorsFound(1);
  // Without write access the error stays counted as found but not as fixed. Both ids are cleared
  // together, even when only one is wrong, because the pair counts as one error.
  if (info->fixErrors() && assertWriteEnabled() == Oxad::eOk) {
    m_bodyBlockId.setNull();
    m_solidBlockId.setNull();
    info->errorsFixed(1);
  }
  return Oxad::eOk;
}

void PnNetworkPartViewDef::reportReferences(EvReferencePass& pass) const {
  PnImpObj::reportReferences(pass);
  pass.reportReference(m_bodyBlockId);
  pass.reportReference(m_solidBlockId);
  // Blocks are reported whatever the domain is, so entries left from an earlier domain are
  // included.
  for (const auto& [key, blockId] : m_blocks) pass.reportReference(blockId);
}

Oxad::ErrorStatus PnNetworkPartViewDef::validate(bool strict) const {
  if (const Oxad::ErrorStatus es = PnImpObj::validate(strict); es != Oxad::eOk) return es;
  const bool structure = m_domain == PnDomain::eStructure;
  // The loose check only asks that a structure has both ids set. The strict one also needs an
  // owner object and ids that name block definitions: a body id pointing at a solid passes the
  // first and fails the second.
  if (!strict) {
    const bool valid = !structure || (!m_bodyBlockId.isNull() && !m_solidBlockId.isNull());
    return valid ? Oxad::eOk : Oxad::eInvalidOwnerObject;
  }
  if (ownerObject() == nullptr) return Oxad::eInvalidOwnerObject;
  const bool valid = !structure || (isBlock(m_bodyBlockId) && isBlock(m_solidBlockId));
  return valid ? Oxad::eOk : Oxad::eInvalidOwnerObject;
}

void PnNetworkPartViewDef::listProperties(std::vector<EvStringItem>& items) const {
  PnImpObj::listProperties(items);
  items.push_back({loadModuleString(kDescriptionTextId), m_description});
  items.push_back({loadModuleString(kDomainTextId), EvRmCString::format(L"%d", m_domain)});
}

Oxad::ErrorStatus PnNetworkPartViewDef::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpObj::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // Filed in 16 bits, so a domain has to lie between -32768 and 32767 to come back unchanged.
  filer->writeInt16(static_cast<std::int16_t>(m_domain));
  filer->writeString(m_description);
  // Undo files the members of all domains, because the domain itself can be changed by an edit and
  // the other members keep their values meanwhile.
  if (filer->filerType() == OxDb::kUndoFiler) {
    writeUndoState(filer, version);
    return filer->filerStatus();
  }
  switch (m_domain) {
    case PnDomain::eStructure:
      writeStructureHead(filer);
      // An older version gets no outline; vexInFields makes up for it by building one from the
      // body block.
      if (version >= kOutlineVersion) writeShape(filer, m_outline);
      if (version >= kConnectionPointsVersion) writeConnectionPoints(filer, version);
      break;
    case PnDomain::ePipe:
      writeShape(filer, m_shape);
      writeShape(filer, m_secondShape);
      break;
    case PnDomain::eFitting:
    case PnDomain::eAppurtenance:
      writeBlockMap(filer);
      break;
    default:
      break;
  }
  return filer->filerStatus();
}

void PnNetworkPartViewDef::writeConnectionPoints(OxDbDwgFiler* filer, std::int16_t version) const {
  filer->writeUInt32(static_cast<std::uint32_t>(m_connectionPoints.size()));
  for (const ConnectionPoint& point : m_connectionPoints) {
    filer->writePoint3d(point.point);
    filer->writeUInt32(point.id);
    // For versions before the records, a point ends after its id. The reader makes the same test,
    // and a flag written here regardless would shift everything after it.
    if (version < kConnectionRecordsVersion) continue;
    filer->writeBool(point.record != nullptr);
    if (point.record) point.record->vexOutFields(filer, version);
  }
}

void PnNetworkPartViewDef::writeBlockMap(OxDbDwgFiler* filer) const {
  filer->writeUInt32(static_cast<std::uint32_t>(m_blocks.size()));
  for (const auto& [key, blockId] : m_blocks) {
    filer->writeInt32(key);
    filer->writeHardPointerId(blockId);
  }
}

void PnNetworkPartViewDef::writeUndoState(OxDbDwgFiler* filer, std::int16_t version) const {
  writeStructureHead(filer);
  // Which slots a copy removed is part of the state too.
  for (const std::unique_ptr<EvCurveSet>* slot : {&m_shape, &m_secondShape, &m_outline}) {
    filer->writeBool(*slot != nullptr);
    if (*slot) (*slot)->dwgOutFields(filer);
  }
  writeConnectionPoints(filer, version);
  writeBlockMap(filer);
}

void PnNetworkPartViewDef::writeStructureHead(OxDbDwgFiler* filer) const {
  filer->writeString(m_title);
  filer->writeHardPointerId(m_bodyBlockId);
  filer->writeString(m_caption);
  filer->writeHardPointerId(m_solidBlockId);
}

Oxad::ErrorStatus PnNetworkPartViewDef::readStructureHead(OxDbDwgFiler* filer) {
  // Read into locals first, so a failure in any of the four leaves the old title, caption and
  // block ids as they were.
  std::wstring title;
  std::wstring caption;
  OxDbHardPointerId bodyBlockId;
  OxDbHardPointerId solidBlockId;
  filer->readString(&title);
  filer->readHardPointerId(&bodyBlockId);
  filer->readString(&caption);
  filer->readHardPointerId(&solidBlockId);
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  m_title = title;
  m_bodyBlockId = bodyBlockId;
  m_caption = caption;
  m_solidBlockId = solidBlockId;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartViewDef::readUndoState(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = readStructureHead(filer); es != Oxad::eOk) return es;
  for (std::unique_ptr<EvCurveSet>* slot : {&m_shape, &m_secondShape, &m_outline}) {
    bool present = false;
    if (const Oxad::ErrorStatus es = filer->readBool(&present); es != Oxad::eOk) return es;
    if (!present) {
      // The slot was missing when the state was written, so it is removed again, and no shape
      // follows in the stream.
      slot->reset();
      continue;
    }
    if (const Oxad::ErrorStatus es = readShape(filer, *slot); es != Oxad::eOk) return es;
  }
  if (const Oxad::ErrorStatus es = readConnectionPoints(filer, version); es != Oxad::eOk) return es;
  // readBlockMap adds and overwrites but does not remove: with keys 1 and 2 present and only 1
  // filed, key 2 would survive the undo.
  m_blocks.clear();
  return readBlockMap(filer);
}

Oxad::ErrorStatus PnNetworkPartViewDef::readConnectionPoints(OxDbDwgFiler* filer, std::int16_t version) {
  m_connectionPoints.clear();
  std::uint32_t n = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&n); es != Oxad::eOk) return es;
  // The least a point can take: 25 + 5 = 30 bytes, or 32 with the record flag. The records
  // themselves vary in size and are left out, so the check does not refuse a valid count.
  const std::size_t each = kPointItemBytes + kUInt32ItemBytes + (version >= kConnectionRecordsVersion ? kBoolItemBytes : 0);
  // Tested before the reserve, so a damaged count cannot ask for a huge block of memory. A count
  // of 1000 with the flag needs at least 32000 bytes left in the record.
  if (!oxdbCheckCount(filer, n, each)) return filer->filerStatus();
  m_connectionPoints.reserve(n);
  for (std::uint32_t i = 0; i < n && filer->filerStatus() == Oxad::eOk; ++i) {
    ConnectionPoint point;
    filer->readPoint3d(&point.point);
    filer->readUInt32(&point.id);
    // Stays false for versions without the flag, so their points get no record.
    bool hasRecord = false;
    if (version >= kConnectionRecordsVersion) filer->readBool(&hasRecord);
    if (hasRecord) {
      point.record = std::make_unique<PnNetworkPartRecord>();
      // Set before the read, so the record already has its owner while its fields come in.
      point.record->setOwnerImp(this);
      point.record->vexInFields(filer, version);
    }
    m_connectionPoints.push_back(std::move(point));
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnNetworkPartViewDef::readBlockMap(OxDbDwgFiler* filer) {
  std::uint32_t n = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&n); es != Oxad::eOk) return es;
  // An entry takes 5 + 9 = 14 bytes, so a count of 10 needs at least 140 bytes left.
  if (!oxdbCheckCount(filer, n, kInt32ItemBytes + kIdItemBytes)) return filer->filerStatus();
  for (std::uint32_t i = 0; i < n && filer->filerStatus() == Oxad::eOk; ++i) {
    std::int32_t key = 0;
    OxDbHardPointerId blockId;
    filer->readInt32(&key);
    // Stored only once the id has been read, so a stream that breaks off leaves no key with an
    // unread id. If a key comes twice, the later block stays.
    if (filer->readHardPointerId(&blockId) == Oxad::eOk) m_blocks[key] = blockId;
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnNetworkPartViewDef::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpObj::vexInFields(filer, version); es != Oxad::eOk) return es;
  // Domain and description go through locals, so both keep their old values if either read fails.
  std::int16_t domain = 0;
  std::wstring description;
  filer->readInt16(&domain);
  filer->readString(&description);
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  m_domain = domain;
  m_description = description;
  // Has to come before the switch, since the undo layout does not depend on the domain.
  if (filer->filerType() == OxDb::kUndoFiler) return readUndoState(filer, version);
  switch (m_domain) {
    case PnDomain::eStructure: {
      if (const Oxad::ErrorStatus es = readStructureHead(filer); es != Oxad::eOk) return es;
      // Three cases need a rebuild: a version without a filed outline, an outline that came in
      // empty, and one that fails isValid. The last is tested only up to
      // kLastUncheckedOutlineVersion; a later version with a filled outline keeps it as read.
      bool rebuild = version < kOutlineVersion;
      if (!rebuild) {
        if (const Oxad::ErrorStatus es = readShape(filer, m_outline); es != Oxad::eOk) return es;
        rebuild = m_outline->contentCount() == 0 ||
                  (version <= kLastUncheckedOutlineVersion && !m_outline->isValid());
      }
      if (version >= kConnectionPointsVersion) {
        if (const Oxad::ErrorStatus es = readConnectionPoints(filer, version); es != Oxad::eOk) return es;
      }
      // The repair is best effort: a body block not read yet leaves the outline empty,
      // and the record still reads.
      if (rebuild) buildBody();
      break;
    }
    case PnDomain::ePipe:
      // The answers of these reads are not tested one by one; the method ends with the filer's own
      // status.
      readShape(filer, m_shape);
      readShape(filer, m_secondShape);
      break;
    case PnDomain::eFitting:
    case PnDomain::eAppurtenance:
      readBlockMap(filer);
      break;
    default:
      break;
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnNetworkPartViewDef::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  // Blocks, shapes and points are not passed to this filer here, only the class name through the
  // marker helper.
  return zexOutMarker(PnImpObj::zexOutFields(filer, version), filer, kClassName);
}

Oxad::ErrorStatus PnNetworkPartViewDef::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return zexInMarker(PnImpObj::zexInFields(filer, version), filer, kClassName);
}

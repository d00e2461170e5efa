// PnDbTreeNode.cpp — names, children, the root container and the filing of tree nodes.
#include "pnv/PnDbTreeNode.h"

#include <algorithm>
#include <utility>

#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxRxClass.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnvNameRegistry.h"

// Keeps a tree of named nodes in a drawing, where each node lists the ids of its children and
// hangs below a root found through the named objects dictionary. Names are registry ids, filed
// together with their text because the ids belong to the running process. Lookups by name use an
// index built on demand and checked against a global rename count, so code that changes m_children
// or m_nameId must also update or forget the index, or raise the count. Erased children stay
// listed, which lets subErase bring them back; removeChild and a fixing audit take ids out.
OX_DEFINE_MEMBERS_EX(PnDbTreeNode, PnDbObject, 0, 0, OxProxyFlags::kEraseAllowed | OxProxyFlags::kCloningAllowed,
                     &PnDbTreeNode::create, L"PN_TREE_NODE", L"PnvBase130")

namespace {

// The named objects dictionary's key of the drawing's tree-node root container.
constexpr wchar_t kRootKey[] = L"PNV_TREE_NODE_ROOT";
// In DXF the group code settles the value type: 70 is a 16-bit integer, 90 and 91 are 32-bit
// integers, 1 and 300 are texts and 360 is an owned object's handle. A field that changes its type
// needs another code.
constexpr int kNodeVersionGroupCode = 70;
constexpr wchar_t kSubclassName[] = L"PnDbTreeNode";
constexpr int kNameIdGroupCode = 90;
constexpr int kNameGroupCode = 1;
constexpr int kTextGroupCode = 300;
constexpr int kChildCountGroupCode = 91;
constexpr int kChildGroupCode = 360;

// Whether a child id names a live child of that name.
bool isLiveChildNamed(const OxDbObjectId& id, std::int32_t nameId) {
  if (!id.isValid()) return false;
  PnDbTreeNode* child = nullptr;
  // Opened without the flag for erased objects, so an erased child fails here and does not count
  // as live.
  if (oxdbOpenObject(child, id, OxDb::kForRead) != Oxad::eOk) return false;
  const bool named = child->getNameId() == nameId;
  child->close();
  return named;
}

// Counts the renames of nodes in drawings. A node's index of its children by name holds
// while the count is the one it was built at: a child is renamed on its own, without its
// parent hearing of it.
std::uint64_t g_renameEpoch = 1;
// One count serves all nodes, so a single rename makes each node's index stale, and each is
// rebuilt at that node's next lookup.
void noteRename() { ++g_renameEpoch; }

// The name text of a registry id as it is filed: the text, or empty for an id the
// registry does not know (the id then stands alone).
std::wstring filedNameOf(std::int32_t nameId) { return PnvNameRegistry::instance().nameOf(nameId); }

// The id a filed (id, text) pair stands for in this process.
std::int32_t nameIdOf(std::int32_t filedId, const std::wstring& text) {
  // The text decides when there is one: a filed (17, "Walls") becomes the id that this process has
  // for "Walls", perhaps 42. With an empty text the 17 is kept.
  return text.empty() ? filedId : PnvNameRegistry::instance().idOf(text);
}

}  // namespace

std::int32_t PnDbTreeNode::getNameId() const { return assertReadEnabled() == Oxad::eOk ? m_nameId : 0; }

Oxad::ErrorStatus PnDbTreeNode::setNameId(std::int32_t nameId) {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // Tested before write access is asked for, so a node open only for read accepts the name it
  // already has.
  if (nameId == m_nameId) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_nameId = nameId;
  // A node outside a drawing is nobody's child yet.
  if (isDatabaseResident()) noteRename();
  return Oxad::eOk;
}

EvRmCString PnDbTreeNode::getName() const {
  if (assertReadEnabled() != Oxad::eOk) return EvRmCString();
  return PnvNameRegistry::instance().nameOf(m_nameId);
}

// Siblings are not consulted here or in setNameId; addChild and takeNameFreeAmongSiblings are the
// places that look for a name already in use.
Oxad::ErrorStatus PnDbTreeNode::setName(const EvRmCString& name) {
  return setNameId(PnvNameRegistry::instance().idOf(name));
}

EvRmCString PnDbTreeNode::getNodeText() const { return assertReadEnabled() == Oxad::eOk ? m_text : EvRmCString(); }

Oxad::ErrorStatus PnDbTreeNode::setNodeText(const EvRmCString& text) {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (text == m_text) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // The index holds names only, so a new text needs no noteRename.
  m_text = text;
  return Oxad::eOk;
}

std::vector<OxDbObjectId> PnDbTreeNode::getChildIds() const {
  return assertReadEnabled() == Oxad::eOk ? m_children : std::vector<OxDbObjectId>();
}

// Counts the listed ids, erased children included, so the number can be higher than what findChild
// is able to reach.
int PnDbTreeNode::getChildCount() const {
  return assertReadEnabled() == Oxad::eOk ? static_cast<int>(m_children.size()) : 0;
}

bool PnDbTreeNode::hasChild(const OxDbObjectId& id) const {
  if (id.isNull() || assertReadEnabled() != Oxad::eOk) return false;
  return std::find(m_children.begin(), m_children.end(), id) != m_children.end();
}

// The index only proposes candidates. Each one is opened again because erased children are indexed
// too: with an erased and a live child of one name, the erased one is passed over and the live one
// returned. Among several live ones the first in child order wins.
OxDbObjectId PnDbTreeNode::findChild(std::int32_t nameId) const {
  if (assertReadEnabled() != Oxad::eOk) return OxDbObjectId::kNull;
  if (const std::vector<OxDbObjectId>* named = childrenNamed(nameId))
    for (const OxDbObjectId& id : *named)
      if (isLiveChildNamed(id, nameId)) return id;
  return OxDbObjectId::kNull;
}

const std::vector<OxDbObjectId>* PnDbTreeNode::childrenNamed(std::int32_t nameId) const {
  // The index is good only if it was completed and no rename has been counted since. The returned
  // pointer leads into it and must not be kept past the next rebuild or change of children.
  if (!m_nameIndexBuilt || m_nameIndexEpoch != g_renameEpoch) {
    m_nameIndex.clear();
    // A child that cannot be opened now (open for write, not read yet) leaves the index
    // to be built again on the next lookup.
    bool complete = true;
    for (const OxDbObjectId& id : m_children) {
      PnDbTreeNode* child = nullptr;
      // The last argument admits erased children, so erasing or restoring a child leaves the index
      // valid.
      if (oxdbOpenObject(child, id, OxDb::kForRead, true) != Oxad::eOk) {
        complete = false;
        continue;
      }
      m_nameIndex[child->getNameId()].push_back(id);
      child->close();
    }
    m_nameIndexEpoch = g_renameEpoch;
    // An incomplete index still answers the current lookup, but it is not marked as built.
    m_nameIndexBuilt = complete;
  }
  const auto it = m_nameIndex.find(nameId);
  return it == m_nameIndex.end() ? nullptr : &it->second;
}

// True only when at least one child of the name is erased and none that can be opened is live. An
// erased and a live child of one name give false in either order, as the live one ends the search.
bool PnDbTreeNode::isChildErased(std::int32_t nameId) const {
  if (assertReadEnabled() != Oxad::eOk) return false;
  bool found = false;
  for (const OxDbObjectId& id : m_children) {
    PnDbTreeNode* child = nullptr;
    if (oxdbOpenObject(child, id, OxDb::kForRead, true) != Oxad::eOk) continue;
    const bool named = child->getNameId() == nameId;
    const bool erased = child->isErased();
    child->close();
    if (!named) continue;
    if (!erased) return false;
    found = true;
  }
  return found;
}

Oxad::ErrorStatus PnDbTreeNode::addChild(OxDbObjectId& id, PnDbTreeNode* child, std::int32_t nameId) {
  // Cleared first, so that a caller sees a null id after each error return.
  id.setNull();
  if (child == nullptr || child == this) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  OxDbDatabase* db = database();
  if (db == nullptr) return Oxad::eNotInDatabase;
  if (child->isDatabaseResident() && child->database() != db) return Oxad::eWrongDatabase;
  const std::int32_t name = nameId == kKeepName ? child->m_nameId : nameId;
  // Tested before the child is touched, so a refused name leaves the child and the drawing as they
  // were. Nameless children are exempt, which addOwnedClone relies on.
  if (name != PnvNameRegistry::kNoName && hasChild(name)) return Oxad::eDuplicateRecordName;

  OxDbObjectId childId;
  if (!child->isDatabaseResident()) {
    // Set directly, without noteRename: the child is in no index yet, and its entry is made
    // further down. After success the child is closed here, so the caller must open it by id;
    // after a failure it is neither closed nor deleted.
    child->m_nameId = name;
    if (const Oxad::ErrorStatus es = db->addOxDbObject(childId, child, objectId()); es != Oxad::eOk) return es;
    child->close();
  } else {
    if (hasChild(child->objectId())) return Oxad::eOk;
    childId = child->objectId();
    PnDbTreeNode* opened = nullptr;
    if (const Oxad::ErrorStatus es = oxdbOpenObject(opened, childId, OxDb::kForWrite); es != Oxad::eOk) return es;
    // A changed name raises the rename count, as another node's index may still list the child
    // under its old name.
    opened->setNameId(name);
    opened->setOwnerId(objectId());
    opened->close();
  }
  m_children.push_back(childId);
  // Adds the one entry to spare a rebuild that opens all children. Without a finished index
  // nothing is needed, since the next lookup builds it from m_children.
  if (m_nameIndexBuilt) m_nameIndex[name].push_back(childId);
  id = childId;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbTreeNode::removeChild(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const auto it = std::find(m_children.begin(), m_children.end(), id);
  // Looked up under read access, so an unknown id is reported even on a node that is not open for
  // write.
  if (id.isNull() || it == m_children.end()) return Oxad::eKeyNotFound;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_children.erase(it);
  forgetNameIndex();
  OxDbObject* child = nullptr;
  // The id has already left the list, so a child that cannot be opened is still removed from this
  // node and the answer stays eOk.
  if (oxdbOpenObject(child, id, OxDb::kForWrite) == Oxad::eOk) {
    child->erase();
    child->close();
  }
  return Oxad::eOk;
}

OxDbObjectId PnDbTreeNode::getRootId(OxDbDatabase* db, bool create) {
  if (db == nullptr) return OxDbObjectId::kNull;
  OxDbDictionary* dictionary = nullptr;
  // Read access is enough for the usual case of an existing root; the dictionary is upgraded only
  // when a root has to be made.
  if (oxdbOpenObject(dictionary, db->namedObjectsDictionaryId(), OxDb::kForRead) != Oxad::eOk)
    return OxDbObjectId::kNull;
  OxDbObjectId id;
  if (dictionary->getAt(kRootKey, id) == Oxad::eOk && id.isValid()) {
    dictionary->close();
    return id;
  }
  // getAt may have found an id that is not valid. Clearing it makes the answer null when no root
  // is made.
  id.setNull();
  if (create && dictionary->upgradeOpen() == Oxad::eOk) {
    auto* root = new PnDbTreeNode;
    // Once setAt succeeds the dictionary owns the root and it is only closed; otherwise it is
    // still ours to delete.
    if (dictionary->setAt(kRootKey, root, id) == Oxad::eOk)
      root->close();
    else
      delete root;
  }
  dictionary->close();
  return id;
}

// Proposes a name and changes nothing. The path is joined as it stands, so it must bring its own
// separator. With "Pipe" and "Pipe (2)" taken below the owner the answer is "Pipe (3)"; an empty
// name, or an owner that cannot be opened, gives the plain joined text.
EvRmCString PnDbTreeNode::makeCopyName(const EvRmCString& path, const OxDbObjectId& ownerId) const {
  const EvRmCString base = path + getName();
  PnDbTreeNode* owner = nullptr;
  if (base.empty() || oxdbOpenObject(owner, ownerId, OxDb::kForRead) != Oxad::eOk) return base;
  const auto taken = [owner](const EvRmCString& name) {
    const std::int32_t id = PnvNameRegistry::instance().findId(name);
    // A text the registry has no id for cannot be a child's name, so the owner is not asked.
    return id != PnvNameRegistry::kNoName && owner->hasChild(id);
  };
  EvRmCString name = base;
  for (int n = 2; taken(name); ++n) name = base + L" (" + std::to_wstring(n) + L")";
  owner->close();
  return name;
}

void PnDbTreeNode::prepareCopy() {
  const OxDbObjectId self = objectId();
  // Keeps only children that are in memory and name this node as their owner. Ids taken over from
  // another node still point to children of that node and would otherwise be listed under two
  // parents. A node without an id of its own keeps none.
  std::erase_if(m_children, [&self](const OxDbObjectId& id) {
    const OxDbObject* child = id.isNull() ? nullptr : id.stub()->object;
    return self.isNull() || child == nullptr || child->ownerId() != self;
  });
  forgetNameIndex();
}

// The order of the fields is the format: vexInFields reads them in the same sequence, with the
// version first so that it can refuse before reading on. A change of layout needs a higher
// kRecordVersion and a reader that still takes the older records.
Oxad::ErrorStatus PnDbTreeNode::vexOutFields(OxDbDwgFiler* filer, std::int16_t) const {
  filer->writeUInt16(kRecordVersion);
  filer->writeInt32(m_nameId);
  filer->writeString(filedNameOf(m_nameId));
  filer->writeString(m_text);
  filer->writeUInt32(static_cast<std::uint32_t>(m_children.size()));
  for (const OxDbObjectId& id : m_children) filer->writeHardOwnershipId(id);
  const PnAttributeBin* bin = PnAttributeBin::of(implementation());
  filer->writeBool(bin != nullptr);
  return bin ? bin->dwgOutFields(filer, [this](std::uint32_t id) { return filesAttribute(id); })
             : filer->filerStatus();
}

Oxad::ErrorStatus PnDbTreeNode::vexInFields(OxDbDwgFiler* filer, std::int16_t) {
  std::uint16_t recordVersion = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt16(&recordVersion); es != Oxad::eOk) return es;
  if (recordVersion > kRecordVersion) {
    filer->setError(Oxad::eUnsupportedVersion, L"a tree node record of version " + std::to_wstring(recordVersion) +
                                                    L" is newer than this reader");
    return filer->filerStatus();
  }
  std::int32_t nameId = 0;
  std::wstring name;
  std::wstring text;
  std::uint32_t count = 0;
  filer->readInt32(&nameId);
  filer->readString(&name);
  filer->readString(&text);
  filer->readUInt32(&count);
  // Checked before reserve, so a damaged count cannot ask for memory out of proportion to the
  // data.
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kHardOwnershipId))) return filer->filerStatus();
  std::vector<OxDbObjectId> children;
  children.reserve(count);
  for (std::uint32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
    OxDbHardOwnershipId id;
    // Null ids are dropped, so the list can end up shorter than the filed count.
    if (filer->readHardOwnershipId(&id) == Oxad::eOk && !id.isNull()) children.push_back(id);
  }
  bool hasBin = false;
  filer->readBool(&hasBin);
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  // The record replaces what the node holds (undo restores a node this way).
  if (hasBin) {
    PnAttributeBin* bin = PnAttributeBin::obtain(implementation());
    // Loaded ahead of the node's own members, so a failure here leaves name, text and children as
    // they were.
    if (const Oxad::ErrorStatus es = bin->dwgInFields(filer); es != Oxad::eOk) return es;
  } else {
    // A record without a bin must also remove one the node has now, or undo would leave later
    // attributes behind.
    implementation()->setAttributeStore(nullptr);
  }
  m_nameId = nameIdOf(nameId, name);
  m_text = std::move(text);
  m_children = std::move(children);
  forgetNameIndex();
  // The node's own index is forgotten because its children changed; the count is raised because
  // its name may have, which concerns the parent's index.
  noteRename();
  return filer->filerStatus();
}

// The attribute bin is not written here, and zexInFields accordingly leaves the node's bin alone.
Oxad::ErrorStatus PnDbTreeNode::zexOutFields(OxDbDxfFiler* filer, std::int16_t) const {
  filer->writeSubclassMarker(kSubclassName);
  filer->writeInt32(kNameIdGroupCode, m_nameId);
  filer->writeString(kNameGroupCode, filedNameOf(m_nameId));
  filer->writeString(kTextGroupCode, m_text);
  filer->writeInt32(kChildCountGroupCode, static_cast<std::int32_t>(m_children.size()));
  for (const OxDbObjectId& id : m_children) filer->writeObjectId(kChildGroupCode, id);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbTreeNode::zexInFields(OxDbDxfFiler* filer, std::int16_t) {
  if (!filer->atSubclassData(kSubclassName)) return Oxad::eBadDxfSequence;
  std::int32_t nameId = 0;
  std::wstring name;
  std::wstring text;
  std::int32_t count = 0;
  filer->readInt32(kNameIdGroupCode, &nameId);
  filer->readString(kNameGroupCode, &name);
  filer->readString(kTextGroupCode, &text);
  filer->readInt32(kChildCountGroupCode, &count);
  std::vector<OxDbObjectId> children;
  // No space is reserved from the count: the loop ends at the first filer error, and a negative
  // count reads no children.
  for (std::int32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
    OxDbObjectId id;
    if (filer->readObjectId(kChildGroupCode, &id) == Oxad::eOk && !id.isNull()) children.push_back(id);
  }
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  m_nameId = nameIdOf(nameId, name);
  m_text = std::move(text);
  m_children = std::move(children);
  forgetNameIndex();
  noteRename();
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbTreeNode::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(filer); es != Oxad::eOk) return es;
  return vexOutFields(filer, filer->objectVersion());
}

Oxad::ErrorStatus PnDbTreeNode::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(filer); es != Oxad::eOk) return es;
  const Oxad::ErrorStatus es = vexInFields(filer, filer->objectVersion());
  // A clone takes its source's name; beside a sibling of that name it gets a numbered one.
  const OxDb::FilerType type = filer->filerType();
  // Runs after the fields because the name must be known first. With other filers, such as those
  // for undo or a saved file, the name stays as filed.
  if (es == Oxad::eOk && (type == OxDb::kDeepCloneFiler || type == OxDb::kWblockCloneFiler)) takeNameFreeAmongSiblings();
  return es;
}

Oxad::ErrorStatus PnDbTreeNode::dxfOutFields(OxDbDxfFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dxfOutFields(filer); es != Oxad::eOk) return es;
  // The version stands between the base class data and the subclass marker, and dxfInFields
  // expects it in that place.
  filer->writeInt16(kNodeVersionGroupCode, objectVersion());
  return zexOutFields(filer, objectVersion());
}

Oxad::ErrorStatus PnDbTreeNode::dxfInFields(OxDbDxfFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dxfInFields(filer); es != Oxad::eOk) return es;
  std::int16_t version = 0;
  if (const Oxad::ErrorStatus es = filer->readInt16(kNodeVersionGroupCode, &version); es != Oxad::eOk) return es;
  return zexInFields(filer, version);
}

Oxad::ErrorStatus PnDbTreeNode::audit(OxDbAuditInfo* info) {
  if (const Oxad::ErrorStatus es = OxDbObject::audit(info); es != Oxad::eOk) return es;
  // Working in one pass only keeps a dead child from being counted twice.
  if (info->auditPass() != OxDb::kAuditPass1) return Oxad::eOk;
  std::vector<OxDbObjectId> dead;
  for (const OxDbObjectId& id : m_children)
    if (id.isEffectivelyErased()) dead.push_back(id);
  if (dead.empty()) return Oxad::eOk;
  // Three dead children count as 3 errors but share one message. They are counted as fixed only
  // after they have left the list, which takes write access.
  info->errorsFound(static_cast<int>(dead.size()));
  info->printError(this, L"child node", L"names no object", info->fixErrors() ? L"removed" : L"left");
  if (!info->fixErrors() || assertWriteEnabled() != Oxad::eOk) return Oxad::eOk;
  std::erase_if(m_children, [&](const OxDbObjectId& id) { return std::ranges::find(dead, id) != dead.end(); });
  forgetNameIndex();
  info->errorsFixed(static_cast<int>(dead.size()));
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbTreeNode::addOwnedClone(OxDbObject* clone, const OxDbObject& source, OxDbIdMapping&) {
  auto* node = PnDbTreeNode::cast(clone);
  if (node == nullptr || PnDbTreeNode::cast(&source) == nullptr) return Oxad::eInvalidOwnerObject;
  // The clone's name arrives with its data (see dwgInFields).
  OxDbObjectId id;
  // Passing no name gets the clone past the duplicate test while its data is still to come;
  // dwgInFields then reads the name and settles any clash.
  return addChild(id, node, PnvNameRegistry::kNoName);
}

void PnDbTreeNode::takeNameFreeAmongSiblings() {
  if (m_nameId == PnvNameRegistry::kNoName) return;
  PnDbTreeNode* owner = nullptr;
  if (oxdbOpenObject(owner, ownerId(), OxDb::kForRead) != Oxad::eOk) return;
  const OxDbObjectId self = objectId();
  const auto taken = [&](std::int32_t nameId) {
    // The node may already stand in its owner's list, and its own name must not count as taken.
    return std::any_of(owner->m_children.begin(), owner->m_children.end(),
                       [&](const OxDbObjectId& id) { return id != self && isLiveChildNamed(id, nameId); });
  };
  // Fixed before the loop so that the numbers do not pile up: the tries are "Pipe (2)", then "Pipe
  // (3)". A clone of a node called "Pipe (2)" has that whole text as its base and becomes "Pipe
  // (2) (2)".
  const EvRmCString base = PnvNameRegistry::instance().nameOf(m_nameId);
  for (int n = 2; taken(m_nameId); ++n)
    m_nameId = PnvNameRegistry::instance().idOf(base + L" (" + std::to_wstring(n) + L")");
  // m_nameId was assigned without setNameId, so the owner's index has to be made stale by hand.
  noteRename();
  owner->close();
}

// The name attribute is answered from m_nameId and not from the bin, so there is one place that
// holds it. A text kind receives the name, other kinds the registry id.
int PnDbTreeNode::getAttribute(PnAttribute& attribute, void* context) const {
  if (attribute.id() != PnCommonAttribute::kName) return PnAttributeBinBase::getAttribute(attribute, context);
  if (assertReadEnabled() != Oxad::eOk) return 0;
  if (PnAttribute::isTextKind(attribute.kind()))
    attribute.setText(PnvNameRegistry::instance().nameOf(m_nameId));
  else
    attribute.setIntValue(m_nameId);
  return 1;
}

int PnDbTreeNode::setAttribute(const PnAttribute& attribute, void* context) {
  if (attribute.id() != PnCommonAttribute::kName) return PnAttributeBinBase::setAttribute(attribute, context);
  // Goes through the setters so that a rename is counted. A node that cannot be written answers 0,
  // unless it already has that name.
  const Oxad::ErrorStatus es = PnAttribute::isTextKind(attribute.kind()) ? setName(attribute.text())
                                                                          : setNameId(attribute.intValue());
  return es == Oxad::eOk ? 1 : 0;
}

Oxad::ErrorStatus PnDbTreeNode::subErase(bool erasing) {
  if (const Oxad::ErrorStatus es = PnDbObject::subErase(erasing); es != Oxad::eOk) return es;
  for (const OxDbObjectId& id : m_children) {
    OxDbObject* child = nullptr;
    // Erased children are opened as well, since restoring a node has to reach them. Each child
    // carries the change on to its own children in the same way.
    if (oxdbOpenObject(child, id, OxDb::kForWrite, true) != Oxad::eOk) continue;
    // Children already in the wanted state are left alone, so one erased earlier is not erased
    // again.
    if (child->isErased() != erasing) child->erase(erasing);
    child->close();
  }
  return Oxad::eOk;
}

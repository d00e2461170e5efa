// PnDbPartPropertyMappings.cpp — placement, lookups, edits and filing of the part property mappings.
#include "partslist/PnDbPartPropertyMappings.h"

#include "catalog/PnPartCatalogId.h"
#include "catalog/PnPartCatalogMap.h"
#include "ev/EvClassReadScope.h"
#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbHostApplicationServices.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnPartsListNode.h"
#include "pnv/PnvDrawingSettings.h"
#include "structure/PnPartFamilyMapping.h"
#include "structure/PnStructureSlots.h"

// Holds part property values in three nested maps, by catalog key, family key and attribute id,
// and files them with the drawing. The node is reached by a chain of lookups from the settings
// node through a container node, each step able to make what is missing. Reads and removals look
// up catalog and family keys without regard to case, while writes index the maps directly. An
// entry is either a plain attribute with the id it is stored under, or two integers packed into
// one 64-bit value under a shared pair id. Structures and the frame reach the mappings through
// slots filled during static initialization.
PN_DEFINE_DB_CLASS(PnDbPartPropertyMappings, PnDbTreeNode, L"PN_PART_PROPERTY_MAPPINGS", PnProxy::kQuietObject, 26, 2532, 1204)

namespace {

constexpr int kStructureDomain = 2;

// The first entry of the map order whose key equals `key` without case.
template <class Map>
auto findNoCase(Map& map, const EvRmCString& key) {
  // A plain walk, because the map's own lookup goes by its key order. The end iterator means no
  // match, and callers must test for it.
  auto it = map.begin();
  for (; it != map.end(); ++it)
    if (it->first.equalsNoCase(key.c_str())) break;
  return it;
}

bool isLive(const OxDbObjectId& id) { return id.isValid() && !id.isErased(); }

// The node's live child of that name id; with `create` a new `Child` is added under
// that name when there is none. Null when the node is not live or nothing can be made.
template <class Child>
OxDbObjectId liveChild(const OxDbObjectId& nodeId, std::int32_t nameId, bool create) {
  // A null parent gives a null child, which lets the lookups be chained without tests in between.
  if (!isLive(nodeId)) return OxDbObjectId::kNull;
  const EvReadScope<PnDbTreeNode> node(nodeId);
  if (!node.isOpen()) return OxDbObjectId::kNull;
  for (const OxDbObjectId& id : node->getChildIds()) {
    // An erased child does not count, so with `create` a fresh one is made in its place.
    if (!isLive(id)) continue;
    const EvReadScope<PnDbTreeNode> child(id);
    if (child.isOpen() && child->getNameId() == nameId) return id;
  }
  if (!create) return OxDbObjectId::kNull;
  // A node already open for write takes the child as it is: the base module holds the
  // settings node so while the node's initializer asks for the mappings.
  const Oxad::ErrorStatus upgraded = node->upgradeOpen();
  if (upgraded != Oxad::eOk && upgraded != Oxad::eWasOpenForWrite) return OxDbObjectId::kNull;
  // Allocated only once the node is known to be writable; it belongs to this function until
  // addChild takes it, so a refusal deletes it.
  auto* made = new Child;
  OxDbObjectId id;
  if (node->addChild(id, made, nameId) != Oxad::eOk) {
    delete made;
    return OxDbObjectId::kNull;
  }
  return id;
}

// A null database stands for the host's working one. The settings node lookup goes through here;
// the root lookup passes its database on as it is.
OxDbDatabase* drawingOrWorking(OxDbDatabase* db) {
  return db != nullptr ? db : oxdbHostApplicationServices()->workingDatabase();
}

// Any domain other than the structure domain gets the pipe catalog's id.
EvRmCString currentCatalogKey(int domain) {
  PnPartCatalogId id;
  getCurrentPartCatalogId(id);
  return domain == kStructureDomain ? id.getStructureCatalogId() : id.getPipeCatalogId();
}

}  // namespace

Oxad::ErrorStatus PnDbPartPropertyMappings::subGetClassID(WinGuid&) const { return Oxad::eNotImplemented; }

OxDbObjectId PnDbPartPropertyMappings::getSettingsNodeId(OxDbDatabase* db, bool create) {
  return PnvDrawingSettings::nodeId(drawingOrWorking(db), PnDbPartFamilyItem::kSettingsNodePath, create);
}

OxDbObjectId PnDbPartPropertyMappings::getContainerNodeId(const OxDbObjectId& nodeId, bool create) {
  return liveChild<PnDbTreeNode>(nodeId, kContainerNameId, create);
}

OxDbObjectId PnDbPartPropertyMappings::getMappingsNodeId(const OxDbObjectId& containerId, bool create) {
  return liveChild<PnDbPartPropertyMappings>(containerId, kMappingsNameId, create);
}

OxDbObjectId PnDbPartPropertyMappings::getMappingsId(OxDbDatabase* db, bool create) {
  // Runs from the inside out: settings node, container, mappings. Without `create` the first
  // missing level makes the whole answer null.
  return getMappingsNodeId(getContainerNodeId(getSettingsNodeId(db, create), create), create);
}

OxDbObjectId PnDbPartPropertyMappings::getRootMappingsId(OxDbDatabase* db) {
  // A separate mappings node, directly below the tree's root and filed under the container's name
  // id. It is made when missing, so even a plain request can change the drawing.
  return liveChild<PnDbPartPropertyMappings>(PnDbTreeNode::getRootId(db, true), kContainerNameId, true);
}

// The pointer leads into the node's own maps, so it must not be kept past a change that removes
// the family or its catalog.
const PnDbPartPropertyMappings::AttributeMap* PnDbPartPropertyMappings::findFamily(const EvRmCString& catalogKey,
                                                                                   const EvRmCString& familyKey) const {
  const auto catalog = findNoCase(m_catalogs, catalogKey);
  if (catalog == m_catalogs.end()) return nullptr;
  const auto family = findNoCase(catalog->second, familyKey);
  return family == catalog->second.end() ? nullptr : &family->second;
}

const PnAttribute* PnDbPartPropertyMappings::findEntry(const EvRmCString& catalogKey, const EvRmCString& familyKey,
                                                       std::uint32_t attributeId) const {
  // The single-value getters all come through here, so this one check covers their read access.
  if (assertReadEnabled() != Oxad::eOk) return nullptr;
  const AttributeMap* attributes = findFamily(catalogKey, familyKey);
  if (attributes == nullptr) return nullptr;
  // Unlike the two keys, the attribute id is matched through the map's own lookup.
  const auto it = attributes->find(attributeId);
  return it == attributes->end() ? nullptr : &it->second;
}

PnDbPartPropertyMappings::FamilyMap PnDbPartPropertyMappings::getMappingsFor(const EvRmCString& catalogKey) const {
  if (assertReadEnabled() != Oxad::eOk) return {};
  const auto catalog = findNoCase(m_catalogs, catalogKey);
  // Hands out a copy, so callers may change or move from it without touching the node. An unknown
  // catalog and missing read access both give an empty map.
  return catalog == m_catalogs.end() ? FamilyMap() : catalog->second;
}

PnDbPartPropertyMappings::FamilyMap PnDbPartPropertyMappings::getMappingsForDomain(int domain) const {
  // The key comes from the catalog that is current at the time of the call, so the same domain can
  // give other families after the catalog changes.
  return getMappingsFor(currentCatalogKey(domain));
}

bool PnDbPartPropertyMappings::hasMappings(const EvRmCString& catalogKey, const EvRmCString& familyKey) const {
  // Asks for the family entry, not for values: a family whose last mapping was removed still
  // answers true.
  return assertReadEnabled() == Oxad::eOk && findFamily(catalogKey, familyKey) != nullptr;
}

bool PnDbPartPropertyMappings::getMapping(const EvRmCString& catalogKey, const EvRmCString& familyKey,
                                          std::uint32_t attributeId, PnAttribute& value) const {
  const PnAttribute* entry = findEntry(catalogKey, familyKey, attributeId);
  if (entry == nullptr) return false;
  value = *entry;
  // setMapping stores nothing but these two ids, but entries read from a drawing or set as a whole
  // map are not checked on the way in, so the test is made here. `value` has been overwritten even
  // when the answer is false.
  return entry->id() == attributeId || entry->id() == kPairAttributeId;
}

bool PnDbPartPropertyMappings::getMappedIntPair(const EvRmCString& catalogKey, const EvRmCString& familyKey,
                                                std::uint32_t attributeId, std::int32_t& first,
                                                std::int32_t& second) const {
  PnAttribute value;
  // Works on a local value, so `first` and `second` stay untouched when the answer is false.
  if (!getMapping(catalogKey, familyKey, attributeId, value) || value.id() != kPairAttributeId) return false;
  unpackIntPair(static_cast<std::uint64_t>(value.int64Value()), first, second);
  return true;
}

bool PnDbPartPropertyMappings::getMappedInteger(const EvRmCString& catalogKey, const EvRmCString& familyKey,
                                                std::uint32_t attributeId, std::int32_t& value) const {
  const PnAttribute* entry = findEntry(catalogKey, familyKey, attributeId);
  // The id test also turns away a pair stored under this attribute, since a pair carries the pair
  // id. Nothing is converted: an entry of another kind gives false and leaves `value` alone.
  if (entry == nullptr || entry->id() != attributeId || entry->kind() != PnAttribute::eInteger) return false;
  value = entry->intValue();
  return true;
}

bool PnDbPartPropertyMappings::getMappedReal(const EvRmCString& catalogKey, const EvRmCString& familyKey,
                                             std::uint32_t attributeId, double& value) const {
  const PnAttribute* entry = findEntry(catalogKey, familyKey, attributeId);
  // The same tests as for integers, so an integer entry is not handed out as a real.
  if (entry == nullptr || entry->id() != attributeId || entry->kind() != PnAttribute::eReal) return false;
  value = entry->realValue();
  return true;
}

void PnDbPartPropertyMappings::setMappingsFor(const EvRmCString& catalogKey, const FamilyMap& families) {
  if (assertWriteEnabled() != Oxad::eOk) return;
  // Makes the catalog's level when the key is new, even for an empty family map.
  FamilyMap& level = m_catalogs[catalogKey];
  // The given map replaces the whole level and is not merged into it. The address test skips the
  // copy when the caller passes the very map stored here.
  if (&level != &families) level = families;
}

void PnDbPartPropertyMappings::setMappingsForDomain(int domain, const FamilyMap& families) {
  setMappingsFor(currentCatalogKey(domain), families);
}

bool PnDbPartPropertyMappings::setMapping(const EvRmCString& catalogKey, const EvRmCString& familyKey,
                                          std::uint32_t attributeId, const PnAttribute& value) {
  // The arguments are checked before write access is asked for, so a bad call is turned down
  // without touching the node.
  if (catalogKey.isEmpty() || familyKey.isEmpty()) return false;
  if (value.id() != attributeId && value.id() != kPairAttributeId) return false;
  if (assertWriteEnabled() != Oxad::eOk) return false;
  // Missing catalog and family levels are made on the way, and an earlier value of the attribute
  // is replaced.
  m_catalogs[catalogKey][familyKey][attributeId] = value;
  return true;
}

bool PnDbPartPropertyMappings::setMappedIntPair(const EvRmCString& catalogKey, const EvRmCString& familyKey,
                                                std::uint32_t attributeId, std::int32_t first, std::int32_t second) {
  // The value carries the pair id while the map files it under `attributeId`; that difference is
  // how readers tell a pair from a plain value.
  PnAttribute value(kPairAttributeId);
  value.setInt64Value(static_cast<std::int64_t>(packIntPair(first, second)));
  return setMapping(catalogKey, familyKey, attributeId, value);
}

bool PnDbPartPropertyMappings::setMappedInteger(const EvRmCString& catalogKey, const EvRmCString& familyKey,
                                                std::uint32_t attributeId, std::int32_t value) {
  // The kind follows from the attribute id, so an id of a real attribute is refused here before a
  // value is built.
  if (PnAttribute::kindOf(attributeId) != PnAttribute::eInteger) return false;
  PnAttribute attribute(attributeId);
  attribute.setIntValue(value);
  return setMapping(catalogKey, familyKey, attributeId, attribute);
}

bool PnDbPartPropertyMappings::setMappedReal(const EvRmCString& catalogKey, const EvRmCString& familyKey,
                                             std::uint32_t attributeId, double value) {
  // The counterpart of the integer check: only ids of real attributes pass.
  if (PnAttribute::kindOf(attributeId) != PnAttribute::eReal) return false;
  PnAttribute attribute(attributeId);
  attribute.setRealValue(value);
  return setMapping(catalogKey, familyKey, attributeId, attribute);
}

void PnDbPartPropertyMappings::removeCatalog(const EvRmCString& catalogKey) {
  if (assertWriteEnabled() != Oxad::eOk) return;
  const auto catalog = findNoCase(m_catalogs, catalogKey);
  // One call removes one entry, the first whose key matches without case, together with all its
  // families.
  if (catalog != m_catalogs.end()) m_catalogs.erase(catalog);
}

void PnDbPartPropertyMappings::removeFamily(const EvRmCString& catalogKey, const EvRmCString& familyKey) {
  if (assertWriteEnabled() != Oxad::eOk) return;
  if (FamilyMap* families = familiesOf(catalogKey); families != nullptr) {
    const auto family = findNoCase(*families, familyKey);
    // The catalog's level stays, even when this was its last family.
    if (family != families->end()) families->erase(family);
  }
}

void PnDbPartPropertyMappings::removeMapping(const EvRmCString& catalogKey, const EvRmCString& familyKey,
                                             std::uint32_t attributeId) {
  if (assertWriteEnabled() != Oxad::eOk) return;
  if (FamilyMap* families = familiesOf(catalogKey); families != nullptr) {
    const auto family = findNoCase(*families, familyKey);
    // Erasing an id that is not there does nothing.
    if (family != families->end()) family->second.erase(attributeId);
  }
}

// Gives a writable pointer into the node's maps and does not check access itself; both callers
// assert write access first.
PnDbPartPropertyMappings::FamilyMap* PnDbPartPropertyMappings::familiesOf(const EvRmCString& catalogKey) {
  const auto catalog = findNoCase(m_catalogs, catalogKey);
  return catalog == m_catalogs.end() ? nullptr : &catalog->second;
}

std::uint64_t PnDbPartPropertyMappings::packIntPair(std::int32_t first, std::int32_t second) {
  // `first` takes the low half and `second` the high half, so 5 and 7 give 0x0000000700000005. The
  // step through an unsigned 32-bit value keeps a negative `first` from spreading its sign into
  // the high half: -1 and 2 give 0x00000002FFFFFFFF.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(second)) << 32) | static_cast<std::uint32_t>(first);
}

void PnDbPartPropertyMappings::unpackIntPair(std::uint64_t packed, std::int32_t& first, std::int32_t& second) {
  // The reverse of packIntPair: 0x00000002FFFFFFFF gives back -1 and 2.
  first = static_cast<std::int32_t>(static_cast<std::uint32_t>(packed & 0xFFFFFFFFu));
  second = static_cast<std::int32_t>(static_cast<std::uint32_t>(packed >> 32));
}

Oxad::ErrorStatus PnDbPartPropertyMappings::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbTreeNode::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // Each level writes its count before its entries, and vexInFields depends on that order. One
  // catalog with one family of two attributes is filed as 1, catalog key, 1, family key, 2, then
  // two pairs of id and value.
  filer->writeInt32(static_cast<std::int32_t>(m_catalogs.size()));
  for (const auto& [catalogKey, families] : m_catalogs) {
    filer->writeString(catalogKey);
    filer->writeInt32(static_cast<std::int32_t>(families.size()));
    for (const auto& [familyKey, attributes] : families) {
      filer->writeString(familyKey);
      filer->writeInt32(static_cast<std::int32_t>(attributes.size()));
      for (const auto& [attributeId, value] : attributes) {
        filer->writeInt32(static_cast<std::int32_t>(attributeId));
        value.dwgOutFields(filer);
      }
    }
  }
  // Write errors are not tested along the way; they show up in the status returned here.
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbPartPropertyMappings::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnDbTreeNode::vexInFields(filer, version); es != Oxad::eOk) return es;
  // Dropped only after the base fields were read, so reading into a filled node replaces its
  // mappings, and a failure in the base leaves them as they were.
  m_catalogs.clear();
  // Counts come from the file: nothing is reserved for them, and every loop ends at the
  // first item the filer cannot give. Counts and ids are filed as signed words and taken
  // as unsigned ones.
  const auto ok = [filer] { return filer->filerStatus() == Oxad::eOk; };
  const auto readWord = [filer](std::uint32_t* word) {
    std::int32_t value = 0;
    filer->readInt32(&value);
    *word = static_cast<std::uint32_t>(value);
  };
  // A key and the count of what it holds; false at the filer's first error.
  const auto readKeyAndCount = [&](EvRmCString& key, std::uint32_t& count) {
    // The filer reads into a standard string, which is then moved into the key. The count is read
    // before the status is tested, so the caller may use key and count only after a true answer.
    std::wstring text;
    filer->readString(&text);
    readWord(&count);
    key = std::move(text);
    return ok();
  };
  std::uint32_t catalogCount = 0;
  readWord(&catalogCount);
  EvRmCString key;
  std::uint32_t count = 0;
  for (std::uint32_t c = 0; c < catalogCount && readKeyAndCount(key, count); ++c) {
    // A catalog key that occurs twice in the record leads to the same level, so its families are
    // joined.
    FamilyMap& families = m_catalogs[key];
    // `key` and `count` are shared by both levels. The family count must be set aside here,
    // because the next readKeyAndCount overwrites `count` with the number of attributes of a
    // family.
    const std::uint32_t familyCount = count;
    for (std::uint32_t f = 0; f < familyCount && readKeyAndCount(key, count); ++f) {
      AttributeMap& attributes = families[key];
      for (std::uint32_t a = 0; a < count && ok(); ++a) {
        std::uint32_t attributeId = 0;
        PnAttribute value;
        readWord(&attributeId);
        // A value that was not read completely is not stored. The break leaves this family's loop;
        // after a filer error the outer loops end at their next key.
        if (!ok() || value.dwgInFields(filer) != Oxad::eOk || !ok()) break;
        // When an attribute id is repeated within a family, the first value read is kept.
        attributes.try_emplace(attributeId, std::move(value));
      }
    }
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbPartPropertyMappings::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  return PnPartsListNode::zexOut(
      filer, [&] { return PnDbTreeNode::zexOutFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnDbPartPropertyMappings::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return PnPartsListNode::zexIn(
      filer, [&] { return PnDbTreeNode::zexInFields(filer, version); }, kClassName);
}

namespace {

// Structures read the families of their catalog through their slot: the drawing's
// mappings (made when missing) as family entries. The mappings hold no per-family flag,
// so every entry's inlet-type mapping is applied (flag 1).
bool familiesOfCatalog(OxDbDatabase* db, const EvRmCString& catalogId, PnPartFamilyMappings& families) {
  // Cleared first, so a false answer comes with an empty result.
  families.clear();
  const OxDbObjectId id = PnDbPartPropertyMappings::getMappingsId(db, true);
  PnDbPartPropertyMappings* mappings = nullptr;
  // Opened by hand and not through a scope, so the close below must be reached on every path after
  // this line.
  if (id.isNull() || PnDbPartPropertyMappings::open(mappings, id, OxDb::kForRead) != Oxad::eOk) return false;
  // The loop runs over the copy getMappingsFor returns, which lives until the loop ends. That is
  // why the attributes can be moved out although the node is open for read only.
  for (auto& [familyId, attributes] : mappings->getMappingsFor(catalogId)) {
    PnPartFamilyMapping& family = families[familyId];
    family.flag = 1;
    family.attributes = std::move(attributes);
  }
  mappings->close();
  return true;
}

// The initializer runs for its side effect; the flag merely gives it a place to run during static
// initialization.
const bool g_slotFilled = [] {
  pnStructureSlots().getPartPropertyMappings = &familiesOfCatalog;
  return true;
}();

}  // namespace

namespace {

// The frame's command-settings defaults reach this through its slot.
const bool g_frameDefaultSlotFilled = [] {
  // getMappingsId is assigned directly, with no wrapper in between, so the slot passes on the
  // caller's `create` choice.
  pnFrameCallbacks().getPropertyMappingsId = &PnDbPartPropertyMappings::getMappingsId;
  return true;
}();

}  // namespace

// PnvDrawingSettings.cpp — per-drawing settings in the attribute bins of the drawing's settings nodes.
#include "pnv/PnvDrawingSettings.h"

#include <functional>
#include <string>

#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnvSettingsNodeRecord.h"
#include "pnv/PnvSettingsTree.h"

namespace {

// The named objects dictionary's key of the dictionary of root settings nodes.
constexpr wchar_t kSettingsDictionaryKey[] = L"PNV_COMMAND_SETTINGS";

// Stores settings as attributes of a tree of nodes addressed by backslash paths. Every accessor
// finds its node through nodeId, which takes the first level from a root dictionary and each later
// one from the children of the node before. Setters let it make missing nodes, which are then
// prepared by their declared initializer; getters and remove do not. Texts and whole numbers are
// read and written in the node's attribute bin, while object ids and reals go through the node's
// own getAttribute and setAttribute.
std::vector<EvRmCString> levelsOf(const EvRmCString& path) {
  std::vector<EvRmCString> levels;
  std::size_t start = 0;
  // The bound includes the path's size, so a trailing backslash yields a last, empty level: "A\B"
  // gives "A" and "B", "A\" gives "A" and "". The result therefore has at least one level, which
  // nodeId relies on when it takes the front.
  while (start <= path.size()) {
    const std::size_t end = path.find(L'\\', start);
    levels.emplace_back(path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return levels;
}

// The entry `key` of a dictionary, made by `make` when missing and `create` is set
// (`made` then true).
template <class Make>
OxDbObjectId dictionaryEntry(const OxDbObjectId& dictionaryId, const EvRmCString& key, bool create, Make make,
                             bool* made = nullptr) {
  EvReadScope<OxDbDictionary> dictionary(dictionaryId);
  if (!dictionary.isOpen()) return OxDbObjectId::kNull;
  OxDbObjectId id;
  // An entry whose id is no longer valid is handled like a missing one.
  if (dictionary->getAt(key, id) == Oxad::eOk && id.isValid()) return id;
  // The dictionary is opened for write only once something really has to be added, so finding an
  // existing entry leaves it read-only.
  if (!create || dictionary->upgradeOpen() != Oxad::eOk) return OxDbObjectId::kNull;
  OxDbObject* object = make();
  if (dictionary->setAt(key, object, id) != Oxad::eOk) {
    delete object;
    return OxDbObjectId::kNull;
  }
  // The new object must be closed here, since the caller goes on to open it by its id.
  object->close();
  // Written only when an entry was made, so the caller has to start it at false.
  if (made != nullptr) *made = true;
  return id;
}

// A node the base module has just made is prepared by its record's settings initializer
// (the command settings' defaults of a new drawing), open for write.
void prepareNewNode(const OxDbObjectId& id, const EvRmCString& path) {
  // The declaration is looked up by the full path, not the level's name. A node that is not
  // declared, or has no initializer, stays as it was made.
  const PnvSettingsTree::Node* declared = PnvSettingsTree::current().findByPath(path);
  if (declared == nullptr || declared->record == nullptr) return;
  const PnvSettingsInitializer initializer = declared->record->initializer();
  if (initializer == nullptr) return;
  EvWriteScope<PnDbSettingsNode> node(id);
  if (node.isOpen()) initializer(node.get());
}

PnDbSettingsNode* newNode(const EvRmCString& name, const EvRmCString& path) {
  auto* node = new PnDbSettingsNode;
  // The name is the single level, which childNode compares when searching; the node text holds the
  // full path down to it.
  node->setName(name);
  node->setNodeText(path);
  return node;
}

// The command node of that level below the parent, made when missing and asked.
OxDbObjectId childNode(const OxDbObjectId& parentId, const EvRmCString& level, const EvRmCString& path, bool create,
                       bool& made) {
  EvReadScope<PnDbSettingsNode> parent(parentId);
  if (!parent.isOpen()) return OxDbObjectId::kNull;
  // Children are opened one at a time for read, and the first whose name matches without case
  // wins. A child that can't be opened is passed over.
  for (const OxDbObjectId& id : parent->getChildIds()) {
    EvReadScope<PnDbSettingsNode> child(id);
    if (child.isOpen() && child->getName().equalsNoCase(level)) return id;
  }
  if (!create || parent->upgradeOpen() != Oxad::eOk) return OxDbObjectId::kNull;
  PnDbSettingsNode* node = newNode(level, path);
  OxDbObjectId id;
  // A node the parent refused is deleted here, and made stays false so that no initializer runs
  // for it.
  if (parent->addChild(id, node) != Oxad::eOk) delete node;
  else made = true;
  return id;
}

// The stored value of a setting of the node, when the node and a value of a kind that
// `wanted` accepts are there. Reading opens no node for write, so a const drawing is
// only read.
template <class Wanted>
bool storedValue(const OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId, Wanted wanted,
                 PnAttribute& value) {
  // The const_cast only serves nodeId's signature: with create false the walk adds nothing to the
  // drawing.
  EvReadScope<PnDbSettingsNode> node(PnvDrawingSettings::nodeId(const_cast<OxDbDatabase*>(db), nodePath, false));
  if (!node.isOpen()) return false;
  const PnAttributeBin* bin = PnAttributeBin::of(node->implementation());
  PnAttribute stored(attributeId);
  // The test is on the kind of the value found, not the kind its id names, so getInteger fails on
  // a text stored at an integer's id. The caller's value is assigned only after all checks pass.
  if (bin == nullptr || !bin->getAttribute(stored) || !wanted(stored.kind())) return false;
  value = stored;
  return true;
}

// Stores the value in the node's bin, the node made when missing. A value whose id names
// another kind keeps the kind it was given, so it reads back as what was stored.
bool storeValue(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId, std::uint32_t kind,
                const std::function<void(PnAttribute&)>& fill) {
  EvWriteScope<PnDbSettingsNode> node(PnvDrawingSettings::nodeId(db, nodePath, true));
  if (!node.isOpen()) return false;
  // The value is made for the requested kind and only then given its id, so the kind does not
  // follow from the id. It is filled last, once both are settled.
  PnAttribute value = PnAttribute::forKind(kind);
  value.setId(attributeId);
  fill(value);
  PnAttributeBin* bin = PnAttributeBin::obtain(node->implementation());
  return bin != nullptr && bin->setAttribute(value) == Oxad::eOk;
}

}  // namespace

bool PnvDrawingSettings::getString(const OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                                   EvRmCString& value) {
  PnAttribute stored;
  if (!storedValue(db, nodePath, attributeId, &PnAttribute::isTextKind, stored)) return false;
  value = stored.text();
  return true;
}

bool PnvDrawingSettings::setString(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                                   const EvRmCString& value) {
  return storeValue(db, nodePath, attributeId, PnAttribute::eString, [&](PnAttribute& a) { a.setText(value); });
}

bool PnvDrawingSettings::remove(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId) {
  // A read-only look comes first, so a missing setting returns false without opening the node for
  // write. The filter accepts every kind, so a value can be removed whatever it holds.
  if (PnAttribute stored; !storedValue(db, nodePath, attributeId, [](std::uint32_t) { return true; }, stored))
    return false;
  EvWriteScope<PnDbSettingsNode> node(nodeId(db, nodePath, false));
  PnAttributeBin* bin = node.isOpen() ? PnAttributeBin::of(node->implementation()) : nullptr;
  return bin != nullptr && bin->removeAttribute(attributeId);
}

bool PnvDrawingSettings::getInteger(const OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                                    int& value) {
  PnAttribute stored;
  if (!storedValue(db, nodePath, attributeId, &PnAttribute::isIntegerKind, stored)) return false;
  value = stored.intValue();
  return true;
}

bool PnvDrawingSettings::setInteger(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                                    int value) {
  // An id of a whole-number kind, such as a boolean or an enumeration, keeps that kind; for any
  // other id the value is stored as a plain integer.
  const std::uint32_t kind = PnAttribute::isIntegerKind(PnAttribute::kindOf(attributeId)) ? PnAttribute::kindOf(attributeId)
                                                                                          : PnAttribute::eInteger;
  return storeValue(db, nodePath, attributeId, kind, [&](PnAttribute& a) { a.setIntValue(value); });
}

OxDbObjectId PnvDrawingSettings::nodeId(OxDbDatabase* db, const EvRmCString& nodePath, bool create) {
  if (db == nullptr || nodePath.empty()) return OxDbObjectId::kNull;
  const std::vector<EvRmCString> levels = levelsOf(nodePath);
  const OxDbObjectId roots = dictionaryEntry(db->namedObjectsDictionaryId(), kSettingsDictionaryKey, create,
                                             [] { return new OxDbDictionary; });
  if (roots.isNull()) return OxDbObjectId::kNull;
  bool made = false;
  // Only the root level lives in a dictionary; the levels below it are children of nodes, so the
  // loop takes over from the second level.
  OxDbObjectId id =
      dictionaryEntry(roots, levels.front(), create, [&] { return newNode(levels.front(), levels.front()); }, &made);
  EvRmCString path = levels.front();
  // A parent is prepared before its children are looked up or made, so the walk already sees
  // whatever its initializer set up.
  if (made) prepareNewNode(id, path);
  // The walk stops at the first level that can't be found or made and returns null. Levels made
  // before that point stay in the drawing.
  for (std::size_t i = 1; i < levels.size() && !id.isNull(); ++i) {
    // The path grows with the walk: for "PnPipeNetwork\CreateNetwork" the child is searched by
    // "CreateNetwork" but prepared under the whole path.
    path += L"\\" + levels[i];
    // Reset for each level, because childNode only ever sets it to true; otherwise an existing
    // child below a new parent would be initialized again.
    made = false;
    id = childNode(id, levels[i], path, create, made);
    if (made) prepareNewNode(id, path);
  }
  return id;
}

std::vector<OxDbObjectId> PnvDrawingSettings::childNodeIds(OxDbDatabase* db, const EvRmCString& nodePath) {
  std::vector<OxDbObjectId> children;
  EvReadScope<PnDbSettingsNode> node(nodeId(db, nodePath, false));
  if (!node.isOpen()) return children;
  // The class is checked on the object behind the id without opening it, and ids that are invalid
  // or not settings nodes are left out.
  for (const OxDbObjectId& id : node->getChildIds())
    if (id.isValid() && PnDbSettingsNode::cast(id.stub()->object) != nullptr) children.push_back(id);
  return children;
}

bool PnvDrawingSettings::getObjectId(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                                     OxDbObjectId& value) {
  if (!PnAttribute::isObjectIdKind(PnAttribute::kindOf(attributeId))) return false;
  EvReadScope<PnDbSettingsNode> node(nodeId(db, nodePath, false));
  if (!node.isOpen()) return false;
  PnAttribute attribute(attributeId);
  if (!node->getAttribute(attribute, nullptr)) return false;
  value = attribute.objectIdValue();
  return true;
}

bool PnvDrawingSettings::setObjectId(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                                     const OxDbObjectId& value) {
  // Checked before nodeId is called with create set, so an id of the wrong kind adds no nodes to
  // the drawing.
  if (!PnAttribute::isObjectIdKind(PnAttribute::kindOf(attributeId))) return false;
  EvWriteScope<PnDbSettingsNode> node(nodeId(db, nodePath, true));
  if (!node.isOpen()) return false;
  PnAttribute attribute(attributeId);
  attribute.setObjectIdValue(value);
  return node->setAttribute(attribute, nullptr) != 0;
}

bool PnvDrawingSettings::getReal(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                                 double& value) {
  if (PnAttribute::kindOf(attributeId) != PnAttribute::eReal) return false;
  EvReadScope<PnDbSettingsNode> node(nodeId(db, nodePath, false));
  if (!node.isOpen()) return false;
  PnAttribute attribute(attributeId);
  // The kind is tested again on the value read, since setString can have put a text at an id of
  // the real kind.
  if (!node->getAttribute(attribute, nullptr) || attribute.kind() != PnAttribute::eReal) return false;
  value = attribute.realValue();
  return true;
}

bool PnvDrawingSettings::setReal(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                                 double value) {
  // As in setObjectId, a wrong kind is turned away before any node is made.
  if (PnAttribute::kindOf(attributeId) != PnAttribute::eReal) return false;
  EvWriteScope<PnDbSettingsNode> node(nodeId(db, nodePath, true));
  if (!node.isOpen()) return false;
  PnAttribute attribute(attributeId);
  attribute.setRealValue(value);
  // setAttribute answers with a number, and anything but 0 counts as stored.
  return node->setAttribute(attribute, nullptr) != 0;
}

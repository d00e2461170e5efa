// PnDbLabelStyle.cpp — label styles, their components and their collections.
#include "land/PnDbLabelStyle.h"

#include <utility>

#include "ev/EvOpenScope.h"
#include "land/PnDbLabelStyleComponent.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"
#include "pnv/PnvNameRegistry.h"

// Files label styles under per-context collections of a drawing and keeps the dimension anchor
// defaults of each style. A style context is first turned into a collection key, and the
// collection is then found or made under that key. Adding a style goes through the same lookup
// with creation on, while components are added as children of the style itself. The dimension
// defaults travel with the style's record, after the node's part.
OX_DEFINE_MEMBERS_EX(PnDbLabelStyle, PnDbLabelStyleNode, 0, 0, OxProxyFlags::kEraseAllowed | OxProxyFlags::kCloningAllowed,
                     &PnDbLabelStyle::create, L"PN_LAND_LABEL_STYLE", L"PnLand130")

namespace {

// The collection key of each style context the land module keeps label styles for.
constexpr std::pair<std::uint32_t, std::int32_t> kCollections[] = {
    {0x0F00B43B, 361},  // pipe labels (plan and profile, spanning labels)
    {0x0F00B43C, 362},  // structure labels
    {0x0F00B45C, 363},  // pipe section labels
    {0x0F00B603, 364},  // crossing pipe profile labels
    {332, 365},         // table styles of pipe tables
    {335, 366},         // table styles of structure tables
};

// 0 means that the context has no collection, so no entry of the table may use 0 as its key. For
// example, 0x0F00B43C gives 362 and an unlisted context gives 0.
std::int32_t collectionKey(std::uint32_t styleContext) {
  for (const auto& [context, key] : kCollections)
    if (context == styleContext) return key;
  return 0;
}

}  // namespace

OxDbObjectId PnDbLabelStyle::getCollectionId(OxDbDatabase* db, std::uint32_t styleContext, bool create) {
  const std::int32_t key = collectionKey(styleContext);
  if (key == 0 || db == nullptr) return OxDbObjectId::kNull;
  const OxDbObjectId found = findCollection(db, key);
  if (!found.isNull() || !create) return found;
  auto* collection = new PnDbLabelStyleNode;
  // The new collection carries the same key that findCollection was asked for, which ties it to
  // its style context.
  collection->setNameId(key);
  return createCollection(db, collection);
}

// Takes over the style in every case: a null result means that it has been deleted, and the caller
// must not touch the pointer again. A null style returns null before any collection is looked up
// or made.
OxDbObjectId PnDbLabelStyle::addToCollection(OxDbDatabase* db, std::uint32_t styleContext, PnDbLabelStyle* style) {
  OxDbObjectId id;
  if (style != nullptr) {
    EvWriteScope<PnDbLabelStyleNode> collection(getCollectionId(db, styleContext, true));
    if (collection.isOpen()) id = collection->addStyle(style);
  }
  if (id.isNull()) delete style;
  return id;
}

std::vector<OxDbObjectId> PnDbLabelStyle::getComponentIds() const {
  std::vector<OxDbObjectId> ids;
  // The class is read from the id, without opening the child. Children of other classes are
  // skipped, and so are ids that have no class.
  for (const OxDbObjectId& id : getChildIds())
    if (id.objectClass() != nullptr && id.objectClass()->isDerivedFrom(PnDbLabelStyleComponent::desc())) ids.push_back(id);
  return ids;
}

// Unlike addToCollection, a refusal does not delete the object. Components are added under
// kNoName, so they are told apart by id and position rather than by name.
OxDbObjectId PnDbLabelStyle::addComponent(PnDbLabelStyleComponent* component) {
  OxDbObjectId id;
  if (addChild(id, component, PnvNameRegistry::kNoName) != Oxad::eOk) return OxDbObjectId::kNull;
  return id;
}

// On false the three outputs are left as the caller had them.
bool PnDbLabelStyle::getDimensionAnchorDefaults(int& option, double& value, bool& hasValue) const {
  if (assertReadEnabled() != Oxad::eOk) return false;
  option = m_dimensionOption;
  value = m_dimensionValue;
  hasValue = m_hasDimensionValue;
  return true;
}

// Setting also marks the value as present, even when it is 0.0; hasValue is what tells a set zero
// from the initial one.
Oxad::ErrorStatus PnDbLabelStyle::setDimensionAnchorDefaults(int option, double value) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_dimensionOption = option;
  m_dimensionValue = value;
  m_hasDimensionValue = true;
  return Oxad::eOk;
}

// The option, the value and its flag are written after this class's own version number, and
// vexInFields reads them in the same order.
Oxad::ErrorStatus PnDbLabelStyle::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbLabelStyleNode::vexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeUInt16(kRecordVersion);
  filer->writeInt32(m_dimensionOption);
  filer->writeDouble(m_dimensionValue);
  filer->writeBool(m_hasDimensionValue);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbLabelStyle::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbLabelStyleNode::vexInFields(filer, version); es != Oxad::eOk) return es;
  std::uint16_t recordVersion = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt16(&recordVersion); es != Oxad::eOk) return es;
  if (recordVersion > kRecordVersion) {
    // The error is set on the filer itself, so whoever drives the reading sees it too, along with
    // the message.
    filer->setError(Oxad::eUnsupportedVersion, L"a label style record of version " + std::to_wstring(recordVersion) +
                                                    L" is newer than this reader");
    return filer->filerStatus();
  }
  std::int32_t option = 1;
  double value = 0.0;
  bool hasValue = false;
  filer->readInt32(&option);
  filer->readDouble(&value);
  filer->readBool(&hasValue);
  // One status test covers the three reads above. The members are assigned only after it, so a
  // record cut short does not leave them half changed.
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  m_dimensionOption = option;
  m_dimensionValue = value;
  m_hasDimensionValue = hasValue;
  return Oxad::eOk;
}

// PnDbStyle.cpp — the description, collections and display components of styles, and their filing.
#include "land/PnDbStyle.h"

#include <algorithm>
#include <cwctype>
#include <functional>
#include <string>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxRxClass.h"
#include "ev/PnImpObj.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnvNameRegistry.h"

// Keeps a style's description and, for each view, two maps of owned components (display and hatch)
// keyed by an integer index, and files them after the base node's record. Styles sit in a tree: a
// collection is found or added under the root, and a style added to a collection is then opened by
// its id and set up once. Each component carries the id of its style as owner, given when it is
// made or copied and renewed when whole maps are swapped in or read. The getters for the
// description and the components answer empty, null or zero without read access.
OX_DEFINE_MEMBERS_EX(PnDbStyle, PnDbXTreeNode, 0, 0, OxProxyFlags::kEraseAllowed | OxProxyFlags::kCloningAllowed,
                     &PnDbStyle::create, L"PN_STYLE", L"PnLand130")

namespace {

// Write exclusions up to this value name profile component indexes; above it, option ids.
constexpr std::uint32_t kLargestComponentIndex = 0xFFFF;

// Guards the per-view arrays: a view must pass this before it is used as a subscript, so the
// checks below test it first.
bool isView(int view) { return view >= 0 && view < PnDbStyle::kViewCount; }

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a holds. Case folding goes one character at a time and follows the current C locale.
bool sameTextIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(x) == std::towlower(y);
         });
}

// Files one block per view, in view order: a count, then each index followed by its component's
// fields. Views without components still write a zero count, since the reader expects a block for
// each view.
template <class Map>
void writeMaps(OxDbDwgFiler* filer, const std::array<Map, PnDbStyle::kViewCount>& maps,
               const std::function<bool(int view, int index)>& skip) {
  for (int view = 0; view < PnDbStyle::kViewCount; ++view) {
    const Map& map = maps[view];
    // One test serves both the count and the loop, so the count matches the entries that follow.
    // With indexes 1, 2 and 3 and 2 skipped, the block is the count 2, then the entries 1 and 3.
    const auto filed = [&](const typename Map::value_type& entry) { return !skip(view, entry.first); };
    filer->writeUInt32(static_cast<std::uint32_t>(std::count_if(map.begin(), map.end(), filed)));
    for (const auto& entry : map) {
      if (!filed(entry)) continue;
      filer->writeInt32(entry.first);
      if (entry.second->dwgOutFields(filer) != Oxad::eOk) return;
    }
  }
}

// Reads four maps; counts are checked against the data left, and the first filer error
// ends the reading (the maps then hold what was read, to be dropped by the caller).
template <class Component, class Map>
Oxad::ErrorStatus readMaps(OxDbDwgFiler* filer, std::array<Map, PnDbStyle::kViewCount>& maps) {
  for (Map& map : maps) {
    std::uint32_t count = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
    // Every entry takes at least an index and a smallest component record, so a count too large
    // for the remaining data is refused before the loop allocates anything. The refusal is an
    // error even when the filer itself still reports eOk.
    if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kInt32) + Component::minRecordBytes()))
      return filer->filerStatus() != Oxad::eOk ? filer->filerStatus() : Oxad::eFilerError;
    for (std::uint32_t i = 0; i < count; ++i) {
      std::int32_t index = 0;
      auto component = std::make_unique<Component>();
      filer->readInt32(&index);
      if (const Oxad::ErrorStatus es = component->dwgInFields(filer); es != Oxad::eOk) return es;
      // An index that occurs twice in the record keeps the later component; the earlier one is
      // destroyed.
      map.insert_or_assign(index, std::move(component));
    }
  }
  return filer->filerStatus();
}

}  // namespace

PnDbStyle::~PnDbStyle() = default;

EvRmCString PnDbStyle::getDescription() const {
  return assertReadEnabled() == Oxad::eOk ? m_description : EvRmCString();
}

// Setting the text it already has succeeds with read access alone; write access is asked for only
// when something changes.
Oxad::ErrorStatus PnDbStyle::setDescription(const EvRmCString& description) {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (description == m_description) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_description = description;
  return Oxad::eOk;
}

// --- Collections ----------------------------------------------------------------------

OxDbObjectId PnDbStyle::getStyleRootId(OxDbDatabase* db, bool create) { return PnDbTreeNode::getRootId(db, create); }

// A lookup does not create the root: without one the open fails and the answer is null, the same
// as for a key that no child has.
OxDbObjectId PnDbStyle::findCollection(OxDbDatabase* db, std::int32_t key) {
  PnDbTreeNode* root = nullptr;
  if (oxdbOpenObject(root, getStyleRootId(db, false), OxDb::kForRead) != Oxad::eOk) return OxDbObjectId::kNull;
  const OxDbObjectId id = root->findChild(key);
  root->close();
  return id;
}

OxDbObjectId PnDbStyle::createCollection(OxDbDatabase* db, PnDbStyle* collection) {
  OxDbObjectId id;
  PnDbTreeNode* root = nullptr;
  if (collection != nullptr && oxdbOpenObject(root, getStyleRootId(db, true), OxDb::kForWrite) == Oxad::eOk) {
    root->addChild(id, collection);
    root->close();
  }
  // No id means the collection did not get into the tree (no root, or the add failed), so it is
  // deleted here and the caller's pointer is dead. A null collection passes through harmlessly.
  if (id.isNull()) delete collection;
  return id;
}

// An exact search turns the name into its registry id and looks the child up by that key. Ignoring
// case cannot use the key, so it opens the children one by one and returns the first match; a
// child that does not open is passed over.
OxDbObjectId PnDbStyle::findStyle(const EvRmCString& name, bool ignoreCase) const {
  if (!ignoreCase) return findChild(PnvNameRegistry::instance().findId(name));
  for (const OxDbObjectId& id : getChildIds()) {
    PnDbTreeNode* child = nullptr;
    if (oxdbOpenObject(child, id, OxDb::kForRead) != Oxad::eOk) continue;
    const bool match = sameTextIgnoringCase(child->getName(), name);
    child->close();
    if (match) return id;
  }
  return OxDbObjectId::kNull;
}

namespace {

// Adds first and initializes second: components take objectId() as their owner when they are made,
// so the style needs its id before its set-up runs.
OxDbObjectId addInitialized(PnDbStyle& collection, PnDbStyle* style, std::int32_t key) {
  OxDbObjectId id;
  if (style == nullptr || collection.addChild(id, style, key) != Oxad::eOk) return OxDbObjectId::kNull;
  PnDbStyle* added = nullptr;
  if (oxdbOpenObject(added, id, OxDb::kForWrite) == Oxad::eOk) {
    added->initializeNewStyle();
    added->close();
  }
  return id;
}

}  // namespace

OxDbObjectId PnDbStyle::addStandardStyle(PnDbStyle* style) { return addInitialized(*this, style, kStandardStyleKey); }

OxDbObjectId PnDbStyle::addStyle(PnDbStyle* style) { return addInitialized(*this, style, kKeepName); }

// Runs the set-up once per object; later calls return eOk and change nothing. The flag is raised
// before the steps, so a step that calls back in here does not start them again. Components are
// created before their defaults are set, because those defaults need components to act on.
Oxad::ErrorStatus PnDbStyle::initializeNewStyle() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (m_newStyleInitialized) return Oxad::eOk;
  m_newStyleInitialized = true;
  setDefaults();
  setDatabaseDefaults();
  createComponents();
  createHatchComponents();
  setComponentDefaults();
  setHatchComponentDefaults();
  return Oxad::eOk;
}

// --- Display components ---------------------------------------------------------------

EvRmCString PnDbStyle::getComponentName(int, int) const { return EvRmCString(); }

EvRmCString PnDbStyle::getHatchComponentName(int, int) const { return EvRmCString(); }

// Returns true only when a component was made. A bad view or an index already present gives false
// before write access is asked for, and the existing component stays as it is.
bool PnDbStyle::addDisplayComponent(int index, int view) {
  if (!isView(view) || m_components[view].count(index) != 0 || assertWriteEnabled() != Oxad::eOk) return false;
  auto component = std::make_unique<EvDisplayComponent>();
  component->setOwnerId(objectId());
  m_components[view].emplace(index, std::move(component));
  return true;
}

bool PnDbStyle::addHatchComponent(int index, int view) {
  if (!isView(view) || m_hatchComponents[view].count(index) != 0 || assertWriteEnabled() != Oxad::eOk) return false;
  auto component = std::make_unique<EvHatchComponent>();
  component->setOwnerId(objectId());
  m_hatchComponents[view].emplace(index, std::move(component));
  return true;
}

// The style keeps ownership of the component returned. The pointer dies when that component is
// removed or when a record is read over the style, so it should not be held across such calls.
EvDisplayComponent* PnDbStyle::getDisplayComponent(int index, int view) const {
  if (!isView(view) || assertReadEnabled() != Oxad::eOk) return nullptr;
  const auto it = m_components[view].find(index);
  return it == m_components[view].end() ? nullptr : it->second.get();
}

EvHatchComponent* PnDbStyle::getHatchComponent(int index, int view) const {
  if (!isView(view) || assertReadEnabled() != Oxad::eOk) return nullptr;
  const auto it = m_hatchComponents[view].find(index);
  return it == m_hatchComponents[view].end() ? nullptr : it->second.get();
}

// Erasing the entry destroys the component, which ends any pointer obtained from
// getDisplayComponent for it.
bool PnDbStyle::removeDisplayComponent(int index, int view) {
  if (!isView(view) || m_components[view].count(index) == 0 || assertWriteEnabled() != Oxad::eOk) return false;
  return m_components[view].erase(index) != 0;
}

bool PnDbStyle::removeHatchComponent(int index, int view) {
  if (!isView(view) || m_hatchComponents[view].count(index) == 0 || assertWriteEnabled() != Oxad::eOk) return false;
  return m_hatchComponents[view].erase(index) != 0;
}

void PnDbStyle::removeAllComponents() {
  if (assertWriteEnabled() != Oxad::eOk) return;
  for (ComponentMap& map : m_components) map.clear();
  for (HatchComponentMap& map : m_hatchComponents) map.clear();
}

int PnDbStyle::displayComponentCount(int view) const {
  return isView(view) && assertReadEnabled() == Oxad::eOk ? static_cast<int>(m_components[view].size()) : 0;
}

int PnDbStyle::hatchComponentCount(int view) const {
  return isView(view) && assertReadEnabled() == Oxad::eOk ? static_cast<int>(m_hatchComponents[view].size()) : 0;
}

// The indexes are a copy, so a caller can add or remove components while going through them.
std::vector<int> PnDbStyle::displayComponentIndexes(int view) const {
  std::vector<int> indexes;
  if (!isView(view) || assertReadEnabled() != Oxad::eOk) return indexes;
  for (const auto& entry : m_components[view]) indexes.push_back(entry.first);
  return indexes;
}

std::vector<int> PnDbStyle::hatchComponentIndexes(int view) const {
  std::vector<int> indexes;
  if (!isView(view) || assertReadEnabled() != Oxad::eOk) return indexes;
  for (const auto& entry : m_hatchComponents[view]) indexes.push_back(entry.first);
  return indexes;
}

// The copy belongs to the caller and is not entered in this style's maps. The owner is set after
// copyFrom, so that the copy names this style whatever the source carried.
std::unique_ptr<EvDisplayComponent> PnDbStyle::copyComponent(const EvDisplayComponent& source) const {
  auto copy = std::make_unique<EvDisplayComponent>();
  copy->copyFrom(source);
  copy->setOwnerId(objectId());
  return copy;
}

std::unique_ptr<EvHatchComponent> PnDbStyle::copyHatchComponent(const EvHatchComponent& source) const {
  auto copy = std::make_unique<EvHatchComponent>();
  copy->copyFrom(source);
  copy->setOwnerId(objectId());
  return copy;
}

// Swaps both sets of maps: on success the caller's arguments hold the style's former components,
// and on refusal nothing has moved. The maps passed in must not hold null pointers, since adopting
// them dereferences every entry.
Oxad::ErrorStatus PnDbStyle::exchangeComponents(ComponentMaps& components, HatchComponentMaps& hatches) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_components.swap(components);
  m_hatchComponents.swap(hatches);
  adoptComponents();
  return Oxad::eOk;
}

// Needed whenever whole maps replace the members, because components that arrive that way have not
// been given this style's id.
void PnDbStyle::adoptComponents() {
  const OxDbObjectId self = objectId();
  for (ComponentMap& map : m_components)
    for (auto& entry : map) entry.second->setOwnerId(self);
  for (HatchComponentMap& map : m_hatchComponents)
    for (auto& entry : map) entry.second->setOwnerId(self);
}

// --- Options --------------------------------------------------------------------------

bool PnDbStyle::removeOption(std::uint32_t id) {
  if (assertWriteEnabled() != Oxad::eOk) return false;
  PnAttributeBin* bin = PnAttributeBin::of(implementation());
  // A style without an attribute bin has no option to remove, which counts as false.
  return bin != nullptr && bin->removeAttribute(id);
}

// Handles the description itself and passes every other id to the base class. Returns 1 when the
// text was supplied and 0 when read access is refused.
int PnDbStyle::getAttribute(PnAttribute& attribute, void* context) const {
  if (attribute.id() != PnCommonAttribute::kDescription) return PnDbXTreeNode::getAttribute(attribute, context);
  if (assertReadEnabled() != Oxad::eOk) return 0;
  attribute.setText(m_description);
  return 1;
}

// Setting an unchanged description also returns 1, since setDescription reports eOk for it.
int PnDbStyle::setAttribute(const PnAttribute& attribute, void* context) {
  if (attribute.id() != PnCommonAttribute::kDescription) return PnDbXTreeNode::setAttribute(attribute, context);
  return setDescription(attribute.text()) == Oxad::eOk ? 1 : 0;
}

// Appends to the list without clearing it. The name is listed here although getAttribute leaves
// its value to the base class.
void PnDbStyle::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  if (assertReadEnabled() != Oxad::eOk) return;
  ids.push_back(PnCommonAttribute::kName);
  ids.push_back(PnCommonAttribute::kDescription);
}

// --- Filing ---------------------------------------------------------------------------

bool PnDbStyle::isExcluded(std::uint32_t value) const {
  return std::find(m_writeExclusions.begin(), m_writeExclusions.end(), value) != m_writeExclusions.end();
}

// The exclusion list mixes two kinds of number, split at kLargestComponentIndex. An exclusion of 5
// means a component index, so attribute 5 is still filed; an excluded 0x02016001 is above 0xFFFF,
// so that attribute is not.
bool PnDbStyle::filesAttribute(std::uint32_t id) const { return id <= kLargestComponentIndex || !isExcluded(id); }

// The order here (base record, description, display components, hatch components) is the order
// vexInFields reads, so the two must change together.
Oxad::ErrorStatus PnDbStyle::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::vexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeString(m_description);
  // Exclusions apply to display components of the profile view alone. With 5 excluded, component 5
  // is left out there but still written for the other views; negative indexes and those above
  // 0xFFFF are always written.
  writeMaps(filer, m_components, [this](int view, int index) {
    return view == kProfileView && index >= 0 && static_cast<std::uint32_t>(index) <= kLargestComponentIndex &&
           isExcluded(static_cast<std::uint32_t>(index));
  });
  // Hatch components have no exclusions, so each one is written.
  writeMaps(filer, m_hatchComponents, [](int, int) { return false; });
  return filer->filerStatus();
}

// Reads into locals and moves them into the members only after all of them have been read, so a
// failure partway keeps the style's present description and components. The base class's fields
// have been read by then.
Oxad::ErrorStatus PnDbStyle::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::vexInFields(filer, version); es != Oxad::eOk) return es;
  std::wstring description;
  if (const Oxad::ErrorStatus es = filer->readString(&description); es != Oxad::eOk) return es;
  ComponentMaps components;
  HatchComponentMaps hatches;
  if (const Oxad::ErrorStatus es = readMaps<EvDisplayComponent>(filer, components); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = readMaps<EvHatchComponent>(filer, hatches); es != Oxad::eOk) return es;
  m_description = std::move(description);
  m_components = std::move(components);
  m_hatchComponents = std::move(hatches);
  // A style read from a record has had its set-up.
  m_newStyleInitialized = true;
  // Components from readMaps are made without an owner, so they get this style's id once they are
  // in the members.
  adoptComponents();
  return filer->filerStatus();
}

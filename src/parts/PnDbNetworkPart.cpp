// PnDbNetworkPart.cpp — registration, forwarders, attributes, clones and reference handling of PnDbNetworkPart.
#include "parts/PnDbNetworkPart.h"

#include <array>

#include "catalog/PnNetworkCatDef.h"
#include "catalog/PnPartCatalogId.h"
#include "catalog/PnPartCatalogMap.h"
#include "ev/EvClassNumbers.h"
#include "ev/EvWriteUpgrade.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkPartClasses.h"
#include "frame/PnResourceModule.h"
#include "frame/PnServiceLookup.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbSurface.h"
#include "land/PnLandViewportDraw.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxEditor.h"
#include "parts/PnImpNetworkPart.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnPartModelSlots.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvNewObjects.h"
#include "pnv/PnvReferenceLock.h"
#include "win/WinGuid.h"

// Presents a network part whose state lives in a separate implementation object. Most public calls
// reach that object through an access-checking helper and carry a fallback or a status for the
// case that it cannot be had. Attributes take another path: some ids are handled here, part data
// ids also involve the part's data fields, and the rest goes to the base class. A changed surface
// or alignment updates the stored name at once and queues an action that doAttributeAction carries
// out. A reference lock stops rule runs and deep clones and makes most attributes read-only.
PN_DEFINE_DB_CLASS(PnDbNetworkPart, PnDbNetworkPartBase, L"PN_NETWORK_PART", PnProxy::kEntity, 25, -1, -1)

namespace {

using Imp = PnImpNetworkPart;
namespace Attr = PnNetworkPartAttribute;

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  // Runs while the module's static objects are initialized and stores just the function's address.
  // The registry and the resource texts are touched only when the slot is called.
  pnFrameCallbacks().networkPartSchema = &PnDbNetworkPart::registerAttributeSchema;
  return true;
}();

// The implementation without any access check, for the operations that need none.
Imp* unchecked(const PnDbNetworkPart& part) { return Imp::cast(part.implementation()); }

// Type codes the framework places the schema's attributes by.
constexpr std::uint32_t kStringTypeCode = 3073;
constexpr std::uint32_t kObjectIdTypeCode = 3079;
constexpr std::uint32_t kFlowTypeCode = 4072;
// The presentation the known flow is shown in.
constexpr int kFlowRealParameter = 3;

// One attribute of the schema: its names and its definition.
struct SchemaEntry {
  // Decides the kind of type information in schemaTypeInfo: the owning network and the known flow
  // have branches of their own there, and another id becomes a string.
  std::uint32_t id;
  const wchar_t* name;  // null: the attribute has no name of its own
  // Read for string attributes only; the object id and real branches of schemaTypeInfo ignore it.
  int entryMode;
  bool readOnly;
  // All three go into the type information. The first is also the text loaded as display name when
  // the attribute's name is registered.
  std::array<int, 3> resources;
  // Handed to registerName, so it has no effect on an entry whose name is null.
  bool nameFlag;
  // When set, the type information is also told which resource module its texts are in.
  bool carriesModule;
};

// Both registration loops walk this table from top to bottom. The size name entry, for example,
// becomes a read-only string with entry mode 0, the resources 1343, 1343 and 1890 and the module's
// name, and its name is registered with the text of resource 1343.
constexpr SchemaEntry kSchema[] = {
    {Attr::kOwningNetwork, nullptr, 0, false, {0, 0, 0}, false, false},
    {Attr::kStructureTypeFilter, L"NetworkStructureTypeFilter", 2, false, {1338, 0, 0}, false, false},
    {Attr::kStructureShapeFilter, L"NetworkStructureShapeFilter", 2, false, {1337, 0, 0}, false, false},
    {Attr::kPipeTypeFilter, L"NetworkPipeTypeFilter", 2, false, {1334, 0, 0}, false, false},
    {Attr::kPipeShapeFilter, L"NetworkPipeShapeFilter", 2, false, {1333, 0, 0}, false, false},
    {Attr::kPipeNetworkName, L"PipeNetworkName", 0, true, {1331, 1328, 1327}, true, true},
    {Attr::kSizeName, L"NetworkPartSizeName", 0, true, {1343, 1343, 1890}, true, true},
    {Attr::kKnownFlow, L"NetworkPartKnownFlow", 0, false, {2513, 2513, 2513}, true, true},
};

// Builds the definition of one entry in two steps: the id picks the factory and the type code,
// then the settings common to the entries are copied over. A new attribute that is neither a
// string, an object id nor the flow needs its own branch, or it is registered as a string.
std::unique_ptr<PnAttributeTypeInfo> schemaTypeInfo(const SchemaEntry& entry) {
  std::unique_ptr<PnAttributeTypeInfo> info;
  if (entry.id == Attr::kOwningNetwork) {
    info = PnAttributeTypeInfo::makeObjectId();
    info->setGroupCode(kObjectIdTypeCode);
  } else if (entry.id == Attr::kKnownFlow) {
    info = PnAttributeTypeInfo::makeReal(kFlowRealParameter);
    info->setGroupCode(kFlowTypeCode);
  } else {
    info = PnAttributeTypeInfo::makeString(entry.entryMode);
    info->setGroupCode(kStringTypeCode);
  }
  info->setReadOnly(entry.readOnly);
  info->setResourceIds(entry.resources[0], entry.resources[1], entry.resources[2]);
  if (entry.carriesModule) info->setResourceModule(getResourceModuleName());
  return info;
}

// The ids a locked reference copy keeps writable.
bool staysWritableWhenLocked(std::uint32_t id) {
  // This list is the whole exception to the lock: applyReferenceLock makes an id read-only unless
  // it is found here. An id added here becomes editable on locked copies.
  switch (id) {
    case PnCommonAttribute::kName:
    case PnCommonAttribute::kDescription:
    case Attr::kReferenceAlignmentName:
    case Attr::kReferenceSurfaceName:
    case Attr::kReferenceSurface:
    case Attr::kReferenceAlignment:
      return true;
    default:
      return false;
  }
}

// The entry mode a part data id gets from the catalog definition of its context: when the
// definition has the context and the part's drawing would take a value of the id into it.
void applyCatalogDefinition(std::uint32_t id, OxDbDatabase* db, PnAttributeTypeInfo& info) {
  // Works by trial. The catalog makes an empty field for the context, an attribute carrying only
  // the id is put into it, and the entry mode is set just when that succeeds. A failure at an
  // earlier step leaves the caller's type information as it was.
  PnDataField* made = nullptr;
  int status = 0;
  PnNetworkCatDef::instance()->createField(status, static_cast<int>(id & PnNetworkUtils::kAttributeIndexMask), 0,
                                           made);
  if (status != 0 || made == nullptr) return;
  // createField hands back a raw pointer. Taking it over here frees the trial field on both the
  // early return and the normal end.
  const std::unique_ptr<PnDataField> field(made);
  if (!PnNetworkUtils::setDataFieldFromAttribute(PnAttribute(id), db, field.get())) return;
  // A field that matches any value may be typed or picked from the list; one that does not is
  // typed only.
  info.setEntryMode(field->getHeader()->isMatchAny() ? PnAttributeTypeInfo::kEntryTypedOrList
                                                     : PnAttributeTypeInfo::kEntryTyped);
}

// How a part data field of the context is offered for editing, by where its value comes
// from.
void applyDataSource(const PnDataFieldHeader& header, std::uint32_t id, OxDbDatabase* db, PnAttributeTypeInfo& info) {
  // The data source decides first, and two sources then look at the context as well. An inner pipe
  // diameter from the basic table is offered as a list, while another basic table value, such as
  // one outside the three inner pipe sizes, becomes read-only.
  const int contextId = header.getContextId();
  switch (header.getDataSource()) {
    case PnDataSource::eUndefined:
      info.setEntryMode(PnAttributeTypeInfo::kEntryNone);
      break;
    case PnDataSource::eBasicTable:
      // Diameter, height and width are the inner sizes of a pipe that can be chosen from the
      // table; other contexts from the same source are shown but not edited.
      if (contextId == PnContextId::ePipeInnerDiameter || contextId == PnContextId::ePipeInnerHeight ||
          contextId == PnContextId::ePipeInnerWidth)
        info.setEntryMode(PnAttributeTypeInfo::kEntryList);
      else
        info.setReadOnly(true);
      break;
    case PnDataSource::eFixedList:
      info.setEntryMode(PnAttributeTypeInfo::kEntryList);
      break;
    case PnDataSource::eRangeList:
      // The rim to sump height is the one range value shown read-only; other ranges are typed in.
      if (contextId == PnContextId::eStructRimToSumpHeight) info.setReadOnly(true);
      else info.setEntryMode(PnAttributeTypeInfo::kEntryTyped);
      break;
    case PnDataSource::eConstant:
    case PnDataSource::eCalculated:
    case PnDataSource::eRuntimeCalc:
      // Fixed and computed values share this result because an edit would have no source to go to.
      info.setReadOnly(true);
      break;
    case PnDataSource::eRuntimeAppend:
      // Such a field says too little about itself, so the catalog's definition of the context
      // decides, just as it does for a part that lacks the field.
      applyCatalogDefinition(id, db, info);
      break;
    default:
      info.setEntryMode(PnAttributeTypeInfo::kEntryTyped);
      break;
  }
}

}  // namespace

PnImpObj* PnDbNetworkPart::newImplementation() const { return new PnImpNetworkPart; }

// --- Schema. -----------------------------------------------------------------------------------

void PnDbNetworkPart::registerAttributeSchema() {
  registerAttributeNames();
  registerAttributeDefinitions();
}

void PnDbNetworkPart::registerAttributeNames() {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  // Seven of the eight entries get a name here. The owning network has none and is known to the
  // registry by its definition alone.
  for (const SchemaEntry& entry : kSchema)
    if (entry.name != nullptr)
      registry.registerName(entry.id, entry.name, loadModuleString(entry.resources[0]), entry.nameFlag);
}

void PnDbNetworkPart::registerAttributeDefinitions() {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  // Unlike the names, definitions are registered for the nameless entry too.
  for (const SchemaEntry& entry : kSchema) registry.registerTypeInfo(entry.id, schemaTypeInfo(entry));
}

std::uint16_t PnDbNetworkPart::getFrameworkNumber() { return EvClassNumbers::numberOf(desc()); }

// --- Style, GUID, flags and texts. -------------------------------------------------------

OxDbObjectId PnDbNetworkPart::getStyleId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp& imp) { return imp.getStyleId(); });
}

Oxad::ErrorStatus PnDbNetworkPart::setStyleId(const OxDbObjectId& styleId) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.setStyleId(styleId); });
}

const WinGuid* PnDbNetworkPart::getGuid() const {
  return readImp<Imp>(static_cast<const WinGuid*>(nullptr), [](const Imp& imp) { return imp.getGuidPtr(); });
}

Oxad::ErrorStatus PnDbNetworkPart::setGuid(const WinGuid& guid) {
  // The implementation's setter returns nothing, so the lambda supplies eOk; an error status can
  // then only come from the access step around it. The other forwarders that end in a plain eOk
  // work the same way.
  return writeImp<Imp>([&](Imp& imp) {
    imp.setGuid(guid);
    return Oxad::eOk;
  });
}

OxDbObjectId PnDbNetworkPart::getAuxiliaryId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp& imp) { return imp.getAuxiliaryId(); });
}

Oxad::ErrorStatus PnDbNetworkPart::setAuxiliaryId(const OxDbObjectId& id) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setAuxiliaryId(id); });
}

std::uint32_t PnDbNetworkPart::getFlags() const {
  return readImp<Imp>(std::uint32_t{0}, [](const Imp& imp) { return imp.getFlags(); });
}

Oxad::ErrorStatus PnDbNetworkPart::setFlags(std::uint32_t mask) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setFlags(mask); });
}

Oxad::ErrorStatus PnDbNetworkPart::clearFlags(std::uint32_t mask) {
  return writeImp<Imp>([&](Imp& imp) { return imp.clearFlags(mask); });
}

std::vector<std::pair<std::uint32_t, EvRmCString>> PnDbNetworkPart::getFlagList() const {
  // Goes round the read check, so the list is also available on a part that is not open; an empty
  // list stands for a missing implementation.
  Imp* imp = unchecked(*this);
  return imp ? imp->getFlagList() : std::vector<std::pair<std::uint32_t, EvRmCString>>{};
}

// Needs no write access. wblockClone relies on this, because it marks a part it holds only as
// const.
void PnDbNetworkPart::setUserFlag(std::uint8_t flag) {
  if (Imp* imp = unchecked(*this)) imp->setUserFlag(flag);
}

std::uint8_t PnDbNetworkPart::getUserFlag() const {
  const Imp* imp = unchecked(*this);
  return imp ? imp->getUserFlag() : 0;
}

// Stores the text without asking for write access, so a rule check can leave its message on a part
// that is only open for read.
void PnDbNetworkPart::setRuleMessage(const EvRmCString& message) {
  if (Imp* imp = unchecked(*this)) imp->setRuleMessage(message);
}

EvRmCString PnDbNetworkPart::getRuleMessage() const {
  const Imp* imp = unchecked(*this);
  return imp ? imp->getRuleMessage() : EvRmCString();
}

Oxad::ErrorStatus PnDbNetworkPart::setReferenceAlignmentName(const EvRmCString& name) {
  // An unchanged name returns before write access is asked for. Setting the same name again
  // therefore succeeds on a part that is not open for write, and causes no modification.
  if (const Imp* imp = unchecked(*this); imp != nullptr && imp->getReferenceAlignmentName() == name) return Oxad::eOk;
  return writeImp<Imp>([&](Imp& imp) {
    imp.setReferenceAlignmentName(name);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPart::setReferenceSurfaceName(const EvRmCString& name) {
  // The same shortcut as for the alignment name: equal text needs no write access.
  if (const Imp* imp = unchecked(*this); imp != nullptr && imp->getReferenceSurfaceName() == name) return Oxad::eOk;
  return writeImp<Imp>([&](Imp& imp) {
    imp.setReferenceSurfaceName(name);
    return Oxad::eOk;
  });
}

EvRmCString PnDbNetworkPart::getReferenceAlignmentName() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getReferenceAlignmentName(); });
}

EvRmCString PnDbNetworkPart::getReferenceSurfaceName() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getReferenceSurfaceName(); });
}

bool PnDbNetworkPart::getMaterial(EvRmCString& material) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.getMaterial(material); });
}

EvRmCString PnDbNetworkPart::getNetworkName() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getNetworkName(); });
}

bool PnDbNetworkPart::isNameUniqueInNetwork(const std::wstring& candidate) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.isNameUniqueInNetwork(candidate); });
}

// Tests in order: blank text, the part's own name, then the other names in the network. The own
// name has to come before the network search, which could otherwise find this very part and refuse
// a name that is not being changed.
bool PnDbNetworkPart::isNameAcceptable(const std::wstring& candidate) const {
  // An empty text gives npos as well, so it is refused together with one made of blanks and tabs.
  // Surrounding blanks are not trimmed: \" A\" goes on to the next tests as it is.
  if (candidate.find_first_not_of(L" \t") == std::wstring::npos) return false;
  // Its own present name is no other part's.
  if (std::wstring(getName()) == candidate) return assertReadEnabled() == Oxad::eOk;
  return isNameUniqueInNetwork(candidate);
}

bool PnDbNetworkPart::getNetworkValue() const {
  return readImp<Imp>(false, [](const Imp& imp) { return imp.getNetworkValue(); });
}

void PnDbNetworkPart::collectReferences(EvReferenceCollector& collector) const {
  // Collecting works without a read check and simply adds nothing when there is no implementation.
  if (const Imp* imp = unchecked(*this)) imp->collectReferences(collector);
}

const IPnRuntimeParams* PnDbNetworkPart::getRuntimeParams() const {
  return readImp<Imp>(static_cast<const IPnRuntimeParams*>(nullptr), [](const Imp& imp) { return imp.getRuntimeParams(); });
}

IPnRuntimeParams* PnDbNetworkPart::getRuntimeParams() {
  // The caller can change the parameters through this pointer, so write access is asked for.
  // Overload choice follows the constness of the object: on a non-const part that is open for
  // read, call through a const reference to get the read version.
  Imp* imp = impForWrite<Imp>();
  return imp ? imp->getRuntimeParams() : nullptr;
}

OxDbObjectId PnDbNetworkPart::getNullId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp&) { return OxDbObjectId::kNull; });
}

Oxad::ErrorStatus PnDbNetworkPart::unsupportedQuery() const { return Oxad::eNotImplemented; }

// The null structure is no catalog part: it answers the drawing's structure catalog and a
// fixed part id, whatever its fields hold.
EvRmCString PnDbNetworkPart::getCatalogId() const {
  // Both tests must hold; another structure type or a part that is no structure gets the base
  // class's answer. getCatalogPartId uses the same pair of tests, and the two have to agree so
  // that the catalog id and the part id describe the same thing.
  if (isKindOf(networkPartClassForCode(kPnStructureClassCode)) && getPartType() == PnPartTypeId::eStructNull) {
    PnPartCatalogId current;
    return getCurrentPartCatalogId(current).getStructureCatalogId();
  }
  return PnDbNetworkPartBase::getCatalogId();
}

EvRmCString PnDbNetworkPart::getCatalogPartId() const {
  if (isKindOf(networkPartClassForCode(kPnStructureClassCode)) && getPartType() == PnPartTypeId::eStructNull)
    return kNullStructurePartId;
  return PnDbNetworkPartBase::getCatalogPartId();
}

// --- Connection slots. ---------------------------------------------------------------------

Oxad::ErrorStatus PnDbNetworkPart::getConnectorIds(std::vector<OxDbObjectId>& ids) const {
  // `es` receives the reason when no implementation is handed out. A list cannot show an error
  // through a fallback value, so the status is passed back, and `ids` is not touched in that case.
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp ? imp->getConnectorIds(ids) : es;
}

Oxad::ErrorStatus PnDbNetworkPart::addConnectionSlot() {
  return writeImp<Imp>([](Imp& imp) { return imp.addConnectionSlot(); });
}

OxDbObjectId PnDbNetworkPart::getConnectorId(int slot) const {
  return readImp<Imp>(OxDbObjectId::kNull, [&](const Imp& imp) { return imp.getConnectorId(slot); });
}

// Slots count from 1, which leaves 0 free to mean that no slot was found or that the part could
// not be read.
int PnDbNetworkPart::findSlotConnectedTo(const OxDbObjectId& partId) const {
  return readImp<Imp>(0, [&](const Imp& imp) { return imp.findSlotConnectedTo(partId); });
}

Oxad::ErrorStatus PnDbNetworkPart::disconnectSlot(int slot) {
  return writeImp<Imp>([&](Imp& imp) { return imp.disconnectSlot(slot); });
}

Oxad::ErrorStatus PnDbNetworkPart::connectTo(int slot, const PnPartSlot& other) {
  return writeImp<Imp>([&](Imp& imp) { return imp.connectTo(slot, other); });
}

OxDbObjectId PnDbNetworkPart::getConnectedPartAt(int slot) const {
  return readImp<Imp>(OxDbObjectId::kNull, [&](const Imp& imp) { return imp.getConnectedPartAt(slot); });
}

Oxad::ErrorStatus PnDbNetworkPart::getConnectedPartIds(std::vector<OxDbObjectId>& ids) const {
  // Reports a failed read through the status, in the same way as getConnectorIds.
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp ? imp->getConnectedPartIds(ids) : es;
}

Oxad::ErrorStatus PnDbNetworkPart::clearConnections(bool eraseConnectors) {
  return writeImp<Imp>([&](Imp& imp) {
    imp.clearConnections(eraseConnectors);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPart::linkSlotConnector(int slot, const PnConnectorLink& link) {
  return writeImp<Imp>([&](Imp& imp) { return imp.linkSlotConnector(slot, link); });
}

Oxad::ErrorStatus PnDbNetworkPart::disconnectFrom(const OxDbObjectId& partId) {
  return writeImp<Imp>([&](Imp& imp) { return imp.disconnectFrom(partId); });
}

int PnDbNetworkPart::getConnectedCount() const {
  return readImp<Imp>(0, [](const Imp& imp) { return imp.getConnectedCount(); });
}

int PnDbNetworkPart::getConnectionCount() const {
  return readImp<Imp>(0, [](const Imp& imp) { return imp.getConnectionCount(); });
}

bool PnDbNetworkPart::hasConnectionAt(int slot) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.hasConnectionAt(slot); });
}

// Asks for write access although it returns only a number, so it cannot be used on a part that is
// open for read. The 0 given without access is no slot number, since slots start at 1.
int PnDbNetworkPart::getFreeSlot() {
  Imp* imp = impForWrite<Imp>();
  return imp ? imp->getFreeSlot() : 0;
}

Oxad::ErrorStatus PnDbNetworkPart::ensureSlotCount(int count) {
  return writeImp<Imp>([&](Imp& imp) { return imp.ensureSlotCount(count); });
}

Oxad::ErrorStatus PnDbNetworkPart::removeFreeSlotsAbove(int count) {
  return writeImp<Imp>([&](Imp& imp) { return imp.removeFreeSlotsAbove(count); });
}

// The fallback is true, so a part that cannot be read is not reported as having a broken link.
bool PnDbNetworkPart::isSlotLinkMutual(int slot) const {
  return readImp<Imp>(true, [&](const Imp& imp) { return imp.isSlotLinkMutual(slot); });
}

Oxad::ErrorStatus PnDbNetworkPart::replaceSlotConnector(int slot) {
  return writeImp<Imp>([&](Imp& imp) {
    // The implementation reports through its first argument. The local carries that result out as
    // the lambda's return value, so callers get one status for both the access step and the
    // replacement.
    Oxad::ErrorStatus status = Oxad::eOk;
    imp.replaceSlotConnector(status, slot);
    return status;
  });
}

// --- View membership. -------------------------------------------------------------------------

Oxad::ErrorStatus PnDbNetworkPart::addProfileView(const OxDbObjectId& viewId) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.addProfileView(viewId); });
}

Oxad::ErrorStatus PnDbNetworkPart::addProfileViewId(const OxDbObjectId& viewId) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.addProfileViewId(viewId); });
}

Oxad::ErrorStatus PnDbNetworkPart::addSectionView(const OxDbObjectId& viewId) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.addSectionView(viewId); });
}

Oxad::ErrorStatus PnDbNetworkPart::addSectionViewId(const OxDbObjectId& viewId) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.addSectionViewId(viewId); });
}

Oxad::ErrorStatus PnDbNetworkPart::createProfileViewPartFor(const OxDbObjectId& viewId) {
  return writeImp<Imp>([&](Imp& imp) { return imp.createProfileViewPartFor(viewId); });
}

Oxad::ErrorStatus PnDbNetworkPart::createSectionProjectionPart(const OxDbObjectId& viewId) {
  return writeImp<Imp>([&](Imp& imp) { return imp.createSectionProjectionPart(viewId); });
}

Oxad::ErrorStatus PnDbNetworkPart::createProfileViewPart(bool viewFlag) {
  return writeImp<Imp>([&](Imp& imp) {
    imp.createProfileViewPart(viewFlag);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPart::removeAllSectionViews() {
  return writeImpNotifying<Imp>([](Imp& imp) { return imp.removeAllSectionViews(); });
}

Oxad::ErrorStatus PnDbNetworkPart::removeSectionView(const OxDbObjectId& viewId) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.removeSectionView(viewId); });
}

std::vector<OxDbObjectId> PnDbNetworkPart::getSectionViewIds() const {
  return readImp<Imp>(std::vector<OxDbObjectId>(), [](const Imp& imp) { return imp.getSectionViewIds(); });
}

OxDbObjectId PnDbNetworkPart::getSectionProjectionPartId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp& imp) { return imp.getSectionProjectionPartId(); });
}

Oxad::ErrorStatus PnDbNetworkPart::resetProfileViewIds() {
  return writeImp<Imp>([](Imp& imp) {
    imp.resetProfileViewIds();
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPart::clearProfileViewIds() {
  return writeImp<Imp>([](Imp& imp) {
    imp.clearProfileViewIds();
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPart::forgetViewParts() {
  return writeImp<Imp>([](Imp& imp) {
    // Only the two ids are set to null here; no view part is opened or erased, and the lists of
    // profile and section views are left to their own calls.
    imp.setProfileViewPartId(OxDbObjectId::kNull);
    imp.setSectionProjectionPartId(OxDbObjectId::kNull);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPart::clearSectionViewIds() {
  // Goes through writeImp, whereas removeAllSectionViews goes through writeImpNotifying and passes
  // on a status from the implementation. The two calls are not interchangeable.
  return writeImp<Imp>([](Imp& imp) {
    imp.clearSectionViewIds();
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPart::addPartsToProfileView(const OxDbObjectId& viewId,
                                                         const std::vector<OxDbObjectId>& partIds) {
  // Works on the given ids and not on one part's implementation, so no access check is made at
  // this level.
  return Imp::addPartsToProfileView(viewId, partIds);
}

Oxad::ErrorStatus PnDbNetworkPart::addPartsToSectionView(const OxDbObjectId& viewId,
                                                         const std::vector<OxDbObjectId>& partIds) {
  return Imp::addPartsToSectionView(viewId, partIds);
}

// --- Rules. -----------------------------------------------------------------------------------

OxDbObjectId PnDbNetworkPart::getRuleSetId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp& imp) { return imp.getRuleSetId(); });
}

Oxad::ErrorStatus PnDbNetworkPart::setRuleSetId(const OxDbObjectId& ruleSetId) {
  return writeImpNotifying<Imp>([&](Imp& imp) {
    imp.setRuleSetId(ruleSetId);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPart::applyRules() {
  // A locked reference copy takes its data from its source, so its rules do not run here. The
  // caller sees eOk and cannot tell from the status that nothing was done.
  if (PnvReferenceLock::isLocked(this)) return Oxad::eOk;
  return writeImp<Imp>([](Imp& imp) { return imp.applyRules(); });
}

// Needs no write access, which lets updatePart and doAttributeAction call it whatever way the part
// is open. A locked part reports eOk without a check.
Oxad::ErrorStatus PnDbNetworkPart::validateRules() {
  if (PnvReferenceLock::isLocked(this)) return Oxad::eOk;
  Imp* imp = unchecked(*this);
  return imp ? imp->validateRules() : Oxad::eWrongObjectType;
}

// Checks the rules and then hands the part to the update queue. A locked part ends with eOk and is
// not queued; a missing implementation or an unfilled queue slot both give eKeyNotFound.
void PnDbNetworkPart::updatePart(Oxad::ErrorStatus& status) {
  status = Oxad::eOk;
  if (PnvReferenceLock::isLocked(this)) return;
  if (unchecked(*this) == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  // The result is not looked at: a part whose check reports an error is queued all the same, and
  // `status` tells only about the queueing.
  validateRules();
  // The queue function is reached through a slot that may be empty, hence the test before the
  // call.
  const auto queue = pnPartModelSlots().queueUpdatedPart;
  status = queue ? queue(*this) : Oxad::eKeyNotFound;
}

bool PnDbNetworkPart::getRulesRunning() const {
  return readImp<Imp>(false, [](const Imp& imp) { return imp.getRulesRunning(); });
}

Oxad::ErrorStatus PnDbNetworkPart::getRuleIds(std::vector<OxDbObjectId>& ruleIds, bool fix) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // The method is const, but the implementation is taken as non-const because its getRuleIds also
  // receives `fix`. Read access is enough for either value of the flag.
  Imp* imp = unchecked(*this);
  return imp ? imp->getRuleIds(ruleIds, fix) : Oxad::eWrongObjectType;
}

bool PnDbNetworkPart::getUsesOwnRules() const {
  return readImp<Imp>(false, [](const Imp& imp) { return imp.getUsesOwnRules(); });
}

std::vector<OxDbObjectId> PnDbNetworkPart::getOwnRuleIds() const {
  return readImp<Imp>(std::vector<OxDbObjectId>(), [](const Imp& imp) { return imp.getOwnRuleIds(); });
}

Oxad::ErrorStatus PnDbNetworkPart::setOwnRuleIds(const std::vector<OxDbObjectId>& ruleIds) {
  return writeImp<Imp>([&](Imp& imp) {
    imp.setOwnRuleIds(ruleIds);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPart::setUsesOwnRules(bool usesOwnRules) {
  return writeImp<Imp>([&](Imp& imp) {
    imp.setUsesOwnRules(usesOwnRules);
    return Oxad::eOk;
  });
}

// Differs from setUsesOwnRules by one letter and forwards to a different setter of the
// implementation, so pick between them with care.
Oxad::ErrorStatus PnDbNetworkPart::setUseOwnRules(bool useOwnRules) {
  return writeImp<Imp>([&](Imp& imp) {
    imp.setUseOwnRules(useOwnRules);
    return Oxad::eOk;
  });
}

PnRuleParameter* PnDbNetworkPart::findOrAddRuleCheckParam(const std::wstring& first, const std::wstring& second,
                                                          int kind) {
  // The search can add a parameter, so write access is needed even when the parameter is there
  // already. getRuleCheckParam is the look-up for a part that is open for read.
  Imp* imp = impForWrite<Imp>();
  return imp ? imp->findOrAddRuleCheckParam(first, second, kind) : nullptr;
}

bool PnDbNetworkPart::setRuleString(const std::wstring& first, const std::wstring& second, const std::wstring& text) {
  Imp* imp = impForWrite<Imp>();
  // False covers both cases: no write access and a refusal by the implementation.
  return imp != nullptr && imp->setRuleString(first, second, text);
}

const PnRuleParameter* PnDbNetworkPart::getRuleCheckParam(const std::wstring& first, const std::wstring& second,
                                                          int kind) const {
  return readImp<Imp>(static_cast<const PnRuleParameter*>(nullptr),
                      [&](const Imp& imp) { return imp.getRuleCheckParam(first, second, kind); });
}

std::wstring PnDbNetworkPart::getRuleString(const std::wstring& first, const std::wstring& second) const {
  return readImp<Imp>(std::wstring(), [&](const Imp& imp) { return imp.getRuleString(first, second); });
}

std::wstring PnDbNetworkPart::getRuleStringText() const {
  return readImp<Imp>(std::wstring(), [](const Imp& imp) { return imp.getRuleStringText(); });
}

std::vector<std::wstring> PnDbNetworkPart::listRuleStrings() const {
  return readImp<Imp>(std::vector<std::wstring>(), [](const Imp& imp) { return imp.listRuleStrings(); });
}

bool PnDbNetworkPart::hasNoRuleStrings() const {
  // The fallback agrees with listRuleStrings, which gives an empty list for a part that cannot be
  // read.
  return readImp<Imp>(true, [](const Imp& imp) { return imp.hasNoRuleStrings(); });
}

Oxad::ErrorStatus PnDbNetworkPart::clearRuleStrings() {
  return writeImp<Imp>([](Imp& imp) {
    imp.clearRuleStrings();
    return Oxad::eOk;
  });
}

// --- Part data. --------------------------------------------------------------------------------

Oxad::ErrorStatus PnDbNetworkPart::updatePartDef() {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // The cached copy of the definition's record is the implementation's scratch data.
  Imp* imp = unchecked(*this);
  if (imp == nullptr) return Oxad::eWrongObjectType;
  imp->updatePartDef();
  return Oxad::eOk;
}

bool PnDbNetworkPart::getPartDefRecord(PnDataRecord* record) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.getPartDefRecord(record); });
}

bool PnDbNetworkPart::isPartDefRecordStale() const {
  return readImp<Imp>(false, [](const Imp& imp) { return imp.isPartDefRecordStale(); });
}

bool PnDbNetworkPart::setPartDataFields(const std::vector<const PnDataField*>& fields) {
  Imp* imp = impForWrite<Imp>();
  return imp != nullptr && imp->setPartDataFields(fields);
}

Oxad::ErrorStatus PnDbNetworkPart::setPartDefRecordFields(const PnDataRecord& record) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setPartDefRecordFields(record); });
}

int PnDbNetworkPart::setPartDataAttribute(const PnAttribute& attribute) {
  Imp* imp = impForWrite<Imp>();
  // 0 means that the value was not taken, be it for lack of write access or by the
  // implementation's own answer.
  return imp ? imp->setPartDataAttribute(attribute) : 0;
}

Oxad::ErrorStatus PnDbNetworkPart::getElevationRange(const std::vector<OxDbObjectId>& ids, double& lowest,
                                                     double& highest) {
  return Imp::getElevationRange(ids, lowest, highest);
}

Oxad::ErrorStatus PnDbNetworkPart::getSlopeRange(const std::vector<OxDbObjectId>& ids, double& lowest,
                                                 double& highest) {
  return Imp::getSlopeRange(ids, lowest, highest);
}

// --- Attribute bin. ----------------------------------------------------------------------------

int PnDbNetworkPart::readReferenceName(PnAttribute& attribute, std::uint32_t referenceId,
                                       const OxRxClass* referenceClass) const {
  // Reads the id of the referenced object through getAttribute and then asks that object for its
  // name. The reference ids have no case in the switch there, so this inner call goes on to the
  // base class and does not come back here.
  PnAttribute reference(referenceId);
  if (!getAttribute(reference, nullptr) || reference.objectIdValue().isNull()) return 0;
  // The class is passed along so that a reference is opened as the surface or alignment it should
  // be.
  const PnOpenedObject<PnDbLandReference> referenced(reference.objectIdValue(), OxDb::kForRead, referenceClass);
  if (!referenced) return 0;
  // A caller asking with another kind gets no value but still the 1, which says that the attribute
  // is there.
  if (PnAttribute::isTextKind(attribute.kind())) attribute.setText(referenced->getName());
  return 1;
}

// Returns 1 when the part has the attribute. The value is filled in only if the kind of the
// caller's attribute suits it, so a 1 alone does not prove that a value was written. Ids without a
// case, and a size name that cannot be resolved, go on to the base class.
int PnDbNetworkPart::getAttribute(PnAttribute& attribute, void* context) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return 0;
  const std::uint32_t kind = attribute.kind();
  switch (attribute.id()) {
    case Attr::kReferenceSurfaceName:
      return readReferenceName(attribute, Attr::kReferenceSurface, PnDbSurface::desc());
    case Attr::kReferenceAlignmentName:
      return readReferenceName(attribute, Attr::kReferenceAlignment, PnDbAlignment::desc());
    case Attr::kIsNetworkObject:
      attribute.setIntValue(1);
      return 1;
    case Attr::kKnownFlow:
      if (kind == PnAttribute::eReal) attribute.setRealValue(imp->getKnownFlow());
      return 1;
    case Attr::kPipeNetworkName:
      if (PnAttribute::isTextKind(kind)) attribute.setText(imp->getNetworkName());
      return 1;
    case Attr::kSizeName: {
      // The size name is not stored under its own id. The part's size name field tells which part
      // data attribute holds the text, and that attribute is read in its place.
      const PnNetworkPartDataField* field = imp->findPartDataField(PnContextId::ePartSizeName, 0);
      const PnDataField* value = field ? field->getDataField() : nullptr;
      if (value == nullptr || value->getHeader() == nullptr) break;
      std::uint32_t id = value->getHeader()->getAttributeId();
      // The header's id comes first and the field's own id is the substitute: a header id of 0
      // means that the second one is used.
      if (id == 0) id = value->getAttributeId();
      PnAttribute sizeName(id);
      // The id is tested before it is asked for, so one that is not a part data id ends in the
      // base class's answer.
      if (!PnNetworkUtils::isPartDataAttributeId(id) || !getPartDataAttribute(sizeName)) break;
      if (PnAttribute::isTextKind(kind)) attribute.setText(sizeName.text());
      return 1;
    }
    case Attr::kOwningNetwork:
      if (PnAttribute::isObjectIdKind(kind)) attribute.setObjectIdValue(getNetworkId());
      return 1;
    default:
      break;
  }
  return PnDbNetworkPartBase::getAttribute(attribute, context);
}

// Values can go to several places. Part data ids are given to the part's data fields and to the
// base class; a reference id first refreshes the stored name and is then stored by the base class;
// the owning network goes to setNetworkId alone.
int PnDbNetworkPart::setAttribute(const PnAttribute& attribute, void* context) {
  if (assertWriteEnabled() != Oxad::eOk) return 0;
  const std::uint32_t id = attribute.id();
  // The part data takes the value; the stored values keep it as well.
  if (PnNetworkUtils::isPartDataAttributeId(id)) setPartDataAttribute(attribute);
  switch (id) {
    case Attr::kOwningNetwork:
      // Returns straight away, so the owning network is kept in one place and never gets into the
      // base class's stored values.
      setNetworkId(attribute.objectIdValue());
      return 1;
    case Attr::kReferenceSurface:
    case Attr::kReferenceAlignment: {
      const OxDbObjectId referenced = attribute.objectIdValue();
      // A null reference skips the name step: the id is cleared by the base class below, while the
      // stored name stays as it is.
      if (!referenced.isNull()) {
        const PnOpenedObject<OxDbObject> object(referenced, OxDb::kForRead);
        std::wstring name;
        // The name is replaced only if the object opened and its name could be read; otherwise the
        // old one remains and the id is stored anyway.
        if (object && IPnAttributeBin::readName(object.get(), name)) {
          if (id == Attr::kReferenceSurface) setReferenceSurfaceName(name);
          else setReferenceAlignmentName(name);
        }
      }
      break;
    }
    default:
      break;
  }
  return PnDbNetworkPartBase::setAttribute(attribute, context);
}

// Starts from the base class's definition and narrows it for this part: part data ids by where the
// value comes from, then the reference lock. Null from the base class is passed on, so an unknown
// attribute gets no settings.
std::unique_ptr<PnAttributeTypeInfo> PnDbNetworkPart::getAttributeTypeInfo(std::uint32_t id) const {
  std::unique_ptr<PnAttributeTypeInfo> info = PnDbNetworkPartBase::getAttributeTypeInfo(id);
  if (info == nullptr) return nullptr;
  const Imp* imp = unchecked(*this);
  if (imp != nullptr && PnNetworkUtils::isPartDataAttributeId(id)) {
    // The masked bits of the attribute id are the context id by which the part's data field is
    // found.
    const int contextId = static_cast<int>(id & PnNetworkUtils::kAttributeIndexMask);
    const PnNetworkPartDataField* field = imp->findPartDataField(contextId, 0);
    const PnDataFieldHeader* header =
        field && field->getDataField() ? field->getDataField()->getHeader() : nullptr;
    // Three cases follow: no field, so the catalog is consulted; a field without a header, which
    // cannot be edited; a field with a header, whose data source decides.
    if (field == nullptr) {
      // An attribute that is read-only already is left alone, since an entry mode would have no
      // use.
      if (!info->isReadOnly()) applyCatalogDefinition(id, database(), *info);
    } else if (header == nullptr) {
      info->setEntryMode(PnAttributeTypeInfo::kEntryNone);
    } else {
      applyDataSource(*header, id, database(), *info);
    }
  }
  // Comes last because it must win over the settings above: a range value made typeable there
  // still ends up read-only on a locked part.
  applyReferenceLock(this, id, *info);
  return info;
}

void PnDbNetworkPart::applyReferenceLock(const OxDbObject* object, std::uint32_t id, PnAttributeTypeInfo& info) {
  if (!PnvReferenceLock::isLocked(object)) return;
  // Sets the flag in both directions. On a locked part the name and description are made writable
  // even if they were read-only before, and an id outside the exception list becomes read-only.
  info.setReadOnly(!staysWritableWhenLocked(id));
}

Oxad::ErrorStatus PnDbNetworkPart::initAttributes() {
  if (const Oxad::ErrorStatus es = PnDbNetworkPartBase::initAttributes(); es != Oxad::eOk) return es;
  PnAttribute network(Attr::kOwningNetwork);
  network.setObjectIdValue(OxDbObjectId::kNull);
  // This goes through setAttribute's owning network case, which returns 0 only when the part is
  // not open for write; hence the status that is given for 0.
  return setAttribute(network, nullptr) ? Oxad::eOk : Oxad::eNotOpenForWrite;
}

// Writes to the part's network and not to the part, which is why it can be const. Nothing happens
// when the network does not open or holds no attributes.
void PnDbNetworkPart::clearNetworkReference(std::uint32_t referenceId) const {
  const PnOpenedObject<OxDbObject> network(getNetworkId(), OxDb::kForWrite, networkClass());
  IPnAttributeBin* bin = network ? IPnAttributeBin::of(network.get()) : nullptr;
  if (bin == nullptr) return;
  PnAttribute cleared(referenceId);
  cleared.setObjectIdValue(OxDbObjectId::kNull);
  bin->setAttribute(cleared, nullptr);
}

// Carries out what handleRelatedObject queued, after the base class has had its turn. A changed
// surface or alignment leads to a rule check; an erased one is first taken off the network, so
// that the network no longer names an object that is gone.
void PnDbNetworkPart::doAttributeAction(int action) {
  PnDbNetworkPartBase::doAttributeAction(action);
  switch (action) {
    case kSurfaceErasedAction:
      // The reference has to be cleared before the rules are checked, or the check would still
      // find the erased surface named by the network.
      clearNetworkReference(Attr::kReferenceSurface);
      validateRules();
      break;
    case kSurfaceChangedAction:
    case kAlignmentChangedAction:
      validateRules();
      break;
    case kAlignmentErasedAction:
      clearNetworkReference(Attr::kReferenceAlignment);
      break;
    default:
      break;
  }
}

// --- Framework overrides. -------------------------------------------------------------------------

void PnDbNetworkPart::subViewportDraw(OxGiViewportDraw* draw) const {
  // True means that the drawing has been dealt with, and the base class then draws nothing more.
  if (pnLandViewportDraw(*this, draw)) return;
  PnDbNetworkPartBase::subViewportDraw(draw);
}

Oxad::ErrorStatus PnDbNetworkPart::deepClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                             bool isPrimary) const {
  // Set first, so that the locked case returns eOk with a null clone. Callers have to test the
  // clone as well as the status.
  clone = nullptr;
  if (PnvReferenceLock::isLocked(this)) return Oxad::eOk;
  const Oxad::ErrorStatus es = PnDbNetworkPartBase::deepClone(owner, clone, map, isPrimary);
  // eOk does not promise a clone, so the cast is tested before the clone's id is used below.
  if (es != Oxad::eOk || PnDbNetworkPart::cast(clone) == nullptr) return es;
  // Made now and captured by value in the fix-up, which runs when this function's locals are gone.
  WinGuid guid;
  if (!winCreateGuid(guid)) return es;
  // The clone's data is read in from the source's later; the new identity goes in after it.
  map.addCloneFixUp(clone->objectId(), [guid](OxDbObject& copied) {
    if (PnDbNetworkPart* part = PnDbNetworkPart::cast(&copied)) part->setGuid(guid);
  });
  return es;
}

Oxad::ErrorStatus PnDbNetworkPart::wblockClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                               bool isPrimary) const {
  // During this command the part is not copied. It is marked through its user flag instead, and
  // eOk with a null clone lets the command go on with the other objects.
  if (oxedEditor()->activeCommandName() == kDropGeometryCommand) {
    // The cast is needed because cloning is const. The flag's setter asks for no write access, so
    // this also works on a part that is open for read.
    const_cast<PnDbNetworkPart*>(this)->setUserFlag(1);
    clone = nullptr;
    return Oxad::eOk;
  }
  return PnDbNetworkPartBase::wblockClone(owner, clone, map, isPrimary);
}

// An erased surface shows the path: its erased action is queued, the stored surface name is
// emptied at once, and the base class is not called. When the action runs, doAttributeAction
// clears the network's reference and checks the rules. Changes of other objects go on to the base
// class.
void PnDbNetworkPart::handleRelatedObject(const OxDbObject* related, int changeKind, std::uint32_t description,
                                          const void* data) {
  const bool changedOrErased = changeKind == PnLandChange::kChanged || changeKind == PnLandChange::kErased;
  const bool surface = PnDbSurface::cast(related) != nullptr;
  const bool alignment = !surface && PnDbAlignment::cast(related) != nullptr;
  if ((surface || alignment) && changedOrErased) {
    // Without services nothing is queued, but the stored name is still brought up to date below.
    if (PnBaseServices* services = getBaseServices()) {
      const bool erased = changeKind == PnLandChange::kErased;
      const int action = surface ? (erased ? kSurfaceErasedAction : kSurfaceChangedAction)
                                 : (erased ? kAlignmentErasedAction : kAlignmentChangedAction);
      services->queueAction(objectId(), action);
    }
    onReferenceChanged(related, changeKind, alignment);
    return;
  }
  const OxRxClass* profilePartClass = networkPartClassForCode(kPnProfileNetworkPartClassCode);
  // The null tests come first because the class look-up can give nothing and the related object is
  // dereferenced here.
  if (related != nullptr && profilePartClass != nullptr && related->isKindOf(profilePartClass) &&
      (changeKind == 1 || changeKind == 3)) {
    OxDbObject* viewPart = nullptr;
    if (oxdbOpenObject(viewPart, related->objectId(), OxDb::kForWrite, true) == Oxad::eOk) {
      // An object that opens but is not of this type is skipped, and the close below is reached
      // either way.
      if (PnDbEntity* entity = PnDbEntity::cast(viewPart)) entity->notifyChanged();
      viewPart->close();
    }
  }
  PnDbNetworkPartBase::handleRelatedObject(related, changeKind, description, data);
}

// Filters by the description bits before passing a change on. For a surface or alignment, a data
// change gets the full handling, a mere new name updates only the stored text without queueing an
// action, and a change with neither bit is ignored.
void PnDbNetworkPart::handleRelatedObjectEx(const OxDbObject* related, int changeKind, std::uint32_t description) {
  const bool alignment = PnDbAlignment::cast(related) != nullptr;
  const bool surface = PnDbSurface::cast(related) != nullptr;
  if (!alignment && !surface) {
    handleRelatedObject(related, changeKind, description, nullptr);
    return;
  }
  // A geometry change counts as full only for an alignment: the same bit on a surface does not
  // lead to a queued action.
  const bool full = (description & PnLandChange::kDataChanged) != 0 ||
                    (alignment && (description & PnLandChange::kAlignmentGeometryChanged) != 0);
  if (full) handleRelatedObject(related, changeKind, description, nullptr);
  else if ((description & PnLandChange::kNameChanged) != 0) onReferenceChanged(related, changeKind, alignment);
}

// Brings the stored name in line with the referenced object. The notification can arrive while the
// part is not open for write, so access is raised first and given back at the end.
Oxad::ErrorStatus PnDbNetworkPart::onReferenceChanged(const OxDbObject* object, int changeKind, bool alignment) {
  EvWriteUpgrade upgrade(*this);
  if (upgrade.status() != Oxad::eOk) return upgrade.status();
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  Imp* imp = unchecked(*this);
  std::wstring name;
  const bool erased = changeKind == PnLandChange::kErased;
  // An erased object is not asked for its name: `name` is still empty, and storing it clears the
  // old text. If a living object's name cannot be read, the old text is kept.
  if (imp != nullptr && (erased || IPnAttributeBin::readName(object, name))) {
    if (alignment) imp->setReferenceAlignmentName(name);
    else imp->setReferenceSurfaceName(name);
  }
  // Lowered explicitly and not left to the end of the scope, so that the caller gets the status of
  // this step.
  return upgrade.downgrade();
}

Oxad::ErrorStatus PnDbNetworkPart::dxfOutFields(OxDbDxfFiler* filer) const {
  if (refusesExchangeFile(filer)) return Oxad::eNotImplemented;
  // The base class's fields are written while the arguments are evaluated, hence before this
  // class's level, and their status is passed into it. Reading keeps the same order.
  return dxfOutLevel(PnDbNetworkPartBase::dxfOutFields(filer), filer, getClassName());
}

Oxad::ErrorStatus PnDbNetworkPart::dxfInFields(OxDbDxfFiler* filer) {
  // Writing to a refused filer is an error, but reading is not: the base class's fields are still
  // read and just this class's level is left out.
  if (refusesExchangeFile(filer)) return PnDbNetworkPartBase::dxfInFields(filer);
  return dxfInLevel(PnDbNetworkPartBase::dxfInFields(filer), filer, getClassName());
}

void PnDbNetworkPart::afterAppend() {
  // A part outside a database has no lasting id to note, so it is passed over.
  if (isDatabaseResident()) PnvNewObjects::note(objectId());
}

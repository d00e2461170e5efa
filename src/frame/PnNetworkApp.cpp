// PnNetworkApp.cpp — start-up and shut-down of the module, its services and display classes.
#include "frame/PnNetworkApp.h"

#include <map>
#include <memory>

#include "ev/EvAppRegistryKey.h"
#include "ev/EvDisplaySets.h"
#include "ev/EvDrawingTracker.h"
#include "ev/EvPlanOutline.h"
#include "frame/PnCatalogDefinitionTree.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkAppNames.h"
#include "frame/PnNewDrawingHooks.h"
#include "frame/PnNetworkPartClasses.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnPartConfigurationReader.h"
#include "frame/PnResourceModule.h"
#include "frame/PnServiceImpIniterBase.h"
#include "frame/PnServiceLookup.h"
#include "frame/PnServiceRegistries.h"
#include "land/PnLandHooks.h"
#include "land/PnLandLabelClassRecord.h"
#include "land/PnLandObjectLists.h"
#include "land/PnLandServices.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbObject.h"
#include "ox/OxRxDynamicLinker.h"
#include "ox/OxRxSystem.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvBaseModule.h"
#include "siblings/PnuColServices.h"
#include "siblings/PnSiblingModules.h"

// Brings the module up in its host, takes it down again and keeps drawings and display settings in
// step with it. init() registers callbacks, names and classes with the base and land modules and
// remembers in members what unload() later has to take back. Much of the work is reached through
// the slots of pnFrameCallbacks(), which the subsystems fill, so many steps are skipped when their
// slot is empty. Service dependencies are taken and released by a separate pair of methods, in
// mirrored order. updateDrawing() repairs a drawing's data, and configureDisplayRepresentations()
// writes registry settings once.
PN_DEFINE_PLAIN_CLASS(PnNetworkApp, PnAppKmx)

namespace {

constexpr int kModuleTextId = 1261;
// The base module's category of the module's network and part classes.
constexpr int kNetworkClassCategory = 5;
// The presence of this subkey is also the sign that the display configuration has been made.
constexpr wchar_t kDisplayRepresentationsKey[] = L"DisplayRepresentations";
// Networks read below this object version lack their parts' reference names.
constexpr std::int16_t kReferenceNamesVersion = 534;
// What parts reference: a land object by id ("ReferenceSurface", "ReferenceAlignment").
constexpr std::uint32_t kReferenceSurface = 0x1005C10C;
constexpr std::uint32_t kReferenceAlignment = 0x1005C10D;

// A shut-down step whose failure must not stop the next one.
template <class Step>
void guarded(Step&& step) {
  // The exception is dropped without a trace, so a step run this way should not produce anything
  // that a later step relies on.
  try {
    step();
  } catch (...) {
  }
}

// One registration with the land module: a slot filled by the function's own subsystem,
// or a function of the frame itself.
struct LandHookRow {
  // A row uses either slot or own: when slot is set it wins, and own is read only when slot is
  // null. The slot is a pointer to a member, not its value, so the table can be built before the
  // subsystems have filled anything.
  PnLandHook::Kind hook;
  PnLandCallback PnFrameCallbacks::*slot;
  PnLandCallback own;
  int argument;
};

// Built on the first call and kept for the life of the process. Hooks that appear twice are
// registered in row order, structures before pipes. Only kNetworkName passes an explicit argument,
// 0; the other rows pass the no-argument marker.
const std::vector<LandHookRow>& landHookRows() {
  using H = PnLandHook::Kind;
  using F = PnFrameCallbacks;
  constexpr int none = PnLandHooks::kNoArgument;
  static const std::vector<LandHookRow> rows = {
      {H::kNetworkIds, &F::getNetworkIds, nullptr, none},
      {H::kSectionNetworkForSection, &F::createSectionNetworkForSection, nullptr, none},
      {H::kSectionNetworksForSampleLine, &F::createSectionNetworksForSampleLine, nullptr, none},
      {H::kSectionNetworkIdle, &F::sectionNetworkEmptyHook, nullptr, none},
      // Structures and pipes share the context-event hook and the id-list hook.
      {H::kClassContextEvent, &F::structureApplicationEvent, nullptr, none},
      {H::kContextIdList, &F::structureCopyIdList, nullptr, none},
      {H::kClassContextEvent, &F::pipeClassContextEvent, nullptr, none},
      {H::kContextIdList, &F::pipeContextAttributeIds, nullptr, none},
      {H::kProfilePartNotify, &F::profilePartOpenAndNotify, nullptr, none},
      {H::kProfileElevationRange, &F::profilePartElevationRange, nullptr, none},
      {H::kClassDefaultAttributes, &F::pipeClassDefaultAttributes, nullptr, none},
      {H::kAllFilterAttributes, &F::structureAllFilterAttributes, nullptr, none},
      {H::kBandDefaultLabelStyle, &F::bandDefaultLabelStyle, nullptr, none},
      {H::kCreateScheduleTable, &F::createPipeAndStructureTable, nullptr, none},
      {H::kClassForCode, nullptr, pnLandCallback(&getNetworkPartClassForCode), none},
      {H::kCallPartById, &F::callPipeById, nullptr, none},
      {H::kNetworkPartIds, &F::getNetworkPartIds, nullptr, none},
      {H::kNetworkName, &F::getNetworkName, nullptr, 0},
      {H::kProfileNetworkPartIds, &F::profileNetworkPartIds, nullptr, none},
      {H::kNewDrawingCatalog, nullptr, pnLandCallback(&initNewDrawingPartDefaults), none},
      {H::kNewDrawingNameTemplates, nullptr, pnLandCallback(&initNewDrawingNameTemplates), none},
      {H::kPartOnAlignment, &F::getPartOnAlignment, nullptr, none},
      {H::kPartElevation, &F::getPartElevation, nullptr, none},
      {H::kHighlightNetwork, &F::highlightNetworkPipes, nullptr, none},
  };
  return rows;
}

// Closes an application key on every way out of the display configuration.
struct KeyCloser {
  // Borrowed, not owned. Make a KeyCloser only after the key has been opened, and do not copy it,
  // since each copy would close the key again.
  EvAppRegistryKey* key;
  ~KeyCloser() { key->close(); }
};

}  // namespace

PnNetworkApp::PnNetworkApp(void* instanceHandle, EvExtensionModule* extensionModule)
    : PnAppKmx(kPnNetworkAppName, instanceHandle, extensionModule, kPnNetworkAppBaseName) {}

// After unload() the pointer is null and this does nothing; it matters when the object goes away
// without an unload.
PnNetworkApp::~PnNetworkApp() { delete m_edInputReactor; }

// Extends the caller's list: the base class adds its entries first, and the three sibling modules
// follow. Nothing already in the vector is removed.
void PnNetworkApp::getDependentModules(std::vector<EvRmCString>& moduleNames) {
  PnAppKmx::getDependentModules(moduleNames);
  moduleNames.emplace_back(PnSiblingModules::kParamPartApp);
  moduleNames.emplace_back(PnSiblingModules::kLandApp);
  moduleNames.emplace_back(PnSiblingModules::kQuantityTakeoffApp);
}

EvRmCString PnNetworkApp::getModuleText() const { return loadModuleString(kModuleTextId); }

Oxad::ErrorStatus PnNetworkApp::addServiceDependencies() {
  if (const Oxad::ErrorStatus es = PnAppKmx::addServiceDependencies(); es != Oxad::eOk) return es;
  // Runs before the services are fetched below, because a lookup made earlier could miss a service
  // that one of these initializers creates.
  for (PnServiceImpIniterBase* initializer : serviceInitializerRegistry()) initializer->create();
  OxRxService* const services[] = {getBaseServices(), getLandServices(), getColServices(), getNetworkServices()};
  for (OxRxService* service : services) {
    // A missing service ends here; the dependencies taken so far stay taken.
    if (service == nullptr) return Oxad::eMissingService;
    service->addDependency();
  }
  // Reached only when all four services were found, so after eMissingService the application is
  // not entered as a dependent of the base module.
  PnvBaseModule::instance().addServiceDependent(appName());
  return Oxad::eOk;
}

// Undoes addServiceDependencies() from the end: the dependent's name first, then the services in
// reverse, the base class last. Services that are not there are passed over, and the status
// returned is the base class's.
Oxad::ErrorStatus PnNetworkApp::removeServiceDependencies() {
  PnvBaseModule::instance().removeServiceDependent(appName());
  OxRxService* const services[] = {getNetworkServices(), getColServices(), getLandServices(), getBaseServices()};
  for (OxRxService* service : services)
    if (service != nullptr) service->removeDependency();
  // Must come after the loop, which works on plain pointers that could dangle once the services
  // are destroyed. The guard lets the base class's step run even if destruction throws.
  guarded([] { destroyAllServices(); });
  return PnAppKmx::removeServiceDependencies();
}

// The one return value is eOk, so a caller cannot tell from it that an optional slot was empty and
// its step was left out.
Oxad::ErrorStatus PnNetworkApp::init() {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  PnvBaseModule& base = PnvBaseModule::instance();

  if (OxRxDynamicLinker* linker = oxrxDynamicLinker())
    linker->registerResidentApplication(instanceHandle());
  // Kept in a member so that removeStartupHooks() can hand back the very pointer that was set
  // here.
  m_catalogTreeCallback = &loadCatalogDefinitionTree;
  base.setCatalogTreeCallback(m_catalogTreeCallback);
  registerLandHooks();
  for (const wchar_t* group : {kPnNetworkGroup, kPnCsiPipeNetworkGroup, kPnCsiPipeStructureGroup})
    base.registerGroupName(group);
  if (slots.registerLabelClasses != nullptr) slots.registerLabelClasses(this);
  // The class is remembered because unload() unregisters this pointer and does not ask the slot
  // again. Without the slot, or when it returns null, nothing is registered and the member stays
  // null.
  m_projectStoreClass = slots.projectStoreNetworkClass ? slots.projectStoreNetworkClass() : nullptr;
  if (m_projectStoreClass != nullptr) base.registerProjectStoreClass(m_projectStoreClass);
  base.registerApplicationName(appName());

  // Frees the reactor of an earlier start-up of the same object, so repeated calls do not leak
  // one.
  delete m_edInputReactor;
  m_edInputReactor = new PnNetworkEdInputContextReactor;

  // Filled once per process: a second start-up finds the vocabularies filled.
  if (PnNetworkPartEnumMapMgr::contextMap().getCount() < 1) {
    // The count of the context map stands for all the vocabularies: a single entry there is enough
    // to skip both calls, so neither should be moved out of this block on its own.
    PnNetworkPartEnumMapMgr::initFixedMaps();
    PnNetworkPartEnumMapMgr::initExtensibleMaps();
  }
  if (slots.createPartConfigurationReader != nullptr) {
    // The slot hands over ownership, and the reader is destroyed at the end of this block. Both an
    // empty slot and a null reader are allowed for.
    const std::unique_ptr<PnPartConfigurationReader> reader(slots.createPartConfigurationReader());
    if (reader) runPartConfiguration(*reader);  // the result does not stop the start-up
  }

  base.registerCategoryClass(kNetworkClassCategory, networkClass());
  base.registerCategoryClasses(kNetworkClassCategory, collectRegisteredPartClasses());
  return Oxad::eOk;
}

// Each slot's value is read here, once per start-up, so the subsystems have to fill their slots
// before init() runs.
void PnNetworkApp::registerLandHooks() {
  const PnFrameCallbacks& slots = pnFrameCallbacks();
  PnLandHooks& land = PnLandHooks::instance();
  for (const LandHookRow& row : landHookRows())
    land.registerHook(row.hook, row.slot != nullptr ? slots.*row.slot : row.own, row.argument);
  // These must name the same functions as the two new-drawing rows of the table, because
  // removeStartupHooks() unregisters by these members. If a row gets another function, change it
  // here too.
  m_newDrawingCatalogHook = pnLandCallback(&initNewDrawingPartDefaults);
  m_newDrawingNameTemplateHook = pnLandCallback(&initNewDrawingNameTemplates);
}

void PnNetworkApp::removeStartupHooks() {
  PnLandHooks& land = PnLandHooks::instance();
  land.unregisterHook(PnLandHook::kNewDrawingCatalog, m_newDrawingCatalogHook);
  land.unregisterHook(PnLandHook::kNewDrawingNameTemplates, m_newDrawingNameTemplateHook);
  PnvBaseModule::instance().clearCatalogTreeCallback(m_catalogTreeCallback);
}

// Every step is guarded on its own, so one that throws does not keep the rest from running, and
// the result is eOk in any case. The base module is shut down first, while this application's
// names, classes and hooks are still registered.
Oxad::ErrorStatus PnNetworkApp::unload() {
  const PnFrameCallbacks& slots = pnFrameCallbacks();
  guarded([] { PnvBaseModule::instance().shutDown(PnvBaseModule::kShutDownModuleUnload); });
  guarded([&] {
    if (slots.clearCatalogRegistry != nullptr) slots.clearCatalogRegistry();
  });
  guarded([this] { delete m_edInputReactor; });
  // Stands outside the guard so that the pointer is cleared even if the reactor's destructor
  // throws; otherwise ~PnNetworkApp() would delete it a second time.
  m_edInputReactor = nullptr;
  guarded([this] { PnvBaseModule::instance().unregisterApplicationName(appName()); });
  guarded([this] {
    if (m_projectStoreClass != nullptr) PnvBaseModule::instance().unregisterProjectStoreClass(m_projectStoreClass);
    m_projectStoreClass = nullptr;
  });
  guarded([this] { removeStartupHooks(); });
  // The label framework forgets this application's label classes; a new start-up adds them again.
  guarded([this] { PnLandLabelClassRecord::forget(this); });
  return Oxad::eOk;
}

// The outline repair runs whatever the upgrade returned, and both results are dropped.
void PnNetworkApp::updateDrawing(OxDbDatabase* db) {
  upgradeDrawing(db);
  repairStructureOutlines(db);
}

// Gives the parts of older drawings the names of the surface and alignment they reference by id. A
// drawing read at version 533 is processed, one at 534 returns at once. Because of the signed
// 16-bit reading, a value of 65535 counts as -1 and is processed too. If the slot for the version
// or for the network list is empty, nothing is changed and the result is still eOk.
Oxad::ErrorStatus PnNetworkApp::upgradeDrawing(OxDbDatabase* db) {
  const PnFrameCallbacks& slots = pnFrameCallbacks();
  if (slots.lastReadVersion == nullptr || slots.getNetworkIdsOfDrawing == nullptr) return Oxad::eOk;
  // The version is filed as a signed 16-bit value.
  if (static_cast<std::int16_t>(slots.lastReadVersion()) >= kReferenceNamesVersion) return Oxad::eOk;
  // An id listed twice keeps the first name: surfaces come before alignments.
  std::map<OxDbObjectId, std::wstring> names;
  for (const auto& list : {PnLandObjectLists::surfaces(db), PnLandObjectLists::alignments(db)})
    for (const auto& [name, id] : list) names.emplace(id, name);
  // Uses find() because operator[] would add an entry for each unknown id. An id in neither list
  // yields an empty name, and that empty name is still passed to the setter below.
  const auto nameOf = [&](const OxDbObjectId& id) {
    const auto found = names.find(id);
    return found != names.end() ? found->second : std::wstring();
  };
  std::vector<OxDbObjectId> networks;
  slots.getNetworkIdsOfDrawing(db, networks);
  for (const OxDbObjectId& network : networks) {
    std::vector<OxDbObjectId> parts;
    std::vector<OxDbObjectId> pipes;
    // If the structures cannot be listed, the whole network is skipped, pipes included. The result
    // for the pipes is not checked, so a failure there still leaves the structures to be handled.
    if (PnNetworkUtils::getNetworkStructureIds(network, parts) != Oxad::eOk) continue;
    PnNetworkUtils::getNetworkPipeIds(network, pipes);
    parts.insert(parts.end(), pipes.begin(), pipes.end());
    for (const OxDbObjectId& part : parts) {
      PnAttribute surface(kReferenceSurface);
      PnAttribute alignment(kReferenceAlignment);
      {
        // The object lives only in this block: it is closed before the setters are called, since
        // they get the part's id and an object still open for read could stand in the way of a
        // change.
        OxDbObject* object = nullptr;
        if (oxdbOpenObject(object, part, OxDb::kForRead) != Oxad::eOk) continue;
        // A proxy has no attribute bin to ask. Both reads then count as failed, both ids become 0
        // and the part is left as it is.
        const IPnAttributeBin* bin = object->isProxy() ? nullptr : IPnAttributeBin::of(object);
        const bool surfaceRead = bin != nullptr && bin->getAttribute(surface, nullptr) != 0;
        const bool alignmentRead = bin != nullptr && bin->getAttribute(alignment, nullptr) != 0;
        object->close();
        // Zero means "no reference" from here on, so a failed read and a stored zero end the same
        // way: the setter is not called.
        if (!surfaceRead) surface.setId(0);
        if (!alignmentRead) alignment.setId(0);
      }
      if (surface.id() != 0 && slots.setReferenceSurfaceName)
        slots.setReferenceSurfaceName(part, nameOf(surface.objectIdValue()));
      if (alignment.id() != 0 && slots.setReferenceAlignmentName)
        slots.setReferenceAlignmentName(part, nameOf(alignment.objectIdValue()));
    }
  }
  return Oxad::eOk;
}

// Captures a structure's outlines again where a needed one is missing or unusable. A null database
// means the working one. A drawing without a tracker, or an empty outline slot, ends the work with
// eOk and no change.
Oxad::ErrorStatus PnNetworkApp::repairStructureOutlines(OxDbDatabase* db) {
  const PnFrameCallbacks& slots = pnFrameCallbacks();
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  const EvDrawingTracker* tracker = EvDrawingTrackers::find(db);
  if (tracker == nullptr || slots.copyFirstOutline == nullptr || slots.copySecondOutline == nullptr ||
      slots.captureOutlines == nullptr)
    return Oxad::eOk;
  std::vector<OxDbObjectId> structures;
  tracker->idsOfClass(networkPartClassForCode(kPnStructureClassCode), structures);
  for (const OxDbObjectId& structure : structures) {
    {
      // The object is opened only to find out whether it can be; a structure that fails is
      // skipped. It is closed at once because the slots below work from the id.
      OxDbObject* object = nullptr;
      if (oxdbOpenObject(object, structure, OxDb::kForRead) != Oxad::eOk) continue;
      object->close();
    }
    // A style that does not open counts as plan option 0 without a symbol block.
    bool outlineVisible = false;
    // The two visibility flags are there only because planStyleOf() fills them; the decision below
    // does not use them, so they are not reset after a failure either.
    bool symbolVisible = false;
    bool hasSymbolBlock = false;
    int planOption = 0;
    if (slots.getStyleId && slots.planStyleOf &&
        !slots.planStyleOf(slots.getStyleId(structure), outlineVisible, symbolVisible, hasSymbolBlock, planOption)) {
      hasSymbolBlock = false;
      planOption = 0;
    }
    const std::unique_ptr<EvPlanOutline> body = slots.copyFirstOutline(structure);
    const std::unique_ptr<EvPlanOutline> symbol = slots.copySecondOutline(structure);
    const bool bodyValid = body && body->isUsable();
    const bool symbolValid = symbol && symbol->isUsable();
    // The body outline is needed in every case, the symbol outline only with plan option 1 and a
    // symbol block. With a usable body and no symbol, option 0 skips the structure, while option 1
    // with a block goes on to the capture.
    if (bodyValid && (symbolValid || planOption != 1 || !hasSymbolBlock)) continue;
    // Made only for a structure that is captured, and it lasts until the end of this pass of the
    // loop. It needs its name: an unnamed temporary would be gone before captureOutlines() runs.
    const EvDrawingBracket bracket(db);
    slots.captureOutlines(structure);
  }
  return Oxad::eOk;
}

// The order matters: configureDisplayRepresentations() addresses these 20 entries by index, 0 to
// 16, 17 to 18 and 19. Adding, removing or moving a class means adjusting its ranges.
const std::vector<const wchar_t*>& PnNetworkApp::displayRepresentationClasses() {
  static const std::vector<const wchar_t*> classes = {
      L"PnDbDispRepNetwork",
      L"PnDbDispRepPipe",
      L"PnDbDispRepStructure",
      L"PnDbDispRepGraphProfileNetworkPart",
      L"PnDbDispRepSectionPipeNetwork",
      L"PnDbDispRepInterference",
      L"PnDbDispRepInterferenceCheck",
      L"PnDbViewPipeLabel",
      L"PnDbViewStructureLabel",
      L"PnDbViewPipeAndStructureTable",
      L"PnDbViewPipeProfileLabel",
      L"PnDbViewCrossingPipeProfileLabel",
      L"PnDbViewStructureProfileLabel",
      L"PnDbViewPipeSectionLabel",
      L"PnDbViewStructureSectionLabel",
      L"PnDbViewSpanningPipeLabel",
      L"PnDbViewSpanningPipeProfileLabel",
      L"PnDbDispRepPipeCSV",
      L"PnDbDispRepStructureCSV",
      L"PnDbDispRepInterferenceCSV",
  };
  return classes;
}

void PnNetworkApp::configureDisplayRepresentations() {
  EvAppRegistryKey* key = registryKey();
  if (key == nullptr || !key->open(WinReg::kKeyRead)) return;
  // Declared after the successful open, so a key that did not open is not closed. It also comes
  // before displayKey, which is therefore destroyed first, while its parent is still open.
  const KeyCloser closer{key};
  EvResRegKey displayKey;
  // An existing subkey, even an empty one, means the configuration was made before.
  if (displayKey.open(*key, kDisplayRepresentationsKey)) return;
  // From here on the subkey exists, so the names below are written only in the run that creates
  // it.
  if (!displayKey.create(*key, kDisplayRepresentationsKey)) return;
  const EvRmCString first = EvDisplaySets::firstStandardSetName();
  const EvRmCString second = EvDisplaySets::secondStandardSetName();
  const std::vector<const wchar_t*>& classes = displayRepresentationClasses();
  // The plan and label classes (1 to 17) first, then the two section-view classes of
  // pipes and structures, then the interferences' section view: each group with the first
  // set's name, then with the second's.
  const std::pair<std::size_t, std::size_t> groups[] = {{0, 17}, {17, 19}, {19, 20}};
  // The ranges are half-open, so {17, 19} covers entries 17 and 18. Each class is written twice,
  // once per set, which makes 34, 4 and 2 writes for the groups, 40 in all.
  for (const auto& [begin, end] : groups)
    for (const EvRmCString& set : {first, second})
      for (std::size_t i = begin; i < end; ++i) displayKey.writeSetName(classes[i], set);
}

// PnModuleManagers.cpp — the module's managers, made in the order of their tables.
#include "frame/PnModuleManagers.h"

#include "frame/PnCsiPipeNetwork.h"
#include "frame/PnCsiPipeStructure.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkAppNames.h"
#include "ox/OxDbPropertyFilterCustomizationPE.h"
#include "ox/OxRxClass.h"
#include "pnv/OxDbPropertyFilterCustomizationPEPn.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnAttributeInitializer.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"

namespace {

using Slots = PnFrameCallbacks;

// A class of a subsystem above the frame, found under the name it is registered with.
template <const wchar_t* Name>
struct ClassNamed {
  static constexpr const wchar_t* kClassName = Name;
  // The class is looked up by name on every call and nothing is cached, so this file needs no
  // header of the subsystem that defines it. In exchange, the class has to be registered under
  // exactly this string by the time desc() is called.
  static OxRxClass* desc() { return oxrxFindOxRxClass(Name); }
};

// The attribute schema of such a class, registered through the slot its subsystem fills.
template <const wchar_t* Name, Slots::SchemaRegistration Slots::*Slot>
struct SchemaOf {
  static constexpr const wchar_t* kClassName = Name;
  static void registerAttributeSchema() {
    // The slot is read when the registration runs, not when the initializer is made, so a
    // subsystem may fill it in between. An empty slot registers nothing and reports nothing.
    if (const Slots::SchemaRegistration registration = pnFrameCallbacks().*Slot) registration();
  }
};

// One of the module's protocol-extension objects, made through the slot its subsystem fills.
template <const wchar_t* Name, Slots::ProtocolObjectMaker Slots::*Slot>
struct ProtocolObjectOf {
  // Slot has no use in the body, but as part of the type it lets the PnProtocolExtensionFactory
  // specialization below recover it and make the object.
  static constexpr const wchar_t* kClassName = Name;
};

// These are named arrays because a string literal cannot be a template argument, while the address
// of an array with static storage can. Each name selects a distinct ClassNamed or SchemaOf type,
// so use the same constant wherever the same class is meant.
constexpr wchar_t kCrossingPipeProfileLabel[] = L"PnDbCrossingPipeProfileLabel";
constexpr wchar_t kGraphProfileNetworkPart[] = L"PnDbGraphProfileNetworkPart";
constexpr wchar_t kGraphProfileStylePipeNetworkBand[] = L"PnDbGraphProfileStylePipeNetworkBand";
constexpr wchar_t kImportStormSewerDefaults[] = L"PnDbImportStormSewerDefaults";
constexpr wchar_t kInterference[] = L"PnDbInterference";
constexpr wchar_t kInterferenceCheck[] = L"PnDbInterferenceCheck";
constexpr wchar_t kInterferenceStyle[] = L"PnDbInterferenceStyle";
constexpr wchar_t kNetwork[] = L"PnDbNetwork";
constexpr wchar_t kNetworkPart[] = L"PnDbNetworkPart";
constexpr wchar_t kPipe[] = L"PnDbPipe";
constexpr wchar_t kPipeLabel[] = L"PnDbPipeLabel";
constexpr wchar_t kPipeProfileLabel[] = L"PnDbPipeProfileLabel";
constexpr wchar_t kPipeSectionLabel[] = L"PnDbPipeSectionLabel";
constexpr wchar_t kPipeStyle[] = L"PnDbPipeStyle";
constexpr wchar_t kPipeStyleBase[] = L"PnDbPipeStyleBase";
constexpr wchar_t kSectionProjectionNetworkPart[] = L"PnDbSectionProjectionNetworkPart";
constexpr wchar_t kSpanningPipeLabel[] = L"PnDbSpanningPipeLabel";
constexpr wchar_t kSpanningPipeProfileLabel[] = L"PnDbSpanningPipeProfileLabel";
constexpr wchar_t kStructure[] = L"PnDbStructure";
constexpr wchar_t kStructureLabel[] = L"PnDbStructureLabel";
constexpr wchar_t kStructureProfileLabel[] = L"PnDbStructureProfileLabel";
constexpr wchar_t kStructureSectionLabel[] = L"PnDbStructureSectionLabel";
constexpr wchar_t kStructureStyle[] = L"PnDbStructureStyle";

// Names of the implementation classes, passed as the second argument of baseProtocols(). They
// stand in the order in which the constructor uses them.
constexpr wchar_t kBpCrossingPipeProfileLabeling[] = L"PnBaseProtocolsPnDbCrossingPipeProfileLabeling";
constexpr wchar_t kBpPipe[] = L"PnBaseProtocolsPnDbPipe";
constexpr wchar_t kBpStructure[] = L"PnBaseProtocolsPnDbStructure";
constexpr wchar_t kBpStructureProfileLabeling[] = L"PnBaseProtocolsPnDbStructureProfileLabeling";
constexpr wchar_t kBpPipeProfileLabeling[] = L"PnBaseProtocolsPnDbPipeProfileLabeling";
constexpr wchar_t kBpPipeLabeling[] = L"PnBaseProtocolsPnDbPipeLabeling";
constexpr wchar_t kBpStructureLabeling[] = L"PnBaseProtocolsPnDbStructureLabeling";
constexpr wchar_t kBpPipeSectionLabeling[] = L"PnBaseProtocolsPnDbPipeSectionLabeling";
constexpr wchar_t kBpStructureSectionLabeling[] = L"PnBaseProtocolsPnDbStructureSectionLabeling";
constexpr wchar_t kBpSpanningPipeLabeling[] = L"PnBaseProtocolsPnDbSpanningPipeLabeling";
constexpr wchar_t kBpSpanningPipeProfileLabeling[] = L"PnBaseProtocolsPnDbSpanningPipeProfileLabeling";

}  // namespace

// The slot's maker makes the object; an empty slot makes none, and the manager stays detached.
template <const wchar_t* Name, Slots::ProtocolObjectMaker Slots::*Slot>
struct PnProtocolExtensionFactory<ProtocolObjectOf<Name, Slot>> {
  // The slot is read on each call, so it may be filled after the managers are made, as long as
  // that happens before the object is asked for. The specialization sits between the two unnamed
  // namespaces because it has to be declared outside them, where the primary template lives.
  static OxRxObject* create() {
    const Slots::ProtocolObjectMaker make = pnFrameCallbacks().*Slot;
    return make != nullptr ? make() : nullptr;
  }
};

namespace {

// C is either a SchemaOf, which reaches its schema through a slot, or a class whose header the
// frame includes, such as PnCsiPipeNetwork. The result is held by its base type so that both sorts
// fit in one vector.
template <class C>
std::unique_ptr<PnAttributeInitializer> initializer(const wchar_t* group) {
  return std::make_unique<PnAttributeInitializerT<C>>(group);
}

// The module's own protocol extensions attach under PnBaseProtocols.
template <const wchar_t* Host, const wchar_t* Implementation, Slots::ProtocolObjectMaker Slots::*Slot>
std::unique_ptr<PnProtocolExtensionManager> baseProtocols() {
  // The argument order changes here: callers give host, then implementation, while the manager
  // takes protocol, implementation, host. Both names are plain wide-character pointers, so
  // swapping them at a call would still compile. For a pipe, Host is kPipe and Implementation is
  // kBpPipe.
  return std::make_unique<
      PnProtocolExtensionManagerT<PnBaseProtocols, ProtocolObjectOf<Implementation, Slot>, ClassNamed<Host>>>(
      kPnNetworkGroup);
}

// The base module's property-filter customization.
template <const wchar_t* Host>
std::unique_ptr<PnProtocolExtensionManager> propertyFilterCustomization() {
  // Here the implementation is a type known from its header, so no slot and no ProtocolObjectOf
  // are involved; only the host class is found by name.
  return std::make_unique<PnProtocolExtensionManagerT<OxDbPropertyFilterCustomizationPE,
                                                      OxDbPropertyFilterCustomizationPEPn, ClassNamed<Host>>>(
      kPnNetworkGroup);
}

// Only the host and the category vary between calls; the property source and the group are the
// same for each of these managers.
template <const wchar_t* Host>
std::unique_ptr<PnDynamicPropertiesManager> dynamicProperties(const wchar_t* category) {
  return std::make_unique<PnDynamicPropertiesManagerT<ClassNamed<Host>, PnAttrPropertySource>>(kPnNetworkGroup,
                                                                                                category);
}

// Made when the module is mapped, before the host's first message.
const PnModuleManagers g_managers;

}  // namespace

// Fills the three vectors one after another: 16 attribute initializers, 15 protocol-extension
// managers and 13 dynamic-properties managers, 44 in all. Slots appear here only as template
// arguments, so making a manager's type does not read a slot's value; that happens in
// registerAttributeSchema() and create(). A new line goes where its place in the order calls for,
// not simply at the end.
PnModuleManagers::PnModuleManagers() {
  // Each kind enters the base module's registry in the order it is made here.
  auto& a = m_attributeInitializers;
  a.push_back(initializer<SchemaOf<kPipeStyleBase, &Slots::pipeStyleBaseSchema>>(kPnNetworkGroup));
  // These two classes are used directly, without SchemaOf, and each has a group of its own.
  // PnNetworkApp::init() registers the same three group names that are used in this list, so a
  // further group would have to be added there as well.
  a.push_back(initializer<PnCsiPipeNetwork>(kPnCsiPipeNetworkGroup));
  a.push_back(initializer<PnCsiPipeStructure>(kPnCsiPipeStructureGroup));
  a.push_back(initializer<SchemaOf<kImportStormSewerDefaults, &Slots::importStormSewerDefaultsSchema>>(kPnNetworkGroup));
  a.push_back(initializer<SchemaOf<kNetwork, &Slots::networkSchema>>(kPnNetworkGroup));
  a.push_back(initializer<SchemaOf<kNetworkPart, &Slots::networkPartSchema>>(kPnNetworkGroup));
  a.push_back(initializer<SchemaOf<kPipe, &Slots::pipeSchema>>(kPnNetworkGroup));
  a.push_back(initializer<SchemaOf<kPipeStyle, &Slots::pipeStyleSchema>>(kPnNetworkGroup));
  a.push_back(initializer<SchemaOf<kStructure, &Slots::structureSchema>>(kPnNetworkGroup));
  a.push_back(initializer<SchemaOf<kStructureStyle, &Slots::structureStyleSchema>>(kPnNetworkGroup));
  a.push_back(initializer<SchemaOf<kSectionProjectionNetworkPart, &Slots::sectionProjectionPartSchema>>(kPnNetworkGroup));
  a.push_back(initializer<SchemaOf<kInterferenceCheck, &Slots::interferenceCheckSchema>>(kPnNetworkGroup));
  a.push_back(initializer<SchemaOf<kInterference, &Slots::interferenceSchema>>(kPnNetworkGroup));
  a.push_back(initializer<SchemaOf<kInterferenceStyle, &Slots::interferenceStyleSchema>>(kPnNetworkGroup));
  a.push_back(initializer<SchemaOf<kGraphProfileNetworkPart, &Slots::profileNetworkPartSchema>>(kPnNetworkGroup));
  a.push_back(
      initializer<SchemaOf<kGraphProfileStylePipeNetworkBand, &Slots::pipeNetworkBandStyleSchema>>(kPnNetworkGroup));

  // Pipes and structures get two extensions each, base protocols first and the property filter
  // right after. The nine label classes get base protocols only, while section projections and
  // interferences get the filter only: 11 plus 4 managers.
  auto& p = m_protocolExtensionManagers;
  p.push_back(baseProtocols<kCrossingPipeProfileLabel, kBpCrossingPipeProfileLabeling,
                            &Slots::newCrossingPipeProfileLabeling>());
  p.push_back(baseProtocols<kPipe, kBpPipe, &Slots::newPipeBaseProtocols>());
  p.push_back(propertyFilterCustomization<kPipe>());
  p.push_back(baseProtocols<kStructure, kBpStructure, &Slots::newStructureBaseProtocols>());
  p.push_back(propertyFilterCustomization<kStructure>());
  p.push_back(propertyFilterCustomization<kSectionProjectionNetworkPart>());
  p.push_back(propertyFilterCustomization<kInterference>());
  p.push_back(baseProtocols<kStructureProfileLabel, kBpStructureProfileLabeling, &Slots::newStructureProfileLabeling>());
  p.push_back(baseProtocols<kPipeProfileLabel, kBpPipeProfileLabeling, &Slots::newPipeProfileLabeling>());
  p.push_back(baseProtocols<kPipeLabel, kBpPipeLabeling, &Slots::newPipeLabeling>());
  p.push_back(baseProtocols<kStructureLabel, kBpStructureLabeling, &Slots::newStructureLabeling>());
  p.push_back(baseProtocols<kPipeSectionLabel, kBpPipeSectionLabeling, &Slots::newPipeSectionLabeling>());
  p.push_back(baseProtocols<kStructureSectionLabel, kBpStructureSectionLabeling, &Slots::newStructureSectionLabeling>());
  p.push_back(baseProtocols<kSpanningPipeLabel, kBpSpanningPipeLabeling, &Slots::newSpanningPipeLabeling>());
  p.push_back(baseProtocols<kSpanningPipeProfileLabel, kBpSpanningPipeProfileLabeling,
                            &Slots::newSpanningPipeProfileLabeling>());

  // The hosts are the same 13 classes as above, in the same order. The category follows the part
  // that is described and not the host class itself, so a pipe and its labels share L"PnPipe", and
  // a structure and its labels share L"PnPipeStructure".
  auto& d = m_dynamicPropertiesManagers;
  d.push_back(dynamicProperties<kCrossingPipeProfileLabel>(L"PnPipe"));
  d.push_back(dynamicProperties<kPipe>(L"PnPipe"));
  d.push_back(dynamicProperties<kStructure>(L"PnPipeStructure"));
  d.push_back(dynamicProperties<kSectionProjectionNetworkPart>(L"PnGraphRegionEntity"));
  d.push_back(dynamicProperties<kInterference>(L"PnPipeInterferencePart"));
  d.push_back(dynamicProperties<kStructureProfileLabel>(L"PnPipeStructure"));
  d.push_back(dynamicProperties<kPipeProfileLabel>(L"PnPipe"));
  d.push_back(dynamicProperties<kPipeLabel>(L"PnPipe"));
  d.push_back(dynamicProperties<kStructureLabel>(L"PnPipeStructure"));
  d.push_back(dynamicProperties<kPipeSectionLabel>(L"PnPipe"));
  d.push_back(dynamicProperties<kStructureSectionLabel>(L"PnPipeStructure"));
  d.push_back(dynamicProperties<kSpanningPipeLabel>(L"PnPipe"));
  d.push_back(dynamicProperties<kSpanningPipeProfileLabel>(L"PnPipe"));
}

// Reverse order of making, as statics of one file would go.
PnModuleManagers::~PnModuleManagers() {
  // Elements are popped from the back because the standard does not fix the order in which a
  // vector destroys its elements when it is cleared or destroyed. The lambda is generic since the
  // three vectors hold different types.
  auto destroy = [](auto& managers) {
    while (!managers.empty()) managers.pop_back();
  };
  // The kinds go in the reverse of the order in which the constructor filled them. The first
  // manager destroyed is therefore the dynamic-properties one of kSpanningPipeProfileLabel, and
  // the last is the initializer of kPipeStyleBase. The member destructors that follow find empty
  // vectors.
  destroy(m_dynamicPropertiesManagers);
  destroy(m_protocolExtensionManagers);
  destroy(m_attributeInitializers);
}

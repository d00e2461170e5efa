// PnModuleManagersTest.cpp — the module's attribute initializers, protocol extensions and dynamic properties.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/PnFrameCallbacks.h"
#include "ox/OxDbPropertyFilterCustomizationPE.h"
#include "ox/OxRxClass.h"
#include "pnv/OxDbPropertyFilterCustomizationPEPn.h"
#include "pnv/PnAttributeInitializer.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"
#include "pnv/PnvBaseModule.h"
#include "pnv/PnvManagerRegistry.h"

namespace {

// A group seen for the first time starts at zero through operator[]. Comparing the whole map
// therefore also fails on an unexpected group, not only on a wrong count.
template <class M>
std::map<std::wstring, std::size_t> countByGroup(const std::vector<M*>& managers) {
  std::map<std::wstring, std::size_t> counts;
  for (const M* m : managers) ++counts[m->groupName()];
  return counts;
}

OxRxClass* cls(const wchar_t* name) { return oxrxFindOxRxClass(name); }

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

// Two texts that tell each manager of a kind apart, in the registry's order.
template <class M, class Describe>
Pairs describe(const std::vector<M*>& managers, Describe describeOne) {
  // Order and duplicates are kept, so one comparison with an expected table catches a missing, an
  // extra and a misplaced manager alike.
  Pairs out;
  for (const M* m : managers) out.push_back(describeOne(*m));
  return out;
}

// The protocol-extension table: host class and implementation class, in the order of
// construction.
const wchar_t* const kFilter = L"OxDbPropertyFilterCustomizationPEPn";
// A host may have two rows: PnDbPipe and PnDbStructure each get a base protocol and the filter. Of
// the 15 rows, 4 name the filter and 11 a base protocol class. The dynamic-properties table lists
// each host once, hence its 13 rows.
const Pairs kProtocolExtensions = {
    {L"PnDbCrossingPipeProfileLabel", L"PnBaseProtocolsPnDbCrossingPipeProfileLabeling"},
    {L"PnDbPipe", L"PnBaseProtocolsPnDbPipe"},
    {L"PnDbPipe", kFilter},
    {L"PnDbStructure", L"PnBaseProtocolsPnDbStructure"},
    {L"PnDbStructure", kFilter},
    {L"PnDbSectionProjectionNetworkPart", kFilter},
    {L"PnDbInterference", kFilter},
    {L"PnDbStructureProfileLabel", L"PnBaseProtocolsPnDbStructureProfileLabeling"},
    {L"PnDbPipeProfileLabel", L"PnBaseProtocolsPnDbPipeProfileLabeling"},
    {L"PnDbPipeLabel", L"PnBaseProtocolsPnDbPipeLabeling"},
    {L"PnDbStructureLabel", L"PnBaseProtocolsPnDbStructureLabeling"},
    {L"PnDbPipeSectionLabel", L"PnBaseProtocolsPnDbPipeSectionLabeling"},
    {L"PnDbStructureSectionLabel", L"PnBaseProtocolsPnDbStructureSectionLabeling"},
    {L"PnDbSpanningPipeLabel", L"PnBaseProtocolsPnDbSpanningPipeLabeling"},
    {L"PnDbSpanningPipeProfileLabel", L"PnBaseProtocolsPnDbSpanningPipeProfileLabeling"},
};

// The dynamic-properties table: host class and category, in the order of construction.
const Pairs kDynamicProperties = {
    {L"PnDbCrossingPipeProfileLabel", L"PnPipe"},
    {L"PnDbPipe", L"PnPipe"},
    {L"PnDbStructure", L"PnPipeStructure"},
    {L"PnDbSectionProjectionNetworkPart", L"PnGraphRegionEntity"},
    {L"PnDbInterference", L"PnPipeInterferencePart"},
    {L"PnDbStructureProfileLabel", L"PnPipeStructure"},
    {L"PnDbPipeProfileLabel", L"PnPipe"},
    {L"PnDbPipeLabel", L"PnPipe"},
    {L"PnDbStructureLabel", L"PnPipeStructure"},
    {L"PnDbPipeSectionLabel", L"PnPipe"},
    {L"PnDbStructureSectionLabel", L"PnPipeStructure"},
    {L"PnDbSpanningPipeLabel", L"PnPipe"},
    {L"PnDbSpanningPipeProfileLabel", L"PnPipe"},
};

}  // namespace

TEST(PnModuleManagers, SixteenInitializersFifteenProtocolAndThirteenPropertyManagersInTheirGroups) {
  using Counts = std::map<std::wstring, std::size_t>;
  // The two single-entry groups belong to the PnCsi initializers, which use their class name as
  // group name: 14 + 1 + 1 = 16.
  EXPECT_EQ(countByGroup(PnvManagerRegistry::attributeInitializers()),
            (Counts{{L"PnNetwork130", 14}, {L"PnCsiPipeNetwork", 1}, {L"PnCsiPipeStructure", 1}}));
  EXPECT_EQ(countByGroup(PnvManagerRegistry::protocolExtensionManagers()), (Counts{{L"PnNetwork130", 15}}));
  EXPECT_EQ(countByGroup(PnvManagerRegistry::dynamicPropertiesManagers()), (Counts{{L"PnNetwork130", 13}}));
}

// The rows are compared in sequence, so a new initializer needs its row at the matching position
// here as well as a new count in the test above.
TEST(PnModuleManagers, AttributeInitializersAreMadeInTheOrderOfTheirTable) {
  const Pairs expected = {
      {L"PnDbPipeStyleBase", L"PnNetwork130"},
      {L"PnCsiPipeNetwork", L"PnCsiPipeNetwork"},
      {L"PnCsiPipeStructure", L"PnCsiPipeStructure"},
      {L"PnDbImportStormSewerDefaults", L"PnNetwork130"},
      {L"PnDbNetwork", L"PnNetwork130"},
      {L"PnDbNetworkPart", L"PnNetwork130"},
      {L"PnDbPipe", L"PnNetwork130"},
      {L"PnDbPipeStyle", L"PnNetwork130"},
      {L"PnDbStructure", L"PnNetwork130"},
      {L"PnDbStructureStyle", L"PnNetwork130"},
      {L"PnDbSectionProjectionNetworkPart", L"PnNetwork130"},
      {L"PnDbInterferenceCheck", L"PnNetwork130"},
      {L"PnDbInterference", L"PnNetwork130"},
      {L"PnDbInterferenceStyle", L"PnNetwork130"},
      {L"PnDbGraphProfileNetworkPart", L"PnNetwork130"},
      {L"PnDbGraphProfileStylePipeNetworkBand", L"PnNetwork130"},
  };
  EXPECT_EQ(describe(PnvManagerRegistry::attributeInitializers(),
                     [](const PnAttributeInitializer& m) { return std::pair(m.className(), m.groupName()); }),
            expected);
}

TEST(PnModuleManagers, ProtocolExtensionManagersAreMadeInTheOrderOfTheirTable) {
  EXPECT_EQ(describe(PnvManagerRegistry::protocolExtensionManagers(),
                     [](const PnProtocolExtensionManager& m) {
                       return std::pair(m.hostClassName(), m.implementationClassName());
                     }),
            kProtocolExtensions);
}

TEST(PnModuleManagers, DynamicPropertiesManagersAreMadeInTheOrderOfTheirTable) {
  EXPECT_EQ(describe(PnvManagerRegistry::dynamicPropertiesManagers(),
                     [](const PnDynamicPropertiesManager& m) { return std::pair(m.hostClassName(), m.categoryName()); }),
            kDynamicProperties);
}

TEST(PnModuleManagers, EveryProtocolExtensionIsAttachedAfterLoad) {
  // The test that detaches the PnDbPipeLabel manager attaches it again before it ends, so this
  // does not depend on which of the two runs first.
  for (const PnProtocolExtensionManager* m : PnvManagerRegistry::protocolExtensionManagers())
    EXPECT_TRUE(m->isAttached());
}

TEST(PnModuleManagers, PartsAndInterferencesGetThePropertyFilterCustomizationLabelsDoNot) {
  // The lookup key is the general protocol class, while the cast below asks for the module's own
  // implementation of it.
  OxRxClass* protocol = OxDbPropertyFilterCustomizationPE::desc();
  for (const wchar_t* name : {L"PnDbPipe", L"PnDbStructure", L"PnDbSectionProjectionNetworkPart", L"PnDbInterference"}) {
    ASSERT_NE(cls(name), nullptr) << name;
    EXPECT_NE(OxDbPropertyFilterCustomizationPEPn::cast(cls(name)->getX(protocol)), nullptr) << name;
  }
  for (const wchar_t* name : {L"PnDbPipeLabel", L"PnDbStructureLabel", L"PnDbCrossingPipeProfileLabel",
                              L"PnDbPipeProfileLabel", L"PnDbStructureProfileLabel", L"PnDbPipeSectionLabel",
                              L"PnDbStructureSectionLabel", L"PnDbSpanningPipeLabel", L"PnDbSpanningPipeProfileLabel"}) {
    ASSERT_NE(cls(name), nullptr) << name;
    // These nine hosts are the rows of the protocol table that have a base protocol but no filter
    // row.
    EXPECT_EQ(cls(name)->getX(protocol), nullptr) << name;
  }
}

TEST(PnModuleManagers, EachHostClassGetsItsOwnBaseProtocolObject) {
  for (const auto& [host, implementation] : kProtocolExtensions) {
    // Filter rows hang under a different protocol class, so looking them up by PnBaseProtocols
    // would test the wrong object. The comparison is by text, since the pair holds a std::wstring.
    if (implementation == kFilter) continue;
    const OxRxObject* pe = cls(host.c_str())->getX(PnBaseProtocols::desc());
    ASSERT_NE(pe, nullptr) << host;
    // isA gives the object's exact class, so two hosts with swapped implementations fail here
    // although both lookups succeed.
    EXPECT_EQ(pe->isA(), cls(implementation.c_str())) << host;
  }
  // Sections, projections and interferences have the property-filter customization only.
  for (const wchar_t* name : {L"PnDbSectionProjectionNetworkPart", L"PnDbInterference"})
    EXPECT_EQ(cls(name)->getX(PnBaseProtocols::desc()), nullptr) << name;
}

// Every manager is added again, but PnDbPipe is the class watched throughout. Its own two managers
// show that a repeated add changes nothing; the other thirteen show that theirs does not spill
// over to the pipe.
TEST(PnModuleManagers, AddingAnAttachedManagerAgainKeepsItsOneObject) {
  for (PnProtocolExtensionManager* m : PnvManagerRegistry::protocolExtensionManagers()) {
    const std::size_t before = cls(L"PnDbPipe")->protocolExtensionCount();
    const OxRxObject* pe = cls(L"PnDbPipe")->getX(PnBaseProtocols::desc());
    m->add();
    EXPECT_EQ(cls(L"PnDbPipe")->protocolExtensionCount(), before);
    // Comparing the pointer catches an object that was replaced, which would leave the count
    // unchanged.
    EXPECT_EQ(cls(L"PnDbPipe")->getX(PnBaseProtocols::desc()), pe);
  }
}

TEST(PnModuleManagers, DynamicPropertiesArePublishedUnderTheirCategories) {
  const PnvBaseModule& base = PnvBaseModule::instance();
  for (const auto& [host, category] : kDynamicProperties) {
    EXPECT_NE(base.propertySource(cls(host.c_str())), nullptr) << host;
    EXPECT_EQ(base.propertyCategory(cls(host.c_str())), category) << host;
  }
  // PnDbNetwork has an attribute initializer but no row in the dynamic-properties table, so it
  // shows that a class without a manager gets no source.
  EXPECT_EQ(base.propertySource(cls(L"PnDbNetwork")), nullptr);
}

TEST(PnModuleManagers, ProjectionAndProfilePartsRegisterOnlyTheCommonAttributes) {
  const PnvBaseModule& base = PnvBaseModule::instance();
  EXPECT_TRUE(base.hasCommonAttributes(L"PnDbSectionProjectionNetworkPart"));
  EXPECT_TRUE(base.hasCommonAttributes(L"PnDbGraphProfileNetworkPart"));
  // The pipe is the counterexample: without it, a query that answered true for every name would
  // pass.
  EXPECT_FALSE(base.hasCommonAttributes(L"PnDbPipe"));
}

namespace {

int g_schemaRuns = 0;
void countingSchema() { ++g_schemaRuns; }

// The name argument is a predicate, not a text. The first match in registry order wins, so a host
// with two protocol rows, such as PnDbPipe, would yield its base protocol manager.
template <class M, class Name>
M* managerNamed(const std::vector<M*>& managers, Name name) {
  for (M* m : managers)
    if (name(*m)) return m;
  // No match gives null, which callers must assert on before using the result.
  return nullptr;
}

}  // namespace

TEST(PnModuleManagers, AnInitializerRunsTheSchemaItsSubsystemPutInTheSlotAndNothingWhileItIsEmpty) {
  PnAttributeInitializer* pipe = managerNamed(PnvManagerRegistry::attributeInitializers(),
                                              [](const PnAttributeInitializer& m) { return m.className() == L"PnDbPipe"; });
  ASSERT_NE(pipe, nullptr);
  PnFrameCallbacks& slots = pnFrameCallbacks();
  // The slots are shared with the other tests, so the real schema is kept and put back at the end.
  // Until then only EXPECT is used, because a failing ASSERT would return early and leave the
  // replacement in place.
  const auto saved = slots.pipeSchema;
  ASSERT_NE(saved, nullptr);  // filled by the pipes when the module was mapped
  slots.pipeSchema = &countingSchema;
  g_schemaRuns = 0;
  pipe->registerAttributes();
  EXPECT_EQ(g_schemaRuns, 1);
  slots.pipeSchema = nullptr;
  pipe->registerAttributes();
  // Still 1: the initializer looks at the slot on each call, so emptying it takes effect at once
  // and the call does nothing instead of jumping through null.
  EXPECT_EQ(g_schemaRuns, 1);
  slots.pipeSchema = saved;
}

TEST(PnModuleManagers, AProtocolExtensionWhoseMakerSlotIsEmptyStaysDetachedUntilTheSlotIsFilled) {
  PnProtocolExtensionManager* label =
      managerNamed(PnvManagerRegistry::protocolExtensionManagers(),
                   [](const PnProtocolExtensionManager& m) { return m.hostClassName() == L"PnDbPipeLabel"; });
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->isAttached());
  PnFrameCallbacks& slots = pnFrameCallbacks();
  const auto saved = slots.newPipeLabeling;
  // Detaching has to come first. Adding an attached manager keeps its present object, so the empty
  // slot below would otherwise show no effect.
  label->remove();
  EXPECT_EQ(cls(L"PnDbPipeLabel")->getX(PnBaseProtocols::desc()), nullptr);

  slots.newPipeLabeling = nullptr;
  label->add();
  // With no maker the add leaves the manager detached, and the lookup on the host class agrees
  // with its flag.
  EXPECT_FALSE(label->isAttached());
  EXPECT_EQ(cls(L"PnDbPipeLabel")->getX(PnBaseProtocols::desc()), nullptr);

  slots.newPipeLabeling = saved;
  // The same manager is used again, which shows that the earlier add without a maker does not
  // block a later one.
  label->add();
  EXPECT_TRUE(label->isAttached());
  const OxRxObject* pe = cls(L"PnDbPipeLabel")->getX(PnBaseProtocols::desc());
  ASSERT_NE(pe, nullptr);
  // The class is compared rather than a pointer saved earlier, as what matters is that the
  // restored maker supplies the right kind of object.
  EXPECT_EQ(pe->isA(), cls(L"PnBaseProtocolsPnDbPipeLabeling"));
}

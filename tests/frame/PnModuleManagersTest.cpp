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

template <class M>
std::map<std::wstring, std::size_t> countByGroup(const std::vector<M*>& managers) {
  std::map<std::wstring, std::size_t> counts;
  for (const M* m : managers) ++counts[m->groupName()];
  return counts;
}

OxRxClass* cls(const wchar_t* name) { return oxrxFindOxRxClass(name); }

}  // namespace

TEST(PnModuleManagers, SixteenInitializersFifteenProtocolAndThirteenPropertyManagersInTheirGroups) {
  using Counts = std::map<std::wstring, std::size_t>;
  EXPECT_EQ(countByGroup(PnvManagerRegistry::attributeInitializers()),
            (Counts{{L"PnNetwork130", 14}, {L"PnCsiPipeNetwork", 1}, {L"PnCsiPipeStructure", 1}}));
  EXPECT_EQ(countByGroup(PnvManagerRegistry::protocolExtensionManagers()), (Counts{{L"PnNetwork130", 15}}));
  EXPECT_EQ(countByGroup(PnvManagerRegistry::dynamicPropertiesManagers()), (Counts{{L"PnNetwork130", 13}}));
}

TEST(PnModuleManagers, AttributeInitializersAreMadeInTheOrderOfTheirTable) {
  const std::vector<std::pair<std::wstring, std::wstring>> expected = {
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
  std::vector<std::pair<std::wstring, std::wstring>> made;
  for (const PnAttributeInitializer* m : PnvManagerRegistry::attributeInitializers())
    made.emplace_back(m->className(), m->groupName());
  EXPECT_EQ(made, expected);
}

TEST(PnModuleManagers, ProtocolExtensionManagersAreMadeInTheOrderOfTheirTable) {
  const wchar_t* const filter = L"OxDbPropertyFilterCustomizationPEPn";
  const std::vector<std::pair<std::wstring, std::wstring>> expected = {
      {L"PnDbCrossingPipeProfileLabel", L"PnBaseProtocolsPnDbCrossingPipeProfileLabeling"},
      {L"PnDbPipe", L"PnBaseProtocolsPnDbPipe"},
      {L"PnDbPipe", filter},
      {L"PnDbStructure", L"PnBaseProtocolsPnDbStructure"},
      {L"PnDbStructure", filter},
      {L"PnDbSectionProjectionNetworkPart", filter},
      {L"PnDbInterference", filter},
      {L"PnDbStructureProfileLabel", L"PnBaseProtocolsPnDbStructureProfileLabeling"},
      {L"PnDbPipeProfileLabel", L"PnBaseProtocolsPnDbPipeProfileLabeling"},
      {L"PnDbPipeLabel", L"PnBaseProtocolsPnDbPipeLabeling"},
      {L"PnDbStructureLabel", L"PnBaseProtocolsPnDbStructureLabeling"},
      {L"PnDbPipeSectionLabel", L"PnBaseProtocolsPnDbPipeSectionLabeling"},
      {L"PnDbStructureSectionLabel", L"PnBaseProtocolsPnDbStructureSectionLabeling"},
      {L"PnDbSpanningPipeLabel", L"PnBaseProtocolsPnDbSpanningPipeLabeling"},
      {L"PnDbSpanningPipeProfileLabel", L"PnBaseProtocolsPnDbSpanningPipeProfileLabeling"},
  };
  std::vector<std::pair<std::wstring, std::wstring>> made;
  for (const PnProtocolExtensionManager* m : PnvManagerRegistry::protocolExtensionManagers())
    made.emplace_back(m->hostClassName(), m->implementationClassName());
  EXPECT_EQ(made, expected);
}

TEST(PnModuleManagers, DynamicPropertiesManagersAreMadeInTheOrderOfTheirTable) {
  const std::vector<std::pair<std::wstring, std::wstring>> expected = {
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
  std::vector<std::pair<std::wstring, std::wstring>> made;
  for (const PnDynamicPropertiesManager* m : PnvManagerRegistry::dynamicPropertiesManagers())
    made.emplace_back(m->hostClassName(), m->categoryName());
  EXPECT_EQ(made, expected);
}

TEST(PnModuleManagers, EveryProtocolExtensionIsAttachedAfterLoad) {
  for (const PnProtocolExtensionManager* m : PnvManagerRegistry::protocolExtensionManagers())
    EXPECT_TRUE(m->isAttached());
}

TEST(PnModuleManagers, PartsAndInterferencesGetThePropertyFilterCustomizationLabelsDoNot) {
  OxRxClass* protocol = OxDbPropertyFilterCustomizationPE::desc();
  for (const wchar_t* name : {L"PnDbPipe", L"PnDbStructure", L"PnDbSectionProjectionNetworkPart", L"PnDbInterference"}) {
    ASSERT_NE(cls(name), nullptr) << name;
    EXPECT_NE(OxDbPropertyFilterCustomizationPEPn::cast(cls(name)->getX(protocol)), nullptr) << name;
  }
  for (const wchar_t* name : {L"PnDbPipeLabel", L"PnDbStructureLabel", L"PnDbCrossingPipeProfileLabel",
                              L"PnDbPipeProfileLabel", L"PnDbStructureProfileLabel", L"PnDbPipeSectionLabel",
                              L"PnDbStructureSectionLabel", L"PnDbSpanningPipeLabel", L"PnDbSpanningPipeProfileLabel"}) {
    ASSERT_NE(cls(name), nullptr) << name;
    EXPECT_EQ(cls(name)->getX(protocol), nullptr) << name;
  }
}

TEST(PnModuleManagers, EachHostClassGetsItsOwnBaseProtocolObject) {
  const struct {
    const wchar_t* host;
    const wchar_t* implementation;
  } cases[] = {
      {L"PnDbPipe", L"PnBaseProtocolsPnDbPipe"},
      {L"PnDbStructure", L"PnBaseProtocolsPnDbStructure"},
      {L"PnDbCrossingPipeProfileLabel", L"PnBaseProtocolsPnDbCrossingPipeProfileLabeling"},
      {L"PnDbStructureProfileLabel", L"PnBaseProtocolsPnDbStructureProfileLabeling"},
      {L"PnDbPipeProfileLabel", L"PnBaseProtocolsPnDbPipeProfileLabeling"},
      {L"PnDbPipeLabel", L"PnBaseProtocolsPnDbPipeLabeling"},
      {L"PnDbStructureLabel", L"PnBaseProtocolsPnDbStructureLabeling"},
      {L"PnDbPipeSectionLabel", L"PnBaseProtocolsPnDbPipeSectionLabeling"},
      {L"PnDbStructureSectionLabel", L"PnBaseProtocolsPnDbStructureSectionLabeling"},
      {L"PnDbSpanningPipeLabel", L"PnBaseProtocolsPnDbSpanningPipeLabeling"},
      {L"PnDbSpanningPipeProfileLabel", L"PnBaseProtocolsPnDbSpanningPipeProfileLabeling"},
  };
  for (const auto& c : cases) {
    const OxRxObject* pe = cls(c.host)->getX(PnBaseProtocols::desc());
    ASSERT_NE(pe, nullptr) << c.host;
    EXPECT_EQ(pe->isA(), cls(c.implementation)) << c.host;
  }
  // Sections, projections and interferences have the property-filter customization only.
  for (const wchar_t* name : {L"PnDbSectionProjectionNetworkPart", L"PnDbInterference"})
    EXPECT_EQ(cls(name)->getX(PnBaseProtocols::desc()), nullptr) << name;
}

TEST(PnModuleManagers, AddingAnAttachedManagerAgainKeepsItsOneObject) {
  for (PnProtocolExtensionManager* m : PnvManagerRegistry::protocolExtensionManagers()) {
    const std::size_t before = cls(L"PnDbPipe")->protocolExtensionCount();
    const OxRxObject* pe = cls(L"PnDbPipe")->getX(PnBaseProtocols::desc());
    m->add();
    EXPECT_EQ(cls(L"PnDbPipe")->protocolExtensionCount(), before);
    EXPECT_EQ(cls(L"PnDbPipe")->getX(PnBaseProtocols::desc()), pe);
  }
}

TEST(PnModuleManagers, DynamicPropertiesArePublishedUnderTheirCategories) {
  const struct {
    const wchar_t* host;
    const wchar_t* category;
  } cases[] = {
      {L"PnDbCrossingPipeProfileLabel", L"PnPipe"}, {L"PnDbPipe", L"PnPipe"},
      {L"PnDbStructure", L"PnPipeStructure"},       {L"PnDbSectionProjectionNetworkPart", L"PnGraphRegionEntity"},
      {L"PnDbInterference", L"PnPipeInterferencePart"}, {L"PnDbStructureProfileLabel", L"PnPipeStructure"},
      {L"PnDbPipeProfileLabel", L"PnPipe"},         {L"PnDbPipeLabel", L"PnPipe"},
      {L"PnDbStructureLabel", L"PnPipeStructure"},  {L"PnDbPipeSectionLabel", L"PnPipe"},
      {L"PnDbStructureSectionLabel", L"PnPipeStructure"}, {L"PnDbSpanningPipeLabel", L"PnPipe"},
      {L"PnDbSpanningPipeProfileLabel", L"PnPipe"},
  };
  const PnvBaseModule& base = PnvBaseModule::instance();
  for (const auto& c : cases) {
    EXPECT_NE(base.propertySource(cls(c.host)), nullptr) << c.host;
    EXPECT_EQ(base.propertyCategory(cls(c.host)), c.category) << c.host;
  }
  EXPECT_EQ(base.propertySource(cls(L"PnDbNetwork")), nullptr);
}

TEST(PnModuleManagers, ProjectionAndProfilePartsRegisterOnlyTheCommonAttributes) {
  const PnvBaseModule& base = PnvBaseModule::instance();
  EXPECT_TRUE(base.hasCommonAttributes(L"PnDbSectionProjectionNetworkPart"));
  EXPECT_TRUE(base.hasCommonAttributes(L"PnDbGraphProfileNetworkPart"));
  EXPECT_FALSE(base.hasCommonAttributes(L"PnDbPipe"));
}

namespace {

int g_schemaRuns = 0;
void countingSchema() { ++g_schemaRuns; }

template <class M, class Name>
M* managerNamed(const std::vector<M*>& managers, Name name) {
  for (M* m : managers)
    if (name(*m)) return m;
  return nullptr;
}

}  // namespace

TEST(PnModuleManagers, AnInitializerRunsTheSchemaItsSubsystemPutInTheSlotAndNothingWhileItIsEmpty) {
  PnAttributeInitializer* pipe = managerNamed(PnvManagerRegistry::attributeInitializers(),
                                              [](const PnAttributeInitializer& m) { return m.className() == L"PnDbPipe"; });
  ASSERT_NE(pipe, nullptr);
  PnFrameCallbacks& slots = pnFrameCallbacks();
  const auto saved = slots.pipeSchema;
  ASSERT_NE(saved, nullptr);  // filled by the pipes when the module was mapped
  slots.pipeSchema = &countingSchema;
  g_schemaRuns = 0;
  pipe->registerAttributes();
  EXPECT_EQ(g_schemaRuns, 1);
  slots.pipeSchema = nullptr;
  pipe->registerAttributes();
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
  label->remove();
  EXPECT_EQ(cls(L"PnDbPipeLabel")->getX(PnBaseProtocols::desc()), nullptr);

  slots.newPipeLabeling = nullptr;
  label->add();
  EXPECT_FALSE(label->isAttached());
  EXPECT_EQ(cls(L"PnDbPipeLabel")->getX(PnBaseProtocols::desc()), nullptr);

  slots.newPipeLabeling = saved;
  label->add();
  EXPECT_TRUE(label->isAttached());
  const OxRxObject* pe = cls(L"PnDbPipeLabel")->getX(PnBaseProtocols::desc());
  ASSERT_NE(pe, nullptr);
  EXPECT_EQ(pe->isA(), cls(L"PnBaseProtocolsPnDbPipeLabeling"));
}

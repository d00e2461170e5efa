// PnModuleManagersTest.cpp — the module's attribute initializers, protocol extensions and dynamic properties.
#include <gtest/gtest.h>

#include <map>
#include <string>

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

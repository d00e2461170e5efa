// Host services of the section pipe network: class id, object snaps, the property filter and the units cache.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "PnSectionNetworkTestSupport.h"
#include "frame/PnResourceModule.h"
#include "land/PnDbSampleLine.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "parts/PnNetworkPropertyFieldFilter.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnvDrawingUnits.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "sectionview/PnDbSectionProjectionNetworkPart.h"
#include "win/WinGuid.h"

namespace {

// Checks the services a section pipe network offers its host: its class id, object snaps, the
// filter for property fields and the cache of drawing units. Each test works on one section built
// by SetUp on a sample line and a network. The cache is reached through static calls of the
// section class, so it is shared state that outlives a single section, and TearDown ends it after
// each test.
class SectionServices : public pntest::SectionNetworkDrawing {
protected:
  void SetUp() override {
    SectionNetworkDrawing::SetUp();
    m_network = addNetwork(L"Storm");
    m_group = addGroup(L"G", addAlignment(L"Centreline"));
    m_line = addSampleLine(L"SL", m_group, -10.0, 0.0, 4.0);
    m_section = addSection(m_line, m_network);
  }
  // The last test leaves its cache active, and a failed assertion can do the same, so it is ended
  // here, before the base tears down the drawing it was begun for.
  void TearDown() override {
    Section::endUnitsCache();
    SectionNetworkDrawing::TearDown();
  }
  OxDbObjectId m_network;
  OxDbObjectId m_group;
  OxDbObjectId m_line;
  OxDbObjectId m_section;
};

TEST_F(SectionServices, TheClassIdIsTheResourcesGuidEveryTimeAndNotTheProjectionPartsOne) {
  WinGuid expected;
  ASSERT_TRUE(WinGuid::parse(loadModuleString(Section::kClassIdResource).c_str(), expected));
  Section section;
  // Asking the same object twice shows that the second answer does not differ from the first.
  for (int i = 0; i < 2; ++i) {
    WinGuid id;
    ASSERT_EQ(section.subGetClassID(id), Oxad::eOk);
    EXPECT_EQ(id, expected);
  }
  WinGuid projectionId;
  ASSERT_EQ(PnDbSectionProjectionNetworkPart().subGetClassID(projectionId), Oxad::eOk);
  EXPECT_NE(projectionId, expected);
}

// Both view parts read their id from the one resource text, so they answer the same id.
TEST_F(SectionServices, BothViewPartsAnswerTheOneViewPartClassId) {
  // The expected id is parsed from the resource text itself, so a changed text changes both sides
  // of the comparison.
  WinGuid expected;
  ASSERT_TRUE(WinGuid::parse(loadModuleString(1157).c_str(), expected));
  WinGuid projectionId, profileId;
  ASSERT_EQ(PnDbSectionProjectionNetworkPart().subGetClassID(projectionId), Oxad::eOk);
  ASSERT_EQ(PnDbGraphProfileNetworkPart().subGetClassID(profileId), Oxad::eOk);
  EXPECT_EQ(projectionId, expected);
  EXPECT_EQ(profileId, expected);
}

TEST_F(SectionServices, ObjectSnapsAnswerNoResultAfterTheBaseAndAddNothing) {
  PnOpenedObject<Section> section(m_section, OxDb::kForRead);
  std::vector<OxGePoint3d> points;
  std::vector<std::int32_t> geometryIds;
  // Empty lists are checked along with the result, since a caller could otherwise pick up points
  // from a call that reported none.
  EXPECT_EQ(section->subGetOsnapPoints(1, 0, OxGePoint3d(0, 0, 0), OxGePoint3d(1, 0, 0), OxGeMatrix3d(), points,
                                       geometryIds),
            Oxad::eNoResult);
  EXPECT_TRUE(points.empty());
  EXPECT_TRUE(geometryIds.empty());
}

TEST_F(SectionServices, OnlyTheSectionPartContextGetsAPipeFilterFilledFromTheExtraValues) {
  using namespace PnNetworkPartAttribute;
  PnAttribute pipeType(kPipeTypeFilter);
  pipeType.setText(L"Pipe");
  // The same value is given to cases that must make a filter and to cases that must not, so its
  // presence alone does not decide.
  const std::map<std::uint32_t, PnAttribute> extra{{kPipeTypeFilter, pipeType}};
  PnOpenedObject<Section> section(m_section, OxDb::kForRead);
  // A filter is made only for the section part code with mode 1 or 10. Without extra values its
  // type filter is kAll; with them it takes the text "Pipe".
  const struct {
    std::uint8_t mode;
    std::uint32_t code;
    const std::map<std::uint32_t, PnAttribute>* extra;
    bool made;
    const wchar_t* typeFilter;
  } cases[] = {
      {1, Section::kSectionPartContextCode, nullptr, true, PnNetworkPropertyFieldFilter::kAll},
      {10, Section::kSectionPartContextCode, &extra, true, L"Pipe"},
      {0, Section::kSectionPartContextCode, &extra, false, nullptr},
      {9, Section::kSectionPartContextCode, nullptr, false, nullptr},
      {1, 0x0F00B43B, &extra, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " " << std::hex << c.code);
    // The holder starts with a filter of domain 2, so one that was kept can be told from a new
    // one, which has domain 1.
    auto holder = std::make_unique<PnNetworkPropertyFieldFilter>(2);
    const PnNetworkPropertyFieldFilter* old = holder.get();
    PnAttributeRequest request;
    request.mode = c.mode;
    request.code = c.code;
    EXPECT_EQ(section->createPropertyFieldFilter(holder, request, c.extra), c.made);
    ASSERT_TRUE(holder);
    if (c.made) {
      EXPECT_NE(holder.get(), old);
      EXPECT_EQ(holder->domain(), 1u);
      EXPECT_EQ(holder->typeFilter(), c.typeFilter);
    } else {
      EXPECT_EQ(holder.get(), old);
      EXPECT_EQ(holder->domain(), 2u);
    }
  }
}

TEST_F(SectionServices, WhileTheUnitsCacheIsActiveTheUtilitiesAnswerItsDrawingWithFlagZeroFromIt) {
  using Utils = PnNetworkUtils;
  OxDbDatabase other;
  ASSERT_TRUE(PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eMeters));
  ASSERT_TRUE(PnvDrawingUnits::setDrawingUnit(&other, PnvLinearUnit::eMeters));
  // Read before the cache begins, this is the live answer the cache is later expected to keep
  // giving.
  const std::pair<int, int> metres = Utils::getDrawingUnitPair(&db, 0);

  Section::beginUnitsCache(&db);
  ASSERT_TRUE(Section::isUnitsCacheActive());
  // A second begin for another drawing keeps the first.
  Section::beginUnitsCache(&other);
  // Both drawings change to feet while the cache is active; from here on metres can only come from
  // the cache and feet only from the drawing.
  ASSERT_TRUE(PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eFeet));
  ASSERT_TRUE(PnvDrawingUnits::setDrawingUnit(&other, PnvLinearUnit::eFeet));
  const std::pair<int, int> feet = Utils::getDrawingUnitPair(&other, 0);
  ASSERT_NE(feet, metres);
  // The cache answers only when both the drawing and flag 0 match; another flag or another drawing
  // gets the present units. The last case also shows that the second begin did not take over.
  const struct {
    const char* what;
    OxDbDatabase* database;
    int flag;
    std::pair<int, int> units;
  } cases[] = {
      {"the cached drawing, flag 0", &db, 0, metres},
      {"the cached drawing, another flag", &db, 1, feet},
      {"another drawing", &other, 0, feet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utils::getDrawingUnitPair(c.database, c.flag), c.units);
  }

  Section::endUnitsCache();
  EXPECT_FALSE(Section::isUnitsCacheActive());
  // The same question that gave metres during the cache now gives feet, so the drawing is read
  // again.
  EXPECT_EQ(Utils::getDrawingUnitPair(&db, 0), feet);
}

TEST_F(SectionServices, ARecomputeBracketsItsPassAndLeavesAnOuterCacheInPlace) {
  // Both objects close when the lambda returns, so it can be run twice.
  const auto recompute = [&] {
    PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
    PnOpenedObject<PnDbSampleLine> line(m_line, OxDb::kForRead);
    ASSERT_EQ(section->updateFromSampleLine(line.get()), Oxad::eOk);
  };
  recompute();
  // With no cache active beforehand, the recompute must not leave one behind.
  EXPECT_FALSE(Section::isUnitsCacheActive());

  ASSERT_TRUE(PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eMeters));
  Section::beginUnitsCache(&db);
  const std::pair<int, int> metres = PnNetworkUtils::getDrawingUnitPair(&db, 0);
  // This time a cache is already active, and the end of the recompute must not end it.
  recompute();
  EXPECT_TRUE(Section::isUnitsCacheActive());
  ASSERT_TRUE(PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eFeet));
  // The drawing is in feet by now, so metres shows that the outer cache kept its values as well as
  // its active state.
  EXPECT_EQ(PnNetworkUtils::getDrawingUnitPair(&db, 0), metres);
}

}  // namespace

// Making section pipe networks: names, layers, refusals, the group creator and the land hooks.
#include <gtest/gtest.h>

#include "PnSectionNetworkTestSupport.h"
#include "frame/PnFrameCallbacks.h"
#include "land/PnLandHooks.h"
#include "ox/OxDbEntity.h"

namespace {

// Creates section pipe networks on a sample line in three ways: by the direct call, by the group
// creator and by the registered land hook. Each test starts from a drawing holding one network,
// one group and one line of that group, then reopens what was made to compare it with the inputs.
// Refusals are judged by their status and by what they leave behind, both in the line's own list
// and in the drawing.
class SectionCreation : public pntest::SectionNetworkDrawing {
protected:
  void SetUp() override {
    SectionNetworkDrawing::SetUp();
    m_network = addNetwork(L"Storm Main");
    m_group = addGroup(L"North Group");
    m_line = addSampleLine(L"SL 7", m_group);
  }
  // A count other than one is reported but does not stop the test, since ASSERT cannot be used in
  // a function that returns a value. The null id keeps front() off an empty vector.
  OxDbObjectId onlySection() {
    const std::vector<OxDbObjectId> ids = sectionsOf(m_line);
    EXPECT_EQ(ids.size(), 1u);
    return ids.empty() ? OxDbObjectId() : ids.front();
  }
  OxDbObjectId m_network;
  OxDbObjectId m_group;
  OxDbObjectId m_line;
};

TEST_F(SectionCreation, NamesTheSectionByGroupLineAndNetworkAndLayersItByTheRecord) {
  ASSERT_EQ(create(m_line, m_group, sourceOf(m_network, true, L"C-SECT-*")), Oxad::eOk);
  PnOpenedObject<Section> section(onlySection(), OxDb::kForRead);
  ASSERT_TRUE(section);
  EXPECT_EQ(section->getName(), L"North Group - SL 7 - Storm Main");
  // The placeholder: the name's first word and the network's name.
  EXPECT_EQ(section->layer(), L"C-SECT-North - Storm Main");
  EXPECT_EQ(section->sampleLineId(), m_line);
  EXPECT_EQ(section->sourceId(), m_network);
  EXPECT_EQ(section->getSectionMode(), Section::kSectionMode);
  EXPECT_EQ(impOf(*section.get()).mode(), Section::kSectionMode);
  PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
  name.setId(PnCommonAttribute::kName);
  ASSERT_NE(section->getAttribute(name, nullptr), 0);
  EXPECT_EQ(std::wstring(name.text()), L"North Group - SL 7 - Storm Main");
}

TEST_F(SectionCreation, RefusesASecondSectionOfTheSourceAndASourceThatIsNoNetwork) {
  ASSERT_EQ(create(m_line, m_group, sourceOf(m_network)), Oxad::eOk);
  EXPECT_EQ(create(m_line, m_group, sourceOf(m_network)), Section::kSourceAlreadySectioned);
  // A refused call must leave no half-made section behind, neither in the drawing nor on the
  // line's list.
  EXPECT_EQ(sectionCount(), 1u);
  EXPECT_EQ(sectionsOf(m_line).size(), 1u);
  // A live object of the wrong class and a null id get the same status, unlike the repeated source
  // above.
  EXPECT_EQ(create(m_line, m_group, sourceOf(addAlignment(L"not a network"))), Oxad::eInvalidInput);
  EXPECT_EQ(create(m_line, m_group, sourceOf(OxDbObjectId())), Oxad::eInvalidInput);
  EXPECT_EQ(sectionCount(), 1u);
  bool computeNow = false;
  EXPECT_EQ(Section::create(nullptr, nullptr, sourceOf(m_network), computeNow), Oxad::eInvalidInput);
}

TEST_F(SectionCreation, NameAndLayerPartsAreTextNeverFormatsAndBadLayerNamesAreRefused) {
  // A "%s" in a name stays as it is; a "|" cannot be in a layer name, so the section
  // keeps the drawing's layer instead of one the host could not hold.
  const OxDbObjectId odd = addNetwork(L"A|B %s");
  ASSERT_EQ(create(m_line, m_group, sourceOf(odd, true, L"S-*")), Oxad::eOk);
  PnOpenedObject<Section> section(onlySection(), OxDb::kForRead);
  EXPECT_EQ(section->getName(), L"North Group - SL 7 - A|B %s");
  // The pattern would have given "S-North - A|B %s". Creation still reports success, so a bad
  // layer name costs the section only its layer.
  EXPECT_EQ(section->layer(), L"0");
}

TEST_F(SectionCreation, TheGroupCreatorMakesOneSectionPerSampledNetworkAndIgnoresFailures) {
  const OxDbObjectId skipped = addNetwork(L"Skipped");
  // One source is not flagged for sampling, one is a flagged network and one is flagged but no
  // network, so exactly one section can result.
  const OxDbObjectId group = addGroup(L"G", {},
                                      {sourceOf(skipped, false), sourceOf(m_network, true),
                                       sourceOf(addAlignment(L"no network"), true)});
  const OxDbObjectId line = addSampleLine(L"SL 9", group);
  {
    PnOpenedObject<PnDbSampleLine> opened(line, OxDb::kForWrite);
    PnOpenedObject<PnDbSampleLineGroup> openedGroup(group, OxDb::kForRead);
    bool computeNow = false;
    // The alignment cannot be sectioned, yet the status stays eOk: a single source's failure is
    // not passed on to the caller.
    EXPECT_EQ(Section::createForSampleLine(opened.get(), openedGroup.get(), computeNow), Oxad::eOk);
  }
  const std::vector<OxDbObjectId> ids = sectionsOf(line);
  ASSERT_EQ(ids.size(), 1u);
  PnOpenedObject<Section> section(ids.front(), OxDb::kForRead);
  EXPECT_EQ(section->sourceId(), m_network);
}

TEST_F(SectionCreation, TheLandHooksOfSectionNetworksHoldBothCreatorsAndTheEmptyHook) {
  const PnFrameCallbacks& slots = pnFrameCallbacks();
  // The cast fixes the exact function type, so a creator whose signature drifts from the hook's
  // stops compiling here.
  EXPECT_EQ(slots.createSectionNetworkForSection,
            pnLandCallback(static_cast<PnLandSectionNetworkForSectionHook>(&Section::createForSection)));
  EXPECT_EQ(slots.createSectionNetworksForSampleLine,
            pnLandCallback(static_cast<PnLandSectionNetworksForSampleLineHook>(&Section::createForSampleLine)));
  ASSERT_NE(slots.sectionNetworkEmptyHook, nullptr);
  // Registered with the land module in the slots' order (rows 2 to 4).
  const auto& hooks = PnLandHooks::instance();
  // Exactly one entry also shows that nothing registered the hook twice; the size has to hold
  // before front() is read.
  ASSERT_EQ(hooks.hooks(PnLandHook::kSectionNetworkForSection).size(), 1u);
  EXPECT_EQ(hooks.hooks(PnLandHook::kSectionNetworkForSection).front(), slots.createSectionNetworkForSection);
  EXPECT_EQ(hooks.hooks(PnLandHook::kSectionNetworksForSampleLine).front(), slots.createSectionNetworksForSampleLine);
  EXPECT_EQ(hooks.hooks(PnLandHook::kSectionNetworkIdle).front(), slots.sectionNetworkEmptyHook);
  // The land module calling the hook makes a section.
  const auto forSection = hooks.first<PnLandSectionNetworkForSectionHook>(PnLandHook::kSectionNetworkForSection);
  PnOpenedObject<PnDbSampleLine> line(m_line, OxDb::kForWrite);
  PnOpenedObject<PnDbSampleLineGroup> group(m_group, OxDb::kForRead);
  forSection(line.get(), group.get(), sourceOf(m_network));
  // Read from the line that is still open for write, so the hook must have added the section to
  // this very object.
  EXPECT_EQ(line->sectionIds().size(), 1u);
}

}  // namespace

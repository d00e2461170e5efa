// The pipe style: its options and their definitions, its components, the upgrades of older records, exchange files, audit.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <variant>
#include <vector>

#include "PnStyleTestSupport.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbLinetype.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbPipeStyleExtension.h"
#include "style/PnPipeStyleOptionIds.h"

namespace {

namespace Opt = PnPipeStyleOption;
using pntest::intOf;
using pntest::realOf;
using pntest::kModel;
using pntest::kPlan;
using pntest::kProfile;
using pntest::kSection;
using pntest::roundTrip;

// The listed options in table order, and the defaults of every option but the extension.
constexpr std::uint32_t kListed[] = {
    Opt::kPlanHatch, Opt::kPlanWallSizeType, Opt::kPlanInnerDiameter, Opt::kPlanOuterDiameter,
    Opt::kPlanEndSizeType, Opt::kPlanEndLineSize, Opt::kPlanAlignHatchToPipe, Opt::kProfileHatch,
    Opt::kProfileCrossingHatch, Opt::kProfileWallSizeType, Opt::kProfileInnerDiameter, Opt::kProfileOuterDiameter,
    Opt::kProfileEndSizeType, Opt::kProfileEndLineSize, Opt::kProfileAlignHatchToPipe, Opt::kPlanWallSizeOptions,
    Opt::kPlanInnerDiameterPercent, Opt::kPlanOuterDiameterPercent, Opt::kPlanEndSizeOptions,
    Opt::kPlanEndLineSizePercent, Opt::kPlanCenterlineOptions, Opt::kPlanCenterlineSizeType,
    Opt::kPlanCenterlineSize, Opt::kPlanCenterlineSizePercent, Opt::kPlanSwitch, Opt::kProfileWallSizeOptions,
    Opt::kProfileInnerDiameterPercent, Opt::kProfileOuterDiameterPercent, Opt::kProfileEndSizeOptions,
    Opt::kProfileEndLineSizePercent, Opt::kProfileSwitch, Opt::kSectionCrossingHatch,
};

// One double carries both kinds of default. Whether it is compared as a real or as an integer
// follows from the kind encoded in the option's id.
struct Default {
  std::uint32_t id;
  double value;
};
// Holds 33 entries: the 32 listed options in the same order, followed by kSectionSlicedSolid,
// which has a default but is not listed.
constexpr Default kDefaults[] = {
    {Opt::kPlanHatch, 2}, {Opt::kPlanWallSizeType, 0}, {Opt::kPlanInnerDiameter, 1.0}, {Opt::kPlanOuterDiameter, 1.0},
    {Opt::kPlanEndSizeType, 1}, {Opt::kPlanEndLineSize, 1.0}, {Opt::kPlanAlignHatchToPipe, 0}, {Opt::kProfileHatch, 2},
    {Opt::kProfileCrossingHatch, 2}, {Opt::kProfileWallSizeType, 0}, {Opt::kProfileInnerDiameter, 1.0},
    {Opt::kProfileOuterDiameter, 1.0}, {Opt::kProfileEndSizeType, 1}, {Opt::kProfileEndLineSize, 1.0},
    {Opt::kProfileAlignHatchToPipe, 0}, {Opt::kPlanWallSizeOptions, 1}, {Opt::kPlanInnerDiameterPercent, 0.05},
    {Opt::kPlanOuterDiameterPercent, 0.05}, {Opt::kPlanEndSizeOptions, 1}, {Opt::kPlanEndLineSizePercent, 0.05},
    {Opt::kPlanCenterlineOptions, 0}, {Opt::kPlanCenterlineSizeType, 3}, {Opt::kPlanCenterlineSize, 1.0},
    {Opt::kPlanCenterlineSizePercent, 0.05}, {Opt::kPlanSwitch, 0}, {Opt::kProfileWallSizeOptions, 1},
    {Opt::kProfileInnerDiameterPercent, 0.05}, {Opt::kProfileOuterDiameterPercent, 0.05},
    {Opt::kProfileEndSizeOptions, 1}, {Opt::kProfileEndLineSizePercent, 0.05}, {Opt::kProfileSwitch, 0},
    {Opt::kSectionCrossingHatch, 2}, {Opt::kSectionSlicedSolid, 0},
};

class PipeStyle : public pntest::StyleDrawing {
protected:
  // Creates the default style if the drawing has none. The assertion is fatal, so a null id stops
  // the test before its body opens the style.
  void SetUp() override {
    StyleDrawing::SetUp();
    styleId = PnDbPipeStyle::getDefaultStyleId(&db, true);
    ASSERT_FALSE(styleId.isNull());
  }
  OxDbObjectId styleId;
};

TEST_F(PipeStyle, ANewStyleHoldsTheTableDefaultsAndNoExtension) {
  EvReadScope<PnDbPipeStyle> style(styleId);
  for (const Default& entry : kDefaults) {
    SCOPED_TRACE(entry.id);
    // Integer defaults are whole numbers in the table, so the cast loses nothing.
    if (PnAttribute::kindOf(entry.id) == PnAttribute::eReal) EXPECT_DOUBLE_EQ(realOf(*style.get(), entry.id), entry.value);
    else EXPECT_EQ(intOf(*style.get(), entry.id), static_cast<int>(entry.value));
  }
  // The extension has no default at all: the style does not hold the option, which is different
  // from holding it with a null id.
  EXPECT_FALSE(PnStyleOptionTable::holds(*style.get(), Opt::kExtensionObject));
}

TEST_F(PipeStyle, TheBinListsTheFrameworksIdsThenThirtyTwoOptionsInTableOrder) {
  EvReadScope<PnDbPipeStyle> style(styleId);
  std::vector<std::uint32_t> ids;
  style->listAttributeIds(ids);
  // The size check has to be fatal, because the lines below index the list and compare it from the
  // third element on.
  ASSERT_EQ(ids.size(), 2u + 32u);
  EXPECT_EQ(ids[0], PnCommonAttribute::kName);
  EXPECT_EQ(ids[1], PnCommonAttribute::kDescription);
  EXPECT_TRUE(std::equal(ids.begin() + 2, ids.end(), std::begin(kListed), std::end(kListed)));
  // Both options exist and can be set by id, yet they must not appear in the list.
  for (std::uint32_t hidden : {Opt::kSectionSlicedSolid, Opt::kExtensionObject})
    EXPECT_EQ(std::count(ids.begin(), ids.end(), hidden), 0);
}

TEST_F(PipeStyle, UnlistedOptionsAreSetAndReadByIdAndRangesRefuseWhatLiesOutside) {
  EvWriteScope<PnDbPipeStyle> style(styleId);
  EXPECT_TRUE(PnStyleOptionTable::setInt(*style.get(), Opt::kSectionSlicedSolid, 1));
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionSlicedSolid), 1);
  const OxDbObjectId other = PnDbPipeStyle::getStyleId(L"Other", &db, true);
  // Any object id will do for this option here; another style is simply at hand.
  EXPECT_TRUE(PnStyleOptionTable::setId(*style.get(), Opt::kExtensionObject, other));
  OxDbObjectId read;
  EXPECT_TRUE(PnStyleOptionTable::readId(*style.get(), Opt::kExtensionObject, read));
  EXPECT_EQ(read, other);

  struct Case {
    std::uint32_t id;
    double value;
    bool taken;
  };
  // The limits are probed from both sides. A percentage refuses 0.0 and 1.5 but takes 0.25 and
  // 1.0, so zero is excluded and one is included. A size takes 0.0 and refuses -0.5.
  for (const Case& c : {Case{Opt::kPlanInnerDiameterPercent, 0.0, false}, Case{Opt::kPlanInnerDiameterPercent, 1.0, true},
                        Case{Opt::kPlanEndLineSizePercent, 1.5, false}, Case{Opt::kPlanEndLineSizePercent, 0.25, true},
                        Case{Opt::kPlanInnerDiameter, 0.0, true}, Case{Opt::kPlanInnerDiameter, -0.5, false}}) {
    SCOPED_TRACE(c.value);
    const double before = realOf(*style.get(), c.id);
    EXPECT_EQ(PnStyleOptionTable::setReal(*style.get(), c.id, c.value), c.taken);
    // A refused value must leave the earlier one in place. The value read before the call is
    // therefore the expectation in that case.
    EXPECT_DOUBLE_EQ(realOf(*style.get(), c.id), c.taken ? c.value : before);
  }
}

TEST_F(PipeStyle, OptionsWithoutANameStringHaveDefinitionsButNoNameEntry) {
  const PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (std::uint32_t id : {Opt::kPlanCenterlineOptions, Opt::kPlanCenterlineSizeType, Opt::kPlanSwitch, Opt::kProfileSwitch}) {
    SCOPED_TRACE(id);
    // An empty name is not a sign of an unknown option, since the type information on the next
    // line must still be there.
    EXPECT_TRUE(registry.getName(id).empty());
    ASSERT_NE(registry.getTypeInfo(id), nullptr);
  }
  // Looking up a name that was never registered gives 0, so 0 cannot be used as a valid id.
  EXPECT_EQ(registry.findId(L"PipeStylePlanSwitch"), 0u);
  EXPECT_EQ(registry.getName(Opt::kPlanHatch), L"PipeStylePlanHatch");
  EXPECT_EQ(registry.findId(L"PipeStyleSectionSlicedSolid"), Opt::kSectionSlicedSolid);
  EXPECT_EQ(registry.getDisplayName(Opt::kSectionSlicedSolid), L"Display as sliced section");
  // The two unlisted options are the only ones flagged.
  EXPECT_TRUE(registry.getTypeInfo(Opt::kExtensionObject)->extraFlag());
  EXPECT_FALSE(registry.getTypeInfo(Opt::kPlanHatch)->extraFlag());
  const PnvEnumValueList* centerlineWidth = registry.getTypeInfo(Opt::kPlanCenterlineSizeType)->enumValues();
  ASSERT_NE(centerlineWidth, nullptr);
  EXPECT_EQ(centerlineWidth->count(), 5);
  EXPECT_EQ(centerlineWidth->resourceIdOf(4), 2089);
}

TEST_F(PipeStyle, ANewStyleHasTwentyTwoComponentsAndFiveHatchesWithTheirDefaults) {
  EvReadScope<PnDbPipeStyle> style(styleId);
  // Expected counts by view number. They add up to 6 + 1 + 10 + 5 = 22 display components and 1 +
  // 0 + 2 + 2 = 5 hatches.
  const int counts[] = {6, 1, 10, 5};
  const int hatches[] = {1, 0, 2, 2};
  int total = 0;
  int totalHatches = 0;
  for (int view = 0; view < 4; ++view) {
    EXPECT_EQ(style->displayComponentCount(view), counts[view]) << view;
    EXPECT_EQ(style->hatchComponentCount(view), hatches[view]) << view;
    total += style->displayComponentCount(view);
    totalHatches += style->hatchComponentCount(view);
  }
  EXPECT_EQ(total, 22);
  EXPECT_EQ(totalHatches, 5);
  // The first argument is a component's fixed index and not its position in the view. The section
  // view has five components but uses indices 12 and 13, and the one component of the model view
  // has index 5.
  const EvDisplayComponent* walls = style->getDisplayComponent(1, kPlan);
  ASSERT_NE(walls, nullptr);
  EXPECT_TRUE(walls->isVisible());
  EXPECT_EQ(walls->color().colorIndex(), 256);
  EXPECT_EQ(walls->lineweight(), -1);
  EXPECT_FALSE(style->getDisplayComponent(0, kPlan)->isVisible());
  EXPECT_TRUE(style->getDisplayComponent(5, kModel)->isVisible());
  EXPECT_TRUE(style->getDisplayComponent(12, kSection)->isVisible());
  // The outline, 12, starts visible and its hatch, 13, hidden, so a new style shows sliced
  // sections without a hatch.
  EXPECT_FALSE(style->getDisplayComponent(13, kSection)->isVisible());
  // An index that the view does not have gives a null pointer, so callers must check the result
  // before using it.
  EXPECT_EQ(style->getDisplayComponent(11, kProfile), nullptr);
  const EvHatchComponent* hatch = style->getHatchComponent(2, kSection);
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(hatch->patternType(), 0);
  EXPECT_DOUBLE_EQ(hatch->angle(), std::numbers::pi / 4.0);
}

TEST_F(PipeStyle, ComponentNamesDependOnTheIndexAndTheSlicedSectionOnesOnTheSectionView) {
  EvReadScope<PnDbPipeStyle> style(styleId);
  // Indices 12 and 13 have a name in the section view and an empty one elsewhere. Index 1 has the
  // same name in plan and profile, and index 11 has none in plan.
  EXPECT_TRUE(style->getComponentName(13, kProfile).empty());
  EXPECT_EQ(style->getComponentName(13, kSection), L"Sliced Section Hatch");
  EXPECT_TRUE(style->getComponentName(12, kPlan).empty());
  EXPECT_EQ(style->getComponentName(12, kSection), L"Sliced Section Outline");
  EXPECT_EQ(style->getComponentName(1, kPlan), style->getComponentName(1, kProfile));
  EXPECT_TRUE(style->getComponentName(11, kPlan).empty());
  EXPECT_EQ(style->getHatchComponentName(0, kPlan), L"Pipe Hatch");
  EXPECT_TRUE(style->getHatchComponentName(2, kProfile).empty());
}

TEST_F(PipeStyle, AnAddedGradeLineComponentIsInitialisedHiddenOnLayerZero) {
  EvWriteScope<PnDbPipeStyle> style(styleId);
  // The component is part of a new style, so it is removed first to let the add succeed. A second
  // add of the same index in the same view is refused.
  ASSERT_TRUE(style->removeDisplayComponent(10, kProfile));
  ASSERT_TRUE(style->addDisplayComponent(10, kProfile));
  EXPECT_FALSE(style->addDisplayComponent(10, kProfile));
  // Made visible on purpose, so that the hidden state checked below must come from
  // initNewComponent.
  style->getDisplayComponent(10, kProfile)->setVisible(true);
  EXPECT_TRUE(style->initNewComponent(10, kProfile));
  const EvDisplayComponent* added = style->getDisplayComponent(10, kProfile);
  EXPECT_FALSE(added->isVisible());
  EXPECT_EQ(added->layerId(), db.layerZeroId());
  EXPECT_EQ(added->linetypeId(), OxDbLinetype::byLayerId(&db));
  // Guards the comparison above, which would also hold if both linetype ids were null.
  EXPECT_FALSE(added->linetypeId().isNull());
  EXPECT_EQ(added->lineweight(), -1);
  // The answer does not depend on the component being present: index 13 exists in the section view
  // of a new style and is still answered with false, while index 1 in plan gives true.
  EXPECT_FALSE(style->initNewComponent(4, kProfile));
  EXPECT_FALSE(style->initNewComponent(13, kSection));
  EXPECT_TRUE(style->initNewComponent(1, kPlan));
  EXPECT_FALSE(style->initNewComponent(11, kPlan));
}

TEST_F(PipeStyle, RecordsBefore448AlignTheHatchesAndTurnTheSwitchesOff) {
  EvWriteScope<PnDbPipeStyle> style(styleId);
  // The four options are set to the opposite of what the upgrade writes, alignment 0 and switches
  // 1, so each change it makes can be seen.
  for (std::uint32_t id : {Opt::kPlanAlignHatchToPipe, Opt::kProfileAlignHatchToPipe}) PnStyleOptionTable::setInt(*style.get(), id, 0);
  for (std::uint32_t id : {Opt::kPlanSwitch, Opt::kProfileSwitch}) PnStyleOptionTable::setInt(*style.get(), id, 1);
  // The last argument is the record version under test. At 448 the values must pass unchanged,
  // which leaves them ready for the run at 447, where alignment becomes 1 and the switches become
  // 0.
  ASSERT_EQ(roundTrip(*style.get(), PnDbPipeStyle::gCurrentVersion, 448), Oxad::eOk);
  EXPECT_EQ(intOf(*style.get(), Opt::kPlanAlignHatchToPipe), 0);
  EXPECT_EQ(intOf(*style.get(), Opt::kPlanSwitch), 1);
  ASSERT_EQ(roundTrip(*style.get(), PnDbPipeStyle::gCurrentVersion, 447), Oxad::eOk);
  EXPECT_EQ(intOf(*style.get(), Opt::kPlanAlignHatchToPipe), 1);
  EXPECT_EQ(intOf(*style.get(), Opt::kProfileAlignHatchToPipe), 1);
  EXPECT_EQ(intOf(*style.get(), Opt::kPlanSwitch), 0);
  EXPECT_EQ(intOf(*style.get(), Opt::kProfileSwitch), 0);
}

TEST_F(PipeStyle, RecordsBefore638HaveTheirPlanComponentsMovedIntoTheFourViews) {
  EvWriteScope<PnDbPipeStyle> style(styleId);
  // A new style already has the current layout, so it is emptied before the old one is built by
  // hand.
  style->removeAllComponents();
  // The old layout: everything in plan and model.
  for (int index = 0; index <= 16; ++index) style->addDisplayComponent(index, kPlan);
  style->addDisplayComponent(5, kModel);
  // Colours and a hatch scale serve as marks to follow single components through the conversion:
  // plan 9 carries colour 3, plan 14 colour 4 and plan hatch 2 the scale 7.0.
  style->getDisplayComponent(9, kPlan)->setColorIndex(3);
  style->getDisplayComponent(14, kPlan)->setColorIndex(4);
  for (int index = 0; index <= 3; ++index) style->addHatchComponent(index, kPlan);
  style->getHatchComponent(2, kPlan)->setScale(7.0);
  ASSERT_EQ(roundTrip(*style.get(), PnDbPipeStyle::gCurrentVersion, 637), Oxad::eOk);
  // The marks show where things went: plan 9 became profile 3, plan 14 became section 6 and plan
  // hatch 2 became profile hatch 1. The indices change along with the view.
  ASSERT_NE(style->getDisplayComponent(3, kProfile), nullptr);
  EXPECT_EQ(style->getDisplayComponent(3, kProfile)->color().colorIndex(), 3);
  EXPECT_EQ(style->getDisplayComponent(6, kSection)->color().colorIndex(), 4);
  // Components are moved and not copied, so the old places are empty. Of the seventeen in plan,
  // six remain.
  EXPECT_EQ(style->getDisplayComponent(9, kPlan), nullptr);
  EXPECT_EQ(style->getDisplayComponent(14, kPlan), nullptr);
  EXPECT_DOUBLE_EQ(style->getHatchComponent(1, kProfile)->scale(), 7.0);
  EXPECT_EQ(style->getHatchComponent(2, kPlan), nullptr);
  EXPECT_EQ(style->displayComponentCount(kPlan), 6);
  // The later components are added to the converted layout.
  EXPECT_NE(style->getDisplayComponent(9, kProfile), nullptr);
  EXPECT_NE(style->getDisplayComponent(12, kSection), nullptr);
  EXPECT_NE(style->getHatchComponent(2, kSection), nullptr);
}

TEST_F(PipeStyle, RecordsBefore707KeepAGradeLineComponentTheyHaveAndGetTheMissingOne) {
  EvWriteScope<PnDbPipeStyle> style(styleId);
  // Component 9 gets values a newly added one would not have, visible and colour 5, while 10 is
  // taken away. The upgrade must tell the two cases apart and touch only the absent one.
  style->getDisplayComponent(9, kProfile)->setVisible(true);
  style->getDisplayComponent(9, kProfile)->setColorIndex(5);
  style->removeDisplayComponent(10, kProfile);
  ASSERT_EQ(roundTrip(*style.get(), PnDbPipeStyle::gCurrentVersion, 706), Oxad::eOk);
  EXPECT_TRUE(style->getDisplayComponent(9, kProfile)->isVisible());
  EXPECT_EQ(style->getDisplayComponent(9, kProfile)->color().colorIndex(), 5);
  const EvDisplayComponent* added = style->getDisplayComponent(10, kProfile);
  // Fatal, because the lines below dereference the pointer.
  ASSERT_NE(added, nullptr);
  EXPECT_FALSE(added->isVisible());
  EXPECT_EQ(added->layerId(), db.layerZeroId());
}

TEST_F(PipeStyle, RecordsBefore1104TakeTheExtensionsComponentsWhereTheyLackThem) {
  // An extension as older drawings have it: sliced components 12 (visible), 13 (hidden), hatch 2.
  OxDbObjectId extensionId;
  {
    // The extension is added to the same collection that holds the styles. The block closes the
    // collection before the style is read back, when the upgrade has to reach the extension and
    // erase it.
    EvWriteScope<PnDbStyle> collection(PnDbPipeStyle::getStyleCollectionId(&db, false));
    auto* extension = new PnDbPipeStyleExtension;
    extension->addDisplayComponent(12, kSection);
    extension->addDisplayComponent(13, kSection);
    extension->getDisplayComponent(12, kSection)->setColorIndex(1);
    extension->getDisplayComponent(13, kSection)->setVisible(false);
    extension->addHatchComponent(2, kSection);
    extension->getHatchComponent(2, kSection)->setScale(9.0);
    extension->setName(L"Extension");
    ASSERT_EQ(collection->addChild(extensionId, extension), Oxad::eOk);
  }
  EvWriteScope<PnDbPipeStyle> style(styleId);
  // The style's own component 12 has colour 6 and the extension's has colour 1. As the style
  // already has one, 6 must survive; component 13 and hatch 2 are removed here so that the
  // extension's are taken.
  style->getDisplayComponent(12, kSection)->setColorIndex(6);
  style->removeDisplayComponent(13, kSection);
  style->removeHatchComponent(2, kSection);
  // With the option removed, the 0 found after reading must have been put there by the upgrade.
  style->removeOption(Opt::kSectionSlicedSolid);
  PnStyleOptionTable::setId(*style.get(), Opt::kExtensionObject, extensionId);
  ASSERT_EQ(roundTrip(*style.get(), PnDbPipeStyle::gCurrentVersion, 1103), Oxad::eOk);
  EXPECT_EQ(style->getDisplayComponent(12, kSection)->color().colorIndex(), 6);
  ASSERT_NE(style->getDisplayComponent(13, kSection), nullptr);
  // The hidden state and the hatch scale of 9.0 come from the extension, so the components arrive
  // with their settings and not merely as new defaults.
  EXPECT_FALSE(style->getDisplayComponent(13, kSection)->isVisible());
  EXPECT_DOUBLE_EQ(style->getHatchComponent(2, kSection)->scale(), 9.0);
  // The erased extension may be gone from memory or still be there with its erased flag set, and
  // both count. The style must also have dropped its reference.
  EXPECT_TRUE(extensionId.stub()->object == nullptr || extensionId.stub()->object->isErased());
  EXPECT_FALSE(PnStyleOptionTable::holds(*style.get(), Opt::kExtensionObject));
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionSlicedSolid), 0);

  // From 1104 on nothing is touched, whatever the option holds.
  PnStyleOptionTable::setId(*style.get(), Opt::kExtensionObject, styleId);
  style->removeDisplayComponent(13, kSection);
  ASSERT_EQ(roundTrip(*style.get(), PnDbPipeStyle::gCurrentVersion, 1104), Oxad::eOk);
  EXPECT_EQ(style->getDisplayComponent(13, kSection), nullptr);
  OxDbObjectId kept;
  EXPECT_TRUE(PnStyleOptionTable::readId(*style.get(), Opt::kExtensionObject, kept));
  EXPECT_EQ(kept, styleId);
}

TEST_F(PipeStyle, ComponentsSurviveTheirRecord) {
  EvWriteScope<PnDbPipeStyle> style(styleId);
  // Each value differs from the default, so a read that merely created new components would be
  // noticed.
  style->getDisplayComponent(2, kProfile)->setColorIndex(42);
  style->getDisplayComponent(2, kProfile)->setLinetypeScale(2.5);
  style->getHatchComponent(0, kPlan)->setSpacing(3.0);
  ASSERT_EQ(roundTrip(*style.get(), PnDbPipeStyle::gCurrentVersion, PnDbPipeStyle::gCurrentVersion), Oxad::eOk);
  EXPECT_EQ(style->getDisplayComponent(2, kProfile)->color().colorIndex(), 42);
  EXPECT_DOUBLE_EQ(style->getDisplayComponent(2, kProfile)->linetypeScale(), 2.5);
  EXPECT_DOUBLE_EQ(style->getHatchComponent(0, kPlan)->spacing(), 3.0);
  // The owner is checked as well, since the components are rebuilt while reading and have to
  // belong to this style again.
  EXPECT_EQ(style->getDisplayComponent(2, kProfile)->ownerId(), styleId);
}

TEST_F(PipeStyle, ACutRecordIsRefusedAndTheStyleKeepsItsComponents) {
  EvWriteScope<PnDbPipeStyle> style(styleId);
  OxDbMemoryFiler filer;
  // The version is set on the filer before anything is written, and again on the filer that reads,
  // because reading depends on it.
  filer.setObjectVersion(PnDbPipeStyle::gCurrentVersion);
  ASSERT_EQ(style->dwgOutFields(&filer), Oxad::eOk);
  // A full copy of the record, from which each round takes a shortened piece without changing the
  // source.
  const std::vector<std::uint8_t> record = filer.buffer();
  // Changed after the record was written, so the record holds another colour. If 77 is still there
  // after a failed read, nothing from the damaged record has replaced the style's components.
  style->getDisplayComponent(1, kPlan)->setColorIndex(77);
  // The last hatch count promises two hatches that are no longer there.
  for (std::size_t cut : {std::size_t{8}, record.size() / 2}) {
    SCOPED_TRACE(cut);
    OxDbMemoryFiler damaged;
    // The style is told less than was written: once 8 bytes short, so that the failure comes near
    // the end after most parts were read, and once cut in half. Neither may leave a partly read
    // state.
    damaged.setInput(record.data(), record.size() - cut);
    damaged.setObjectVersion(PnDbPipeStyle::gCurrentVersion);
    EXPECT_NE(style->dwgInFields(&damaged), Oxad::eOk);
    EXPECT_EQ(style->getDisplayComponent(1, kPlan)->color().colorIndex(), 77);
    // The two section hatches are still present, which shows that reading the hatches leaves the
    // old ones in place until the record has been accepted.
    EXPECT_EQ(style->hatchComponentCount(kSection), 2);
  }
}

TEST_F(PipeStyle, ExchangeFilesAreRefusedAndOtherExchangeFilersCarryTheMarker) {
  PnDbPipeStyle style;
  OxDbDxfTextFiler file;
  EXPECT_EQ(style.zexOutFields(&file, style.objectVersion()), Oxad::eNotImplemented);
  // The refusal comes before anything is written, so the file holds no partial object.
  EXPECT_TRUE(file.items().empty());
  // The marker is written by hand to give the reader the beginning it would look for. It is
  // refused all the same, with a message for the user.
  file.writeSubclassMarker(PnDbPipeStyle::kClassName);
  file.reset();
  EXPECT_EQ(style.zexInFields(&file, style.objectVersion()), Oxad::eBadDxfSequence);
  EXPECT_FALSE(file.errorMessage().empty());

  // In memory each class writes its marker after its parent's part, and the reader wants it.
  OxDbDxfBagFiler bag;
  ASSERT_EQ(style.zexOutFields(&bag, style.objectVersion()), Oxad::eOk);
  // The style's own marker is the last item in the bag, so nothing of this class follows it.
  EXPECT_EQ(std::get<std::wstring>(bag.items().back().value), PnDbPipeStyle::kClassName);
  // Goes back to the first item; without it the reader would start behind what was just written.
  bag.reset();
  EXPECT_EQ(style.zexInFields(&bag, style.objectVersion()), Oxad::eOk);
  OxDbDxfBagFiler withoutMarker;
  // Calls the parent's version directly, which leaves out the marker of the style's own class.
  // Reading such a bag must fail at exactly that point.
  ASSERT_EQ(style.PnDbPipeStyleBase::zexOutFields(&withoutMarker, style.objectVersion()), Oxad::eOk);
  withoutMarker.reset();
  EXPECT_EQ(style.zexInFields(&withoutMarker, style.objectVersion()), Oxad::eBadDxfSequence);
}

TEST_F(PipeStyle, AnExtensionReadIntoADrawingPutsItsSlicedComponentsOnLayerZeroByBlock) {
  OxDbObjectId extensionId;
  {
    EvWriteScope<PnDbStyle> collection(PnDbPipeStyle::getStyleCollectionId(&db, false));
    auto* extension = new PnDbPipeStyleExtension;
    extension->addDisplayComponent(12, kSection);
    extension->addDisplayComponent(13, kSection);
    // Component 6 is not one of the sliced ones and serves as the control: its layer must still be
    // null after the read.
    extension->addDisplayComponent(6, kSection);
    ASSERT_EQ(collection->addChild(extensionId, extension), Oxad::eOk);
  }
  EvWriteScope<PnDbPipeStyleExtension> extension(extensionId);
  OxDbDatabase elsewhere;
  // The layer comes from another drawing, so the id is not null and yet wrong here. Reading has to
  // replace it with this drawing's layer zero and not merely fill in ids that are null.
  extension->getDisplayComponent(13, kSection)->setLayerId(elsewhere.layerZeroId());
  ASSERT_EQ(roundTrip(*extension.get(), PnDbPipeStyle::gCurrentVersion, 1000), Oxad::eOk);
  for (int index : {12, 13}) {
    const EvDisplayComponent* component = extension->getDisplayComponent(index, kSection);
    EXPECT_EQ(component->layerId(), db.layerZeroId()) << index;
    // The linetype is by block here, whereas a grade line component added to a style gets the one
    // by layer.
    EXPECT_EQ(component->linetypeId(), OxDbLinetype::byBlockId(&db)) << index;
  }
  EXPECT_TRUE(extension->getDisplayComponent(6, kSection)->layerId().isNull());
}

TEST_F(PipeStyle, AuditPassTwoRestoresMissingGradeLineComponents) {
  EvWriteScope<PnDbPipeStyle> style(styleId);
  // The argument says whether errors are to be repaired. This audit stays in its first pass, which
  // has nothing to report.
  OxDbAuditInfo pass1(true);
  EXPECT_EQ(style->audit(&pass1), Oxad::eOk);
  OxDbAuditInfo nothingMissing(true);
  nothingMissing.setAuditPass(OxDb::kAuditPass2);
  EXPECT_EQ(style->audit(&nothingMissing), Oxad::eOk);
  // A complete style gives no error in the second pass, so the single error counted below belongs
  // to the component removed next.
  EXPECT_EQ(nothingMissing.numErrors(), 0);

  style->removeDisplayComponent(10, kProfile);
  OxDbAuditInfo report(false);
  report.setAuditPass(OxDb::kAuditPass2);
  // Without permission to repair, the error is counted and the status says it remains, and the
  // component must still be absent.
  EXPECT_EQ(style->audit(&report), Oxad::eLeftErrorsUnfixed);
  EXPECT_EQ(report.numErrors(), 1);
  EXPECT_EQ(style->getDisplayComponent(10, kProfile), nullptr);

  OxDbAuditInfo fix(true);
  fix.setAuditPass(OxDb::kAuditPass2);
  // The same gap with repairs allowed: the component is added back, one repair is counted, and it
  // comes back hidden so that the drawing looks as before.
  EXPECT_EQ(style->audit(&fix), Oxad::eFixedAllErrors);
  EXPECT_EQ(fix.numFixes(), 1);
  ASSERT_NE(style->getDisplayComponent(10, kProfile), nullptr);
  EXPECT_FALSE(style->getDisplayComponent(10, kProfile)->isVisible());
}

}  // namespace

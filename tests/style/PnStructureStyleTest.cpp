// The structure style: options and the section options kept in step, components, upgrades, older saves,
// symbol sizing, referenced ids and the message objects that follow the plan symbol block.
#include <gtest/gtest.h>

#include "ox/OxDbUtil.h"

#include <algorithm>
#include <vector>

#include "PnStyleTestSupport.h"
#include "ev/EvReferenceCollector.h"
#include "ev/EvRelationshipManager.h"
#include "ev/EvStreamOxad.h"
#include "frame/PnServiceLookup.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbLine.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvDrawingUnits.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnMsgObjStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"

namespace {

namespace Opt = PnStructureStyleOption;
using pntest::intOf;
using pntest::realOf;
using pntest::kModel;
using pntest::kPlan;
using pntest::kProfile;
using pntest::kSection;
using pntest::roundTrip;

// Fixture for the tests below. SetUp leaves the id of the drawing's default structure style in
// styleId; a test opens that style for reading or writing as it needs, and gives it symbol blocks
// of known size through the two block makers.
class StructureStyle : public pntest::StyleDrawing {
protected:
  // The base set-up runs first because the style is looked up in the db it provides. A fatal
  // assertion in SetUp also keeps the test body from running, so no test works on a null style id.
  void SetUp() override {
    StyleDrawing::SetUp();
    styleId = PnDbStructureStyle::getDefaultStyleId(&db, true);
    ASSERT_FALSE(styleId.isNull());
  }

  // A block of one line from the origin to (w, h, d).
  OxDbObjectId makeBlock(const wchar_t* name, double w, double h, double d) {
    // The block joins the table before the line is appended to it. The raw pointers are closed by
    // hand, the line before its block, while the table closes with its scope. The checks are
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    EvWriteScope<OxDbBlockTable> table(db.blockTableId());
    auto* block = new OxDbBlockTableRecord;
    block->setName(name);
    OxDbObjectId id;
    EXPECT_EQ(table->add(id, block), Oxad::eOk);
    auto* line = new OxDbLine({0, 0, 0}, {w, h, d});
    EXPECT_EQ(block->appendOxDbEntity(line), Oxad::eOk);
    line->close();
    block->close();
    return id;
  }
  // A block with no entities, hence with nothing to measure; the extents test uses it for the
  // failing case.
  OxDbObjectId makeEmptyBlock(const wchar_t* name) {
    EvWriteScope<OxDbBlockTable> table(db.blockTableId());
    auto* block = new OxDbBlockTableRecord;
    block->setName(name);
    OxDbObjectId id;
    EXPECT_EQ(table->add(id, block), Oxad::eOk);
    block->close();
    return id;
  }

  OxDbObjectId styleId;
};

// Other tests in this file build on these defaults: plan size type 2, plan size percent 0.05 and
// the extended section option at 3 are used there without being set again.
TEST_F(StructureStyle, ANewStyleHoldsTheDefaultsAndTheNameFlagOnTheFirstFourOptions) {
  EvReadScope<PnDbStructureStyle> style(styleId);
  PnAttribute color(Opt::kDefaultColor);
  // ASSERT, because the color compared next means nothing if the attribute was not filled.
  ASSERT_EQ(style->getAttribute(color, nullptr), 1);
  EXPECT_EQ(color.intValue(), 2);
  EXPECT_EQ(intOf(*style.get(), Opt::kPlanSizeType), 2);
  EXPECT_EQ(intOf(*style.get(), Opt::kPlanMaskConnectedObjects), 1);
  EXPECT_EQ(intOf(*style.get(), Opt::kProfileMaskConnectedObjects), 1);
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionMaskConnectedObjects), 1);
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionSymbolType), 5);
  // The plain option starts at 0 while the extended one starts at 3. The plain option has one
  // value fewer, so 3 cannot be expressed in it.
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionViewOptions), 0);
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionViewOptionsEx), 3);
  EXPECT_DOUBLE_EQ(realOf(*style.get(), Opt::kPlanSizePercent), 0.05);
  EXPECT_DOUBLE_EQ(realOf(*style.get(), Opt::kSectionSymbolBlockZScale), 1.0);
  EXPECT_EQ(intOf(*style.get(), Opt::kProfileShowCropped), 0);
  EXPECT_FALSE(style->hasPlanSymbolBlock());
  // 39 options with their definitions; the name flag on the first four only.
  const PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  const std::uint32_t flagged[] = {Opt::kDefaultColor, Opt::kPlanSymbolBlockId, Opt::kModelSimpleSolidType,
                                   Opt::kSectionSymbolType};
  for (std::uint32_t id : flagged) EXPECT_TRUE(registry.getRegistrationFlag(id)) << id;
  for (std::uint32_t id : {Opt::kPlanSymbolBlockXScale, Opt::kPlanSize, Opt::kSectionViewOptionsEx})
    EXPECT_FALSE(registry.getRegistrationFlag(id)) << id;
  EXPECT_EQ(registry.getTypeInfo(Opt::kSectionViewOptionsEx)->enumValues()->count(), 4);
  EXPECT_EQ(registry.getTypeInfo(Opt::kSectionViewOptions)->enumValues()->count(), 3);
  // The structure style lists only the framework's ids.
  std::vector<std::uint32_t> ids;
  // Options can be read through getAttribute, as the color was above, yet they are not part of
  // this list. Code that walks the listed ids will therefore not meet them.
  style->listAttributeIds(ids);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{PnCommonAttribute::kName, PnCommonAttribute::kDescription}));
}

// Setting the extended option carries over to the plain one as long as the value exists there: 1
// gives 1 and 2 gives 2. The value 3 has no plain counterpart, so the plain option stays at 2 from
// the step before.
TEST_F(StructureStyle, TheSectionViewOptionsAreKeptInStep) {
  EvWriteScope<PnDbStructureStyle> style(styleId);
  EXPECT_TRUE(PnStyleOptionTable::setInt(*style.get(), Opt::kSectionViewOptionsEx, 1));
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionViewOptions), 1);
  EXPECT_TRUE(PnStyleOptionTable::setInt(*style.get(), Opt::kSectionViewOptionsEx, 2));
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionViewOptions), 2);
  EXPECT_TRUE(PnStyleOptionTable::setInt(*style.get(), Opt::kSectionViewOptionsEx, 3));
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionViewOptionsEx), 3);
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionViewOptions), 2);
  // A refused value returns false and leaves the held one alone.
  EXPECT_FALSE(PnStyleOptionTable::setInt(*style.get(), Opt::kSectionViewOptions, 3));
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionViewOptions), 2);
  // A style without the extended option answers it with the plain one.
  style->removeOption(Opt::kSectionViewOptionsEx);
  // The extended option held 3 before it was removed, so an answer of 2 can only come from the
  // plain option.
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionViewOptionsEx), 2);
}

TEST_F(StructureStyle, ANewStyleHasTenComponentsAndThreeHatches) {
  EvReadScope<PnDbStructureStyle> style(styleId);
  // Expected display components by view number, adding up to the ten of the test's name.
  const int counts[] = {3, 1, 3, 3};
  int total = 0;
  int hatches = 0;
  for (int view = 0; view < 4; ++view) {
    EXPECT_EQ(style->displayComponentCount(view), counts[view]) << view;
    total += style->displayComponentCount(view);
    hatches += style->hatchComponentCount(view);
  }
  EXPECT_EQ(total, 10);
  EXPECT_EQ(hatches, 3);
  EXPECT_TRUE(style->getDisplayComponent(0, kPlan)->isVisible());
  EXPECT_FALSE(style->getDisplayComponent(3, kSection)->isVisible());
  EXPECT_TRUE(style->getDisplayComponent(2, kModel)->isVisible());
  EXPECT_EQ(style->getDisplayComponent(2, kModel)->color().colorIndex(), 256);
  EXPECT_EQ(style->getComponentName(3, kProfile), L"Connected Pipes Not Shown");
  EXPECT_EQ(style->getComponentName(4, kPlan), L"Hydraulic Grade Line");
  EXPECT_EQ(style->getHatchComponentName(0, kSection), L"Structure Hatch");
  // An index without a hatch name yields an empty string, so callers can ask without checking the
  // range first.
  EXPECT_TRUE(style->getHatchComponentName(1, kSection).empty());
}

TEST_F(StructureStyle, RecordsBefore543GetTheMaskComponentsHidden) {
  EvWriteScope<PnDbStructureStyle> style(styleId);
  // The last argument is the version the record is read as, while the data itself is written in
  // the current layout. 543 is the first version that no longer gets the mask components, and 542
  // is the last that does.
  ASSERT_EQ(roundTrip(*style.get(), PnDbStructureStyle::gCurrentVersion, 543), Oxad::eOk);
  EXPECT_EQ(style->getDisplayComponent(7, kPlan), nullptr);
  ASSERT_EQ(roundTrip(*style.get(), PnDbStructureStyle::gCurrentVersion, 542), Oxad::eOk);
  // Below 638 the layout is converted as well: plan 7 moves to profile 3, plan 8 to
  // section 3 (where the style's own ones stay, the first row winning); model 7, 8 go.
  // What the additions hold shows in the model view of a style read at 542 after 638.
  EvWriteScope<PnDbStructureStyle> fresh(PnDbStructureStyle::getStyleId(L"Masks", &db, true));
  // With the style's own components gone, profile 3 and section 3 are free. Whatever is found
  // there after the read must have been added by the upgrade in plan 7 and 8 and then moved, so
  // the two steps have to run in that order.
  fresh->removeAllComponents();
  fresh->addDisplayComponent(0, kPlan);
  ASSERT_EQ(roundTrip(*fresh.get(), PnDbStructureStyle::gCurrentVersion, 542), Oxad::eOk);
  const EvDisplayComponent* moved = fresh->getDisplayComponent(3, kProfile);
  ASSERT_NE(moved, nullptr);
  // The moved component still carries what the upgrade gave it: hidden, on layer zero, with
  // lineweight -1.
  EXPECT_FALSE(moved->isVisible());
  EXPECT_EQ(moved->layerId(), db.layerZeroId());
  EXPECT_EQ(moved->lineweight(), -1);
  EXPECT_NE(fresh->getDisplayComponent(3, kSection), nullptr);
}

// 637 is the last version whose layout is converted. The style is first filled in the old
// arrangement, with plan indexes 0 to 8, then read as 637.
TEST_F(StructureStyle, RecordsBefore638MoveTheComponentsAndSetTheSectionOptions) {
  EvWriteScope<PnDbStructureStyle> style(styleId);
  style->removeAllComponents();
  for (int index = 0; index <= 8; ++index) style->addDisplayComponent(index, kPlan);
  style->addDisplayComponent(2, kModel);
  // The color marks plan 5, so that it can be recognised where it lands, at section 0.
  style->getDisplayComponent(5, kPlan)->setColorIndex(11);
  for (int index = 0; index <= 2; ++index) style->addHatchComponent(index, kPlan);
  // This also sets the plain option to 2, as the two are kept in step. Both options and the size
  // below get values other than those the upgrade writes, so that the overwriting shows: 2 becomes
  // 3, plain 2 becomes 0, and 4.0 becomes 1.0.
  PnStyleOptionTable::setInt(*style.get(), Opt::kSectionViewOptionsEx, 2);
  PnStyleOptionTable::setReal(*style.get(), Opt::kSectionSizeX, 4.0);
  PnStyleOptionTable::setInt(*style.get(), Opt::kProfileShowCropped, 1);
  ASSERT_EQ(roundTrip(*style.get(), PnDbStructureStyle::gCurrentVersion, 637), Oxad::eOk);
  ASSERT_NE(style->getDisplayComponent(0, kSection), nullptr);
  EXPECT_EQ(style->getDisplayComponent(0, kSection)->color().colorIndex(), 11);
  EXPECT_EQ(style->getDisplayComponent(5, kPlan), nullptr);
  // Of the nine plan components put in above, three are still in the plan view after the
  // conversion.
  EXPECT_EQ(style->displayComponentCount(kPlan), 3);
  EXPECT_NE(style->getHatchComponent(0, kSection), nullptr);
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionViewOptions), 0);
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionViewOptionsEx), 3);
  EXPECT_DOUBLE_EQ(realOf(*style.get(), Opt::kSectionSizeX), 1.0);
  EXPECT_EQ(intOf(*style.get(), Opt::kSectionSizeOptions), 2);
  // Unlike the section options, this one is not reset: the value 1 held in the record survives the
  // upgrade.
  EXPECT_EQ(intOf(*style.get(), Opt::kProfileShowCropped), 1);
}

TEST_F(StructureStyle, ShowCroppedIsAddedFalseAtAnyVersionAndKeptWhenHeld) {
  EvWriteScope<PnDbStructureStyle> style(styleId);
  for (std::int16_t version : {std::int16_t{500}, std::int16_t{720}, PnDbStructureStyle::gCurrentVersion}) {
    SCOPED_TRACE(version);
    // Removed again on every pass, since the read of the previous pass has just added it back.
    style->removeOption(Opt::kProfileShowCropped);
    ASSERT_EQ(roundTrip(*style.get(), PnDbStructureStyle::gCurrentVersion, version), Oxad::eOk);
    EXPECT_EQ(intOf(*style.get(), Opt::kProfileShowCropped), 0);
  }
  PnStyleOptionTable::setInt(*style.get(), Opt::kProfileShowCropped, 1);
  ASSERT_EQ(roundTrip(*style.get(), PnDbStructureStyle::gCurrentVersion, 900), Oxad::eOk);
  EXPECT_EQ(intOf(*style.get(), Opt::kProfileShowCropped), 1);
}

TEST_F(StructureStyle, RecordsOf707To744DropProfileComponentsFourAndFive) {
  EvWriteScope<PnDbStructureStyle> style(styleId);
  // 720 lies inside the range, while 706 and 745 are its nearest neighbours outside. A boundary
  // that slips by one on either side changes the result for one of them.
  for (std::int16_t version : {std::int16_t{706}, std::int16_t{720}, std::int16_t{745}}) {
    SCOPED_TRACE(version);
    // Both are added again for each version, because the pass at 720 drops them and the one at 745
    // needs them present.
    style->addDisplayComponent(4, kProfile);
    style->addDisplayComponent(5, kProfile);
    ASSERT_EQ(roundTrip(*style.get(), PnDbStructureStyle::gCurrentVersion, version), Oxad::eOk);
    const bool dropped = version == 720;
    EXPECT_EQ(style->getDisplayComponent(4, kProfile) == nullptr, dropped);
    EXPECT_EQ(style->getDisplayComponent(5, kProfile) == nullptr, dropped);
  }
}

TEST_F(StructureStyle, SavesToOlderVersionsLeaveOutWhatTheyDidNotKnow) {
  EvWriteScope<PnDbStructureStyle> style(styleId);
  style->addDisplayComponent(4, kProfile);
  // Writes the style at the given version and reads the bytes into a new style as the current
  // version. The steps for older records therefore do not run on reading, and what is absent
  // afterwards was left out by the writing. The pair tells whether a section option arrived, and
  // whether profile component 4 did.
  const auto savedAt = [&](std::int16_t version) {
    OxDbMemoryFiler filer;
    filer.setObjectVersion(version);
    EXPECT_EQ(style->dwgOutFields(&filer), Oxad::eOk);
    // What is excluded for an older save must not outlive that save; otherwise the next one, at
    // another version, would leave out the wrong things.
    EXPECT_TRUE(style->writeExclusions().empty());
    // The filer is rewound to read what it has just written. Its version is changed only now,
    // after the writing has used the older one.
    filer.reset();
    filer.setObjectVersion(PnDbStructureStyle::gCurrentVersion);
    PnDbStructureStyle read;
    EXPECT_EQ(read.dwgInFields(&filer), Oxad::eOk);
    return std::make_pair(PnStyleOptionTable::holds(read, Opt::kSectionSizeYPercent),
                          read.getDisplayComponent(4, kProfile) != nullptr);
  };
  // Two independent rules meet here. Section options are left out below 638, and profile component
  // 4 is left out from 707 to 744. So 637 loses the option alone, 720 loses the component alone,
  // and 700, between the two ranges, keeps both.
  EXPECT_EQ(savedAt(637), std::make_pair(false, true));
  EXPECT_EQ(savedAt(720), std::make_pair(true, false));
  EXPECT_EQ(savedAt(700), std::make_pair(true, true));
  // Everything else of a 637 save is there.
  OxDbMemoryFiler filer;
  filer.setObjectVersion(637);
  ASSERT_EQ(style->dwgOutFields(&filer), Oxad::eOk);
  filer.reset();
  filer.setObjectVersion(PnDbStructureStyle::gCurrentVersion);
  PnDbStructureStyle read;
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  // The test is for the stored option, not for its value: reading the extended section option
  // would fall back on the plain one and could hide that it is missing.
  EXPECT_TRUE(PnStyleOptionTable::holds(read, Opt::kPlanSize));
  for (std::uint32_t id : {Opt::kSectionViewOptions, Opt::kSectionViewOptionsEx, Opt::kSectionSymbolBlockId,
                           Opt::kSectionBlockInsertLocation, Opt::kSectionMaskConnectedObjects})
    EXPECT_FALSE(PnStyleOptionTable::holds(read, id)) << id;
}

TEST_F(StructureStyle, BlockExtentsComeFromATemporaryReferenceAndAnEmptyBlockGivesNone) {
  // The line runs down to z -1.0, while the extent expected below is 1.0: extents are sizes
  // without a sign.
  const OxDbObjectId block = makeBlock(L"Manhole", 1.8, 1.5, -1.0);
  double dx = -1.0;
  double dy = -1.0;
  double dz = -1.0;
  ASSERT_EQ(PnDbStructureStyle::getBlockExtents(block, dx, dy, dz), Oxad::eOk);
  EXPECT_DOUBLE_EQ(dx, 1.8);
  EXPECT_DOUBLE_EQ(dy, 1.5);
  EXPECT_DOUBLE_EQ(dz, 1.0);
  // The measure is kept, and measured anew once the block changes.
  ASSERT_EQ(PnDbStructureStyle::getBlockExtents(block, dx, dy, dz), Oxad::eOk);
  EXPECT_DOUBLE_EQ(dy, 1.5);
  {
    // The inner scope closes the block before it is measured again. The new line reaches 4.0 in y,
    // so a kept measure of 1.5 would show up as stale.
    EvWriteScope<OxDbBlockTableRecord> edited(block);
    auto* line = new OxDbLine({0, 0, 0}, {0, 4.0, 0});
    ASSERT_EQ(edited->appendOxDbEntity(line), Oxad::eOk);
    line->close();
  }
  ASSERT_EQ(PnDbStructureStyle::getBlockExtents(block, dx, dy, dz), Oxad::eOk);
  EXPECT_DOUBLE_EQ(dy, 4.0);
  // One variable serves for all three outputs, so a write to any of them on failure changes it
  // from -7.0.
  double untouched = -7.0;
  EXPECT_EQ(PnDbStructureStyle::getBlockExtents(makeEmptyBlock(L"Empty"), untouched, untouched, untouched),
            Oxad::eInvalidInput);
  EXPECT_EQ(PnDbStructureStyle::getBlockExtents(OxDbObjectId::kNull, untouched, untouched, untouched),
            Oxad::eInvalidInput);
  EXPECT_EQ(untouched, -7.0);
}

// The size type chooses the formula: 2 divides the plan size by the block height, 3 takes a
// percentage of the view height over the block height, 1 uses the three scale options, and 4
// compares the part's dimensions with the block.
TEST_F(StructureStyle, ThePlanSymbolIsSizedByItsSizeType) {
  EvWriteScope<PnDbStructureStyle> style(styleId);
  auto& bin = *style.get();
  EvStreamOxad stream;
  stream.setViewHeight(50.0);
  PnDbStructureStyle::PlanSymbolTarget target;
  target.stream = &stream;
  struct Case {
    const wchar_t* name;
    int sizeType;
    double blockHeight;
    double expected;
  };
  // Type 2 gives 3.0 / 1.5 = 2.0, and type 3 gives 0.1 * 50.0 / 2.5 = 2.0. Plan size and percent
  // are both set for each case, and the wrong formula would give another number, such as 3.0 / 2.5
  // = 1.2 for the second.
  for (const Case& c : {Case{L"Absolute", 2, 1.5, 2.0}, Case{L"RelativeToView", 3, 2.5, 2.0}}) {
    SCOPED_TRACE(c.name);
    // The case name doubles as the block name, which gives each case a block of its own height.
    PnStyleOptionTable::setId(bin, Opt::kPlanSymbolBlockId, makeBlock(c.name, 1.0, c.blockHeight, 0.0));
    PnStyleOptionTable::setInt(bin, Opt::kPlanSizeType, c.sizeType);
    PnStyleOptionTable::setReal(bin, Opt::kPlanSize, 3.0);
    PnStyleOptionTable::setReal(bin, Opt::kPlanSizePercent, 0.1);
    double x = 1.0;
    double y = 1.0;
    double z = 1.0;
    style->getPlanSymbolScales(target, x, y, z);
    EXPECT_DOUBLE_EQ(x, c.expected);
    EXPECT_DOUBLE_EQ(y, c.expected);
    EXPECT_DOUBLE_EQ(z, c.expected);
  }
  // Fixed scale: the three scale options.
  PnStyleOptionTable::setInt(bin, Opt::kPlanSizeType, 1);
  // Three different values, so that a mix-up of the axes would be seen.
  PnStyleOptionTable::setReal(bin, Opt::kPlanSymbolBlockXScale, 2.0);
  PnStyleOptionTable::setReal(bin, Opt::kPlanSymbolBlockYScale, 3.0);
  PnStyleOptionTable::setReal(bin, Opt::kPlanSymbolBlockZScale, 4.0);
  double x = 1.0;
  double y = 1.0;
  double z = 1.0;
  style->getPlanSymbolScales(target, x, y, z);
  EXPECT_EQ(std::make_tuple(x, y, z), std::make_tuple(2.0, 3.0, 4.0));
  // Scaled to the part: without a body, the dimensions against the block.
  PnStyleOptionTable::setInt(bin, Opt::kPlanSizeType, 4);
  // The scale options return to 1.0, so that the result below comes from the dimensions alone.
  for (std::uint32_t id : {Opt::kPlanSymbolBlockXScale, Opt::kPlanSymbolBlockYScale, Opt::kPlanSymbolBlockZScale})
    PnStyleOptionTable::setReal(bin, id, 1.0);
  PnStyleOptionTable::setId(bin, Opt::kPlanSymbolBlockId, makeBlock(L"Part", 1.8, 1.8, 1.0));
  // Against the block of 1.8 by 1.8 by 1.0 this gives 0.9 / 1.8 = 0.5 in x and y, and 2.0 / 1.0 =
  // 2.0 in z. Each axis is scaled for itself here, unlike types 2 and 3.
  target.dimensions = std::array<double, 3>{0.9, 0.9, 2.0};
  x = y = z = 1.0;
  style->getPlanSymbolScales(target, x, y, z);
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(y, 0.5);
  EXPECT_DOUBLE_EQ(z, 2.0);
  // A flat block counts 1.0 high.
  PnStyleOptionTable::setInt(bin, Opt::kPlanSizeType, 2);
  PnStyleOptionTable::setId(bin, Opt::kPlanSymbolBlockId, makeBlock(L"Flat", 1.0, 0.0, 0.0));
  // The plan size is still 3.0, and 3.0 / 1.0 = 3.0. The scales enter with 0.5, 0.5 and 2.0 from
  // the last call, so the result also shows that y is assigned and not multiplied: that would give
  // 1.5.
  style->getPlanSymbolScales(target, x, y, z);
  EXPECT_DOUBLE_EQ(y, 3.0);
}

TEST_F(StructureStyle, ViewScalesAnswerOnlyForASymbolSizedRelativeToTheView) {
  EvWriteScope<PnDbStructureStyle> style(styleId);
  auto& bin = *style.get();
  EvStreamOxad stream;
  stream.setViewHeight(200.0);
  double x = -1.0;
  double y = -1.0;
  PnStyleOptionTable::setId(bin, Opt::kPlanSymbolBlockId, makeBlock(L"Symbol", 1.0, 4.0, 0.0));
  PnStyleOptionTable::setInt(bin, Opt::kPlanViewOptions, 1);
  EXPECT_FALSE(style->getPlanSymbolViewScale(x, y, &stream));  // size type 2
  PnStyleOptionTable::setInt(bin, Opt::kPlanSizeType, 3);
  EXPECT_FALSE(style->getPlanSymbolViewScale(x, y, nullptr));
  // Both refusals above, for the size type and for the missing stream, left the outputs as they
  // were.
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(-1.0, -1.0));
  ASSERT_TRUE(style->getPlanSymbolViewScale(x, y, &stream));
  // 0.05 is the default plan percent, 200.0 the view height and 4.0 the block height, which makes
  // 2.5.
  EXPECT_DOUBLE_EQ(x, 0.05 * 200.0 / 4.0);
  EXPECT_DOUBLE_EQ(y, x);
  // The section query follows the extended option and the plan percent.
  PnStyleOptionTable::setId(bin, Opt::kSectionSymbolBlockId, makeBlock(L"Section", 1.0, 2.0, 0.0));
  PnStyleOptionTable::setInt(bin, Opt::kSectionSizeOptions, 3);
  x = y = -1.0;
  // Size option 3 is not enough by itself: the extended view option is still at its default of 3.
  // Once it is 1, the query answers.
  EXPECT_FALSE(style->getSectionSymbolViewScale(x, y, &stream));
  PnStyleOptionTable::setInt(bin, Opt::kSectionViewOptionsEx, 1);
  ASSERT_TRUE(style->getSectionSymbolViewScale(x, y, &stream));
  // The block is 2.0 high, so the scale is 5.0. The percent is the one of the plan options; no
  // section percent is set here.
  EXPECT_DOUBLE_EQ(x, 0.05 * 200.0 / 2.0);
}

TEST_F(StructureStyle, TheSymbolScaleIsTheStyleScaleInDrawingUnitsOverTheDrawingScale) {
  EvWriteScope<PnDbStructureStyle> style(styleId);
  auto& bin = *style.get();
  EvStreamOxad context;
  double scale = -1.0;
  PnStyleOptionTable::setId(bin, Opt::kPlanSymbolBlockId, makeBlock(L"Symbol", 1.0, 1.0, 0.0));
  PnStyleOptionTable::setInt(bin, Opt::kPlanViewOptions, 1);
  // This query answers for size type 0, whereas the view scale query above needs type 3.
  EXPECT_FALSE(style->getSymbolScale(scale, &context));  // size type 2
  PnStyleOptionTable::setInt(bin, Opt::kPlanSizeType, 0);
  EXPECT_FALSE(style->getSymbolScale(scale, nullptr));
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eFeet);
  ASSERT_TRUE(PnvDrawingSettings::setReal(&db, PnvDrawingSettings::kDrawingSettingsNode,
                                          PnvDrawingSettings::kDrawingScale, 500.0));
  ASSERT_TRUE(style->getSymbolScale(scale, &context));
  // A style scale of 1 over the drawing scale of 500 is 0.002.
  EXPECT_DOUBLE_EQ(scale, 0.002);
  // Equal values answer true and leave the output.
  PnvDrawingSettings::setReal(&db, PnvDrawingSettings::kDrawingSettingsNode, PnvDrawingSettings::kDrawingScale, 1.0);
  // Put back to a recognisable value, as the output would otherwise still hold 0.002. Since true
  // does not promise that the output was written, a caller has to preset it with the scale it
  // wants to keep.
  scale = -1.0;
  EXPECT_TRUE(style->getSymbolScale(scale, &context));
  EXPECT_EQ(scale, -1.0);
}

TEST_F(StructureStyle, ThePlanSymbolBlockIsAReferencedIdOnlyWhenSet) {
  EvWriteScope<PnDbStructureStyle> style(styleId);
  EvReferenceCollector none;
  style->collectReferencedIds(none);
  EXPECT_TRUE(none.entries().empty());
  const OxDbObjectId block = makeBlock(L"Referenced", 1.0, 1.0, 0.0);
  PnStyleOptionTable::setId(*style.get(), Opt::kPlanSymbolBlockId, block);
  // A second collector, so that its contents come from this call alone.
  EvReferenceCollector one;
  style->collectReferencedIds(one);
  EXPECT_EQ(one.idsOf(EvReferenceCollector::kFirst), std::vector<OxDbObjectId>{block});
}

TEST_F(StructureStyle, MessageObjectsRefreshTheStylesObjectsWhenItsSymbolBlockChanges) {
  // No relationship manager is attached to the drawing yet, and without one nothing can be
  // watched, so attaching reports false.
  EXPECT_FALSE(PnMsgObjStructureStyle::attachToStructureStyles());
  EvRelationshipManager* manager = EvRelationshipManager::attach(&db);
  ASSERT_NE(manager, nullptr);
  const OxDbObjectId block = makeBlock(L"Watched", 1.0, 1.0, 0.0);
  const OxDbObjectId plain = PnDbStructureStyle::getStyleId(L"Plain", &db, true);
  {
    // The scope ends before the message objects are attached: the style is closed by then and its
    // block option is set, which decides whether there is a block to watch.
    EvWriteScope<PnDbStructureStyle> style(styleId);
    PnStyleOptionTable::setId(*style.get(), Opt::kPlanSymbolBlockId, block);
  }
  // Any two different ids will do as objects that depend on the style; these two are at hand in
  // every drawing.
  const OxDbObjectId drawnA = db.layerZeroId();
  const OxDbObjectId drawnB = db.blockTableId();
  manager->relate(drawnA, styleId);
  manager->relate(drawnB, styleId);
  ASSERT_TRUE(PnMsgObjStructureStyle::attachToStructureStyles());
  const PnMsgObjStructureStyle* watching = nullptr;
  // A style without a symbol block gets its message object as well.
  for (const OxDbObjectId& id : {styleId, plain}) {
    EvReadScope<PnDbStructureStyle> style(id);
    ASSERT_NE(style->messageObject(), nullptr);
    EXPECT_EQ(style->messageObject()->styleId(), id);
    if (id == styleId) watching = style->messageObject();
  }
  // Two message objects but one registration: the plain style has no block to watch.
  EXPECT_EQ(manager->registrationCount(), 1u);
  EXPECT_TRUE(manager->isWatching(watching, block));

  PnBaseServices* services = getBaseServices();
  ASSERT_NE(services, nullptr);
  // Earlier requests are cleared, so that the list checked below stems from the edit of the block
  // alone.
  services->clearRefreshRequests();
  {
    // The change travels from the block to the message object watching it, from there to the
    // style's related objects, and ends as refresh requests in the services. The requests are read
    // after the scope has closed the block.
    EvWriteScope<OxDbBlockTableRecord> edited(block);
    auto* line = new OxDbLine({0, 0, 0}, {2, 2, 0});
    edited->appendOxDbEntity(line);
    line->close();
  }
  // One request for each object related to the style, in the order they were related.
  const std::vector<std::pair<OxDbObjectId, bool>> expected{{drawnA, false}, {drawnB, false}};
  EXPECT_EQ(services->refreshRequests(), expected);
  services->clearRefreshRequests();
  // Attaching again replaces the message objects; the old registration ends with them.
  ASSERT_TRUE(PnMsgObjStructureStyle::attachToStructureStyles());
  // Still one, not two. The pointer in watching belonged to the first set of message objects and
  // must not be used from here on.
  EXPECT_EQ(manager->registrationCount(), 1u);
  EvRelationshipManager::detach(&db);
}

TEST_F(StructureStyle, AttachingSetsUpAStyleMadeOutsideACollectionAndLeavesASetUpStyleAlone) {
  EvRelationshipManager::attach(&db);
  OxDbObjectId bare;
  // Placed straight into the named objects instead of being obtained through getStyleId, so the
  // set-up that gives a style its components has not run.
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"BARE_STRUCTURE_STYLE", new PnDbStructureStyle, bare), Oxad::eOk);
  int setUpBefore = 0;
  {
    EvReadScope<PnDbStructureStyle> style(bare);
    EXPECT_EQ(style->displayComponentCount(0), 0) << "never set up";
    EvReadScope<PnDbStructureStyle> standard(styleId);
    setUpBefore = standard->displayComponentCount(0);
  }
  {
    EvWriteScope<PnDbStructureStyle> standard(styleId);
    // One component is taken out of the standard style on purpose: if attaching set the style up
    // again, the component would come back and the count would give it away.
    ASSERT_TRUE(standard->removeDisplayComponent(standard->displayComponentIndexes(0).front(), 0));
  }
  ASSERT_TRUE(PnMsgObjStructureStyle::attachToStructureStyles());
  EvReadScope<PnDbStructureStyle> style(bare);
  EXPECT_GT(style->displayComponentCount(0), 0) << "the framework's set-up ran";
  EvReadScope<PnDbStructureStyle> standard(styleId);
  // The default style starts with three components in view 0, so two are expected.
  EXPECT_EQ(standard->displayComponentCount(0), setUpBefore - 1) << "a set-up style is not set up again";
  EvRelationshipManager::detach(&db);
}

TEST_F(StructureStyle, HandingAStyleOverTakesItsMessageObjectOutOfTheDrawingsManager) {
  EvRelationshipManager* manager = EvRelationshipManager::attach(&db);
  const OxDbObjectId block = makeBlock(L"HandedOver", 1.0, 1.0, 0.0);
  {
    EvWriteScope<PnDbStructureStyle> style(styleId);
    PnStyleOptionTable::setId(*style.get(), Opt::kPlanSymbolBlockId, block);
  }
  ASSERT_TRUE(PnMsgObjStructureStyle::attachToStructureStyles());
  ASSERT_EQ(manager->registrationCount(), 1u);
  PnDbStructureStyle* old = nullptr;
  // Opened through a plain pointer and not a write scope, because the old object is deleted by
  // hand once it has been handed over.
  ASSERT_EQ(oxdbOpenObject(old, styleId, OxDb::kForWrite), Oxad::eOk);
  auto* replacement = new PnDbStructureStyle;
  // This result tells the caller that the replacement has taken the old object's place and that
  // the old object is now the caller's to delete.
  ASSERT_EQ(old->handOverTo(replacement), Oxad::eObjectToBeDeleted);
  EXPECT_EQ(old->messageObject(), nullptr);
  // The registration has to be gone before the delete below. A later change to the block would
  // otherwise be reported to a message object that no longer exists.
  EXPECT_EQ(manager->registrationCount(), 0u) << "no registration is left to a deleted message object";
  delete old;
  // The replacement is still open after the hand-over, so it is closed here, before the manager is
  // detached.
  replacement->close();
  EvRelationshipManager::detach(&db);
}

}  // namespace

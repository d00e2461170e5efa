// The pipe-network band's default label styles: what each group makes, their names, values and kinds, and failures.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "ev/EvOpenScope.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "frame/PnFrameCallbacks.h"
#include "land/PnDbBandLabelStyle.h"
#include "land/PnDbLabelStyleNode.h"
#include "land/PnLandHooks.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbProxyObject.h"
#include "ox/OxDbUtil.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvFieldReference.h"
#include "profileview/PnDbGraphProfileStylePipeNetworkBand.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnStyleOptionTable.h"
#include "style/PnStyleTestSupport.h"

namespace {

using Band = PnDbGraphProfileStylePipeNetworkBand;
using Label = PnDbBandLabelStyle;

// These are the label kinds the tests hand to labelStyleIds to pick out what a group made.
// Creation is asked for with other ids, the band's own attributes such as
// Band::kStructureLabelStyleAttr, so the two sets are not interchangeable.
constexpr std::uint32_t kStructureKind = 0x0800B141;
constexpr std::uint32_t kPipeKind = 0x0800B51C;
constexpr std::uint32_t kTitleKind = 0x0800B109;

class PipeNetworkBandLabelStyles : public pntest::StyleDrawing {
protected:
  // The base fixture goes first because the collection is created inside its drawing. The band is
  // a plain member that is not added to the drawing, so the object counts compared later are not
  // moved by it.
  void SetUp() override {
    pntest::StyleDrawing::SetUp();
    m_collection = PnDbLabelStyleNode::getBandCollectionId(&db, true);
    m_band.prepare();
    // This height comes back unchanged in the structure styles. The expected offset of 0.75 is not
    // a tenth of it: the feet drawing further down keeps 7.5 and still gets 0.025, so the offset
    // follows the drawing's units.
    m_band.setDefaultTextHeight(7.5);
  }
  // A null collection, the default, stands for the fixture's own. The order of the returned ids
  // matters to the callers, which take made[0] and made[1] for the first and second style of a
  // group.
  std::vector<OxDbObjectId> stylesOf(std::uint32_t kind, const OxDbObjectId& collection = {}) {
    EvReadScope<PnDbLabelStyleNode> node(collection.isNull() ? m_collection : collection);
    return node->labelStyleIds(kind);
  }
  // Counts the node's styles whatever their label kind, so a style filed under an unexpected kind
  // still shows in the total.
  std::size_t count(const OxDbObjectId& collection = {}) {
    EvReadScope<PnDbLabelStyleNode> node(collection.isNull() ? m_collection : collection);
    return node->getStyleIds().size();
  }

  // The values one label style holds, read back through its attribute bin.
  struct Values {
    EvRmCString name;
    EvRmCString text;
    // The numbers start at -1 so that an option the style does not hold can be told from one that
    // holds 0. The read helpers leave the variable as it was when nothing is found, which is how
    // the title test sees that no height was written.
    double height = -1, firstOffset = -1, secondOffset = -1, angle = -1;
    std::int32_t first = -1, second = -1, anchor = -1;
  };
  static Values valuesOf(const OxDbObjectId& id) {
    EvReadScope<Label> style(id);
    Values values;
    values.name = style->getName();
    PnAttribute text(Label::kTextAttr);
    if (style->getAttribute(text, nullptr) != 0) values.text = text.text();
    PnStyleOptionTable::readReal(*style.get(), Label::kTextHeightAttr, values.height);
    PnStyleOptionTable::readReal(*style.get(), Label::kFirstOffsetAttr, values.firstOffset);
    PnStyleOptionTable::readReal(*style.get(), Label::kSecondOffsetAttr, values.secondOffset);
    PnStyleOptionTable::readReal(*style.get(), Label::kAngleAttr, values.angle);
    PnStyleOptionTable::readInt(*style.get(), Label::kFirstPlacementAttr, values.first);
    PnStyleOptionTable::readInt(*style.get(), Label::kSecondPlacementAttr, values.second);
    PnStyleOptionTable::readInt(*style.get(), Label::kAnchorReferenceAttr, values.anchor);
    return values;
  }

  OxDbObjectId m_collection;
  Band m_band;
};

TEST_F(PipeNetworkBandLabelStyles, ANullCollectionOrAnotherIdentifierMakesNothing) {
  const std::size_t objects = db.numObjects();
  for (std::uint32_t group : {Band::kStructureLabelStyleAttr, Band::kPipeLabelStyleAttr, Band::kTitleLabelStyleAttr})
    EXPECT_EQ(m_band.createDefaultLabelStyle(OxDbObjectId::kNull, group), Oxad::eInvalidInput);
  // A tick option is a real attribute of the band but names no label-style group, so it is refused
  // with the same status as a null collection.
  EXPECT_EQ(m_band.createDefaultLabelStyle(m_collection, Band::kPipeTicksAtTopAttr), Oxad::eInvalidInput);
  EXPECT_EQ(db.numObjects(), objects);
  EXPECT_EQ(count(), 0u);
}

TEST_F(PipeNetworkBandLabelStyles, TheStructureGroupIsStationAndRimElevationTurnedAQuarter) {
  ASSERT_EQ(m_band.createDefaultLabelStyle(m_collection, Band::kStructureLabelStyleAttr), Oxad::eOk);
  const std::vector<OxDbObjectId> made = stylesOf(kStructureKind);
  ASSERT_EQ(made.size(), 2u);
  // For these turned texts it is the first offset that carries the distance, -0.75 for the station
  // and 0.75 for the rim. The unturned pipe group uses the second offset in the same way, again
  // with opposite signs.
  const Values station = valuesOf(made[0]);
  const Values rim = valuesOf(made[1]);
  const double d = 0.75;
  EXPECT_EQ(station.height, 7.5);
  EXPECT_EQ(station.first, 7);
  EXPECT_EQ(station.second, 5);
  EXPECT_EQ(station.firstOffset, -d);
  EXPECT_EQ(station.secondOffset, 0.0);
  EXPECT_EQ(station.angle, std::numbers::pi / 2);
  EXPECT_EQ(rim.first, 1);
  EXPECT_EQ(rim.second, 5);
  EXPECT_EQ(rim.firstOffset, d);
  EXPECT_EQ(rim.angle, std::numbers::pi / 2);
  // The texts refer to the values the profile view hands its labels.
  EXPECT_EQ(PnvFieldReference::referencedIds(station.text), std::vector<std::uint32_t>{0x0200D020});
  EXPECT_NE(station.text.find(L"PnProfileView:"), std::wstring::npos);
  EXPECT_EQ(PnvFieldReference::referencedIds(rim.text), std::vector<std::uint32_t>{0x0205B12D});
  // No display name is registered for the station: it is named by its own text.
  ASSERT_TRUE(PnvAttributeRegistry::instance().getDisplayName(0x0200D020).empty());
  EXPECT_EQ(station.name, L"Structure Station");
}

TEST_F(PipeNetworkBandLabelStyles, ThePipeGroupIsSlopeAndLengthAndElevationsUnturned) {
  ASSERT_EQ(m_band.createDefaultLabelStyle(m_collection, Band::kPipeLabelStyleAttr), Oxad::eOk);
  const std::vector<OxDbObjectId> made = stylesOf(kPipeKind);
  ASSERT_EQ(made.size(), 2u);
  const Values slope = valuesOf(made[0]);
  const Values elevations = valuesOf(made[1]);
  EXPECT_EQ(slope.name, L"Pipe Slope and Length");
  EXPECT_EQ(slope.first, 7);
  EXPECT_EQ(slope.firstOffset, 0.0);
  EXPECT_EQ(slope.secondOffset, 0.75);
  EXPECT_EQ(slope.angle, 0.0);
  EXPECT_EQ(PnvFieldReference::referencedIds(slope.text), (std::vector<std::uint32_t>{0x0205A119, 0x0205A145}));
  EXPECT_EQ(elevations.name, L"Pipe Elevations");
  EXPECT_EQ(elevations.first, 1);
  EXPECT_EQ(elevations.secondOffset, -0.75);
  EXPECT_EQ(PnvFieldReference::referencedIds(elevations.text), (std::vector<std::uint32_t>{0x0205A135, 0x0205A136}));
  EXPECT_EQ(elevations.text.find(L"{Start: "), 0u);
}

TEST_F(PipeNetworkBandLabelStyles, TheTitleRefersToTheWorkingDrawingsNetworkName) {
  // The collection of another drawing: the field reference is still the working one's.
  OxDbDatabase other;
  const OxDbObjectId otherCollection = PnDbLabelStyleNode::getBandCollectionId(&other, true);
  ASSERT_EQ(m_band.createDefaultLabelStyle(otherCollection, Band::kTitleLabelStyleAttr), Oxad::eOk);
  const std::vector<OxDbObjectId> made = stylesOf(kTitleKind, otherCollection);
  ASSERT_EQ(made.size(), 1u);
  const Values title = valuesOf(made[0]);
  EXPECT_EQ(title.name, L"Pipe Network Title");
  EXPECT_EQ(title.first, 5);
  EXPECT_EQ(title.second, 6);
  // The anchor's id is one below the title's own label kind, 0x0800B109, so the two are easily
  // confused.
  EXPECT_EQ(title.anchor, 0x0800B108);
  EXPECT_EQ(title.height, -1);  // not written
  EXPECT_EQ(title.firstOffset, -1);
  EXPECT_EQ(title.text, PnvFieldReference::toLabelTextForm(PnvFieldReference::forDrawing(0x0405C12A, &db) + L" Network Data"));
}

TEST_F(PipeNetworkBandLabelStyles, AnImperialDrawingOffsetsByTheImperialDistance) {
  // The unit has to be set before the call, because the offset is written into each new style as a
  // plain number.
  ASSERT_TRUE(PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eFeet));
  ASSERT_EQ(m_band.createDefaultLabelStyle(m_collection, Band::kStructureLabelStyleAttr), Oxad::eOk);
  const std::vector<OxDbObjectId> made = stylesOf(kStructureKind);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(valuesOf(made[0]).firstOffset, -0.025);
  EXPECT_EQ(valuesOf(made[1]).firstOffset, 0.025);
}

TEST_F(PipeNetworkBandLabelStyles, ASecondCallAddsASecondSet) {
  // Structures and pipes give two styles a call and the title one, so two rounds make 2 x (2 + 2 +
  // 1) = 10. Repeating is possible here because these styles are not named by their keys; the
  // clash is tested separately below.
  for (std::uint32_t group : {Band::kStructureLabelStyleAttr, Band::kPipeLabelStyleAttr, Band::kTitleLabelStyleAttr}) {
    ASSERT_EQ(m_band.createDefaultLabelStyle(m_collection, group), Oxad::eOk);
    ASSERT_EQ(m_band.createDefaultLabelStyle(m_collection, group), Oxad::eOk);
  }
  EXPECT_EQ(stylesOf(kStructureKind).size(), 4u);
  EXPECT_EQ(stylesOf(kPipeKind).size(), 4u);
  EXPECT_EQ(stylesOf(kTitleKind).size(), 2u);
  EXPECT_EQ(count(), 10u);
}

TEST_F(PipeNetworkBandLabelStyles, ACollectionThatIsNoLabelStyleNodeDeletesTheNewStyles) {
  const OxDbObjectId pipeStyle = PnDbPipeStyle::getDefaultStyleId(&db, true);
  OxDbObjectId proxy;
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"BandLabels.Proxy", new OxDbProxyObject, proxy), Oxad::eOk);
  // Counted after the pipe style and the proxy exist, so the final comparison covers just what the
  // refused calls leave behind.
  const std::size_t objects = db.numObjects();
  EXPECT_EQ(m_band.createDefaultLabelStyle(pipeStyle, Band::kTitleLabelStyleAttr), Oxad::eNotThatKindOfClass);
  EXPECT_EQ(m_band.createDefaultLabelStyle(proxy, Band::kTitleLabelStyleAttr), Oxad::eWasProxy);
  // With the same wrong collection the pipe group answers eOutOfMemory, while the title and
  // structure groups pass on the class error. The tests pin the status of each group, so unifying
  // them would be a visible change.
  EXPECT_EQ(m_band.createDefaultLabelStyle(pipeStyle, Band::kPipeLabelStyleAttr), Oxad::eOutOfMemory);
  EXPECT_EQ(m_band.createDefaultLabelStyle(pipeStyle, Band::kStructureLabelStyleAttr), Oxad::eNotThatKindOfClass);
  EXPECT_EQ(db.numObjects(), objects);
}

TEST_F(PipeNetworkBandLabelStyles, ACollectionHeldOpenElsewhereDeletesTheNewStyles) {
  // A node open for write elsewhere cannot take the new style.
  EvWriteScope<PnDbLabelStyleNode> held(m_collection);
  // The scope lives until the test returns, so both calls below meet a node held for writing. A
  // failed open would leave nothing in their way and make the test meaningless.
  ASSERT_TRUE(held.isOpen());
  const std::size_t objects = db.numObjects();
  EXPECT_NE(m_band.createDefaultLabelStyle(m_collection, Band::kTitleLabelStyleAttr), Oxad::eOk);
  EXPECT_NE(m_band.createDefaultLabelStyle(m_collection, Band::kStructureLabelStyleAttr), Oxad::eOk);
  EXPECT_EQ(db.numObjects(), objects);
}

// While it lives, a text of the module's resource library is missing.
class MissingText {
public:
  // The text is fetched in the initialiser list, before the body unregisters the entry; afterwards
  // there would be nothing left to load and put back.
  explicit MissingText(int id) : m_entry{id, nullptr}, m_text(loadModuleString(id)) {
    EvResMgr::unregisterStrings(getResourceModuleName(), &m_entry, 1);
  }
  ~MissingText() {
    // m_entry holds a null text pointer and serves to unregister by id, so a second entry with the
    // saved text is built for the return.
    const EvResString entry{m_entry.id, m_text.c_str()};
    EvResMgr::registerStrings(getResourceModuleName(), &entry, 1);
  }

private:
  EvResString m_entry;
  EvRmCString m_text;
};

// While it lives, an attribute has an empty display name.
class BlankDisplayName {
public:
  explicit BlankDisplayName(std::uint32_t id) : m_id(id) {
    // Name, display name and flag are read before registerName replaces them, and the destructor
    // registers the same three again.
    PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
    m_name = registry.getName(id);
    m_displayName = registry.getDisplayName(id);
    m_flag = registry.getRegistrationFlag(id);
    registry.registerName(id, m_name, L"", m_flag);
  }
  ~BlankDisplayName() { PnvAttributeRegistry::instance().registerName(m_id, m_name, m_displayName, m_flag); }

private:
  std::uint32_t m_id;
  EvRmCString m_name;
  EvRmCString m_displayName;
  bool m_flag = true;
};

TEST_F(PipeNetworkBandLabelStyles, AStyleWithoutNameTextIsNamedByItsKeyAndAClashIsReportedNotMade) {
  // Without name texts the styles are named by their attributes' keys, which a second set
  // cannot take again: the add gives nothing, the new style is deleted and the maker says so.
  const MissingText noStationText(6563);
  // These guards put the texts and the display name back when the test is left, also when a failed
  // ASSERT returns early, so later tests find the shared libraries as they were.
  const MissingText noTitleText(2143);
  const BlankDisplayName noRimName(0x0205B12D);
  ASSERT_EQ(m_band.createDefaultLabelStyle(m_collection, Band::kTitleLabelStyleAttr), Oxad::eOk);
  ASSERT_EQ(m_band.createDefaultLabelStyle(m_collection, Band::kStructureLabelStyleAttr), Oxad::eOk);
  {
    // The node is read in a block of its own so that it is closed again before the next calls,
    // which try to add to the same collection.
    EvReadScope<PnDbLabelStyleNode> node(m_collection);
    EXPECT_FALSE(node->findChild(static_cast<std::int32_t>(Band::kTitleLabelStyleAttr)).isNull());
    EXPECT_FALSE(node->findChild(0x0200D020).isNull());
  }
  const std::size_t objects = db.numObjects();
  EXPECT_EQ(m_band.createDefaultLabelStyle(m_collection, Band::kTitleLabelStyleAttr), Oxad::eOutOfMemory);
  EXPECT_EQ(m_band.createDefaultLabelStyle(m_collection, Band::kStructureLabelStyleAttr), Oxad::eOutOfMemory);
  EXPECT_EQ(db.numObjects(), objects);
  // One title, one station and one rim style from the first round; the refused second round adds
  // none, not even the style that would follow the clashing one.
  EXPECT_EQ(count(), 3u);
}

TEST_F(PipeNetworkBandLabelStyles, TheLandHookMakesTheSameOnATemporaryStyle) {
  ASSERT_NE(pnFrameCallbacks().bandDefaultLabelStyle, nullptr);
  using Hook = void (*)(const OxDbObjectId&, std::uint32_t);
  // The hook returns nothing, so its outcome can be read from the collection alone: two styles
  // after the first call and still two after the call with a null collection.
  const Hook hook = PnLandHooks::instance().first<Hook>(PnLandHook::kBandDefaultLabelStyle);
  ASSERT_NE(hook, nullptr);
  hook(m_collection, Band::kStructureLabelStyleAttr);
  const std::vector<OxDbObjectId> made = stylesOf(kStructureKind);
  ASSERT_EQ(made.size(), 2u);
  // The hook works on a band of its own, not on m_band, so the height is the class default and not
  // the 7.5 of the fixture.
  EXPECT_EQ(valuesOf(made[0]).height, PnDbGraphStyleProfileBands::kDefaultTextHeight);
  hook(OxDbObjectId::kNull, Band::kPipeLabelStyleAttr);
  EXPECT_EQ(count(), 2u);
}

}  // namespace

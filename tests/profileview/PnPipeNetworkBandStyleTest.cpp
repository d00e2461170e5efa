// The pipe-network band style: its collection and standard style, defaults, options, components, editing and filing.
#include <gtest/gtest.h>

#include <vector>

#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnSettingsInitializers.h"
#include "land/PnDbBandLabelStyle.h"
#include "land/PnDbLabelStyleNode.h"
#include "network/PnNetworkAttributeIds.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbMemoryFiler.h"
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

class PipeNetworkBandStyle : public pntest::StyleDrawing {
protected:
  static std::int32_t intOf(const IPnAttributeBin& bin, std::uint32_t id) { return pntest::intOf(bin, id); }
  static double realOf(const IPnAttributeBin& bin, std::uint32_t id) { return pntest::realOf(bin, id); }
  // An option that is absent or holds no object comes back as the null id; the tests compare with
  // isNull and do not tell the two apart.
  static OxDbObjectId idOf(const IPnAttributeBin& bin, std::uint32_t id) {
    OxDbObjectId value;
    PnStyleOptionTable::readId(bin, id, value);
    return value;
  }
};

// Records the calls an edit of the band's options makes on its target.
class RecordingTarget : public PnLandBandEditTarget {
public:
  void notifyChange(int code) override { calls.push_back(code); }
  // Both kinds of call go into one vector so that their order can be checked. The offset of 1000
  // keeps a refresh apart from a change code: a refresh with mode 2 is recorded as 1002.
  void refreshBands(int mode) override { calls.push_back(1000 + mode); }
  std::vector<int> calls;
};

TEST_F(PipeNetworkBandStyle, ANewStyleIsOfBandKind320InItsFieldAndItsAttribute) {
  Band style;
  EXPECT_EQ(style.bandKind(), 320);
  EXPECT_EQ(intOf(style, 0x01001017), 320);
  EXPECT_EQ(Band::desc()->proxyFlags(), 0x81);
  EXPECT_EQ(Band::getClassValue(), Band::getClassValue());
  EXPECT_NE(Band::getClassValue(), 0);
}

TEST_F(PipeNetworkBandStyle, TheCollectionIsMadeOnlyWithCreateAndFoundAgainUnderKey320) {
  // The count shows that a lookup without the create flag leaves no object behind, not even an
  // empty collection, when the drawing has no band styles yet.
  const std::size_t objects = db.numObjects();
  EXPECT_TRUE(Band::getStyleCollectionId(&db, false).isNull());
  EXPECT_TRUE(Band::getOrCreateDefault(&db, false).isNull());
  EXPECT_FALSE(Band::styleExists(PnDbStyle::kStandardStyleKey, &db));
  EXPECT_EQ(db.numObjects(), objects);

  const OxDbObjectId collection = Band::getStyleCollectionId(&db, true);
  ASSERT_FALSE(collection.isNull());
  // Once the collection exists, the create flag makes no difference: both calls and the search by
  // band kind 320 have to return the same id.
  EXPECT_EQ(Band::getStyleCollectionId(&db, true), collection);
  EXPECT_EQ(Band::getStyleCollectionId(&db, false), collection);
  EXPECT_EQ(PnDbStyle::findCollection(&db, 320), collection);
  // The collection node is itself a band style of this class.
  EvReadScope<Band> node(collection);
  ASSERT_TRUE(node.isOpen());
  EXPECT_EQ(node->getNameId(), 320);
}

TEST_F(PipeNetworkBandStyle, TheStandardStyleIsMadeOnceAndStyleExistsNeverCreates) {
  const OxDbObjectId standard = Band::getOrCreateDefault(&db, true);
  ASSERT_FALSE(standard.isNull());
  EXPECT_EQ(Band::getOrCreateDefault(&db, true), standard);
  EXPECT_EQ(Band::getOrCreateDefault(&db, false), standard);
  EXPECT_TRUE(Band::styleExists(PnDbStyle::kStandardStyleKey, &db));
  std::vector<OxDbObjectId> ids;
  ASSERT_TRUE(Band::getStyleIds(ids, &db));
  EXPECT_EQ(ids, std::vector<OxDbObjectId>{standard});

  // A keyed style: looked up, made only with a create value.
  const std::int32_t key = 0x7101;
  const int no = 0;
  const int yes = 1;
  const std::size_t objects = db.numObjects();
  EXPECT_FALSE(Band::styleExists(key, &db));
  EXPECT_TRUE(Band::getStyleId(key, &db, no, no).isNull());
  EXPECT_EQ(db.numObjects(), objects);
  // The third argument decides about creation; the fourth stays off in each call here. After this
  // call the lookup without creation finds the same id.
  const OxDbObjectId keyed = Band::getStyleId(key, &db, yes, no);
  ASSERT_FALSE(keyed.isNull());
  EXPECT_NE(keyed, standard);
  EXPECT_EQ(Band::getStyleId(key, &db, no, no), keyed);
  EXPECT_TRUE(Band::styleExists(key, &db));

  // Another drawing has nothing of these.
  OxDbDatabase other;
  EXPECT_FALSE(Band::styleExists(PnDbStyle::kStandardStyleKey, &other));
  EXPECT_TRUE(Band::getStyleCollectionId(&other, false).isNull());
}

TEST_F(PipeNetworkBandStyle, OpenChecksTheIdAndTheClassAndClosesAProxy) {
  // The pointer starts as a non-null dummy that is not dereferenced. It shows that a failing open
  // clears the caller's pointer instead of leaving the old value, which a caller might otherwise
  // use.
  Band* style = reinterpret_cast<Band*>(0x1);
  EXPECT_EQ(Band::open(style, OxDbObjectId::kNull, OxDb::kForRead), Oxad::eNullObjectId);
  EXPECT_EQ(style, nullptr);

  const OxDbObjectId pipeStyle = PnDbPipeStyle::getDefaultStyleId(&db, true);
  EXPECT_EQ(Band::open(style, pipeStyle, OxDb::kForRead), Oxad::eWrongObjectType);
  EXPECT_EQ(style, nullptr);

  OxDbObjectId proxyId;
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"BandTest.Proxy", new OxDbProxyObject, proxyId), Oxad::eOk);
  EXPECT_EQ(Band::open(style, proxyId, OxDb::kForRead), Oxad::eWrongObjectType);
  EXPECT_EQ(style, nullptr);
  // The proxy had to be opened before its class could be refused. The check makes sure that it was
  // closed again, since an object left open would block later opens for writing.
  EXPECT_FALSE(proxyId.stub()->object->isReadEnabled());

  const OxDbObjectId standard = Band::getOrCreateDefault(&db, true);
  ASSERT_EQ(Band::open(style, standard, OxDb::kForRead), Oxad::eOk);
  ASSERT_NE(style, nullptr);
  // Opened without a transaction, the style belongs to the caller, who has to close it. The object
  // opened through the transaction below is not closed by hand, because endTransaction does that.
  style->close();

  // Through the transaction manager: the same class checks, the object stays the
  // transaction's.
  db.transactionManager()->startTransaction();
  EXPECT_EQ(Band::openInTransaction(style, pipeStyle, OxDb::kForRead), Oxad::eWrongObjectType);
  EXPECT_EQ(Band::openInTransaction(style, standard, OxDb::kForRead), Oxad::eOk);
  EXPECT_NE(style, nullptr);
  db.transactionManager()->endTransaction();
  EXPECT_EQ(Band::cast(standard.stub()->object), standard.stub()->object);
  EXPECT_EQ(Band::cast(pipeStyle.stub()->object), nullptr);
}

TEST_F(PipeNetworkBandStyle, TheSettingsInitializersLeaveTheDrawingWithAStandardBandStyle) {
  ASSERT_NE(pnFrameCallbacks().ensurePipeNetworkBandStyleForGraph, nullptr);
  ASSERT_NE(pnFrameCallbacks().ensurePipeNetworkBandStyleForCommand, nullptr);
  for (auto initializer : {&ensurePipeNetworkBandStyleForGraph, &ensurePipeNetworkBandStyleForCommand}) {
    // Each initializer gets a fresh drawing; with a shared one, the second would find the standard
    // style that the first had made and prove nothing.
    OxDbDatabase drawing;
    EXPECT_FALSE(initializer(nullptr));
    // This style is in no drawing, so the initializer cannot tell where to put a band style and
    // answers false, as it does for a null object.
    PnDbPipeStyle outside;
    EXPECT_FALSE(initializer(&outside));
    EXPECT_TRUE(Band::getOrCreateDefault(&drawing, false).isNull());
    // The pipe style serves merely as an object that lives in the drawing. The initializer takes
    // the drawing from it and makes the band style there.
    const OxDbObjectId settings = PnDbPipeStyle::getDefaultStyleId(&drawing, true);
    EvReadScope<PnDbPipeStyle> node(settings);
    EXPECT_TRUE(initializer(node.get()));
    EXPECT_FALSE(Band::getOrCreateDefault(&drawing, false).isNull());
  }
}

TEST_F(PipeNetworkBandStyle, ANewStyleHasItsTitleTicksComponentsAndTextHeight) {
  const OxDbObjectId id = Band::getOrCreateDefault(&db, true);
  EvReadScope<Band> style(id);
  ASSERT_TRUE(style.isOpen());

  PnAttribute title(Band::kTitleTextAttr);
  ASSERT_NE(style->getAttribute(title, nullptr), 0);
  // The expected title is built from the field reference of this drawing and the plain words after
  // it, then turned into label form. Comparing with a fixed string would tie the test to one
  // drawing.
  const EvRmCString expected = PnvFieldReference::toLabelTextForm(
      PnvFieldReference::forDrawing(PnNetworkAttribute::kNetworkName, &db) + L" Network Data");
  EXPECT_EQ(title.text(), expected);
  EXPECT_EQ(PnvFieldReference::referencedIds(title.text()), std::vector<std::uint32_t>{0x0405C12A});

  struct Tick {
    std::uint32_t id;
    int value;
  };
  // The options are given by number, not by the class's constants, so a constant that changes its
  // value is caught as well as a changed default.
  for (const Tick& tick : {Tick{0x0301B631, 1}, {0x0301B632, 0}, {0x0301B633, 0}, {0x0301B634, 0}, {0x0301B641, 0},
                           {0x0301B642, 1}, {0x0301B643, 0}, {0x0301B644, 1}})
    EXPECT_EQ(intOf(*style.get(), tick.id), tick.value) << std::hex << tick.id;
  struct Size {
    std::uint32_t id;
    double value;
  };
  const double top = style->defaultTopTickSize();
  const double middle = style->defaultMiddleTickSize();
  const double bottom = style->defaultBottomTickSize();
  // Were top and middle equal, a swap of the two size options would go unnoticed in the loop
  // below.
  EXPECT_NE(top, middle);
  for (const Size& size : {Size{0x0201B635, top}, {0x0201B636, middle}, {0x0201B637, bottom}, {0x0201B645, top},
                           {0x0201B646, middle}, {0x0201B647, bottom}})
    EXPECT_EQ(realOf(*style.get(), size.id), size.value) << std::hex << size.id;

  // The array is in component order, index 0 to 7, and the component count is asserted first so
  // that the loop cannot run past what the style has.
  const std::int16_t colors[] = {2, 5, 3, 1, 3, 1, 2, 2};
  ASSERT_EQ(style->displayComponentCount(PnDbStyle::kPlanView), 8);
  for (int index = 0; index < 8; ++index) {
    const EvDisplayComponent* component = style->getDisplayComponent(index, PnDbStyle::kPlanView);
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->isVisible());
    EXPECT_EQ(component->color().colorIndex(), colors[index]) << index;
  }
  EXPECT_EQ(style->defaultTextHeight(), 7.5);

  // Each group's label style was settled in the drawing's band label styles.
  const OxDbObjectId labels = PnDbLabelStyleNode::getBandCollectionId(&db, false);
  ASSERT_FALSE(labels.isNull());
  for (std::uint32_t group : {Band::kStructureLabelStyleAttr, Band::kPipeLabelStyleAttr, Band::kTitleLabelStyleAttr})
    EXPECT_FALSE(idOf(*style.get(), group).isNull()) << std::hex << group;
  OxDbObjectId titleStyle;
  EXPECT_EQ(style->getTitleLabelStyleId(titleStyle), Oxad::eOk);
  EvReadScope<PnDbLabelStyleNode> collection(labels);
  // The collection holds exactly one style of the title's kind, and it is the one the band refers
  // to, so creating the band made no stray second title style.
  EXPECT_EQ(collection->labelStyleIds(0x0800B109), std::vector<OxDbObjectId>{titleStyle});
}

TEST_F(PipeNetworkBandStyle, AnImperialDrawingGetsTheImperialTextHeight) {
  OxDbDatabase imperial;
  // The unit is set before the style is made, because the text height is chosen at creation: 0.15
  // here against 7.5 in the fixture's drawing.
  ASSERT_TRUE(PnvDrawingUnits::setDrawingUnit(&imperial, PnvLinearUnit::eFeet));
  EvReadScope<Band> style(Band::getOrCreateDefault(&imperial, true));
  ASSERT_TRUE(style.isOpen());
  EXPECT_EQ(style->defaultTextHeight(), 0.15);
}

TEST_F(PipeNetworkBandStyle, TheSeventeenOptionNamesAreRegisteredInTheirSpelling) {
  Band::registerAttributeSchema();
  const PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  struct Name {
    std::uint32_t id;
    const wchar_t* name;
  };
  // The names are compared letter by letter. Two of them, for 0x0301B632 and 0x0301B642, are
  // spelled with a capital T in "GraphSTyle"; evening out the spelling would change a registered
  // name and fail here.
  const Name names[] = {
      {0x1001B630, L"GraphStyleProfileBandDetailsPipeNetworkStructureLocationLabelStyle"},
      {0x0301B632, L"GraphSTyleProfileBandDetailsPipeNetworkStructureLocationSmallTicksAtBandTop"},
      {0x0201B635, L"GraphStyleProfileBandDetailsPipeNetworkStructureLocationTickSizeSmallTicksAtTop"},
      {0x0201B637, L"GraphStyleProfileBandDetailsPipeNetworkStructureLocationTickSizeSmallTicksAtBandBottom"},
      {0x0301B642, L"GraphSTyleProfileBandDetailsPipeNetworkPipeLocationSmallTicksAtBandTop"},
      {0x0201B646, L"GraphStyleProfileBandDetailsPipeNetworkPipeLocationTickSizeSmallTicksAtBandMiddle"},
      {0x1001B805, L"GraphStyleProfileBandDetailsPipeDataTitleLabelStyle"},
  };
  for (const Name& name : names) {
    EXPECT_EQ(registry.getName(name.id), name.name) << std::hex << name.id;
    EXPECT_FALSE(registry.getDisplayName(name.id).empty()) << std::hex << name.id;
    EXPECT_TRUE(registry.getRegistrationFlag(name.id)) << std::hex << name.id;
  }
  // The tick ids run without a gap, so a loop covers those that are missing from the table above;
  // for them it is enough that some name is registered.
  for (std::uint32_t id = 0x0301B631; id <= 0x0301B634; ++id) EXPECT_FALSE(registry.getName(id).empty());
  for (std::uint32_t id = 0x0301B641; id <= 0x0301B644; ++id) EXPECT_FALSE(registry.getName(id).empty());

  // The title label style's property, and the location groups' pairs in order.
  const PnAttributeTypeInfo* title = registry.getTypeInfo(0x1001B805);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->groupCode(), 3485u);
  EXPECT_TRUE(title->extraFlag());
  const auto& pairs = PnDbGraphStyleProfileBands::locationProperties();
  // Two pairs are needed, because size() - 2 would wrap around on a shorter list. The test looks
  // at the end of the list since other groups may come before these two.
  ASSERT_GE(pairs.size(), 2u);
  EXPECT_EQ(pairs[pairs.size() - 2], (std::pair<int, int>{3594, 1072}));
  EXPECT_EQ(pairs.back(), (std::pair<int, int>{3595, 1088}));
}

TEST_F(PipeNetworkBandStyle, TheTypeNameIsTheBandsOwnTextWhateverTheStyleHolds) {
  Band style;
  PnAttribute stored(PnCommonAttribute::kTypeName);
  // A different text is stored first to show that the answer does not come from the bin: reading
  // the type name gives the band's own text all the same.
  stored.setText(L"Something Else");
  style.setAttribute(stored, nullptr);
  for (std::uint32_t kind : {PnAttribute::eString, PnAttribute::eSide}) {
    PnAttribute text = PnAttribute::forKind(kind);
    text.setId(PnCommonAttribute::kTypeName);
    text.setText(L"previous");
    ASSERT_EQ(style.getAttribute(text, nullptr), 1);
    EXPECT_EQ(text.text(), L"Pipe Network Band Style");
  }
  PnAttribute real = PnAttribute::forKind(PnAttribute::eReal);
  // A real attribute cannot take the text. The call still answers 1, but the value 4.5 stays and
  // no text is filled in.
  real.setId(PnCommonAttribute::kTypeName);
  real.setRealValue(4.5);
  EXPECT_EQ(style.getAttribute(real, nullptr), 1);
  EXPECT_EQ(real.realValue(), 4.5);
  EXPECT_TRUE(real.text().empty());
}

TEST_F(PipeNetworkBandStyle, LabelStyleIdsTheTitleIdComponentNamesAndTheBandSwitch) {
  Band style;
  std::vector<std::uint32_t> ids;
  style.getLabelStyleAttributeIds(ids);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{PnDbGraphStyleProfileBands::kBandLabelStyleAttr, 0x1001B630, 0x1001B640}));
  EXPECT_EQ(Band::getTitleLabelStyleAttributeId(), 0x1001B805u);

  // The id of a pipe style serves here because the test is about storing an id and getting the
  // same one back, not about its class.
  const OxDbObjectId some = PnDbPipeStyle::getDefaultStyleId(&db, true);
  OxDbObjectId read;
  EXPECT_EQ(style.setTitleLabelStyleId(some), Oxad::eOk);
  EXPECT_EQ(style.getTitleLabelStyleId(read), Oxad::eOk);
  EXPECT_EQ(read, some);

  for (int index = 0; index < 8; ++index) EXPECT_FALSE(style.getComponentName(index, 0).empty()) << index;
  EXPECT_EQ(style.getComponentName(0, 0), L"Band Title");
  EXPECT_EQ(style.getComponentName(7, 0), L"Pipe Slope Line");
  // Valid component indexes are 0 to 7; one past either end gives an empty name instead of a
  // failure.
  EXPECT_TRUE(style.getComponentName(8, 0).empty());
  EXPECT_TRUE(style.getComponentName(-1, 0).empty());

  EXPECT_FALSE(style.getBandSwitch());
  PnStyleOptionTable::setInt(style, PnDbGraphStyleProfileBands::kBandSwitchAttr, 1);
  EXPECT_TRUE(style.getBandSwitch());
}

TEST_F(PipeNetworkBandStyle, EditingTheTitleTellsTheTargetAndRefreshesItsBandsWithMode2) {
  Band style;
  RecordingTarget target;
  style.onEditAttribute(&target, Band::kPipeTicksAtTopAttr);
  EXPECT_TRUE(target.calls.empty());
  // A null target is accepted and adds nothing to the record. Editing the title with a target then
  // sends change code 331 first and the refresh after it, in that order.
  style.onEditAttribute(nullptr, Band::kTitleTextAttr);
  style.onEditAttribute(&target, Band::kTitleTextAttr);
  EXPECT_EQ(target.calls, (std::vector<int>{331, 1002}));
}

TEST_F(PipeNetworkBandStyle, TheClassIdComesFromItsTextOnce) {
  Band style;
  WinGuid first;
  WinGuid second;
  ASSERT_EQ(style.subGetClassID(first), Oxad::eOk);
  ASSERT_EQ(style.subGetClassID(second), Oxad::eOk);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, WinGuid());
}

// Filing: records before 755 hand components 5 and 6's objects to the location groups'
// label styles; later ones do not.
class PipeNetworkBandFiling : public PipeNetworkBandStyle {
protected:
  void SetUp() override {
    PipeNetworkBandStyle::SetUp();
    m_styleId = Band::getOrCreateDefault(&db, true);
    m_held = PnDbPipeStyle::getDefaultStyleId(&db, true);
    m_otherHeld = PnDbPipeStyle::getStyleId(L"Other", &db, true);
    EvWriteScope<Band> style(m_styleId);
    // Layer ids are where these components carry their objects. Two different pipe styles are used
    // so that the tests can tell component 5's object, meant for the structures, from component
    // 6's, meant for the pipes.
    style->getDisplayComponent(5, 0)->setLayerId(m_held);
    style->getDisplayComponent(6, 0)->setLayerId(m_otherHeld);
  }
  OxDbObjectId labelStyleOf(std::uint32_t group) {
    EvReadScope<Band> style(m_styleId);
    return idOf(*style.get(), group);
  }
  // Reads the object a label style refers to. It opens the label style and not the band, so it
  // also works while the band is held open for writing.
  OxDbObjectId referenced(const OxDbObjectId& labelStyle) {
    EvReadScope<PnDbBandLabelStyle> style(labelStyle);
    return idOf(*style.get(), PnDbBandLabelStyle::kReferencedObjectAttr);
  }
  // Writes the style into a memory filer under the given version, rewinds it and reads it back
  // into the same object. The version is set before writing, so writer and reader go by the same
  // number; a failed write returns its status and nothing is read.
  Oxad::ErrorStatus readBack(std::int16_t version) {
    OxDbMemoryFiler filer;
    filer.setObjectVersion(version);
    EvWriteScope<Band> style(m_styleId);
    if (const Oxad::ErrorStatus es = style->dwgOutFields(&filer); es != Oxad::eOk) return es;
    filer.reset();
    return style->dwgInFields(&filer);
  }

  OxDbObjectId m_styleId;
  OxDbObjectId m_held;
  OxDbObjectId m_otherHeld;
};

TEST_F(PipeNetworkBandFiling, ARecordOf754HandsTheComponentsObjectsToTheLocationLabelStyles) {
  const OxDbObjectId structureLabels = labelStyleOf(Band::kStructureLabelStyleAttr);
  const OxDbObjectId pipeLabels = labelStyleOf(Band::kPipeLabelStyleAttr);
  ASSERT_FALSE(structureLabels.isNull());
  ASSERT_TRUE(referenced(structureLabels).isNull());
  // Version 755 is tried before 754 on purpose. The older record fills in the references, and once
  // they are set the check that the newer one leaves them empty could no longer hold.
  ASSERT_EQ(readBack(755), Oxad::eOk);
  EXPECT_TRUE(referenced(structureLabels).isNull());
  EXPECT_TRUE(referenced(pipeLabels).isNull());
  ASSERT_EQ(readBack(754), Oxad::eOk);
  EXPECT_EQ(referenced(structureLabels), m_held);
  EXPECT_EQ(referenced(pipeLabels), m_otherHeld);
  // The options and fields came back as written.
  EvReadScope<Band> style(m_styleId);
  EXPECT_EQ(style->bandKind(), 320);
  EXPECT_EQ(style->defaultTextHeight(), 7.5);
  EXPECT_EQ(intOf(*style.get(), Band::kStructureTickFullHeightAttr), 1);
}

TEST_F(PipeNetworkBandFiling, AGroupWithoutObjectOrLabelStyleIsSkipped) {
  // The label style ids are fetched before the options are changed; afterwards the pipe group's
  // option is null and its label style could not be found through the band.
  const OxDbObjectId structureLabels = labelStyleOf(Band::kStructureLabelStyleAttr);
  const OxDbObjectId pipeLabels = labelStyleOf(Band::kPipeLabelStyleAttr);
  {
    EvWriteScope<Band> style(m_styleId);
    style->getDisplayComponent(5, 0)->setLayerId(OxDbObjectId::kNull);
    // The two groups fail for opposite reasons: the structure group keeps its label style but has
    // no object to hand over, while the pipe group has an object but no label style to receive it.
    PnStyleOptionTable::setId(*style.get(), Band::kPipeLabelStyleAttr, OxDbObjectId::kNull);
  }
  ASSERT_EQ(readBack(700), Oxad::eOk);
  EXPECT_TRUE(referenced(structureLabels).isNull());
  EXPECT_TRUE(referenced(pipeLabels).isNull());
  // A label style that is no label-style node is left alone.
  {
    EvWriteScope<Band> style(m_styleId);
    style->getDisplayComponent(5, 0)->setLayerId(m_held);
    // The other pipe style now stands where a label style is expected, and component 5 has an
    // object again, so just the class of the target can stop the upgrade.
    PnStyleOptionTable::setId(*style.get(), Band::kStructureLabelStyleAttr, m_otherHeld);
  }
  ASSERT_EQ(readBack(700), Oxad::eOk);
  EvReadScope<PnDbPipeStyle> pipeStyle(m_otherHeld);
  EXPECT_TRUE(idOf(*pipeStyle.get(), PnDbBandLabelStyle::kReferencedObjectAttr).isNull());
}

TEST_F(PipeNetworkBandFiling, AFailingReadAnswersItsStatusWithoutTheUpgrade) {
  const OxDbObjectId structureLabels = labelStyleOf(Band::kStructureLabelStyleAttr);
  OxDbMemoryFiler empty;
  // Version 754 would bring the upgrade, but the filer holds no data, so the base read fails
  // first. The references must stay empty, because the upgrade runs after a successful read.
  empty.setObjectVersion(754);
  EvWriteScope<Band> style(m_styleId);
  EXPECT_NE(style->dwgInFields(&empty), Oxad::eOk);
  EXPECT_TRUE(referenced(structureLabels).isNull());
  // The exchange form carries nothing of the class.
  EXPECT_EQ(style->zexOutFields(nullptr, 1214), Oxad::eNotImplemented);
  EXPECT_EQ(style->zexInFields(nullptr, 1214), Oxad::eNotImplemented);
}

}  // namespace

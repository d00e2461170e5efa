// The drawing's style collections and standard styles, opening styles by id, the parts lists' slots.
#include <gtest/gtest.h>

#include <vector>

#include "PnStyleTestSupport.h"
#include "ox/OxDbProxyObject.h"
#include "ox/OxDbUtil.h"
#include "partslist/PnPartsListSlots.h"
#include "structure/PnStructureSlots.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"

namespace {

// Checks how pipe and structure styles are looked up, created and opened in a drawing. The fixture
// builds a new database for each test, so each one starts without style collections, and a style
// exists only after a call has asked for it with the create flag. The tests create a style through
// the style classes or through the slots used by parts lists and structures, then look it up again
// with the flag off to show that the first call really stored it. Later tests read the stored
// styles back: their components, type name and plan view settings.
class StyleCollections : public pntest::StyleDrawing {};

TEST_F(StyleCollections, AnEmptyDrawingHasNoStandardStyleUntilOneIsAskedForWithCreate) {
  // Counted before the lookups, so that the same count afterwards proves that asking without
  // create adds nothing, not even an empty collection.
  const std::size_t objects = db.numObjects();
  EXPECT_TRUE(PnDbPipeStyle::getDefaultStyleId(&db, false).isNull());
  EXPECT_TRUE(PnDbStructureStyle::getDefaultStyleId(&db, false).isNull());
  EXPECT_TRUE(PnDbPipeStyle::getStyleCollectionId(&db, false).isNull());
  EXPECT_EQ(db.numObjects(), objects);

  const OxDbObjectId pipeStyle = PnDbPipeStyle::getDefaultStyleId(&db, true);
  ASSERT_FALSE(pipeStyle.isNull());
  // Once the style exists, the create flag no longer matters: both calls must find the first one
  // instead of adding a second.
  EXPECT_EQ(PnDbPipeStyle::getDefaultStyleId(&db, true), pipeStyle);
  EXPECT_EQ(PnDbPipeStyle::getDefaultStyleId(&db, false), pipeStyle);

  // The collections hang below the style root under their keys; the standard style is the
  // collection's child under key 30.
  const OxDbObjectId pipes = PnDbPipeStyle::getStyleCollectionId(&db, false);
  ASSERT_EQ(pipes, PnDbStyle::findCollection(&db, 278));
  EvReadScope<PnDbStyle> collection(pipes);
  ASSERT_TRUE(collection.isOpen());
  EXPECT_EQ(collection->getNameId(), 278);
  // Exactly one child: creating the standard style brings no other styles with it.
  EXPECT_EQ(collection->getStyleIds(), std::vector<OxDbObjectId>{pipeStyle});
  EXPECT_EQ(collection->findChild(PnDbStyle::kStandardStyleKey), pipeStyle);

  // The structure collection is separate.
  EXPECT_TRUE(PnDbStructureStyle::getStyleCollectionId(&db, false).isNull());
  const OxDbObjectId structureStyle = PnDbStructureStyle::getDefaultStyleId(&db, true);
  ASSERT_FALSE(structureStyle.isNull());
  EXPECT_NE(structureStyle, pipeStyle);
  EXPECT_EQ(PnDbStructureStyle::getStyleCollectionId(&db, false), PnDbStyle::findCollection(&db, 279));
  EXPECT_EQ(PnDbStructureStyle::getDefaultStyleId(&db, false), structureStyle);
}

TEST_F(StyleCollections, NamedStylesAreFoundByKeyAndMadeOnlyWithCreate) {
  EXPECT_TRUE(PnDbPipeStyle::getStyleId(L"Double Line", &db, false).isNull());
  // The failed lookup must not leave an empty collection behind either.
  EXPECT_TRUE(PnDbPipeStyle::getStyleCollectionId(&db, false).isNull());
  EXPECT_FALSE(PnDbPipeStyle::styleExists(L"Double Line", &db));
  const OxDbObjectId made = PnDbPipeStyle::getStyleId(L"Double Line", &db, true);
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(PnDbPipeStyle::getStyleId(L"Double Line", &db, false), made);
  // Keys are compared with case unless the fourth argument asks otherwise, so the lower-case
  // spelling fails here and succeeds in the next call.
  EXPECT_TRUE(PnDbPipeStyle::getStyleId(L"double line", &db, false).isNull());
  EXPECT_EQ(PnDbPipeStyle::getStyleId(L"double line", &db, false, true), made);
  EXPECT_TRUE(PnDbPipeStyle::styleExists(L"Double Line", &db));
  std::vector<OxDbObjectId> ids;
  ASSERT_TRUE(PnDbPipeStyle::getStyleIds(ids, &db));
  // One entry only: making a named style does not add the standard style beside it.
  EXPECT_EQ(ids, std::vector<OxDbObjectId>{made});
  // A named style has its defaults and components as a standard one.
  EvReadScope<PnDbPipeStyle> style(made);
  ASSERT_TRUE(style.isOpen());
  EXPECT_EQ(style->getName(), L"Double Line");
  EXPECT_EQ(style->displayComponentCount(PnDbStyle::kPlanView), 6);
}

TEST_F(StyleCollections, OpeningAPipeStyleChecksTheClassBeforeAndAfterTheOpen) {
  // A junk non-null pointer, never dereferenced, shows that a failed open sets the caller's
  // pointer to null rather than leaving it alone.
  PnDbPipeStyle* style = reinterpret_cast<PnDbPipeStyle*>(0x1);
  EXPECT_EQ(PnDbPipeStyle::open(style, OxDbObjectId::kNull, OxDb::kForRead), Oxad::eNullObjectId);
  EXPECT_EQ(style, nullptr);

  // A structure style is refused without being opened.
  const OxDbObjectId structureStyle = PnDbStructureStyle::getDefaultStyleId(&db, true);
  {
    // With the style already open for write, a read open would run into that. Getting
    // eWrongObjectType instead shows that the class is tested first.
    EvWriteScope<PnDbStructureStyle> heldForWrite(structureStyle);
    ASSERT_TRUE(heldForWrite.isOpen());
    EXPECT_EQ(PnDbPipeStyle::open(style, structureStyle, OxDb::kForRead), Oxad::eWrongObjectType);
    EXPECT_EQ(style, nullptr);
  }

  // A proxy passes the class check, is opened and closed again.
  OxDbObjectId proxyId;
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"StyleTest.Proxy", new OxDbProxyObject, proxyId), Oxad::eOk);
  EXPECT_EQ(PnDbPipeStyle::open(style, proxyId, OxDb::kForRead), Oxad::eWrongObjectType);
  EXPECT_EQ(style, nullptr);
  // Looks at the object through its stub, without opening it, so the check does not disturb the
  // open state it tests.
  EXPECT_FALSE(proxyId.stub()->object->isReadEnabled());

  const OxDbObjectId pipeStyle = PnDbPipeStyle::getDefaultStyleId(&db, true);
  ASSERT_EQ(PnDbPipeStyle::open(style, pipeStyle, OxDb::kForRead), Oxad::eOk);
  ASSERT_NE(style, nullptr);
  // A successful open leaves closing to the caller; no scope object does it here.
  style->close();
}

TEST_F(StyleCollections, TheTypeNameIsTheStylesKindInTextAndLeftAloneOtherwise) {
  const OxDbObjectId pipeStyle = PnDbPipeStyle::getDefaultStyleId(&db, true);
  const OxDbObjectId structureStyle = PnDbStructureStyle::getDefaultStyleId(&db, true);
  EvReadScope<PnDbPipeStyle> pipe(pipeStyle);
  EvReadScope<PnDbStructureStyle> structure(structureStyle);
  // Both of these kinds carry text, so both must receive the type name.
  for (std::uint32_t kind : {PnAttribute::eString, PnAttribute::eSide}) {
    PnAttribute text = PnAttribute::forKind(kind);
    text.setId(PnCommonAttribute::kTypeName);
    ASSERT_EQ(pipe->getAttribute(text, nullptr), 1);
    EXPECT_EQ(text.text(), L"Pipe Style");
    ASSERT_EQ(structure->getAttribute(text, nullptr), 1);
    EXPECT_EQ(text.text(), L"Structure Style");
  }
  PnAttribute real = PnAttribute::forKind(PnAttribute::eReal);
  real.setId(PnCommonAttribute::kTypeName);
  // A recognisable value set beforehand: if the style wrote to an attribute that cannot hold text,
  // 4.5 would be lost. The call still answers 1, so that result alone does not mean a value was
  // written.
  real.setRealValue(4.5);
  EXPECT_EQ(pipe->getAttribute(real, nullptr), 1);
  EXPECT_EQ(real.realValue(), 4.5);
  EXPECT_TRUE(real.text().empty());
  EXPECT_EQ(structure->getAttribute(real, nullptr), 1);
  EXPECT_EQ(real.realValue(), 4.5);
}

TEST_F(StyleCollections, PartsListsReachTheStandardStylesThroughTheirSlots) {
  const PnPartsListSlots& slots = pnPartsListSlots();
  // The slots are function pointers, so a null one has to stop the test before it is called.
  ASSERT_NE(slots.defaultPipeStyleId, nullptr);
  ASSERT_NE(slots.defaultStructureStyleId, nullptr);
  EXPECT_TRUE(slots.defaultPipeStyleId(&db, false).isNull());
  const OxDbObjectId pipe = slots.defaultPipeStyleId(&db, true);
  // The direct lookup runs without create, so it can only return what the slot call has already
  // stored.
  EXPECT_EQ(pipe, PnDbPipeStyle::getDefaultStyleId(&db, false));
  const OxDbObjectId structure = slots.defaultStructureStyleId(&db, true);
  EXPECT_EQ(structure, PnDbStructureStyle::getDefaultStyleId(&db, false));
  EXPECT_NE(PnDbStructureStyle::cast(structure.stub()->object), nullptr);
}

}  // namespace

namespace {

TEST_F(StyleCollections, StructuresReadWhatTheirStyleShowsInPlanThroughTheirSlot) {
  const auto planStyle = pnStructureSlots().getPlanStyle;
  ASSERT_NE(planStyle, nullptr);
  // Each variable starts at a value other than the one expected from the standard style (false,
  // true, true, -1 against true, false, false, 0), so an output that is never written fails the
  // test.
  bool outline = false;
  bool symbol = true;
  bool block = true;
  int option = -1;
  // An id of another style class is answered with false, not read as a structure style.
  EXPECT_FALSE(planStyle(PnDbPipeStyle::getDefaultStyleId(&db, true), outline, symbol, block, option));
  const OxDbObjectId styleId = PnDbStructureStyle::getDefaultStyleId(&db, true);
  ASSERT_TRUE(planStyle(styleId, outline, symbol, block, option));
  EXPECT_TRUE(outline);
  EXPECT_FALSE(symbol);
  EXPECT_FALSE(block);
  EXPECT_EQ(option, 0);
  {
    // The inner block closes the style before the slot reads it again.
    EvWriteScope<PnDbStructureStyle> style(styleId);
    // Component 2 in plan view is what the slot reports as symbol, so making it visible turns that
    // output from false to true.
    style->getDisplayComponent(2, PnDbStyle::kPlanView)->setVisible(true);
    PnStyleOptionTable::setInt(*style.get(), PnStructureStyleOption::kPlanViewOptions, 1);
  }
  ASSERT_TRUE(planStyle(styleId, outline, symbol, block, option));
  EXPECT_TRUE(symbol);
  EXPECT_EQ(option, 1);
}

}  // namespace

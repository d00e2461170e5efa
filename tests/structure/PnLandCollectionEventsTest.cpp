// The land module's collections: the structure class's application event and the pipe class's default items.
#include <gtest/gtest.h>

#include "PnStructureTestSupport.h"
#include "frame/PnFrameCallbacks.h"
#include "land/PnDbLandCollection.h"
#include "ox/OxDbHostApplicationServices.h"
#include "pnv/PnAttribute.h"

namespace {

// Checks how items get into the collections that a drawing keeps for its classes, each tagged with
// a class name in a text attribute. The application event is given no collection and looks in the
// working database, which must be set before the call; the pipe fillers are handed the id of
// theirs. Tests then open the collection for read and look at its items through intOf and nameOf,
// which give -1 or an empty text for an attribute the item lacks. The dependent attribute lists
// need no collection at all.
class LandCollectionTest : public pntest::StructureDrawing {
protected:
  OxDbObjectId addCollection(const wchar_t* className) {
    auto* collection = new PnDbLandCollection;
    PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
    name.setId(0x0400101A);
    name.setText(className);
    collection->setAttribute(name, nullptr);
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, collection), Oxad::eOk);
    collection->close();
    return id;
  }
  static std::int32_t intOf(const PnLandLegacyItem& item, std::uint32_t id) {
    PnAttribute value(id);
    return item.getAttribute(value, nullptr) ? value.intValue() : -1;
  }
  static std::wstring nameOf(const PnLandLegacyItem& item) {
    PnAttribute value(0x1800B015);
    return item.getAttribute(value, nullptr) ? std::wstring(value.text()) : std::wstring();
  }
};

}  // namespace

TEST_F(LandCollectionTest, TheStructureClassEventMarksItsCollectionAndAddsOneNamedItemThroughTheHook) {
  // A collection of another class is added first, so an event that took the first one it met would
  // leave the structure's collection empty.
  addCollection(L"PnDbPipe");
  const OxDbObjectId id = addCollection(L"PnDbStructure");
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  using Callback = void (*)(void*, const std::uint32_t*);
  // The slot's type is not the one it is called by, so the cast must repeat the callback's real
  // signature; a call through the wrong one is undefined.
  const auto callback = reinterpret_cast<Callback>(pnFrameCallbacks().structureApplicationEvent);
  ASSERT_NE(callback, nullptr);
  const std::uint32_t other[] = {0x0F00B43B};
  callback(nullptr, other);
  const std::uint32_t record[] = {PnDbStructure::kStructureClassContext};
  callback(nullptr, record);
  callback(nullptr, record);
  PnOpenedObject<PnDbLandCollection> collection(id, OxDb::kForRead);
  // Three events were sent, and the first had a foreign context. The count of 2 shows that it was
  // passed over, while the repeated one still updates the collection without adding an item.
  EXPECT_EQ(collection->updateCount(), 2);
  PnAttribute state(0x0D00B020);
  ASSERT_TRUE(collection->getAttribute(state, nullptr));
  EXPECT_EQ(state.intValue(), 1);
  ASSERT_EQ(collection->items().size(), 1u) << "the second item under the same key is refused";
  EXPECT_EQ(collection->items()[0].first, 0x0800B200u);
  const PnLandCollectionItem& item = *collection->items()[0].second;
  EXPECT_EQ(intOf(item, 0x0D00B02E), 4);
  EXPECT_FALSE(nameOf(item).empty());
  EXPECT_FALSE(item.displayText().isEmpty());
  // A null id and an object of the wrong class are told apart by their statuses.
  EXPECT_EQ(PnDbStructure::createApplicationEventObject(OxDbObjectId::kNull, record), Oxad::eInvalidInput);
  EXPECT_EQ(PnDbStructure::createApplicationEventObject(addPipe({0, 0, 0}, {1, 0, 0}), record),
            Oxad::eNotThatKindOfClass);
}

TEST_F(LandCollectionTest, DependentAttributesAreListedForTheClassAndTheViewLabelStyles) {
  for (const std::uint32_t code : {PnDbStructure::kStructureClassContext, 0x1005C113u, 0x1005C115u}) {
    // The caller owns the returned list, and the smart pointer deletes it.
    const std::unique_ptr<PnvUInt32List> ids(PnDbStructure::getDependentAttributeIds(&code));
    ASSERT_EQ(ids->count(), 2) << std::hex << code;
    EXPECT_EQ(ids->getAt(0), 0x0800B200u);
    EXPECT_EQ(ids->getAt(1), 0x0800B17Au);
  }
  const std::uint32_t invert = 0x0205D100;
  // An unknown code gives an empty list and not null, so callers can use the result without a
  // check.
  EXPECT_TRUE(std::unique_ptr<PnvUInt32List>(PnDbStructure::getDependentAttributeIds(&invert))->isEmpty());
}

TEST_F(LandCollectionTest, ThePipeFillersSetTheirClassesValuesAndAnchors) {
  struct Case {
    int filler;  // 0 pipe, 1 profile view, 2 section view
    std::uint32_t anchor;
    std::int32_t kind;
    bool pipeValues;
  };
  for (const Case& c : {Case{0, 0x0800B174, 7, true}, Case{1, 0x0800B174, 4, false}, Case{2, 0x0800B200, 4, false}}) {
    SCOPED_TRACE(c.filler);
    // Each round adds a new collection, so the counts of 1 below hold for one filler. The fillers
    // go by id, and several collections may carry the same class name.
    const OxDbObjectId id = addCollection(L"PnDbPipe");
    // Filler 0 takes the pipe function. The view parts share another function, whose flag is true
    // for the profile view and false for the section view.
    const Oxad::ErrorStatus es = c.filler == 0 ? PnDbPipe::fillPipeCollection(id, nullptr)
                                               : PnDbPipe::fillViewPartCollection(id, nullptr, c.filler == 1);
    EXPECT_EQ(es, Oxad::eOk);
    PnOpenedObject<PnDbLandCollection> collection(id, OxDb::kForRead);
    EXPECT_EQ(collection->preparationCount(), 1);
    ASSERT_EQ(collection->items().size(), 1u);
    EXPECT_EQ(collection->items()[0].first, c.anchor);
    const PnLandCollectionItem& item = *collection->items()[0].second;
    EXPECT_TRUE(item.isInitialized());
    EXPECT_EQ(intOf(item, 0x0D00B02E), c.kind);
    PnAttribute shown(0x0300B023);
    // Presence is compared with the case: the pipe filler sets both the shown flag and the offset,
    // and the view fillers set neither.
    EXPECT_EQ(item.getAttribute(shown, nullptr) != 0, c.pipeValues);
    PnAttribute offset(0x0200B031);
    EXPECT_EQ(item.getAttribute(offset, nullptr) != 0, c.pipeValues);
    EXPECT_FALSE(nameOf(item).empty());
  }
  EXPECT_EQ(PnDbPipe::fillPipeCollection(OxDbObjectId::kNull, nullptr), Oxad::eInvalidInput);
}

// PnNewDrawingHooksTest.cpp — what a new drawing's hook object starts with: part family
// names by unit system, the default parts list, name templates and a small length.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "../partslist/PnPartsListContentFixture.h"
#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNewDrawingHooks.h"
#include "land/PnLandHooks.h"
#include "ox/OxDbDatabase.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvNameTemplates.h"
#include "partslist/PnDbPartList.h"

namespace {

namespace ct = contenttext;

// Runs the two new-drawing hooks on a drawing's settings node and reads back the attributes they
// store. The helpers open the node by id, for writing while a hook runs and for reading
// afterwards, so each check sees what was stored and not what a hook returned. The tests cover
// first values, repeated calls, drawings with differing units, a save and reload, and objects the
// hooks must refuse. Process-wide state that a test changes, such as a callback slot or the
// working drawing, is put back before the first assertion that could leave the test.
constexpr std::uint32_t kFirstFamilyName = 0x04044062;
constexpr std::uint32_t kSecondFamilyName = 0x04044063;
constexpr std::uint32_t kPartsList = 0x1004406B;
constexpr std::uint32_t kNetworkTemplate = 0x0409C001;
constexpr std::uint32_t kPipeTemplate = 0x0409C002;
constexpr std::uint32_t kStructureTemplate = 0x0409C003;
constexpr std::uint32_t kTemplatePartsList = 0x1009C004;
// These two are stored as null references: reading them succeeds, but they point to no object.
constexpr std::uint32_t kEmptyReferences[] = {0x1009C005, 0x1009C006};
constexpr std::uint32_t kSmallLength = 0x0209C007;

// The drawing's hook object, as the land module hands it to the hooks.
OxDbObjectId hookObject(OxDbDatabase* db) { return PnLandHooks::newDrawingObjectId(db, true); }

bool run(const OxDbObjectId& id, bool (*hook)(OxDbObject*)) {
  EvWriteScope<PnDbSettingsNode> object(id);
  // A false answer means either that the node could not be opened or that the hook refused it. The
  // scope ends on return, which closes the node before a helper opens it for reading.
  return object.isOpen() && hook(object.get());
}

bool read(const OxDbObjectId& id, PnAttribute& value) {
  // The attribute brings its id in and takes the stored value out; a zero answer from getAttribute
  // means that the node holds no such attribute.
  EvReadScope<PnDbSettingsNode> object(id);
  return object.isOpen() && object->getAttribute(value, nullptr) != 0;
}

std::wstring text(const OxDbObjectId& id, std::uint32_t attribute) {
  PnAttribute value(attribute);
  // A missing attribute is recorded as a failure but does not stop the helper, since ASSERT cannot
  // be used in a function that returns a value.
  EXPECT_TRUE(read(id, value)) << std::hex << attribute;
  return value.text();
}

OxDbObjectId objectId(const OxDbObjectId& id, std::uint32_t attribute) {
  PnAttribute value(attribute);
  EXPECT_TRUE(read(id, value)) << std::hex << attribute;
  return value.objectIdValue();
}

OxDbObjectId g_filled;
void recordFill(int& status, const OxDbObjectId& list) {
  // Notes which list it was asked to fill and reports status 0, adding nothing to the list.
  g_filled = list;
  status = 0;
}

OxDbObjectId defaultList(OxDbDatabase* db) {
  OxDbObjectId id;
  return PnDbPartList::getDefaultPartsListId(id, db, false);
}

// A metric drawing whose current catalog holds the metric family of the first name row.
class NewDrawingHooks : public contenttest::ContentDrawing {
protected:
  void SetUp() override {
    ContentDrawing::SetUp();
    // Only this one pipe family is written, so the first family name can be resolved and the
    // second must come out empty.
    writeCatalogs({ct::pipeFamily("Metric Round", "C71BCD45-9DB0-468E-8A26-D364D8AF42BD", {300}, {"300"})}, {});
  }
};

}  // namespace

TEST_F(NewDrawingHooks, PartDefaultsNameTheUnitSystemsFamiliesAndTheDefaultList) {
  const OxDbObjectId object = hookObject(&db);
  // The parts lists fill the list (they leave a fuller one alone); the hook asks for it.
  PnFrameCallbacks& slots = pnFrameCallbacks();
  // The callback slot is shared by the process. It is restored before ASSERT_TRUE, because a
  // failed assertion leaves the test at once and would leave recordFill installed for later tests.
  const auto fill = slots.fillPartsListFromCatalog;
  slots.fillPartsListFromCatalog = &recordFill;
  g_filled = OxDbObjectId::kNull;
  const bool done = run(object, &initNewDrawingPartDefaults);
  slots.fillPartsListFromCatalog = fill;
  ASSERT_TRUE(done);
  EXPECT_EQ(text(object, kFirstFamilyName), L"Metric Round");
  // A family the catalog does not hold: an empty name, stored all the same.
  EXPECT_EQ(text(object, kSecondFamilyName), L"");
  const OxDbObjectId list = objectId(object, kPartsList);
  EXPECT_FALSE(list.isNull());
  EXPECT_EQ(list, defaultList(&db));
  EXPECT_EQ(g_filled, list);

  // A second call changes nothing.
  PnAttribute name(kFirstFamilyName);
  // A text that no catalog supplies shows whether the second run overwrites a name that is already
  // there.
  name.setText(L"Kept");
  {
    // The braces close the node before run() opens it for writing again.
    EvWriteScope<PnDbSettingsNode> n(object);
    n->setAttribute(name, nullptr);
  }
  ASSERT_TRUE(run(object, &initNewDrawingPartDefaults));
  EXPECT_EQ(text(object, kFirstFamilyName), L"Kept");
  EXPECT_EQ(objectId(object, kPartsList), list);
}

TEST_F(NewDrawingHooks, AnObjectOfAnotherDrawingTakesItsOwnDrawingsUnitsAndList) {
  // The working drawing is imperial; its settings name the generated catalog, so a wrong
  // choice of GUID would show as the imperial family's empty name.
  OxDbDatabase imperial;
  PnvDrawingUnits::setDrawingUnit(&imperial, PnvLinearUnit::eFeet);
  PnvDrawingSettings::setString(&imperial, L"PnPipeNetwork", 0x0405C12F, winFromUtf8(contenttest::kStructureCatalogId));
  PnvDrawingSettings::setString(&imperial, L"PnPipeNetwork", 0x0405C130, winFromUtf8(contenttest::kPipeCatalogId));
  // The previous working drawing is put back before any assertion, as the imperial one is a local
  // object that dies with the test.
  OxDbDatabase* working = oxdbHostApplicationServices()->workingDatabase();
  oxdbHostApplicationServices()->setWorkingDatabase(&imperial);
  const OxDbObjectId object = hookObject(&db);
  const bool done = run(object, &initNewDrawingPartDefaults);
  oxdbHostApplicationServices()->setWorkingDatabase(working);
  ASSERT_TRUE(done);
  EXPECT_EQ(text(object, kFirstFamilyName), L"Metric Round");
  EXPECT_EQ(objectId(object, kPartsList), defaultList(&db));
  // Each drawing has its own default list, so a hook that asked the working drawing would store
  // the other id.
  EXPECT_NE(objectId(object, kPartsList), defaultList(&imperial));
}

TEST_F(NewDrawingHooks, NameTemplatesTheDefaultListAndALengthInTheDrawingsUnits) {
  // The units are set before the hook runs, because the length it stores depends on them.
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eCentimeters);
  const OxDbObjectId object = hookObject(&db);
  ASSERT_TRUE(run(object, &initNewDrawingNameTemplates));
  // The counter field is wrapped the same way for all three templates, for example "Pipe - (",
  // then the field text, then ")".
  const std::wstring counter = L" - (" + PnvNameTemplates::counterFieldText() + L")";
  EXPECT_EQ(text(object, kNetworkTemplate), L"Network" + counter);
  EXPECT_EQ(text(object, kPipeTemplate), L"Pipe" + counter);
  EXPECT_EQ(text(object, kStructureTemplate), L"Structure" + counter);
  EXPECT_EQ(objectId(object, kTemplatePartsList), defaultList(&db));
  EXPECT_FALSE(defaultList(&db).isNull());
  for (const std::uint32_t id : kEmptyReferences) EXPECT_TRUE(objectId(object, id).isNull()) << std::hex << id;
  PnAttribute length(kSmallLength);
  ASSERT_TRUE(read(object, length));
  // The value is chosen per unit and is not one length converted: 0.05 cm is 0.5 mm, while the
  // 0.0015 expected for a drawing in feet is about 0.46 mm.
  EXPECT_DOUBLE_EQ(length.realValue(), 0.05);

  // A null list is replaced by the default one; a valid list stays.
  const OxDbObjectId other = addList(L"Other");
  struct Case {
    OxDbObjectId held;
    OxDbObjectId expected;
  };
  // With null held, the rerun puts the default list in; with the other list held, the rerun must
  // leave it, although it is not the default.
  for (const Case& c : {Case{OxDbObjectId::kNull, defaultList(&db)}, Case{other, other}}) {
    PnAttribute held(kTemplatePartsList);
    held.setObjectIdValue(c.held);
    {
      EvWriteScope<PnDbSettingsNode> n(object);
      n->setAttribute(held, nullptr);
    }
    ASSERT_TRUE(run(object, &initNewDrawingNameTemplates));
    EXPECT_EQ(objectId(object, kTemplatePartsList), c.expected);
  }
}

TEST_F(NewDrawingHooks, TheLandModuleRunsBothHooksAndTheDrawingFilesWhatTheyWrote) {
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eFeet);
  // The hooks run here through the land module's own call, so this also shows that both are
  // registered with it.
  PnLandHooks::instance().runNewDrawingHooks(&db);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("pn-new-drawing-" + std::to_string(::getpid()) + ".oxd");
  ASSERT_EQ(db.saveAs(file), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(file), Oxad::eOk);
  std::filesystem::remove(file);
  const OxDbObjectId object = PnLandHooks::newDrawingObjectId(&reopened, false);
  ASSERT_FALSE(object.isNull());
  EXPECT_EQ(text(object, kPipeTemplate), L"Pipe - (" + PnvNameTemplates::counterFieldText() + L")");
  // This value comes from the part defaults hook and the template above from the other one, so
  // together they show that both ran and were saved.
  EXPECT_EQ(objectId(object, kPartsList).handle(), defaultList(&db).handle());
  PnAttribute length(kSmallLength);
  ASSERT_TRUE(read(object, length));
  EXPECT_DOUBLE_EQ(length.realValue(), 0.0015);
}

TEST(NewDrawingHooksRefusal, NoObjectOrOneOutsideAnyDrawingGetsNothing) {
  for (bool (*hook)(OxDbObject*) : {&initNewDrawingPartDefaults, &initNewDrawingNameTemplates}) {
    EXPECT_FALSE(hook(nullptr));
    // The node has the right class but was never added to a drawing, so there are no units and no
    // default list to take values from.
    PnDbSettingsNode loose;
    EXPECT_FALSE(hook(&loose));
    PnAttribute value(kPipeTemplate);
    // The refusal has to come before any write; a node left half filled would answer non-zero
    // here.
    EXPECT_EQ(loose.getAttribute(value, nullptr), 0);
  }
}

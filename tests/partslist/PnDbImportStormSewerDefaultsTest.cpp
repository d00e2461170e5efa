// The storm-sewer import defaults: unit-set defaults, family maps, legacy records, attributes and placement.
#include <gtest/gtest.h>

#include "PnPartsListContentFixture.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbUtil.h"
#include "partslist/PnDbImportStormSewerDefaults.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvBaseModule.h"

namespace {

namespace ct = contenttext;
using contenttext::Family;
using Defaults = PnDbImportStormSewerDefaults;

// Wide because it is compared directly with the stored shape family ids, where it sits at index
// 10. Legacy slot 12 holds that same 10, so a slot value is an index into the shape families.
constexpr wchar_t kNullStructure[] = L"D45435F0-874A-4754-BF5E-FE9D18BE870F";
// Metric family ids of the family kinds 0 (headwall, variable height), 9 (cylindrical
// junction) and 11 (concentric cylindrical structure), and of the concrete pipe (kind 13).
constexpr char kKind0[] = "F26EF489-FE01-4546-9397-53B1C5F9E8E5";
// The narrow ids go into the catalog texts as UTF-8, so the tests convert them with winFromUtf8
// before looking them up in the maps. The wide ids never go into a catalog here.
constexpr char kKind9[] = "068A9DC3-FBB1-47B6-AAFE-67AA722BF948";
constexpr wchar_t kKind11[] = L"9D1237FA-055D-459C-AAF0-ECD78CC03743";
constexpr wchar_t kKind13[] = L"C71BCD45-9DB0-468E-8A26-D364D8AF42BD";

// Builds a structure family with a single diameter, 1250. The id given here becomes the family's
// key in getStructureMap, and the name is what the display texts show.
Family structure(const std::string& name, const std::string& id) {
  return {name, id, ct::structureSearch(),
          ct::tableStart(1) + ct::column("SBSD", "StructDiameter", "float", {"1250"}) +
              ct::identity("Structure_Domain", "Struct_Junction", name, id, "StructBoundingShape",
                           "BoundingShape_Cylinder") +
              ct::tableEnd()};
}

class StormSewerDefaults : public contenttest::ContentDrawing {
protected:
  // The catalogs must exist before a Defaults is constructed, because the constructor already
  // fills its family maps from them. Tests count on exactly two pipe and three structure families,
  // and on S1 being an id that belongs to no built-in kind.
  void SetUp() override {
    ContentDrawing::SetUp();
    writeCatalogs({ct::pipeFamily("Pipe one", "P1", {300}, {"300"}), ct::pipeFamily("Pipe two", "P2", {300}, {"300"})},
                  {structure("Junction", kKind9), structure("Headwall", kKind0), structure("Outer", "S1")});
  }
  // A record of the version: the tree-node part, then what `body` writes.
  static void beginRecord(OxDbMemoryFiler& filer, std::int16_t version) {
    // The version is set before the node writes, since the layout depends on it. An ASSERT that
    // fails here leaves only this helper, not the calling test.
    PnDbTreeNode node;
    filer.setObjectVersion(version);
    ASSERT_EQ(node.dwgOutFields(&filer), Oxad::eOk);
  }
};

TEST_F(StormSewerDefaults, AMetricDrawingGetsSetBFamiliesAndTheCatalogsFamilies) {
  Defaults defaults;
  EXPECT_EQ(defaults.getShapeFamilies()[0], kKind11);
  EXPECT_EQ(defaults.getShapeFamilies()[10], kNullStructure);
  EXPECT_EQ(defaults.getShapeFamilies()[16], kKind13);
  EXPECT_EQ(defaults.getLegacyShapeIndexes()[12], 10);
  // Every pipe family starts at 16, the index of the concrete pipe among the shape families, and
  // every structure family at 0.
  EXPECT_EQ(defaults.getPipeMap(), (Defaults::FamilyMap{{L"P1", 16}, {L"P2", 16}}));
  // Kind 9 maps to 0 here although its legacy slot starts at 12. Slot values reach the map only
  // when an old record is read.
  EXPECT_EQ(defaults.getStructureMap(), (Defaults::FamilyMap{{winFromUtf8(kKind0), 0}, {winFromUtf8(kKind9), 0}, {L"S1", 0}}));
  EXPECT_FALSE(defaults.getDisplayTextFlag());
}

TEST_F(StormSewerDefaults, RecordsHoldTheFieldsOfTheirVersion) {
  Defaults source;
  OxDbMemoryFiler legacy;
  legacy.setObjectVersion(720);
  ASSERT_EQ(source.dwgOutFields(&legacy), Oxad::eOk);
  // 19 texts, then the 20 integers and nothing else.
  legacy.reset();
  legacy.setObjectVersion(720);
  // A plain tree node consumes the base part, which leaves the filer at the first field of the
  // defaults themselves.
  PnDbTreeNode node;
  ASSERT_EQ(node.dwgInFields(&legacy), Oxad::eOk);
  std::wstring text;
  for (int i = 0; i < 19; ++i) ASSERT_EQ(legacy.readString(&text), Oxad::eOk) << i;
  std::int32_t value = 0;
  for (int i = 0; i < 20; ++i) ASSERT_EQ(legacy.readInt32(&value), Oxad::eOk) << i;
  // A 21st integer must not be there: at version 720 the record ends with the slots and holds no
  // family maps.
  EXPECT_NE(legacy.readInt32(&value), Oxad::eOk);

  OxDbMemoryFiler current;
  current.setObjectVersion(900);
  ASSERT_EQ(source.dwgOutFields(&current), Oxad::eOk);
  Defaults read;
  ASSERT_EQ(pntest::readRecord(read, current, 900), Oxad::eOk);
  EXPECT_EQ(read.getShapeFamilies(), source.getShapeFamilies());
  EXPECT_EQ(read.getPipeMap(), source.getPipeMap());
  EXPECT_EQ(read.getStructureMap(), source.getStructureMap());
}

TEST_F(StormSewerDefaults, LegacyIndexesMoveIntoTheStructureMap) {
  OxDbMemoryFiler filer;
  beginRecord(filer, 760);
  // Each text differs, so a reader that is off by one field would show up at index 4.
  for (int i = 0; i < 19; ++i) filer.writeString(L"shape " + std::to_wstring(i));
  // Kind 9 gets 14, kind 0 gets 5 and the others 3. The 14 must arrive in the map under the id of
  // kind 9, while the 5 must not replace the 0 of the headwall family.
  for (int kind = 0; kind < 20; ++kind) filer.writeInt32(kind == 9 ? 14 : kind == 0 ? 5 : 3);
  Defaults read;
  ASSERT_EQ(pntest::readRecord(read, filer, 760), Oxad::eOk);
  EXPECT_EQ(read.getShapeFamilies()[4], L"shape 4");
  EXPECT_EQ(read.getLegacyShapeIndexes()[9], 14);
  EXPECT_EQ(read.getStructureMap().at(winFromUtf8(kKind9)), 14);
  EXPECT_EQ(read.getStructureMap().at(winFromUtf8(kKind0)), 0);  // kind 0 is no shape default
  // S1 is the id of no kind, so no slot applies to it and it keeps its starting value.
  EXPECT_EQ(read.getStructureMap().at(L"S1"), 0);

  // At version 709 the record is the tree-node part alone. Reading it succeeds and leaves the
  // constructed values, such as 12 in slot 9.
  OxDbMemoryFiler old;
  beginRecord(old, 709);
  Defaults kept;
  ASSERT_EQ(pntest::readRecord(kept, old, 709), Oxad::eOk);
  EXPECT_EQ(kept.getShapeFamilies(), Defaults().getShapeFamilies());
  EXPECT_EQ(kept.getLegacyShapeIndexes()[9], 12);
}

TEST_F(StormSewerDefaults, MapsReadFromAFileKeepTheirFirstKeyAndAnEntryTheCatalogAlsoHas) {
  OxDbMemoryFiler filer;
  beginRecord(filer, 900);
  // The 19 shape texts come before the maps. Each map is then a count followed by pairs of family
  // id and shape index.
  for (int i = 0; i < 19; ++i) filer.writeString(L"");
  filer.writeInt32(2);
  // The key P1 comes twice, first with 17 and then with 18. The first one read wins, so the map
  // must hold 17.
  for (int shape : {17, 18}) {
    filer.writeString(L"P1");
    filer.writeInt32(shape);
  }
  filer.writeInt32(0);
  Defaults read;
  ASSERT_EQ(pntest::readRecord(read, filer, 900), Oxad::eOk);
  // The constructor had put P1 and P2 in the map. P2 is gone now, so reading replaces the map and
  // does not add to it.
  EXPECT_EQ(read.getPipeMap(), (Defaults::FamilyMap{{L"P1", 17}}));
  // Filling again adds the missing P2 with 16 but leaves the 17 that the file gave P1.
  read.fillFamilyMaps();
  EXPECT_EQ(read.getPipeMap(), (Defaults::FamilyMap{{L"P1", 17}, {L"P2", 16}}));

  // A hostile count: the pairs present are read, then the filer's error.
  OxDbMemoryFiler hostile;
  beginRecord(hostile, 900);
  for (int i = 0; i < 19; ++i) hostile.writeString(L"");
  // As a signed integer this count is negative, yet it is not taken as an empty list: the one pair
  // that follows is read and kept, and the read fails when the next is missing.
  hostile.writeInt32(static_cast<std::int32_t>(0x80000000u));
  hostile.writeString(L"A");
  hostile.writeInt32(16);
  Defaults partial;
  EXPECT_NE(pntest::readRecord(partial, hostile, 900), Oxad::eOk);
  EXPECT_EQ(partial.getPipeMap(), (Defaults::FamilyMap{{L"A", 16}}));
}

TEST_F(StormSewerDefaults, AttributesAnswerByTheirTableOrder) {
  std::vector<std::uint32_t> ids;
  Defaults::getAttributeIds(ids);
  // 19 shape family attributes come first, then 20 for the legacy slots, so slot n answers at
  // position 19 + n.
  ASSERT_EQ(ids.size(), 39u);
  EXPECT_EQ(ids[0], 0x0405C148u);
  EXPECT_EQ(ids[2], 0x0405C150u);
  EXPECT_EQ(ids[18], 0x0405C166u);
  EXPECT_EQ(ids[19], 0x0D05C169u);
  // Position 31 is slot 12 (19 + 12). Its id is higher than that of slot 19 at position 38, so a
  // slot cannot be derived from the numeric order of the ids.
  EXPECT_EQ(ids[31], 0x0D05C188u);
  EXPECT_EQ(ids[38], 0x0D05C187u);
  // Slot 12, the null structure, has no family id to give, and neither has a shape attribute. Only
  // the slot of kind 13 answers here.
  EXPECT_EQ(Defaults::getFamilyGuid(0x0D05C188), L"");
  EXPECT_EQ(Defaults::getFamilyGuid(0x0D05C181), kKind13);
  EXPECT_EQ(Defaults::getFamilyGuid(0x0405C148), L"");

  const OxDbObjectId id = Defaults::getDefaultsId(&db, true);
  EvWriteScope<Defaults> defaults(id);
  ASSERT_TRUE(defaults.isOpen());
  PnAttribute kind13(0x0D05C181);
  PnAttribute kind12(0x0D05C188);
  ASSERT_TRUE(defaults->getAttribute(kind13, nullptr));
  ASSERT_TRUE(defaults->getAttribute(kind12, nullptr));
  EXPECT_EQ(kind13.intValue(), 16);  // the legacy default of slot 13, the concrete pipe
  EXPECT_EQ(kind12.intValue(), 10);  // slot 12, the null structure; not slot 19
  PnAttribute set(0x0D05C181);
  set.setIntValue(18);
  ASSERT_TRUE(defaults->setAttribute(set, nullptr));
  EXPECT_EQ(defaults->getLegacyShapeIndexes()[13], 18);

  // With display texts family ids read as names and names are stored as ids; a text no
  // family has is stored as it is.
  defaults->setDisplayTextFlag(true);
  PnAttribute shape(0x0405C148);
  shape.setText(L"Outer");
  ASSERT_TRUE(defaults->setAttribute(shape, nullptr));
  EXPECT_EQ(defaults->getShapeFamilies()[0], L"S1");
  // The text is emptied first so that the name read back cannot be a leftover of the one set
  // above.
  shape.setText(L"");
  ASSERT_TRUE(defaults->getAttribute(shape, nullptr));
  EXPECT_EQ(shape.text(), L"Outer");
  shape.setText(L"No such family");
  ASSERT_TRUE(defaults->setAttribute(shape, nullptr));
  EXPECT_EQ(defaults->getShapeFamilies()[0], L"No such family");
}

TEST_F(StormSewerDefaults, TextsGoOnlyIntoTextValues) {
  // Starts at a value that is neither expected result, so the 0 must come from the call.
  int status = -1;
  PnAttribute text(0x0405C148);
  Defaults::setStringAttributeValue(text, status, L"x");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text.text(), L"x");
  // This is the attribute of slot 0, which holds an integer. The text is refused through the
  // status and the value stays without one.
  PnAttribute other(0x0D05C169);
  Defaults::setStringAttributeValue(other, status, L"x");
  EXPECT_EQ(status, 1000002);
  EXPECT_TRUE(other.text().empty());
}

TEST_F(StormSewerDefaults, TheShapeEnumerationsAndTheSchema) {
  const auto pipes = Defaults::makeShapeEnumeration(1);
  ASSERT_NE(pipes, nullptr);
  // Keys are shape indexes and values are resource ids. The pipes hold 16 to 18, which with the 16
  // structure shapes makes the 19 shape families.
  EXPECT_EQ(pipes->values(), (std::map<int, int>{{16, 1271}, {17, 1265}, {18, 1296}}));
  EXPECT_EQ(pipes->moduleKey(), L"PnNetwork130");
  const auto structures = Defaults::makeShapeEnumeration(2);
  ASSERT_NE(structures, nullptr);
  EXPECT_EQ(structures->count(), 16);
  EXPECT_EQ(structures->resourceIdOf(10), 1340);
  EXPECT_EQ(Defaults::makeShapeEnumeration(3), nullptr);
  // The module registered the schema when it loaded.
  const PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  EXPECT_EQ(registry.getName(0x0405C148), L"StormSewerStructManholeCircular");
  EXPECT_EQ(registry.getName(0x0D05C188), L"QorNullStructure");
  EXPECT_EQ(registry.getName(0x1005C167), L"ImportStormSewerPartsList");
  EXPECT_EQ(registry.getName(0x1005C168), L"ImportStormSewerDefaults");
  // Shape attributes have a value source other than 0 and slot attributes have 0, so the table
  // checks both groups.
  struct Case {
    std::uint32_t id;
    int category;
    int source;
  } cases[] = {{0x0405C148, 366, 34}, {0x0405C149, 367, 34}, {0x0405C158, 365, 34}, {0x0405C165, 368, 33},
               {0x0D05C169, 370, 0}, {0x0D05C181, 369, 0}};
  for (const Case& c : cases) {
    const PnAttributeTypeInfo* info = registry.getTypeInfo(c.id);
    ASSERT_NE(info, nullptr) << std::hex << c.id;
    EXPECT_EQ(info->schemaCategory(), c.category) << std::hex << c.id;
    EXPECT_EQ(info->valueSource(), c.source) << std::hex << c.id;
  }
  // Kind 2 offers the structure families of the fixture's catalog, hence three.
  const auto choices = Defaults::getFamilyNameChoices(2);
  ASSERT_EQ(choices->count(), 3);
  EXPECT_EQ(choices->getAt(0).id, 0);
  EXPECT_EQ(choices->getAt(2).name, L"Outer");
}

// Ensuring the defaults makes node 364 once and hands that node, with the argument, to the
// base module, whose answer comes back; without a drawing nothing reaches it.
TEST_F(StormSewerDefaults, EnsuringTheDefaultsMakesNode364OnceAndHandsItToTheBaseModule) {
  OxDbDatabase fresh;
  PnvBaseModule& base = PnvBaseModule::instance();
  // The base module is one instance for the whole process and may still hold an answer from
  // elsewhere, so the call without a drawing is compared with this value and not with null.
  const OxDbObjectId before = base.defaultsNode(71);
  EXPECT_EQ(Defaults::ensureDefaults(71, nullptr), 0);
  EXPECT_EQ(base.defaultsNode(71), before);

  EXPECT_EQ(Defaults::ensureDefaults(71, &fresh), 1);
  const OxDbObjectId node = Defaults::getDefaultsNode(&fresh, false);
  ASSERT_FALSE(node.isNull());
  EXPECT_EQ(base.defaultsNode(71), node);
  EXPECT_EQ(Defaults::ensureDefaults(71, &fresh), 1);
  EXPECT_EQ(Defaults::getDefaultsNode(&fresh, false), node);
  {
    EvReadScope<PnDbTreeNode> root(PnDbTreeNode::getRootId(&fresh, false));
    ASSERT_TRUE(root.isOpen());
    // One child after two calls shows that the second call found the node and made no other.
    EXPECT_EQ(root->getChildCount(), 1);
  }
  // The node alone: its defaults child is still made only when asked for.
  {
    EvReadScope<PnDbTreeNode> opened(node);
    EXPECT_EQ(opened->getChildCount(), 0);
  }
}

TEST_F(StormSewerDefaults, TheDefaultsAreMadeOnceBelowNode364) {
  OxDbDatabase fresh;
  // Without the node and without create there is nothing, and nothing is made.
  EXPECT_TRUE(Defaults::getDefaultsId(&fresh, false).isNull());
  EXPECT_TRUE(Defaults::getDefaultsNode(&fresh, false).isNull());
  const OxDbObjectId id = Defaults::getDefaultsId(&db, true);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(Defaults::getDefaultsId(&db, true), id);
  // Asking without create is enough now, because making the defaults also made the node above
  // them.
  const OxDbObjectId node = Defaults::getDefaultsNode(&db, false);
  {
    EvReadScope<PnDbTreeNode> opened(node);
    EXPECT_EQ(opened->getNameId(), 364);
    EXPECT_EQ(opened->getChildCount(), 1);
  }
  Defaults::setIdInSettings(id);
  EXPECT_EQ(Defaults::getIdFromSettings(), id);
  // Another class's object does not open as defaults.
  auto* pipe = new PnDbPipe;
  OxDbObjectId pipeId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, pipe, pipeId), Oxad::eOk);
  // Closed before the attempt, so that only the class can be the reason for the refusal.
  pipe->close();
  Defaults* opened = nullptr;
  EXPECT_EQ(Defaults::open(opened, pipeId, OxDb::kForRead), Oxad::eWrongObjectType);
  WinGuid classId;
  EXPECT_EQ(Defaults().subGetClassID(classId), Oxad::eNotImplemented);
}

}  // namespace

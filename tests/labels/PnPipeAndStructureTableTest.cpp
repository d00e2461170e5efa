// PnPipeAndStructureTableTest.cpp — pipe and structure tables: made through the land module's hook,
// their kind and style context, filing, cells of pipes and structures, dependencies, sources, table-level
// text and their drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ev/EvStreamOxad.h"
#include "labels/PnDbPipeAndStructureTable.h"
#include "labels/PnDbViewPipeAndStructureTable.h"
#include "labels/PnImpPipeAndStructureTable.h"
#include "labels/PnViewPipeAndStructureTableTData.h"
#include "land/PnLandHooks.h"
#include "land/PnTableCellComponentsData.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbHostApplicationServices.h"
#include "pnv/PnvAttributeCategory.h"
#include "pnv/PnvDrawingSettings.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxGiDisplayList.h"
#include "ox/OxHostHeap.h"
#include "partslist/PnNetworkLayoutTestSupport.h"
#include "pipe/PnDbPipe.h"
#include "pnv/IPnAttributeBin.h"
#include "structure/PnDbGravityPressureConstraintBase.h"
#include "structure/PnDbStructure.h"

using namespace laytest;

namespace {

using Table = PnDbPipeAndStructureTable;
// Each of these ids goes into a component's attributeId and picks the list of connected pipes the
// component is repeated over. kBidirectionalPipes is the exception the cell tests check: its
// component gives its text once. Components that need no list use id 0.
constexpr std::uint32_t kAllPipes = 0x1905D124;
constexpr std::uint32_t kInFlowPipes = 0x1905D125;
constexpr std::uint32_t kPressurePipes = 0x1905D133;
constexpr std::uint32_t kBidirectionalPipes = 0x1905D127;

// A pressure network's constraint whose tied parts answer their name by record.
class NamingConstraint : public PnDbGravityPressureConstraintBase {
public:
  Oxad::ErrorStatus addConnection(const ConnectionRecord& record) override {
    // The record is stored as given, without a check for duplicates, and its place in the list is
    // the index that getIndexedAttribute() is later asked for.
    recordsForWrite().push_back(record);
    return Oxad::eOk;
  }
  bool getIndexedAttribute(PnAttribute& value, int index) const override {
    // The id in value is not looked at, so whichever field asks gets this text. Index 0 gives
    // "PP1" and index 1 gives "PP2", names that no pipe of the fixture has, so a cell showing them
    // must have asked the constraint.
    value.setText(L"PP" + std::to_wstring(index + 1));
    return true;
  }
};

// Two networks: "Storm" with three structures joined by pipes "a" (S1 to S2) and "b" (S2
// to S3), and "Outfall" with one free pipe "c".
class PipeAndStructureTables : public LayoutDrawing {
protected:
  void SetUp() override {
    LayoutDrawing::SetUp();
    // A fatal failure in the base SetUp() leaves that function only, so it has to be looked for
    // here before the drawing is used.
    if (HasFatalFailure()) return;
    // The heights fall from 10 to 8, so pipes "a" and "b" both run downhill. The in-flow case
    // relies on this: at the middle structure "a" arrives and "b" leaves.
    const OxGePoint3d places[] = {{0, 0, 10}, {20, 0, 9}, {40, 0, 8}};
    for (const OxGePoint3d& at : places) {
      OxDbObjectId id;
      ASSERT_EQ(addStructure(at, id), Oxad::eOk);
      structures.push_back(id);
    }
    const wchar_t* names[] = {L"a", L"b"};
    for (int i = 0; i < 2; ++i) {
      OxDbObjectId id;
      // Pipe i joins structure i to structure i + 1, so the middle structure, index 1, is the one
      // with two connected pipes.
      ASSERT_EQ(addPipe(PnNetworkPartPlacement::atStructure(structures[i], places[i]),
                        PnNetworkPartPlacement::atStructure(structures[i + 1], places[i + 1]), id),
                Oxad::eOk);
      pipes.push_back(id);
    }
    stormId = networkId;
    outfallId = addNetwork(L"Outfall");
    // addPipe() puts the pipe into the network that networkId names. It is switched to Outfall for
    // this one pipe and set back to Storm afterwards, so parts that a test adds land in Storm.
    networkId = outfallId;
    ASSERT_EQ(addPipe({100, 0, 5}, {120, 0, 4}, outfallPipe), Oxad::eOk);
    networkId = stormId;
    commit();
    // The names are set explicitly because the expected cells compare them letter by letter.
    for (int i = 0; i < 2; ++i) rename(pipes[i], names[i]);
    rename(outfallPipe, L"c");
  }
  // A failed assertion here leaves rename() but not its caller, which goes on. The part is closed
  // again when the function returns, so callers may open it straight afterwards.
  static void rename(const OxDbObjectId& id, const std::wstring& name) {
    EvWriteScope<PnDbNetworkPart> part(id);
    ASSERT_EQ(part->setName(EvRmCString(name)), Oxad::eOk);
  }

  // A table of the kind over the sources with the columns, updated and in the drawing.
  OxDbObjectId addTable(std::uint32_t kind, const std::vector<OxDbObjectId>& sources,
                        std::vector<std::unique_ptr<PnTableSegmentData>> columns) {
    // The hook hands over a new table that the caller owns. Here the ownership passes to the
    // drawing with the append below, which is why the table is closed at the end and not deleted.
    auto* table = Table::cast(PnLandHooks::instance().createScheduleTable(Table::kPipeTableContext, 0));
    EXPECT_NE(table, nullptr);
    // The fatal ASSERT macros need a function that returns void, so a missing table is recorded by
    // the EXPECT above and the null id is returned by hand.
    if (table == nullptr) return {};
    EXPECT_EQ(table->setKind(kind), Oxad::eOk);
    // A source of the wrong class for the kind is accepted here as well. It is passed over later,
    // when the cells are built.
    for (const OxDbObjectId& source : sources) EXPECT_EQ(table->addSource(source), Oxad::eOk);
    EXPECT_EQ(table->setColumns(std::move(columns)), Oxad::eOk);
    // The update comes before the append on purpose: the cells are built, but the table is not yet
    // registered on its networks. A test that needs the registration must call update() again on
    // the returned id.
    EXPECT_EQ(table->update(), Oxad::eOk);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, table, id), Oxad::eOk);
    table->close();
    return id;
  }
  // The first text is the heading, which becomes the first entry of the column's cells. The second
  // is the template that is resolved for each listed pipe.
  static std::vector<std::unique_ptr<PnTableSegmentData>> nameColumn() {
    std::vector<std::unique_ptr<PnTableSegmentData>> columns;
    columns.push_back(std::make_unique<PnTableSegmentData>(L"Name", L"<[PipeName]>"));
    return columns;
  }
  // An empty list gives a column without components, enough for tests that look at references or
  // settings and not at cell text.
  static std::vector<std::unique_ptr<PnTableSegmentData>> componentColumn(
      const std::vector<PnTableCellComponent>& components) {
    std::vector<std::unique_ptr<PnTableSegmentData>> columns;
    auto column = std::make_unique<PnTableCellComponentsData>(L"Pipes", L"");
    for (const PnTableCellComponent& component : components) column->addComponent(component.attributeId, component.text);
    columns.push_back(std::move(column));
    return columns;
  }
  // The outer vector has one entry per column, and in each the heading comes first with the cells
  // after it. The result is returned by value, so it stays usable once the read scope has closed
  // the table.
  static std::vector<std::vector<std::wstring>> cellsOf(const OxDbObjectId& id) {
    EvReadScope<Table> table(id);
    return table->getCells();
  }
  // This goes straight to the function that composes one cell, so the joining rules can be tested
  // without making a table.
  std::wstring structureCell(const OxDbObjectId& structureId, const std::vector<PnTableCellComponent>& components) {
    EvReadScope<PnDbStructure> structure(structureId);
    return PnImpPipeAndStructureTable::structureCell(*structure.get(), components);
  }

  // structures[0] to structures[2] are named S-1 to S-3, and pipes[i] runs from structures[i] to
  // structures[i + 1]. SetUp() fills all the ids.
  std::vector<OxDbObjectId> structures;
  std::vector<OxDbObjectId> pipes;
  OxDbObjectId stormId;
  OxDbObjectId outfallId;
  OxDbObjectId outfallPipe;
};

using Cells = std::vector<std::vector<std::wstring>>;

TEST(PipeAndStructureTable, TheLandHookMakesPipeTablesAndEachKindAsksForItsStyleContext) {
  // This table never enters a drawing, so the test keeps the ownership and the pointer deletes it.
  std::unique_ptr<PnDbScheduleTable> made(PnLandHooks::instance().createScheduleTable(Table::kPipeTableContext, 0));
  auto* table = Table::cast(made.get());
  ASSERT_NE(table, nullptr) << "the labels fill the land module's table hook";
  // The type code is 332 whatever the kind is. Only the style context follows the kind.
  EXPECT_EQ(table->getTypeCode(), 332u);
  EXPECT_EQ(table->getKind(), 0u);
  EXPECT_EQ(table->getStyleContext(), 332u);
  // The last two kinds are unknown ones: setKind() stores them without a range check, and the
  // context 0 tells the caller that no style belongs to them.
  const struct {
    std::uint32_t kind;
    std::uint32_t context;
  } cases[] = {{0, 332}, {1, 332}, {2, 335}, {3, 335}, {7, 0}, {9, 0}};
  for (const auto& c : cases) {
    ASSERT_EQ(table->setKind(c.kind), Oxad::eOk);
    EXPECT_EQ(table->getKind(), c.kind);
    EXPECT_EQ(table->getStyleContext(), c.context) << "kind " << c.kind;
  }
  {
    // While this object lives the host refuses memory. The hook must then answer null instead of
    // throwing, and the inner block ends the refusal before other code needs memory.
    const OxHostHeap::Refusal refusal;
    EXPECT_EQ(PnLandHooks::instance().createScheduleTable(Table::kPipeTableContext, 0), nullptr);
  }
}

TEST(PipeAndStructureTable, TheKindIsFiledAfterTheTableBaseFieldsAndReadBack) {
  Table written;
  // The kind is set to something other than the 0 a new table starts with, so a kind that was
  // never filed would be noticed.
  ASSERT_EQ(written.setKind(Table::kChosenStructures), Oxad::eOk);
  written.setTitle(L"Structures");
  written.addColumn(std::make_unique<PnTableCellComponentsData>(L"Pipes", L""));
  OxDbMemoryFiler filer(OxDb::kCopyFiler);
  ASSERT_EQ(written.dwgOutFields(&filer), Oxad::eOk);
  // The same filer serves for writing and reading, so it has to go back to its start before each
  // read.
  filer.reset();
  // The table base's record alone, then the kind.
  PnDbScheduleTable base;
  // Reading with the base class stops exactly where the derived class's own data begins. The next
  // value must therefore be the kind, which fixes the order of the record: base fields first, kind
  // after them.
  ASSERT_EQ(base.dwgInFields(&filer), Oxad::eOk);
  EXPECT_EQ(base.getTitle(), L"Structures");
  std::uint32_t kind = 0;
  ASSERT_EQ(filer.readUInt32(&kind), Oxad::eOk);
  EXPECT_EQ(kind, Table::kChosenStructures);

  filer.reset();
  Table read;
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  EXPECT_EQ(read.getKind(), Table::kChosenStructures);
  EXPECT_EQ(read.getTypeCode(), 332u);
  EXPECT_EQ(read.getColumnCount(), 1);

  // A record cut short in the base's fields fails before the kind is read.
  OxDbMemoryFiler cut(OxDb::kCopyFiler);
  // The record consists of this single 16-bit value, so the base's read runs out of data.
  cut.writeUInt16(1);
  cut.reset();
  Table damaged;
  // A kind set beforehand shows the difference between a field left alone and one reset to 0. An
  // implementation that read or cleared the kind despite the base's error would fail the last
  // check.
  ASSERT_EQ(damaged.setKind(2), Oxad::eOk);
  EXPECT_NE(damaged.dwgInFields(&cut), Oxad::eOk);
  EXPECT_EQ(damaged.getKind(), 2u) << "a damaged record leaves the kind";
}

TEST_F(PipeAndStructureTables, PipeTablesListEveryPipeOfEachSourceNetworkInSourceOrder) {
  EXPECT_EQ(cellsOf(addTable(Table::kNetworkPipes, {stormId, outfallId}, nameColumn())),
            (Cells{{L"Name", L"a", L"b", L"c"}}));
  // The same two networks in the other order: "c" now comes first, while "a" and "b" keep their
  // order within Storm. The rows are not sorted by name.
  EXPECT_EQ(cellsOf(addTable(Table::kNetworkPipes, {outfallId, stormId}, nameColumn())),
            (Cells{{L"Name", L"c", L"a", L"b"}}));
  // A network without pipes leaves the heading alone, with no blank row in its place.
  const OxDbObjectId empty = addNetwork(L"Empty");
  EXPECT_EQ(cellsOf(addTable(Table::kNetworkPipes, {empty}, nameColumn())), (Cells{{L"Name"}}));
}

TEST_F(PipeAndStructureTables, SourcesOfAnotherClassThanTheKindListsGiveNoCell) {
  // In the first case the sources are pipe "b" and a structure. The result is the heading and "b":
  // the structure is skipped without an empty cell and without stopping the list.
  const struct {
    const char* what;
    std::uint32_t kind;
    std::vector<OxDbObjectId> sources;
    Cells cells;
  } cases[] = {
      {"chosen pipes", Table::kChosenPipes, {pipes[1], structures[0]}, {{L"Name", L"b"}}},
      {"pipes of a structure", Table::kNetworkPipes, {structures[0]}, {{L"Name"}}},
      {"chosen structures of a pipe", Table::kChosenStructures, {pipes[0]}, {{L"Name"}}},
      {"an unknown kind", 9, {stormId}, {{L"Name"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(cellsOf(addTable(c.kind, c.sources, nameColumn())), c.cells) << c.what;
}

TEST_F(PipeAndStructureTables, StructureTablesFillOnlyComponentColumns) {
  std::vector<std::unique_ptr<PnTableSegmentData>> columns = nameColumn();
  // The component has id 0 and a text without fields, so each structure's cell is just "#", and
  // the number of cells tells how many structures were listed.
  auto components = std::make_unique<PnTableCellComponentsData>(L"Count", L"");
  components->addComponent(0, L"#");
  columns.push_back(std::move(components));
  // Storm has three structures, so the component column holds its heading and three cells, while
  // the name column holds its heading alone. Columns of one table can thus differ in length, and
  // code that walks the rows must check each column's size.
  EXPECT_EQ(cellsOf(addTable(Table::kNetworkStructures, {stormId}, std::move(columns))),
            (Cells{{L"Name"}, {L"Count", L"#", L"#", L"#"}}));
  EXPECT_EQ(cellsOf(addTable(Table::kChosenStructures, {structures[2]}, componentColumn({{0, L"#"}}))),
            (Cells{{L"Pipes", L"#"}}));
}

TEST_F(PipeAndStructureTables, ListAttributesGiveOneLinePerEntryAndOtherComponentsJoinWithoutSeparator) {
  const std::wstring pipeName = L"<[StructurePipeConnectedPipeName]>";
  // In the first case "x" is followed by the entries of the middle structure, each on its own
  // line: "x", "a", "b". Components with id 0 are simply appended, so "S-2" and "-x" become
  // "S-2-x". A line break stands only between texts, never at the start or the end of a cell.
  const struct {
    const char* what;
    int structure;
    std::vector<PnTableCellComponent> components;
    std::wstring cell;
  } cases[] = {
      {"a text, then all pipes", 1, {{0, L"x"}, {kAllPipes, pipeName}}, L"x\r\na\r\nb"},
      {"all pipes of an end structure", 0, {{kAllPipes, pipeName}}, L"a"},
      {"two single-valued components", 1, {{0, L"<[StructureName]>"}, {0, L"-x"}}, L"S-2-x"},
      {"the in-flow pipes", 1, {{kInFlowPipes, pipeName}}, L"a"},
      // Empty results are left out; the bidirectional list is not expanded.
      {"a text that resolves to nothing per entry", 1, {{kAllPipes, L"<[NoSuchField]>"}}, L""},
      {"the bidirectional list", 1, {{kBidirectionalPipes, L"y"}}, L"y"},
  };
  for (const auto& c : cases) EXPECT_EQ(structureCell(structures[c.structure], c.components), c.cell) << c.what;
}

TEST_F(PipeAndStructureTables, ConnectedPressurePipesGiveOneLineEach) {
  {
    // The extension dictionary must exist before it can be opened. It is made in a block of its
    // own so that the write open ends before the structure is opened again for reading.
    EvWriteScope<PnDbStructure> structure(structures[0]);
    ASSERT_EQ(structure->createExtensionDictionary(), Oxad::eOk);
  }
  {
    EvReadScope<PnDbStructure> structure(structures[0]);
    EvWriteScope<OxDbDictionary> dictionary(structure->extensionDictionary());
    // After setAt() the constraint belongs to the dictionary, so it is closed and not deleted.
    auto* constraint = new NamingConstraint;
    constraint->addConnection({1, pipes[0], 0});
    // This pipe lies in the other network and is tied to the structure by this record alone. When
    // it turns up among the references below, the table must have followed the constraint.
    constraint->addConnection({1, outfallPipe, 0});
    OxDbObjectId id;
    ASSERT_EQ(dictionary->setAt(PnDbGravityPressureConstraintBase::kDictionaryKey, constraint, id), Oxad::eOk);
    constraint->close();
  }
  // Two records give the indexes 0 and 1, so the constraint's own names appear and not "a" and
  // "c".
  EXPECT_EQ(structureCell(structures[0], {{kPressurePipes, L"<[StructurePipeConnectedPipeName]>"}}), L"PP1\r\nPP2");
  // This structure has no constraint. Its list is empty, so the component's text is not written
  // even once.
  EXPECT_EQ(structureCell(structures[1], {{kPressurePipes, L"p"}}), L"") << "no constraint, no entries";
  // Structure tables, of networks or of chosen structures, depend on the constraint-tied
  // parts too.
  for (const auto& [kind, source] : {std::pair{Table::kChosenStructures, structures[0]},
                                     std::pair{Table::kNetworkStructures, stormId}}) {
    // The column has no components, which shows that the references come from the kind and the
    // sources and do not depend on what the columns display.
    EvReadScope<Table> table(addTable(kind, {source}, componentColumn({})));
    std::vector<OxDbObjectId> ids;
    table->collectReferences(ids);
    EXPECT_NE(std::find(ids.begin(), ids.end(), outfallPipe), ids.end()) << "kind " << kind;
  }
}

TEST_F(PipeAndStructureTables, ALinkedTableKeepsItsCellsAndGathersNoDependencies) {
  const OxDbObjectId id = addTable(Table::kNetworkPipes, {stormId}, nameColumn());
  const OxDbObjectId other = addTable(Table::kNetworkPipes, {outfallId}, nameColumn());
  {
    EvWriteScope<Table> table(id);
    ASSERT_EQ(table->setLinkId(other), Oxad::eOk);
    // Without the link, this source would add "c" at the update. Cells that still end with "b"
    // show that update() succeeds on a linked table but leaves its rows alone.
    ASSERT_EQ(table->addSource(outfallId), Oxad::eOk);
    ASSERT_EQ(table->update(), Oxad::eOk);
  }
  EXPECT_EQ(cellsOf(id), (Cells{{L"Name", L"a", L"b"}}));
  EvReadScope<Table> table(id);
  std::vector<OxDbObjectId> ids;
  table->collectReferences(ids);
  EXPECT_EQ(ids, std::vector<OxDbObjectId>{other}) << "only the table base's own: the linked table";
}

TEST_F(PipeAndStructureTables, TablesDependOnTheirNetworksPartsAndConnections) {
  // The set drops order and duplicates, so the comparisons below are about which objects are named
  // and not about how often or in what sequence.
  const auto references = [](const OxDbObjectId& id) {
    EvReadScope<Table> table(id);
    std::vector<OxDbObjectId> ids;
    table->collectReferences(ids);
    return std::set<OxDbObjectId>(ids.begin(), ids.end());
  };
  // A table over a network depends on the network and on its pipes and structures alike, even
  // though it lists just one of the two classes.
  std::set<OxDbObjectId> storm{stormId, pipes[0], pipes[1], structures[0], structures[1], structures[2]};
  EXPECT_EQ(references(addTable(Table::kNetworkStructures, {stormId}, nameColumn())), storm);
  EXPECT_EQ(references(addTable(Table::kNetworkPipes, {stormId}, nameColumn())), storm);
  // A chosen pipe: its network and the structures at its ends.
  EXPECT_EQ(references(addTable(Table::kChosenPipes, {pipes[0]}, nameColumn())),
            (std::set<OxDbObjectId>{stormId, structures[0], structures[1]}));
  // The source is a good network, yet with an unknown kind neither it nor its parts are gathered.
  EXPECT_TRUE(references(addTable(9, {stormId}, nameColumn())).empty()) << "an unknown kind depends on nothing";
}

TEST_F(PipeAndStructureTables, SourcesResolveToWhatTheKindAccepts) {
  // A source that the kind does not accept is no error: the call still answers eOk and leaves the
  // output as it was. Callers must therefore look at the id and not at the status.
  const struct {
    std::uint32_t kind;
    int source;  // 0 network, 1 pipe, 2 structure
    bool accepted;
  } cases[] = {{0, 0, true}, {0, 2, false}, {2, 0, true}, {1, 1, true}, {1, 2, false}, {3, 2, true}, {3, 1, false}};
  for (const auto& c : cases) {
    Table table;
    ASSERT_EQ(table.setKind(c.kind), Oxad::eOk);
    const OxDbObjectId source = c.source == 0 ? stormId : c.source == 1 ? pipes[0] : structures[0];
    // The id of the other network serves as a mark. None of the cases uses it as a source, so
    // finding it afterwards means that nothing was written.
    OxDbObjectId resolved = outfallId;
    EXPECT_EQ(table.resolveSource(source, resolved), Oxad::eOk) << c.kind << " " << c.source;
    EXPECT_EQ(resolved, c.accepted ? source : outfallId) << c.kind << " " << c.source;
  }
  Table table;
  OxDbObjectId resolved;
  // The named objects dictionary is neither a network nor a part, and only such an object gives an
  // error status.
  EXPECT_EQ(table.resolveSource(db.namedObjectsDictionaryId(), resolved), Oxad::eNotThatKindOfClass);
}

TEST_F(PipeAndStructureTables, TableLevelTextResolvesOnTheFirstListedPart) {
  // The field in the title is resolved on the first part that would be listed. Outfall before
  // Storm gives "c". When no source fits the kind, the field stays in the text unresolved.
  const struct {
    const char* what;
    std::uint32_t kind;
    std::vector<OxDbObjectId> sources;
    std::wstring text;
  } cases[] = {
      {"pipes of networks", Table::kNetworkPipes, {outfallId, stormId}, L"Table c"},
      {"structures of networks", Table::kNetworkStructures, {stormId}, L"Table S-1"},
      {"chosen pipes", Table::kChosenPipes, {pipes[1]}, L"Table b"},
      {"a structure as a chosen pipe", Table::kChosenPipes, {structures[0]}, L"Table <[ObjectNameHandle]>"},
      {"no source", Table::kNetworkPipes, {}, L"Table <[ObjectNameHandle]>"},
  };
  for (const auto& c : cases) {
    EvWriteScope<Table> table(addTable(c.kind, c.sources, nameColumn()));
    table->setTitle(L"Table <[ObjectNameHandle]>");
    // The table has one column, so 5 is not a column's index and the answer is the title. Index 0
    // in the next check is a column, and its heading comes back.
    EXPECT_EQ(table->getTableText(5), c.text) << c.what;
    EXPECT_EQ(table->getTableText(0), L"Name") << "a column's index gives its heading: " << c.what;
  }
}

TEST_F(PipeAndStructureTables, ChosenPartsBecomeNamedReferencesAndCopiesTakeTheKind) {
  EvWriteScope<Table> table(addTable(Table::kChosenStructures, {structures[0]}, componentColumn({})));
  ASSERT_EQ(table->addChosenPart(structures[1]), Oxad::eOk);
  // This structure is already the table's source from addTable() and is still taken as a chosen
  // part.
  ASSERT_EQ(table->addChosenPart(structures[0]), Oxad::eOk);
  // The references come from the added parts alone, in the order they were added. The source given
  // to addTable() makes none, or the count would be 3.
  EXPECT_EQ(table->buildNamedReferences(), 2);
  EXPECT_EQ(table->getNamedReferences(), (std::vector<PnScheduleNamedReference>{{L"", structures[1], 0},
                                                                               {L"", structures[0], 0}}));
  Table copy;
  ASSERT_EQ(table->copySettingsTo(&copy), Oxad::eOk);
  EXPECT_EQ(copy.getKind(), Table::kChosenStructures);
  EXPECT_EQ(copy.getColumnCount(), 1);
  // The chosen parts are still in the table, but a kind that lists networks makes no references
  // from them.
  ASSERT_EQ(table->setKind(Table::kNetworkStructures), Oxad::eOk);
  EXPECT_EQ(table->buildNamedReferences(), 0);
}

TEST_F(PipeAndStructureTables, TheRepresentationDrawsTheLaidOutTableAndRefusesOtherEntities) {
  const OxDbObjectId id = addTable(Table::kNetworkPipes, {stormId}, nameColumn());
  PnDbViewPipeAndStructureTable representation;
  OxGiDisplayList list;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&list);
  {
    // The draw data holds a plain pointer to the table, so the table must stay open from
    // prepareDraw() to finishDraw().
    EvReadScope<Table> table(id);
    stream.setEntity(table.get());
    std::unique_ptr<EvDispRepTData> data = representation.createData();
    ASSERT_EQ(representation.prepareDraw(stream, *data), PnDbDispRep::kPrepareDraw);
    auto* cache = PnViewPipeAndStructureTableTData::cast(data.get());
    EXPECT_EQ(cache->table, table.get());
    EXPECT_EQ(cache->source, &stream);
    EXPECT_TRUE(representation.draw(stream, *data));
    // finishDraw() clears both pointers, so the data does not point at a closed table or a
    // finished stream if it outlives them.
    representation.finishDraw(stream, *data);
    EXPECT_EQ(cache->table, nullptr);
    EXPECT_EQ(cache->source, nullptr);
  }
  std::vector<std::wstring> texts;
  // The list may hold other primitives too. Only the texts are compared, in drawing order: heading
  // first, then the rows.
  for (const OxGiPrimitive& primitive : list.primitives())
    if (primitive.kind == OxGiPrimitive::Kind::eText) texts.push_back(primitive.text);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Name", L"a", L"b"}));

  EvReadScope<PnDbPipe> pipe(pipes[0]);
  stream.setEntity(pipe.get());
  std::unique_ptr<EvDispRepTData> data = representation.createData();
  EXPECT_EQ(representation.prepareDraw(stream, *data), PnDbDispRep::kPrepareNothing);
  // draw() is called although prepareDraw() refused the pipe. It must notice that the data has no
  // table and answer false.
  EXPECT_FALSE(representation.draw(stream, *data)) << "no drawable without a table";
}

TEST_F(PipeAndStructureTables, ANetworkChangeMarksTheTablesGraphicsOutOfDate) {
  EvWriteScope<Table> table(addTable(Table::kNetworkPipes, {stormId}, nameColumn()));
  // The new table's mark is cleared first. The cases that must not set it come before the one that
  // does, because the mark stays once it is set.
  table->recordGraphicsModified(false);
  {
    EvReadScope<PnDbPipe> pipe(pipes[0]);
    table->onReferencedObjectChanged(pipe.get(), 1);
  }
  EXPECT_FALSE(table->isGraphicsModified()) << "a pipe is not a network";
  EvReadScope<PnDbNetwork> network(stormId);
  table->onReferencedObjectChanged(network.get(), 2);
  EXPECT_FALSE(table->isGraphicsModified()) << "reason 2";
  table->onReferencedObjectChanged(network.get(), 1);
  EXPECT_TRUE(table->isGraphicsModified());
}

TEST_F(PipeAndStructureTables, TablesHearOfTheNetworksTheyListAndShowThemAsTheyAreNow) {
  // The parameter hides the fixture's networkId, so the network asked is the one passed in.
  const auto registeredOn = [](const OxDbObjectId& networkId, const OxDbObjectId& tableId) {
    EvReadScope<PnDbNetwork> network(networkId);
    return network->hasPersistentReactor(tableId);
  };
  const OxDbObjectId outfallTable = addTable(Table::kNetworkPipes, {outfallId}, nameColumn());
  const OxDbObjectId chosenTable = addTable(Table::kChosenPipes, {pipes[0]}, nameColumn());
  EXPECT_FALSE(registeredOn(outfallId, outfallTable)) << "updated before it was in the drawing";
  // Now that both tables are in the drawing, the second update() can register them on their
  // networks.
  for (const OxDbObjectId& id : {outfallTable, chosenTable}) {
    EvWriteScope<Table> table(id);
    ASSERT_EQ(table->update(), Oxad::eOk);
  }
  EXPECT_TRUE(registeredOn(outfallId, outfallTable));
  EXPECT_FALSE(registeredOn(stormId, outfallTable));
  EXPECT_TRUE(registeredOn(stormId, chosenTable)) << "the network of a chosen pipe";
  Table loose;
  // A table outside a drawing cannot be registered on a network, so the call reports this instead
  // of succeeding without effect.
  EXPECT_EQ(loose.registerOnNetworks(), Oxad::eNotInDatabase);

  // A pipe's own change does not reach the table; its network's does: the rows are built
  // again and the graphics marked out of date.
  {
    EvWriteScope<Table> table(outfallTable);
    ASSERT_EQ(table->recordGraphicsModified(false), Oxad::eOk);
  }
  // The name changes in the pipe, but the table still shows the old "c" because nothing has told
  // it to build its rows again.
  rename(outfallPipe, L"c2");
  EXPECT_EQ(cellsOf(outfallTable), (Cells{{L"Name", L"c"}}));
  {
    EvWriteScope<PnDbNetwork> network(outfallId);
    // The new network name appears in no cell. The change only serves to notify the table, which
    // then picks up the pipe's earlier renaming as well.
    ASSERT_EQ(network->setName(EvRmCString(L"Outfall 2")), Oxad::eOk);
  }
  EXPECT_EQ(cellsOf(outfallTable), (Cells{{L"Name", L"c2"}}));
  EvReadScope<Table> table(outfallTable);
  EXPECT_TRUE(table->isGraphicsModified());
  // Building the rows again writes to the table from within the notification. Afterwards only this
  // read scope may hold it open, or later opens would meet a leftover write.
  EXPECT_TRUE(table->isReadEnabled() && !table->isWriteEnabled());
}

TEST_F(PipeAndStructureTables, TheAttributeCategoryIsThePipeNetworkCategoryOfTheTablesDrawing) {
  constexpr std::uint32_t kSetting = 0x04000001;
  // The value is stored through the drawing settings and read back below through the table's
  // category, which shows that both use the same node of the same drawing.
  ASSERT_TRUE(PnvDrawingSettings::setString(&db, L"PnPipeNetwork", kSetting, L"metric"));
  EvReadScope<Table> table(addTable(Table::kNetworkPipes, {stormId}, nameColumn()));
  const PnvAttributeCategory category = table->getAttributeCategory();
  EXPECT_EQ(category.name(), L"PnPipeNetwork");
  EXPECT_EQ(category.database(), &db);
  EXPECT_EQ(category.settingsNodeId(), PnvDrawingSettings::nodeId(&db, L"PnPipeNetwork", false));
  EvRmCString value;
  ASSERT_TRUE(category.getString(kSetting, value));
  EXPECT_EQ(value, L"metric");
  Table loose;
  // A table outside a drawing has no database of its own and falls back to the host's working
  // database.
  EXPECT_EQ(loose.getAttributeCategory().database(), oxdbHostApplicationServices()->workingDatabase());
}

}  // namespace

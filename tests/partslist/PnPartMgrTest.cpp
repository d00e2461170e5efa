// The part manager over the sample catalog: family loading, searches, applying sizes and resizing pipes.
#include <gtest/gtest.h>

#include "PnPartMgrTestSupport.h"
#include "catalog/PnPartTableCache.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRawTable.h"
#include "parts/PnDbNetworkPartDef.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"

using namespace pmtest;

namespace {

// Shared helpers for the tests below. The attribute helpers open the pipe in a scope that ends
// when they return, so a test can read elevations, let the manager resize the pipe by its id, and
// read them again.
class PartMgr : public PartMgrCatalog {
protected:
  // A size filter of the drawing's parts-list kind, not in a list, holding the fields.
  OxDbObjectId addSizeFilter(std::initializer_list<const PnDataField*> fields) {
    // The filter is given to the database by addOxDbObject and afterwards only closed, not
    // deleted. It has to be closed before its id goes to a manager, which then opens the filter
    // itself.
    auto* filter = new PnDbPartSizeFilter;
    for (const PnDataField* field : fields) filter->addPartDataField(*field);
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, filter, db.namedObjectsDictionaryId()), Oxad::eOk);
    filter->close();
    return id;
  }
  // Name and code both start as the context name, and no value is set, so the caller must set one.
  // The data source decides where the manager puts the field: a fixed list or basic table field
  // joins the search, a runtime append field goes to the runtime record.
  static PnDataField makeField(int contextId, std::uint32_t dataType, std::uint32_t source) {
    PnDataField field;
    field.getHeader()->setContextId(contextId);
    field.getHeader()->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
    field.getHeader()->setCode(PnNetworkPartEnumMapMgr::getContextName(contextId));
    field.getHeader()->setDataType(dataType);
    field.getHeader()->setDataSource(source);
    return field;
  }
  // A result of 1 from getAttribute means the value was filled in. EXPECT does not stop the test,
  // so after a failure the returned number means nothing.
  double attribute(const OxDbObjectId& pipeId, std::uint32_t id) {
    EvReadScope<PnDbPipe> pipe(pipeId);
    PnAttribute value(id);
    EXPECT_EQ(pipe->getAttribute(value, nullptr), 1);
    return value.realValue();
  }
  // With hold 1 a resize keeps the crown elevations, with 0 the invert elevations; the resizing
  // test runs both.
  void setHold(const OxDbObjectId& pipeId, int hold) {
    EvWriteScope<PnDbPipe> pipe(pipeId);
    PnAttribute value(PnPipeAttributeId::kPipeHoldOnResize);
    value.setIntValue(hold);
    EXPECT_EQ(pipe->setAttribute(value, nullptr), 1);
  }
};

TEST_F(PartMgr, AFamilyIdInAnotherCaseDoesNotReloadButANewIdDoes) {
  PnPartMgr manager(catalog);
  ASSERT_TRUE(manager.setPipeFamily(kCircularPipeFamily));
  // Kept only to compare addresses: the same pointer after the second setPipeFamily shows that the
  // table was not replaced.
  const PnDataRawTable* loaded = manager.getPipeFamilyTable();
  std::wstring lower = kCircularPipeFamily;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  ASSERT_TRUE(manager.setPipeFamily(lower));
  EXPECT_EQ(manager.getPipeFamilyTable(), loaded);
  EXPECT_TRUE(manager.isPipeSizedByDiameter());
  ASSERT_TRUE(manager.setPipeFamily(kEllipticalPipeFamily));
  EXPECT_NE(manager.getPipeFamilyTable(), nullptr);
  // A family that cannot be found also drops the table loaded before it, so the elliptical table
  // does not stay current after the failure.
  EXPECT_FALSE(manager.setPipeFamily(L"00000000-0000-0000-0000-000000000000"));
  EXPECT_EQ(manager.getPipeFamilyTable(), nullptr);
}

TEST_F(PartMgr, ASecondManagerTakesTheFamilyTableFromTheCatalogsCacheWithoutReadingTheFile) {
  {
    // The first manager is gone before the cache is looked at, so the table must outlive the
    // manager that loaded it.
    PnPartMgr first(catalog);
    ASSERT_TRUE(first.setPipeFamily(kCircularPipeFamily));
  }
  ASSERT_NE(catalog->getRawTableCache(PnDomain::ePipe), nullptr);
  EXPECT_EQ(catalog->getRawTableCache(PnDomain::ePipe)->find(kCircularPipeFamily) != nullptr, true);
  // With the table file gone only the cache can give the family.
  std::filesystem::remove(folder / "Pipes" / "Circular Pipes" / "Concrete Circular Pipe.xml");
  PnPartMgr second(catalog);
  ASSERT_TRUE(second.setPipeFamily(kCircularPipeFamily));
  EXPECT_TRUE(second.isPipeSizedByDiameter());
}

TEST_F(PartMgr, APipeTableWithoutInnerDiameterSizesByInnerWidthThroughout) {
  PnPartMgr manager(catalog);
  ASSERT_TRUE(manager.setPipeFamily(kEllipticalPipeFamily));
  EXPECT_FALSE(manager.isPipeSizedByDiameter());
  std::vector<double> widths;
  manager.getPipeSizeValues(widths);
  ASSERT_FALSE(widths.empty());
  // The size is taken from the table's own list, so an exact match exists. Although the method is
  // named for the diameter, it must match the inner width column here.
  ASSERT_TRUE(manager.selectPipeSizeByDiameter(widths.back()));
  EXPECT_DOUBLE_EQ(manager.getCurrentPipeInnerSize(), widths.back());
  // findFieldByType points this at the field in the current row; the ASSERT guards the dereference
  // that follows.
  PnDataField* width = nullptr;
  ASSERT_TRUE(manager.getCurrentPipeRow()->findFieldByType(PnContextId::ePipeInnerWidth, width));
  EXPECT_DOUBLE_EQ(width->getDoubleValue(), widths.back());
}

TEST_F(PartMgr, TheNullStructureFilterBuildsItsNineFieldRecordAndPutsNoFilterFieldIntoTheQuery) {
  PnPartMgr manager(catalog);
  // A real search value of 1.2 is put in the filter on purpose: the empty search record below then
  // shows that the null family ignores filter fields, not that there were none.
  PnDataField diameter = makeField(PnContextId::eStructDiameter, PnDataType::eDouble, PnDataSource::eBasicTable);
  diameter.setDoubleValue(1.2);
  const OxDbObjectId filter = addSizeFilter({&diameter});
  ASSERT_TRUE(manager.setStructureSizeFilter(PnPartMgr::kNullStructureFamilyId, filter));
  EXPECT_TRUE(manager.isNullStructureFamily());
  EXPECT_EQ(manager.getStructureFamilyTable(), nullptr);
  EXPECT_EQ(manager.getStructureQuery().getSearchRecord().getFieldCount(), 0);
  ASSERT_NE(manager.getNullStructureRecord(), nullptr);
  const PnDataRecord& record = *manager.getNullStructureRecord();
  ASSERT_EQ(record.getFieldCount(), 9);
  // The position of each context id is part of the check, because the lines below read fields by
  // index: index 1 is 208 with the family id, index 4 is 201, index 6 is 500 and index 7 is 501.
  const int order[] = {200, 208, 203, 205, 201, 202, 500, 501, 502};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(record.getFieldAt(i)->getContextId(), order[i]) << i;
  EXPECT_EQ(record.getFieldAt(1)->getStringValue(), PnPartMgr::kNullStructureFamilyId);
  EXPECT_EQ(record.getFieldAt(4)->getStringValue(), L"Struct_Null");
  EXPECT_EQ(record.getFieldAt(6)->getStringValue(), L"BoundingShape_Sphere");
  EXPECT_EQ(record.getFieldAt(7)->getHeader()->getDataSource(), PnDataSource::eRangeList);
}

TEST_F(PartMgr, RuntimeAppendFieldsNeverReachTheSearchRecordAndAreWrittenOntoTheSizedPart) {
  PnPartMgr manager(catalog);
  // Two fields with different sources go into one filter. Field 514 from a fixed list must be the
  // only one in the search record, and field 13 must be the only one in the runtime record.
  PnDataField frame = makeField(514, PnDataType::eString, PnDataSource::eFixedList);
  frame.setStringValue(L"Standard Frame");
  PnDataField note = makeField(13, PnDataType::eString, PnDataSource::eRuntimeAppend);
  note.setStringValue(L"kept on the part");
  const OxDbObjectId filter = addSizeFilter({&frame, &note});
  ASSERT_TRUE(manager.setStructureSizeFilter(kCylinderFamily, filter));
  const PnDataRecord& search = manager.getStructureQuery().getSearchRecord();
  ASSERT_EQ(search.getFieldCount(), 1);
  EXPECT_EQ(search.getFieldAt(0)->getContextId(), 514);
  ASSERT_EQ(manager.getStructureRuntimeRecord().getFieldCount(), 1);

  const OxDbObjectId id = addStructure();
  EvWriteScope<PnDbStructure> structure(id);
  // Starting at -1 means that a 0 afterwards can only have been written by the call.
  int status = -1;
  manager.createStructure(status, &db, structure.get());
  ASSERT_EQ(status, 0);
  EvRmCString text;
  EXPECT_TRUE(structure->getPartDataValueAsString(13, 0, text));
  EXPECT_EQ(text, L"kept on the part");
}

TEST_F(PartMgr, TheNextPipeSizeAboveIsTheSmallestLargerOneAndNoneAboveTheLargest) {
  PnPartMgr manager(catalog);
  ASSERT_TRUE(manager.setPipeFamily(kCircularPipeFamily));
  int status = -1;
  double next = 0.0;
  // The comparison is strict: 15.0 is itself a size in the table, yet the answer is 18.0.
  manager.findNextPipeSizeAbove(status, 15.0, next);
  EXPECT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(next, 18.0);
  // A marker value: 24.0 is the largest size, so the call must report eNoPipeSize and leave the
  // output as it was.
  next = -1.0;
  manager.findNextPipeSizeAbove(status, 24.0, next);
  EXPECT_EQ(status, PnPartMgr::eNoPipeSize);
  EXPECT_DOUBLE_EQ(next, -1.0);
}

TEST_F(PartMgr, AValueOnARangeBoundIsKeptAndOneOutsideIsClamped) {
  PnPartMgr manager(catalog);
  ASSERT_TRUE(manager.setStructureFamily(kCylinderFamily));
  PnDataField height = makeField(PnContextId::eStructRimToSumpHeight, PnDataType::eDouble, PnDataSource::eRangeList);
  // Replaces the context name that makeField stored as the code.
  height.getHeader()->setCode(L"SRS");
  // One input with the expected return value and the field's value afterwards. The result is true
  // only when the field was changed.
  struct Case {
    double value;
    bool clamped;
    double after;
  };
  // The range runs from 1000 to 8000 with both ends included. 1000 stays and gives false, 900
  // becomes 1000 and gives true, and 9000 comes down to 8000.
  for (const Case& c : {Case{1000.0, false, 1000.0}, Case{8000.0, false, 8000.0}, Case{900.0, true, 1000.0},
                        Case{9000.0, true, 8000.0}, Case{2500.0, false, 2500.0}}) {
    height.setDoubleValue(c.value);
    EXPECT_EQ(manager.clampToStructureRange(&height), c.clamped) << c.value;
    EXPECT_DOUBLE_EQ(height.getDoubleValue(), c.after) << c.value;
  }
}

TEST_F(PartMgr, AJunctionWhoseClearanceColumnsAreRangesKeepsBothClearancesZero) {
  const auto table = folder / "Structures" / "Cylindrical Structures" / "Concentric Cylindrical Structure.xml";
  // The new columns are put in front of the Part Domain column by matching its opening text and
  // writing it back at the end. The file must be edited before the family is loaded, since a
  // loaded table is served from the cache.
  replaceIn(table, "<ColumnConst desc=\"Part Domain\"",
            "<ColumnRangeList desc=\"Barrel Pipe Clearance\" dataType=\"float\" unit=\"mm\" name=\"SBPC\" id=\"CCR7\" "
            "visible=\"1\" context=\"StructBarrelPipeClearance\" index=\"0\"><Item id=\"i0\" rangeVal=\"Min\">10</Item>"
            "<Item id=\"i1\" rangeVal=\"Max\">20</Item></ColumnRangeList>"
            "<ColumnRangeList desc=\"Vertical Pipe Clearance\" dataType=\"float\" unit=\"mm\" name=\"SVPC\" id=\"CCR8\" "
            "visible=\"1\" context=\"StructVertPipeClearance\" index=\"0\"><Item id=\"i0\" rangeVal=\"Min\">10</Item>"
            "<Item id=\"i1\" rangeVal=\"Max\">20</Item></ColumnRangeList>"
            "<ColumnConst desc=\"Part Domain\"");
  PnPartMgr manager(catalog);
  ASSERT_TRUE(manager.setStructureFamily(kCylinderFamily));
  // A range offers no single value, so neither its minimum of 10 nor its maximum of 20 is taken
  // and the clearance stays 0.
  EXPECT_DOUBLE_EQ(manager.getBarrelPipeClearance(), 0.0);
  EXPECT_DOUBLE_EQ(manager.getVerticalPipeClearance(), 0.0);

  // Constant columns give their values in drawing units.
  replaceIn(table, "<ColumnRangeList desc=\"Barrel Pipe Clearance\"", "<ColumnRangeList desc=\"Unused\"");
  // The range column is moved to another context, so that the barrel clearance context now belongs
  // to the constant column added after it, with 300 mm.
  replaceIn(table, "context=\"StructBarrelPipeClearance\" index=\"0\"><Item id=\"i0\" rangeVal=\"Min\">10</Item>"
                   "<Item id=\"i1\" rangeVal=\"Max\">20</Item></ColumnRangeList>",
            "context=\"StructHorizPipeClearance\" index=\"0\"><Item id=\"i0\" rangeVal=\"Min\">10</Item>"
            "<Item id=\"i1\" rangeVal=\"Max\">20</Item></ColumnRangeList><ColumnConst desc=\"Barrel Pipe Clearance\" "
            "dataType=\"float\" unit=\"mm\" name=\"SBPC\" id=\"CC20\" visible=\"1\" context=\"StructBarrelPipeClearance\" "
            "index=\"0\">300</ColumnConst>");
  PnPartMgr fresh(catalog);
  // The old catalog may still hold the table read before the edit. Emptying the map makes the next
  // getPartCatalog build a new catalog, which reads the changed file.
  clearPartCatalogMap(getPartCatalogMap());
  PnPartCatalogId id;
  PnPartMgr reread(getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id)));
  ASSERT_TRUE(reread.setStructureFamily(kCylinderFamily));
  // 300 mm in the table becomes 0.3 in drawing units.
  EXPECT_DOUBLE_EQ(reread.getBarrelPipeClearance(), 0.3);
  EXPECT_DOUBLE_EQ(reread.getVerticalPipeClearance(), 0.3);
}

TEST_F(PartMgr, CreatePipeWithoutAFamilyTakesThePipesOwn) {
  PnPartMgr first(catalog);
  // Gives the pipe a part from the catalog, and with it the family id that the second manager
  // picks up.
  const OxDbObjectId id = sizedPipe(first, 15.0);
  PnPartMgr manager(catalog);
  EvWriteScope<PnDbPipe> pipe(id);
  int status = -1;
  // The manager has no family yet: it takes the pipe's, and its table's row 0 is current.
  ASSERT_TRUE(manager.getPipeFamily().empty());
  // The call fails for want of a size but still leaves the family loaded, which is why a size can
  // be selected next without calling setPipeFamily.
  manager.createPipe(status, &db, pipe.get());
  EXPECT_EQ(status, Oxad::eKeyNotFound) << "no size was selected yet";
  EXPECT_EQ(manager.getPipeFamily(), pipe->getCatalogPartId());
  ASSERT_TRUE(manager.selectPipeSizeByDiameter(24.0));
  manager.createPipe(status, &db, pipe.get());
  EXPECT_EQ(status, 0);
  // Sizes are selected in the table's unit and stored on the part in drawing units, a thousandth
  // of the number: 24.0 becomes 0.024.
  EXPECT_DOUBLE_EQ(pipe->getPartDataDouble(PnContextId::ePipeInnerDiameter, 0), 0.024);
}

TEST_F(PartMgr, APartOpenedFromTheStoredIdNeverGetsTheRuntimeFields) {
  PnPartMgr manager(catalog);
  ASSERT_TRUE(manager.setPipeFamily(kCircularPipeFamily));
  PnDataField note = makeField(13, PnDataType::eString, PnDataSource::eRuntimeAppend);
  note.setStringValue(L"runtime");
  PnDataField diameter = makeField(PnContextId::ePipeInnerDiameter, PnDataType::eDouble, PnDataSource::eBasicTable);
  diameter.setDoubleValue(18.0);
  // One filter does two things: the diameter selects the 18.0 row, and the note goes to the
  // runtime record.
  ASSERT_TRUE(manager.setPipeSizeFilter(addSizeFilter({&diameter, &note})));
  ASSERT_EQ(manager.getPipeRuntimeRecord().getFieldCount(), 1);
  const OxDbObjectId stored = addPipe({0, 0, 0}, {5, 0, 0});
  manager.setPipeId(stored);
  int status = -1;
  // With no pipe passed in, the manager opens the one whose id was set. The part gets its size
  // this way, but not the runtime note.
  manager.createPipe(status, &db, nullptr);
  ASSERT_EQ(status, 0);
  const OxDbObjectId handed = addPipe({0, 0, 0}, {5, 0, 0});
  {
    EvWriteScope<PnDbPipe> pipe(handed);
    // The stored id is still set, but the pipe passed in is the one that gets sized, and it also
    // receives the note.
    manager.createPipe(status, &db, pipe.get());
    ASSERT_EQ(status, 0);
  }
  EvRmCString text;
  EvReadScope<PnDbPipe> fromId(stored);
  EXPECT_DOUBLE_EQ(fromId->getPartDataDouble(PnContextId::ePipeInnerDiameter, 0), 0.018);
  EXPECT_FALSE(fromId->getPartDataValueAsString(13, 0, text));
  EvReadScope<PnDbPipe> given(handed);
  EXPECT_TRUE(given->getPartDataValueAsString(13, 0, text));
  EXPECT_EQ(text, L"runtime");
}

// The failures come in a fixed order: a null database gives eNoDatabase even with a structure at
// hand, and a null structure gives eNullObjectId as long as no structure id is set.
TEST_F(PartMgr, CreateStructureWithTheFamilyLoadedNeedsADatabaseAndAStructure) {
  PnPartMgr manager(catalog);
  ASSERT_TRUE(manager.setStructureFamily(kCylinderFamily));
  int status = -1;
  const OxDbObjectId id = addStructure();
  {
    // The write scope must end before the last call, where the manager opens the same structure by
    // its id.
    EvWriteScope<PnDbStructure> structure(id);
    manager.createStructure(status, nullptr, structure.get());
    EXPECT_EQ(status, Oxad::eNoDatabase);
  }
  manager.createStructure(status, &db, nullptr);
  EXPECT_EQ(status, Oxad::eNullObjectId);
  manager.setStructureId(id);
  manager.createStructure(status, &db, nullptr);
  EXPECT_EQ(status, 0);
  EvReadScope<PnDbStructure> structure(id);
  EXPECT_FALSE(structure->getPartDefId().isNull());
  // No size was selected: loading a structure family is enough for createStructure, whereas
  // createPipe reports eKeyNotFound in that state.
  EXPECT_DOUBLE_EQ(structure->getPartDataDouble(PnContextId::eStructInnerDiameter, 0), 1.0);
}

TEST_F(PartMgr, ResizingKeepsTheCrownsOrTheInvertsAsThePipeSays) {
  for (const int hold : {0, 1}) {
    PnPartMgr manager(catalog);
    const OxDbObjectId id = sizedPipe(manager, 12.0);
    setHold(id, hold);
    // The elevations have to be read before the resize, as they are the only record of where the
    // pipe was.
    const double crown[2] = {attribute(id, PnPipeAttributeId::kStartCrownElevation),
                             attribute(id, PnPipeAttributeId::kEndCrownElevation)};
    const double invert[2] = {attribute(id, PnPipeAttributeId::kStartInvertElevation),
                              attribute(id, PnPipeAttributeId::kEndInvertElevation)};
    int status = -1;
    // The last argument false asks for the size 24.0 itself; true would look for the next larger
    // one.
    manager.changePipeDiameter(status, id, 24.0, false);
    ASSERT_EQ(status, 0);
    {
      EvReadScope<PnDbPipe> pipe(id);
      EXPECT_DOUBLE_EQ(pipe->getPartDataDouble(PnContextId::ePipeInnerDiameter, 0), 0.024);
    }
    // Pairs the saved numbers with the attribute ids chosen below, so that one loop serves both
    // hold settings.
    const double* kept = hold == 1 ? crown : invert;
    const double* moved = hold == 1 ? invert : crown;
    const std::uint32_t keptIds[2] = {
        hold == 1 ? PnPipeAttributeId::kStartCrownElevation : PnPipeAttributeId::kStartInvertElevation,
        hold == 1 ? PnPipeAttributeId::kEndCrownElevation : PnPipeAttributeId::kEndInvertElevation};
    const std::uint32_t movedIds[2] = {
        hold == 1 ? PnPipeAttributeId::kStartInvertElevation : PnPipeAttributeId::kStartCrownElevation,
        hold == 1 ? PnPipeAttributeId::kEndInvertElevation : PnPipeAttributeId::kEndCrownElevation};
    for (int end = 0; end < 2; ++end) {
      EXPECT_NEAR(attribute(id, keptIds[end]), kept[end], 1e-9) << hold;
      // The free side moves by the whole growth in diameter, 0.024 - 0.012 = 0.012. The absolute
      // value is needed because the inverts go down when the crowns are held, while the crowns go
      // up when the inverts are held.
      EXPECT_NEAR(std::abs(attribute(id, movedIds[end]) - moved[end]), 0.024 - 0.012, 1e-9) << hold;
    }
  }
}

TEST_F(PartMgr, WithThePipeIdSetTheListChoicesStayAndOnlyTheDiameterChanges) {
  PnPartMgr manager(catalog);
  const OxDbObjectId id = addPipe({0, 0, 0}, {10, 0, 0});
  ASSERT_TRUE(manager.setPipeFamily(kCircularPipeFamily));
  PnDataQuery query;
  query.addSearchField(PnContextId::ePipeInnerDiameter, 0, 15.0, L"PID");
  // The material is a list choice that the diameter alone does not settle, so it shows whether the
  // later resize keeps the pipe's own choices.
  query.addSearchField(PnContextId::eMaterialType, 0, L"Non-Reinforced Concrete", L"Mat");
  ASSERT_TRUE(manager.findPipeSizes(query));
  int status = -1;
  {
    EvWriteScope<PnDbPipe> pipe(id);
    manager.createPipe(status, &db, pipe.get());
    ASSERT_EQ(status, 0);
  }
  // Set only after the write scope has closed, so that the manager can open the pipe by this id.
  manager.setPipeId(id);
  manager.changePipeDiameter(status, id, 18.0, false);
  ASSERT_EQ(status, 0);
  EvReadScope<PnDbPipe> pipe(id);
  EvRmCString material;
  ASSERT_TRUE(pipe->getMaterial(material));
  EXPECT_EQ(material, L"Non-Reinforced Concrete");
  EXPECT_DOUBLE_EQ(pipe->getPartDataDouble(PnContextId::ePipeInnerDiameter, 0), 0.018);
}

TEST_F(PartMgr, TheNextLargerSizeAboveEverySizeGivesNoSizeAndChangesNothing) {
  PnPartMgr manager(catalog);
  const OxDbObjectId id = sizedPipe(manager, 15.0);
  // The part definition's id before the resize: the failed call must leave it alone, and the
  // successful one must replace it.
  OxDbObjectId before;
  {
    EvReadScope<PnDbPipe> pipe(id);
    before = pipe->getPartDefId();
  }
  int status = -1;
  // The table ends at 24.0, so nothing lies above 30.0 and the pipe must not fall back to the
  // largest size.
  manager.changePipeDiameter(status, id, 30.0, true);
  EXPECT_EQ(status, PnPartMgr::eNoPipeSize);
  {
    EvReadScope<PnDbPipe> pipe(id);
    EXPECT_EQ(pipe->getPartDefId(), before);
  }
  // 16.0 is not a size in the table; with true the search goes up to 18.0, stored as 0.018.
  manager.changePipeDiameter(status, id, 16.0, true);
  EXPECT_EQ(status, 0);
  EvReadScope<PnDbPipe> pipe(id);
  EXPECT_DOUBLE_EQ(pipe->getPartDataDouble(PnContextId::ePipeInnerDiameter, 0), 0.018);
  EXPECT_NE(pipe->getPartDefId(), before);
}

}  // namespace

// The network utilities that resize a pipe through a part manager of their own, and the catalog of a part.
#include <gtest/gtest.h>

#include "PnPartMgrTestSupport.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataIds.h"
#include "structure/PnImpStructure.h"

using namespace pmtest;

namespace {

class NetworkUtilsResize : public PartMgrCatalog {
protected:
  double innerDiameter(const OxDbObjectId& id) {
    EvReadScope<PnDbPipe> pipe(id);
    return pipe->getPartDataDouble(PnContextId::ePipeInnerDiameter, 0);
  }
};

}  // namespace

TEST_F(NetworkUtilsResize, APipeIsResizedInItsOwnFamilyOrTheFamilyGiven) {
  PnPartMgr manager(catalog);
  const OxDbObjectId id = sizedPipe(manager, 12.0);
  EXPECT_EQ(PnNetworkUtils::getPartCatalogOfPart(id), catalog);
  int status = -1;
  PnNetworkUtils::changePipeDiameter(status, id, 18.0, false);
  ASSERT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(innerDiameter(id), 0.018);
  // The next larger size of a diameter between two sizes.
  PnNetworkUtils::changePipeDiameter(status, id, kCircularPipeFamily, 20.0, true);
  ASSERT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(innerDiameter(id), 0.024);
  // Above every size: no size, nothing changes.
  PnNetworkUtils::changePipeDiameter(status, id, 30.0, true);
  EXPECT_EQ(status, PnPartMgr::eNoPipeSize);
  EXPECT_DOUBLE_EQ(innerDiameter(id), 0.024);
}

TEST_F(NetworkUtilsResize, MissingFamiliesAndPipesAreRefusedAndAPipeWithoutAFamilyStaysAsItIs) {
  PnPartMgr manager(catalog);
  const OxDbObjectId sized = sizedPipe(manager, 12.0);
  int status = -1;
  PnNetworkUtils::changePipeDiameter(status, sized, L"", 18.0, false);
  EXPECT_EQ(status, PnPartMgr::eFamilyNotLoadable);
  PnNetworkUtils::changePipeDiameter(status, OxDbObjectId::kNull, kCircularPipeFamily, 18.0, false);
  EXPECT_EQ(status, Oxad::eNullObjectId);
  PnNetworkUtils::changePipeDiameter(status, sized, L"NO-SUCH-FAMILY", 18.0, false);
  EXPECT_EQ(status, PnPartMgr::eFamilyNotLoadable);
  EXPECT_DOUBLE_EQ(innerDiameter(sized), 0.012);
  // The overload that reads the family: the open's status, or nothing for no family.
  PnNetworkUtils::changePipeDiameter(status, OxDbObjectId::kNull, 18.0, false);
  EXPECT_EQ(status, Oxad::eNullObjectId);
  const OxDbObjectId bare = addPipe({0, 0, 0}, {5, 0, 0});
  PnNetworkUtils::changePipeDiameter(status, bare, 18.0, false);
  EXPECT_EQ(status, 0);
  EvReadScope<PnDbPipe> pipe(bare);
  EXPECT_TRUE(pipe->getPartDefId().isNull());
  // A part that does not open belongs to the drawing's current catalog.
  EXPECT_EQ(PnNetworkUtils::getPartCatalogOfPart(OxDbObjectId::kNull), catalog);
}

TEST_F(NetworkUtilsResize, TheBarrelHeightComesFromTheFamilyAndOnlyAConstantClearanceReplacesIt) {
  const auto table = folder / "Structures" / "Cylindrical Structures" / "Concentric Cylindrical Structure.xml";
  // A barrel height, and a clearance that is a range: the range does not count.
  replaceIn(table, "<ColumnConst desc=\"Part Domain\"",
            "<ColumnRangeList desc=\"Barrel Pipe Clearance\" dataType=\"float\" unit=\"mm\" name=\"SBPC\" id=\"CCR7\" "
            "visible=\"1\" context=\"StructBarrelPipeClearance\" index=\"0\"><Item id=\"i0\" rangeVal=\"Min\">10</Item>"
            "<Item id=\"i1\" rangeVal=\"Max\">20</Item></ColumnRangeList>"
            "<ColumnConst desc=\"Barrel Height\" dataType=\"float\" unit=\"mm\" name=\"SBH\" id=\"CC21\" visible=\"1\" "
            "context=\"StructBarrelHeight\" index=\"0\">1500</ColumnConst>"
            "<ColumnConst desc=\"Part Domain\"");
  clearPartCatalogMap(getPartCatalogMap());
  const OxDbObjectId id = addStructure();
  {
    EvWriteScope<PnDbStructure> structure(id);
    PnDataField family;
    family.getHeader()->setContextId(PnContextId::eCatalogPartId);
    family.getHeader()->setContextName(PnNetworkPartEnumMapMgr::getContextName(PnContextId::eCatalogPartId));
    family.getHeader()->setDataType(PnDataType::eString);
    family.setStringValue(kCylinderFamily);
    PnImpStructure::cast(structure->implementation())->getPartDataRecord()->addDataField(family);
  }
  EXPECT_DOUBLE_EQ(PnNetworkUtils::getStructureBarrelHeight(id), 1.5);

  // A constant clearance takes the barrel height's place.
  replaceIn(table, "<ColumnRangeList desc=\"Barrel Pipe Clearance\"", "<ColumnRangeList desc=\"Unused\"");
  replaceIn(table, "context=\"StructBarrelPipeClearance\" index=\"0\"><Item id=\"i0\"",
            "context=\"StructHorizPipeClearance\" index=\"0\"><Item id=\"i0\"");
  replaceIn(table, "<ColumnConst desc=\"Part Domain\"",
            "<ColumnConst desc=\"Barrel Pipe Clearance\" dataType=\"float\" unit=\"mm\" name=\"SBPC\" id=\"CC20\" "
            "visible=\"1\" context=\"StructBarrelPipeClearance\" index=\"0\">300</ColumnConst>"
            "<ColumnConst desc=\"Part Domain\"");
  clearPartCatalogMap(getPartCatalogMap());
  EXPECT_DOUBLE_EQ(PnNetworkUtils::getStructureBarrelHeight(id), 0.3);

  // No structure, or a structure of no family that loads: 0.
  EXPECT_EQ(PnNetworkUtils::getStructureBarrelHeight(OxDbObjectId::kNull), 0.0);
  EXPECT_EQ(PnNetworkUtils::getStructureBarrelHeight(addPipe({0, 0, 0}, {1, 0, 0})), 0.0);
  EXPECT_EQ(PnNetworkUtils::getStructureBarrelHeight(addStructure()), 0.0);
}

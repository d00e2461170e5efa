// PnPartOperationsTestSupport.h — the sample catalog with families measured in metres, for resizing, swapping and matching.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "PnPartMgrTestSupport.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnMessageService.h"

namespace optest {

// Families the fixture adds to the sample catalog (all in metres, drawn as the sample
// cylinder and circular pipe content).
inline constexpr const wchar_t* kJunctionFamily = L"3C0D5A61-1111-4A11-8A11-0000000000A1";
// Shares its XML file folder, search attributes and height range with the degree inlet below; only
// the clearance unit and the identity tell the two tables apart.
inline constexpr const wchar_t* kInletFamily = L"3C0D5A61-2222-4A22-8A22-0000000000B2";
// Its StructVertPipeClearance carries the unit "deg" where the other structure families here have
// "m".
inline constexpr const wchar_t* kDegreeInletFamily = L"3C0D5A61-3333-4A33-8A33-0000000000C3";
// Its height is the single constant 2.0, so this family offers no range of heights to choose from.
inline constexpr const wchar_t* kFixedInletFamily = L"3C0D5A61-4444-4A44-8A44-0000000000D4";
inline constexpr const wchar_t* kMetrePipeFamily = L"3C0D5A61-5555-4A55-8A55-0000000000E5";

// Turns each wide character into one char, which keeps the text intact only for plain ASCII such
// as the family ids above.
inline std::string narrow(const wchar_t* text) { return std::string(text, text + std::wcslen(text)); }

// Opens the pXMLTable element without closing it; structureTable and pipeTable append the closing
// tag after their last column.
inline std::string header() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pXMLTable xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n";
}
// The file is a path below the domain's content folder and has to name a drawing that the base
// fixture's SetUp writes: Cylinder.pnd or Pipe.pnd.
inline std::string recipe(const std::string& file) {
  return "  <ColumnConstView viewName=\"PnPartRecipe\" pathsRelativeTo=\"Catalog\"><Images><Image><URL xlink:href=\"\"/>"
         "</Image></Images><Recipe>" + file + "</Recipe></ColumnConstView>\n";
}
// The column id is "CC" plus the name, so two constants of one table need different names. Text
// goes in unescaped: a value holding an ampersand or angle bracket must arrive already escaped.
inline std::string constant(const std::string& name, const std::string& context, const std::string& type,
                            const std::string& unit, const std::string& value) {
  return "  <ColumnConst desc=\"" + name + "\" dataType=\"" + type + "\" unit=\"" + unit + "\" name=\"" + name +
         "\" id=\"CC" + name + "\" visible=\"1\" context=\"" + context + "\" index=\"0\">" + value + "</ColumnConst>\n";
}
// The third number is the default, not a step: "3.0", "10.0", "5.0" means 3 to 10 m, starting at 5
// m. The unit is fixed to metres.
inline std::string range(const std::string& name, const std::string& context, const std::string& low,
                         const std::string& high, const std::string& standard) {
  return "  <ColumnRangeList desc=\"" + name + "\" dataType=\"float\" unit=\"m\" name=\"" + name + "\" id=\"CR" + name +
         "\" visible=\"1\" context=\"" + context + "\" index=\"0\"><Item id=\"i0\" rangeVal=\"Min\">" + low +
         "</Item><Item id=\"i1\" rangeVal=\"Max\">" + high + "</Item><Item id=\"i2\" rangeVal=\"Default\">" + standard +
         "</Item></ColumnRangeList>\n";
}
// In an expression, $ followed by a name refers to the column with that name attribute in the same
// table, so renaming a column means changing the expressions that use it. The expression is
// written as is, so its joining ampersand has to be passed as &amp;.
inline std::string calc(const std::string& name, const std::string& context, const std::string& type,
                        const std::string& unit, const std::string& expression) {
  return "  <ColumnCalc desc=\"" + name + "\" dataType=\"" + type + "\" unit=\"" + unit + "\" name=\"" + name +
         "\" id=\"CA" + name + "\" visible=\"1\" context=\"" + context + "\" index=\"0\">" + expression + "</ColumnCalc>\n";
}
// Builds two parallel columns, the row keys and the values, tied together by row id. For name SID
// and values 1.0 and 1.2, row r0 has the key ROW-SID-0 and the value 1.0, and r1 has ROW-SID-1 and
// 1.2. The value column's id is the fixed "C1", so a table can take just one call of this.
inline std::string rows(const std::string& name, const std::string& context, std::initializer_list<const char*> values) {
  std::string unique = "  <ColumnUnique desc=\"Primary Key\" datatype=\"string\" name=\"UUID\" visible=\"0\">";
  std::string column = "  <Column desc=\"" + name + "\" dataType=\"float\" unit=\"m\" name=\"" + name +
                       "\" id=\"C1\" visible=\"1\" context=\"" + context + "\" index=\"0\">";
  int row = 0;
  for (const char* value : values) {
    // Appended piece by piece: g++ 12 at -O3 warns falsely on a literal plus a temporary.
    std::string id = "r";
    id += std::to_string(row);
    // Both columns get the same id in the same pass; a mismatch would part a value from its key.
    unique += "<RowUnique id=\"" + id + "\">ROW-" + name + "-" + std::to_string(row) + "</RowUnique>";
    column += "<Row id=\"" + id + "\">" + value + "</Row>";
    ++row;
  }
  return unique + "</ColumnUnique>\n" + column + "</Column>\n";
}
// The id given here must equal the one in the family's catalogEntry, because that entry leads to
// this table. The name serves as both part name and description.
inline std::string identity(const std::string& domain, const std::string& type, const std::string& name,
                            const wchar_t* id) {
  return constant("PDom", "Catalog_Domain", "string", "", domain) + constant("PTyp", "Catalog_PartType", "string", "", type) +
         constant("PSTyp", "Catalog_SubType", "string", "", "Concentric") +
         constant("PrtNm", "Catalog_PartName", "string", "", name) + constant("PrtID", "Catalog_PartID", "string", "", narrow(id)) +
         constant("PrtD", "Catalog_PartDesc", "string", "", name) + constant("HPrtF", "Catalog_PartHide", "bool", "", "0") +
         constant("PlcHF", "Placeholder_Flag", "bool", "", "0") + constant("DVer", "DataVersion", "string", "", "3.0");
}

// A cylindrical structure family in metres: inner diameters 1.0 and 1.2, wall 0.1, floor
// 0.15, the height columns the caller gives, a vertical pipe clearance (unit `clearanceUnit`).
inline std::string structureTable(const std::string& type, const std::string& name, const wchar_t* id,
                                  const std::string& heights, const std::string& clearanceUnit) {
  // The outer diameter is calculated from the row: 1.0 + 2 * 0.1 = 1.2 for the first size and 1.2
  // + 2 * 0.1 = 1.4 for the second. The caller's height columns may refer to $FTh, which is
  // defined further down in the same table.
  return header() + recipe("Cylindrical Structures/Cylinder.pnd") + rows("SID", "StructInnerDiameter", {"1.0", "1.2"}) +
         heights + identity("Structure_Domain", type, name, id) +
         constant("SBS", "StructBoundingShape", "string", "", "BoundingShape_Cylinder") +
         constant("WTh", "WallThickness", "float", "m", "0.1") + constant("FTh", "FloorThickness", "float", "m", "0.15") +
         constant("SVPC", "StructVertPipeClearance", "float", clearanceUnit, "0.1") +
         calc("SBSD", "StructDiameter", "float", "m", "$SID + 2 * $WTh") +
         calc("PrtSN", "Catalog_PartSizeName", "string", "", "\"" + name + " \" &amp; CStr($SID)") + "</pXMLTable>\n";
}

// A circular pipe family in metres: inner diameters 0.3, 0.6 and 1.0, wall 0.1.
inline std::string pipeTable() {
  // Has no calculated outer diameter; the wall of 0.1 is the same constant for all three sizes.
  // The size name joins the row's inner diameter with " m Pipe".
  return header() + recipe("Circular Pipes/Pipe.pnd") + rows("PID", "PipeInnerDiameter", {"0.3", "0.6", "1.0"}) +
         identity("Pipe_Domain", "Pipe", "Metre Pipe", kMetrePipeFamily) +
         constant("CSS", "SweptShape", "string", "", "SweptShape_Circular") +
         constant("WTh", "WallThickness", "float", "m", "0.1") +
         calc("PrtSN", "Catalog_PartSizeName", "string", "", "CStr($PID) &amp; \" m Pipe\"") + "</pXMLTable>\n";
}

// The file is relative to the folder of the chapter file that receives the entry, and the search
// text is a ready-made run of XML attributes.
inline std::string catalogEntry(const std::string& name, const wchar_t* id, const std::string& file,
                                const std::string& search) {
  return "    <Part name=\"" + name + "\" id=\"" + narrow(id) + "\"><Desc>" + name +
         "</Desc><Images><Image><URL xlink:href=\"\"/></Image></Images><TableRef><URL xlink:href=\"" + file +
         "\"/></TableRef><Extrinsics><Extrinsic name=\"PnPartSearchAttribList\"><PnPartSearchAttribList " + search +
         " placeholder=\"False\" hidepart=\"False\"/></Extrinsic></Extrinsics></Part>\n";
}

// The sample catalog with the families above added, a message log emptied for each test.
class PartOperationsCatalog : public pmtest::PartMgrCatalog {
protected:
  // The base comes first because addFamilies edits the content copy that it makes in the temporary
  // folder.
  void SetUp() override {
    pmtest::PartMgrCatalog::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so this one has to stop
    // by itself before it touches a folder that may be incomplete.
    if (HasFatalFailure()) return;
    addFamilies();
    // Cleared after the catalog is reopened, so messages logged while the families load do not
    // count in a test.
    PnMessageService::clear();
    // Keeps what setPrinted returns, for TearDown to hand back.
    m_printed = PnMessageService::setPrinted(false);
  }
  // GoogleTest runs this even when SetUp stopped early; m_printed then still has its initial
  // value, true.
  void TearDown() override {
    PnMessageService::setPrinted(m_printed);
    pmtest::PartMgrCatalog::TearDown();
  }

  // Writes the families into the fixture's content folder and opens the catalog afresh.
  void addFamilies() {
    const auto structures = folder / "Structures";
    // A junction's height is derived, not chosen: StructHeight is rim to sump plus floor, 5.0 +
    // 0.15 = 5.15 m at the default.
    const std::string junctionHeights = range("SRS", "StructRimToSumpHeight", "3.0", "10.0", "5.0") +
                                        range("SBH", "StructBarrelHeight", "0.0", "20.0", "1.0") +
                                        constant("SBPC", "StructBarrelPipeClearance", "float", "m", "0.2") +
                                        calc("SBSH", "StructHeight", "float", "m", "$SRS + $FTh");
    // For the inlets StructHeight itself is the range, from 0.5 to 10 m with 2 m as default.
    const std::string inletHeights = range("SBSH", "StructHeight", "0.5", "10.0", "2.0");
    const std::string fixedHeights = constant("SBSH", "StructHeight", "float", "m", "2.0");
    pmtest::writeText(structures / "Cylindrical Structures" / "Test Junction.xml",
                      structureTable("Struct_Junction", "Test Junction", kJunctionFamily, junctionHeights, "m"));
    pmtest::writeText(structures / "Cylindrical Structures" / "Test Inlet.xml",
                      structureTable("Struct_InletOutlet", "Test Inlet", kInletFamily, inletHeights, "m"));
    pmtest::writeText(structures / "Cylindrical Structures" / "Test Degree Inlet.xml",
                      structureTable("Struct_InletOutlet", "Test Degree Inlet", kDegreeInletFamily, inletHeights, "deg"));
    pmtest::writeText(structures / "Cylindrical Structures" / "Test Fixed Inlet.xml",
                      structureTable("Struct_InletOutlet", "Test Fixed Inlet", kFixedInletFamily, fixedHeights, "m"));
    const std::string junctionSearch =
        "domain=\"Structure_Domain\" part_type=\"Struct_Junction\" part_subtype=\"Concentric\" part_shape=\"BoundingShape_Cylinder\"";
    const std::string inletSearch =
        "domain=\"Structure_Domain\" part_type=\"Struct_InletOutlet\" part_subtype=\"Concentric\" part_shape=\"BoundingShape_Cylinder\"";
    // Only the first closing Chapter tag is replaced, so the entries land at the end of the
    // chapter that closes first. The replacement text ends with the tag again, which keeps the XML
    // balanced.
    pmtest::replaceIn(structures / "MetricStructures.xml", "  </Chapter>\n",
                      catalogEntry("Test Junction", kJunctionFamily, "Cylindrical Structures\\Test Junction.xml", junctionSearch) +
                          catalogEntry("Test Inlet", kInletFamily, "Cylindrical Structures\\Test Inlet.xml", inletSearch) +
                          catalogEntry("Test Degree Inlet", kDegreeInletFamily,
                                       "Cylindrical Structures\\Test Degree Inlet.xml", inletSearch) +
                          catalogEntry("Test Fixed Inlet", kFixedInletFamily,
                                       "Cylindrical Structures\\Test Fixed Inlet.xml", inletSearch) +
                          "  </Chapter>\n");
    const auto pipes = folder / "Pipes";
    pmtest::writeText(pipes / "Circular Pipes" / "Metre Pipe.xml", pipeTable());
    pmtest::replaceIn(pipes / "MetricPipes.xml", "  </Chapter>\n",
                      catalogEntry("Metre Pipe", kMetrePipeFamily, "Circular Pipes\\Metre Pipe.xml",
                                   "domain=\"Pipe_Domain\" part_type=\"Pipe\" part_subtype=\"Concrete\" part_shape=\"SweptShape_Circular\"") +
                          "  </Chapter>\n");
    // The base SetUp opened the catalog before these entries existed. Without emptying the map,
    // getPartCatalog could return that earlier catalog; the pointer has to be fetched again
    // because the old one came from the emptied map.
    clearPartCatalogMap(getPartCatalogMap());
    PnPartCatalogId id;
    catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
  }

  // A structure of the family at the location, sized by a manager of the catalog.
  OxDbObjectId sizedStructure(const wchar_t* familyId, const OxGePoint3d& at) {
    // Chooses no size, so the structure gets whatever size the manager holds once the family is
    // set. The location is set before createStructure, so sizing starts from a structure already
    // in place.
    const OxDbObjectId id = addStructure();
    PnPartMgr manager(catalog);
    manager.setDatabase(&db);
    EXPECT_TRUE(manager.setStructureFamily(familyId));
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    structure->setLocation(at);
    // Starts at -1 so that a 0 can only come from createStructure.
    int status = -1;
    manager.createStructure(status, &db, structure.get());
    EXPECT_EQ(status, 0);
    return id;
  }
  // A pipe of the metre family of that inner diameter between the points.
  OxDbObjectId metrePipe(double diameter, const OxGePoint3d& start, const OxGePoint3d& end) {
    // The family is set before the diameter because the size is picked among that family's rows.
    // Diameters outside 0.3, 0.6 and 1.0 have no row of their own in the table.
    const OxDbObjectId id = addPipe(start, end);
    PnPartMgr manager(catalog);
    EXPECT_TRUE(manager.setPipeFamily(kMetrePipeFamily));
    EXPECT_TRUE(manager.selectPipeSizeByDiameter(diameter));
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    int status = -1;
    manager.createPipe(status, &db, pipe.get());
    EXPECT_EQ(status, 0);
    return id;
  }
  // Returns void because the ASSERT macros need it. A failure ends only this helper; the calling
  // test goes on unless it checks for fatal failures.
  static void join(const OxDbObjectId& pipeId, int pipeSlot, const OxDbObjectId& structureId) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_TRUE(pipe);
    ASSERT_EQ(pipe->connectTo(pipeSlot, PnPartSlot{structureId, 0}), Oxad::eOk);
  }
  static double partData(const PnDbNetworkPartBase& part, int contextId) { return part.getPartDataDouble(contextId, 0); }

private:
  // The initial value is what TearDown restores if SetUp never reached setPrinted.
  bool m_printed = true;
};

}  // namespace optest

// The field-context dictionary: its 146 standard entries, fallback, size parameters, reset.
#include <gtest/gtest.h>

#include <set>

#include "PnCatalogTestSupport.h"
#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnFieldContextDictionary.h"

namespace {

// Compares a hand-written table, one row per context id, with what the dictionary returns for the
// same ids. The fixture fills the vocabularies and then asks for a build before each test, so a
// test starts from a built dictionary even when the one before it reset it. The dictionary is
// shared state behind free functions, which is why a repeated build has to be harmless. Lookups
// hand back pointers to header entries, while the fill function writes into a header the caller
// supplies and has a fallback for ids that have no row.
struct Expected {
  // Key of the row and the argument to each lookup. Ids have gaps, such as 105 to 107 and 125 to
  // 135, so they cannot be used as array positions.
  int id;
  // Short code, compared exactly. It is not unique: PID is the code of both 401 and 703, so an
  // entry can't be identified by its code alone.
  const wchar_t* code;
  // Display text, compared character for character. Many rows end in a space, and trimming it in
  // either the table or the dictionary makes the comparison fail.
  const wchar_t* description;
  // Numeric data type. Rows 11 to 14 show the four values in use: 1 for float, 2 for integer, 4
  // for string and 3 for bool.
  unsigned dataType;
  const wchar_t* units;
  bool visible;
  // Splits the table in two: rows up to 615 have 1 and rows from 700 have 2. The value 0 appears
  // in no row and marks the fallback header instead.
  unsigned system;
  // 4 in each row except the two tests 218 and 219, which have 5.
  unsigned dataSource;
  // Zero except in six rows: 700 has 303, while 125, 701, 702, 731 and 732 have 301.
  unsigned usage;
  // Nonzero only for 218 and 219, the same two rows whose data source is 5.
  unsigned calcValueType;
};

// Every entry as the catalog files and stored part data know it.
const Expected kExpected[] = {
    {11, L"CDF", L"Custom Data (Float)", 1, L"", true, 1, 4, 0, 0},
    {12, L"CDI", L"Custom Data (Integer)", 2, L"", true, 1, 4, 0, 0},
    {13, L"CDS", L"Custom Data (String)", 4, L"", true, 1, 4, 0, 0},
    {14, L"CDB", L"Custom Data (Bool)", 3, L"", true, 1, 4, 0, 0},
    {99, L"PathC", L"Connector Path ", 1, L"in", true, 1, 4, 0, 0},
    {100, L"Path", L"Path ", 1, L"in", true, 1, 4, 0, 0},
    {101, L"PathA", L"Path Angle ", 1, L"deg", true, 1, 4, 0, 0},
    {102, L"Bdy", L"Body Geometry ", 1, L"in", false, 1, 4, 0, 0},
    {103, L"BdyD", L"Body Diameter ", 1, L"in", false, 1, 4, 0, 0},
    {104, L"BOH", L"Oval Profile Height ", 1, L"in", false, 1, 4, 0, 0},
    {105, L"BOW", L"Oval Profile Width ", 1, L"in", false, 1, 4, 0, 0},
    {107, L"ExtTh", L"Extrusion Thickness ", 1, L"in", false, 1, 4, 0, 0},
    {114, L"BdySD", L"Segment Diameter ", 1, L"in", false, 1, 4, 0, 0},
    {115, L"BRH", L"Rectangular Profile Height ", 1, L"in", false, 1, 4, 0, 0},
    {116, L"BRW", L"Rectangular Profile Width ", 1, L"in", false, 1, 4, 0, 0},
    {117, L"CLine", L"Center Line ", 1, L"in", true, 1, 4, 0, 0},
    {118, L"Cnst", L"Construction Geometry ", 1, L"in", false, 1, 4, 0, 0},
    {119, L"LenB", L"3D Distance ", 1, L"in", true, 1, 4, 0, 0},
    {120, L"LenA", L"2D Distance ", 1, L"in", true, 1, 4, 0, 0},
    {121, L"WPOf", L"Workplane Offset ", 1, L"in", true, 1, 4, 0, 0},
    {122, L"MPar", L"Model Parameter ", 1, L"", true, 1, 4, 0, 0},
    {123, L"MParA", L"Model Angle Parameter ", 1, L"deg", true, 1, 4, 0, 0},
    {124, L"MParL", L"Model Distance Parameter ", 1, L"in", true, 1, 4, 0, 0},
    {125, L"MGE", L"Model Geometry Engine ", 4, L"", true, 1, 4, 301, 0},
    {135, L"ASC", L"Arc Segment Count ", 2, L"", false, 1, 4, 0, 0},
    {200, L"PDom", L"Part Domain ", 4, L"", false, 1, 4, 0, 0},
    {201, L"PTyp", L"Part Type ", 4, L"", true, 1, 4, 0, 0},
    {202, L"PSTyp", L"Part SubType ", 4, L"", true, 1, 4, 0, 0},
    {203, L"PrtNm", L"Part Name ", 4, L"", false, 1, 4, 0, 0},
    {204, L"PrtSN", L"Part Size Name ", 4, L"", true, 1, 4, 0, 0},
    {205, L"PrtD", L"Part Description ", 4, L"", false, 1, 4, 0, 0},
    {206, L"CatID", L"Catalog ID ", 4, L"", false, 1, 4, 0, 0},
    {207, L"CatIS", L"Source Catalog ID ", 4, L"", false, 1, 4, 0, 0},
    {208, L"PrtID", L"Part ID ", 4, L"", false, 1, 4, 0, 0},
    {209, L"PrtUS", L"Part Source URL ", 4, L"", false, 1, 4, 0, 0},
    {210, L"CatUS", L"Source Catalog URL ", 4, L"", false, 1, 4, 0, 0},
    {211, L"BTRowID", L"Basic Table Row ID ", 4, L"", true, 1, 4, 0, 0},
    {212, L"HPrtF", L"Hide Part ", 3, L"", false, 1, 4, 0, 0},
    {213, L"PlcHF", L"Placeholder Flag ", 3, L"", false, 1, 4, 0, 0},
    {214, L"CusSF", L"Custom Sizing ", 3, L"", false, 1, 4, 0, 0},
    {215, L"CSP", L"Custom Part Size ", 3, L"", false, 1, 4, 0, 0},
    {216, L"DVer", L"Data Version ", 4, L"", false, 1, 4, 0, 0},
    {217, L"CntTy", L"Content Type ", 2, L"", false, 1, 4, 0, 0},
    {218, L"CTest", L"Conditional Test ", 3, L"", false, 1, 5, 0, 3},
    {219, L"STest", L"Size Validation Test ", 3, L"", false, 1, 5, 0, 3},
    {300, L"Mat", L"Material ", 4, L"", true, 1, 4, 0, 0},
    {301, L"WTh", L"Wall Thickness ", 1, L"", true, 1, 4, 0, 0},
    {302, L"FTh", L"Floor Thickness ", 1, L"", true, 1, 4, 0, 0},
    {303, L"CType", L"Connection Type ", 4, L"", true, 1, 4, 0, 0},
    {400, L"CSS", L"Cross Sectional Shape", 4, L"", true, 1, 4, 0, 0},
    {401, L"PID", L"Inner Pipe Diameter", 1, L"", true, 1, 4, 0, 0},
    {402, L"PIH", L"Inner Pipe Height", 1, L"", true, 1, 4, 0, 0},
    {403, L"PIW", L"Inner Pipe Width", 1, L"", true, 1, 4, 0, 0},
    {404, L"PIB", L"Inner Pipe Bottom To Base Pt", 1, L"", true, 1, 4, 0, 0},
    {405, L"MCR", L"Min Curvature Radius ", 1, L"", true, 1, 4, 0, 0},
    {406, L"ACMan", L"Manning Coeficient", 1, L"", true, 1, 4, 0, 0},
    {407, L"ACHW", L"Hazen Williams Coeficient", 1, L"", true, 1, 4, 0, 0},
    {408, L"ACDW", L"Darcy Weisbach Factor", 1, L"", true, 1, 4, 0, 0},
    {500, L"SBS", L"Structure Bounding Shape", 4, L"", true, 1, 4, 0, 0},
    {501, L"SBSH", L"Structure Height ", 1, L"", true, 1, 4, 0, 0},
    {502, L"SBSD", L"Structure Diameter ", 1, L"", true, 1, 4, 0, 0},
    {503, L"SBSL", L"Structure Length ", 1, L"", true, 1, 4, 0, 0},
    {504, L"SBSW", L"Structure Width ", 1, L"", true, 1, 4, 0, 0},
    {505, L"SRS", L"Structure Rim to Sump Height", 1, L"", true, 1, 4, 0, 0},
    {506, L"SBH", L"Structure Barrel Height", 1, L"", true, 1, 4, 0, 0},
    {507, L"SRZ", L"Structure Riser Height", 1, L"", true, 1, 4, 0, 0},
    {508, L"SID", L"Inner Structure Diameter", 1, L"", true, 1, 4, 0, 0},
    {509, L"SIL", L"Inner Structure Length", 1, L"", true, 1, 4, 0, 0},
    {510, L"SIW", L"Inner Structure Width", 1, L"", true, 1, 4, 0, 0},
    {511, L"SFH", L"Frame Height", 1, L"", true, 1, 4, 0, 0},
    {512, L"SFD", L"Frame Diameter", 1, L"", true, 1, 4, 0, 0},
    {513, L"SFL", L"Frame Length", 1, L"", true, 1, 4, 0, 0},
    {514, L"SF", L"Frame", 4, L"", true, 1, 4, 0, 0},
    {515, L"SG", L"Grate", 4, L"", true, 1, 4, 0, 0},
    {516, L"SC", L"Cover", 4, L"", true, 1, 4, 0, 0},
    {517, L"SHBW", L"Headwall Base Width", 1, L"", true, 1, 4, 0, 0},
    {518, L"SHBTh", L"Headwall Base Thickness", 1, L"", true, 1, 4, 0, 0},
    {519, L"SHTW", L"Headwall Top Width", 1, L"", true, 1, 4, 0, 0},
    {520, L"SHTTh", L"Headwall Top Thickness", 1, L"", true, 1, 4, 0, 0},
    {521, L"SWBH", L"Wing Back Height", 1, L"", true, 1, 4, 0, 0},
    {522, L"SWFH", L"Wing Front Height", 1, L"", true, 1, 4, 0, 0},
    {523, L"SWL", L"Wing Length", 1, L"", true, 1, 4, 0, 0},
    {524, L"SWTh", L"Wing Thickness", 1, L"", true, 1, 4, 0, 0},
    {525, L"SABTh", L"Apron Back Thickness", 1, L"", true, 1, 4, 0, 0},
    {526, L"SAFTh", L"Apron Front Thickness", 1, L"", true, 1, 4, 0, 0},
    {527, L"SAL", L"Apron Length", 1, L"", true, 1, 4, 0, 0},
    {528, L"SAW", L"Apron Width", 1, L"", true, 1, 4, 0, 0},
    {529, L"SFW", L"Frame Width", 1, L"", true, 1, 4, 0, 0},
    {530, L"SVPC", L"Vertical Pipe Clearance", 1, L"", true, 1, 4, 0, 0},
    {531, L"SHPC", L"Horizontal Pipe Clearance", 1, L"", true, 1, 4, 0, 0},
    {532, L"SBPC", L"Barrel Pipe Clearance", 1, L"", true, 1, 4, 0, 0},
    {533, L"SCH", L"Cone Height", 1, L"", true, 1, 4, 0, 0},
    {534, L"SSTh", L"Slab Thickness", 1, L"", true, 1, 4, 0, 0},
    {615, L"SBT", L"Structure Bench ", 4, L"", true, 1, 4, 0, 0},
    {700, L"PRESSURE_CATALOG_ID", L"Pressure Catalog ID ", 4, L"", true, 2, 4, 303, 0},
    {701, L"PRESSUTE_PART_TYPE", L"Pressure Part Type ", 4, L"", true, 2, 4, 301, 0},
    {702, L"PRESSUTE_PART_DOMAIN", L"Pressure Part Domain ", 4, L"", true, 2, 4, 301, 0},
    {703, L"PID", L"PID ", 4, L"", true, 2, 4, 0, 0},
    {704, L"PART_FAMILY_ID", L"Part Family ID ", 4, L"", true, 2, 4, 0, 0},
    {705, L"PART_FAMILY_NAME", L"Part Family Name ", 4, L"", true, 2, 4, 0, 0},
    {706, L"ID_TYPE", L"Id type ", 2, L"", true, 2, 4, 0, 0},
    {707, L"COMPATIBLE_STANDARD", L"Compatible Standard ", 4, L"", true, 2, 4, 0, 0},
    {708, L"CONNECTION_POINT_COUNT", L"Connection Point Count ", 2, L"", true, 2, 4, 0, 0},
    {709, L"DESCRIPTION", L"Description ", 4, L"", true, 2, 4, 0, 0},
    {710, L"DIAMETER_NOMINAL", L"Diameter Nominal ", 4, L"", true, 2, 4, 0, 0},
    {711, L"FID_MANUFACTURER", L"Fid Manufacturer ", 4, L"", true, 2, 4, 0, 0},
    {712, L"ID_COATING_INSIDE", L"Id Coating Inside ", 2, L"", true, 2, 4, 0, 0},
    {713, L"ID_COATING_OUTSIDE", L"Id Coating Outside ", 2, L"", true, 2, 4, 0, 0},
    {714, L"ID_MATERIAL", L"Id Material ", 2, L"", true, 2, 4, 0, 0},
    {715, L"MODEL_NAME", L"Model Number ", 4, L"", true, 2, 4, 0, 0},
    {716, L"PRESSURE_CLASS", L"Pressure Class ", 1, L"", true, 2, 4, 0, 0},
    {717, L"PRESSURE_MAX", L"Pressure Max ", 1, L"", true, 2, 4, 0, 0},
    {718, L"SCHEDULE", L"Schedule ", 4, L"", true, 2, 4, 0, 0},
    {719, L"SDR", L"SDR ", 1, L"", true, 2, 4, 0, 0},
    {720, L"SERIES", L"Series ", 4, L"", true, 2, 4, 0, 0},
    {721, L"STRENGTH_CLASS", L"Strength Class ", 4, L"", true, 2, 4, 0, 0},
    {722, L"THICKNESS_CLASS", L"Thickness Class ", 4, L"", true, 2, 4, 0, 0},
    {723, L"VERSION", L"Version ", 2, L"", true, 2, 4, 0, 0},
    {724, L"DEFLECTION", L"Deflection ", 1, L"", true, 2, 4, 0, 0},
    {725, L"ENGAGEMENT_LENGTH", L"Engagement Length ", 1, L"in", true, 2, 4, 0, 0},
    {726, L"ID_JOINT_END_TYPE", L"Id Joint End Type ", 2, L"", true, 2, 4, 0, 0},
    {727, L"NOMINAL_DIAMETER", L"Nominal Diameter ", 1, L"in", true, 2, 4, 0, 0},
    {728, L"OUTER_DIAMETER", L"Outer Diameter ", 1, L"in", true, 2, 4, 0, 0},
    {729, L"WALL_THICKNESS", L"Wall Thickness ", 1, L"in", true, 2, 4, 0, 0},
    {730, L"ID_TYPE_DESCRIPTION", L"Type Description ", 4, L"", true, 2, 4, 0, 0},
    {731, L"ID_PAY_ITEM", L"Pay Item", 4, L"", true, 2, 4, 301, 0},
    {732, L"PRESSURE_PART_CACHED_NDS", L"Cached nominal diameters", 4, L"", true, 2, 4, 301, 0},
    {800, L"CUT_LENGTH", L"Cut Length ", 1, L"in", true, 2, 4, 0, 0},
    {801, L"DIAMETER_INSIDE", L"Diameter Inside ", 1, L"in", true, 2, 4, 0, 0},
    {802, L"DIAMETER_OUTSIDE", L"Diameter outside ", 1, L"in", true, 2, 4, 0, 0},
    {803, L"MIN_FLEX_RADIUS", L"Min Flex Radius ", 1, L"in", true, 2, 4, 0, 0},
    {804, L"THICKNESS", L"Thhickness ", 1, L"in", true, 2, 4, 0, 0},
    {850, L"ANGLE", L"Angle ", 1, L"in", true, 2, 4, 0, 0},
    {851, L"BRANCH_ANGLE_1", L"Branch Angle1 ", 1, L"in", true, 2, 4, 0, 0},
    {852, L"BRANCH_ANGLE_2", L"Branch Angle2 ", 1, L"in", true, 2, 4, 0, 0},
    {853, L"CURVE_RADIUS", L"Curve Radius ", 1, L"in", true, 2, 4, 0, 0},
    {854, L"CUTBACK_ANGLE", L"Cutback Angle ", 1, L"in", true, 2, 4, 0, 0},
    {900, L"ID_SIZE", L"Id Size ", 2, L"in", true, 2, 4, 0, 0},
    {901, L"OUTCON1DIA", L"OutCon1Dia ", 1, L"in", true, 2, 4, 0, 0},
    {902, L"OUTCON2DIA", L"OutCon2Dia ", 1, L"in", true, 2, 4, 0, 0},
    {903, L"OUTCON3DIA", L"OutCon3Dia ", 1, L"in", true, 2, 4, 0, 0},
    {904, L"ID_COOLING_METHOD", L"Id Cooling Method ", 2, L"", true, 2, 4, 0, 0},
    {905, L"ID_POWER_REQUIREMENT", L"Id Power requirement ", 2, L"", true, 2, 4, 0, 0},
    {906, L"ID_PRIMING_METHOD", L"Id Priming Method ", 2, L"", true, 2, 4, 0, 0},
    {907, L"PRIMING_REQUIRED", L"Priming Required ", 2, L"", true, 2, 4, 0, 0},
    {908, L"ID_VALVE_ACTUATOR", L"Id Valve Actuator ", 2, L"", true, 2, 4, 0, 0},
};

// Gives each test a built dictionary, whatever an earlier test in the same process left behind.
class FieldContextDictionaryTest : public ::testing::Test {
protected:
  // The vocabularies go first because entries are expected to carry the context names those maps
  // supply. The result of the build is ignored on purpose: it is false whenever an earlier test
  // already built the dictionary, and that is no failure here.
  void SetUp() override {
    catalogtest::fillVocabularies();
    buildFieldContextDictionary();
  }
};

// The fixture has already built the dictionary, so the build call inside this test is a repeat. It
// must return false and leave the entries as they were.
TEST_F(FieldContextDictionaryTest, BuildsOnceWith146Entries) {
  EXPECT_TRUE(isFieldContextDictionaryBuilt());
  // Checked against the published constant here and against the literal 146 below, so changing the
  // constant together with the table still fails until this test is updated as well.
  EXPECT_EQ(getFieldContextEntryCount(), kFieldContextEntryCount);
  // False means that nothing was built because a dictionary exists, not that the dictionary is
  // unusable. The count after it shows that the repeat added no second set of entries.
  EXPECT_FALSE(buildFieldContextDictionary());
  EXPECT_EQ(getFieldContextEntryCount(), 146);
}

// Walks the expected table and looks up each id. Together with the entry count checked in the
// previous test, 146 distinct ids that are all found leave no room for an extra entry in the
// dictionary.
TEST_F(FieldContextDictionaryTest, EveryEntryHoldsItsStandardValues) {
  // Guards the table itself: a row lost in editing would otherwise just reduce what is checked,
  // and the test would still pass.
  ASSERT_EQ(std::size(kExpected), 146u);
  std::set<int> ids;
  for (const Expected& e : kExpected) {
    // Adds the id to each failure message inside the loop. Without it a mismatch would not tell
    // which of the 146 rows it belongs to.
    SCOPED_TRACE(e.id);
    ids.insert(e.id);
    const PnDataFieldHeader* entry = findFieldContextEntry(e.id);
    // Must be an ASSERT, since the lines below dereference the pointer. A missing entry ends the
    // whole test at that id.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getContextId(), e.id);
    // The expected name comes from the enum map and not from a table column, so the check ties the
    // dictionary to the vocabulary in use. Two empty names would also be equal, which is why the
    // next check demands a name that isn't empty.
    EXPECT_EQ(entry->getContextName(), PnNetworkPartEnumMapMgr::getContextName(e.id));
    EXPECT_FALSE(entry->getContextName().isEmpty());
    // Standard entries are unnumbered. An index is given only when a field is made from an entry.
    EXPECT_EQ(entry->getIndex(), 0);
    EXPECT_EQ(entry->getCode(), e.code);
    EXPECT_EQ(entry->getDescription(), e.description);
    EXPECT_EQ(entry->getDataType(), e.dataType);
    EXPECT_EQ(entry->getUnits(), e.units);
    EXPECT_EQ(entry->isVisible(), e.visible);
    EXPECT_EQ(entry->getSystem(), e.system);
    EXPECT_EQ(entry->getDataSource(), e.dataSource);
    EXPECT_EQ(entry->getUsage(), e.usage);
    EXPECT_EQ(entry->getCalcValueType(), e.calcValueType);
    // The same placeholder text is expected in each entry, so it has no column in the table.
    EXPECT_EQ(entry->getSortGroup(), L"Not Set");
    // Looking an entry up takes no reference: the count is still zero while this test holds the
    // pointer.
    EXPECT_EQ(entry->getRefCount(), 0u);
  }
  // A set drops repeats, so a duplicated id in the table would give fewer than 146 here even
  // though the row count above is right.
  EXPECT_EQ(ids.size(), 146u);
}

// A false result has two meanings: with an id that has no row the header is still written, with a
// null header there is nothing to write to. A caller that ignores the result therefore gets a
// usable but undefined parameter.
TEST_F(FieldContextDictionaryTest, FillingAnIdOutsideTheTableWritesTheFallback) {
  PnDataFieldHeader header;
  // 136 has a context name but no row in the table, which lets the test tell the fallback values
  // from those that still follow the requested id.
  EXPECT_FALSE(fillFieldContextEntry(136, &header));
  EXPECT_EQ(header.getCode(), L"Undef");
  EXPECT_EQ(header.getDescription(), L"Undefined Parameter");
  EXPECT_EQ(header.getSystem(), 0u);
  EXPECT_EQ(header.getDataType(), 1u);
  EXPECT_EQ(header.getDataSource(), 4u);
  // The fallback keeps the id and name that were asked for. Only the descriptive values are
  // generic, so the header still shows which context was missing.
  EXPECT_EQ(header.getContextId(), 136);
  EXPECT_EQ(header.getContextName(), L"SegmentGeometry_CutLengthExtension");
  // 204 does have a row, so the null header alone is the cause of the false result.
  EXPECT_FALSE(fillFieldContextEntry(204, nullptr));

  PnDataFieldHeader standard;
  // The counterpart with a standard id. 219 is a good choice because its calculation type is 3, a
  // value that a header filled with mostly zero columns would not show.
  EXPECT_TRUE(fillFieldContextEntry(219, &standard));
  EXPECT_EQ(standard.getCalcValueType(), 3u);
}

// The size test goes by id ranges and does not consult the dictionary. The ids are picked in pairs
// on both sides of a range edge: 98 is out and 99 in, 125 in and 126 out, 403 in and 404 out, 510
// in and 511 out, 529 out and 530 in.
TEST_F(FieldContextDictionaryTest, SizeParametersIncludeIdsWithoutEntries) {
  const int sizeIds[] = {99, 106, 125, 135, 136, 301, 401, 402, 403, 501, 510, 530, 534, 615};
  // The streamed id names the failing value, as one line serves the whole list.
  for (int id : sizeIds) EXPECT_TRUE(isSizeParameterContext(id)) << id;
  const int otherIds[] = {0, 98, 126, 204, 300, 400, 404, 500, 511, 529, 535, 614, 700};
  for (int id : otherIds) EXPECT_FALSE(isSizeParameterContext(id)) << id;
  // 106 counts as a size parameter above yet has no entry, so a true answer from the size test
  // does not promise that a lookup will succeed. Callers still have to check for null.
  EXPECT_EQ(findFieldContextEntry(106), nullptr);
}

// Covers the full cycle of built, reset and built again. It ends with a built dictionary.
TEST_F(FieldContextDictionaryTest, AfterAResetNothingIsFoundUntilTheNextBuild) {
  resetFieldContextDictionary();
  EXPECT_FALSE(isFieldContextDictionaryBuilt());
  // After a reset a lookup returns null and does not build on demand, so the next build has to be
  // asked for explicitly.
  EXPECT_EQ(findFieldContextEntry(204), nullptr);
  // True this time, because the reset removed the state that makes a repeated build return false.
  EXPECT_TRUE(buildFieldContextDictionary());
  // Checked before the code is read through the pointer in the next line.
  ASSERT_NE(findFieldContextEntry(204), nullptr);
  EXPECT_EQ(findFieldContextEntry(204)->getCode(), L"PrtSN");
  EXPECT_EQ(getFieldContextEntryCount(), 146);
}

}  // namespace

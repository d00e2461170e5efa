// PnRuntimeClassTableTest.cpp — what the module declares about each of its 128 runtime classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ev/EvAppBinding.h"
#include "ev/EvClassRecord.h"
#include "ev/EvObjectVersion.h"
#include "frame/PnNetworkAppNames.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxRxClass.h"
#include "pnv/PnvBaseModuleLoad.h"

namespace {

// Finds a class's record by walking the records registered for this module and comparing class
// pointers, not names. The result is nullptr for a class that no record of the module created,
// such as PnDbGeo, which the tables name only as a parent. Callers depend on that nullptr to tell
// the module's own classes from those it merely derives from.
const EvClassRecord* recordOf(const OxRxClass* cls) {
  // The list is requested again on each call, so a test that looks up every class scans up to 128
  // records each time. That is affordable here and leaves no cached state between tests.
  for (const EvClassRecord* r : EvClassRecord::recordsOf(g_pnModuleInstance))
    if (r->createdClass() == cls) return r;
  return nullptr;
}

// Gives an empty string when a class has no parent, so that a comparison with the expected name
// fails with a readable message instead of dereferencing a null pointer.
std::wstring parentName(const OxRxClass* cls) { return cls->myParent() ? cls->myParent()->name() : L""; }

// One row of expectations. The first six columns are checked against the runtime class found by
// name, and the last two against the module's record for that same class, so a row spans two
// separate declarations that must agree with it.
struct StoredClassRow {
  const wchar_t* name;
  const wchar_t* parent;
  // This must be unique among the registered classes, because the test also looks the class up by
  // this name and expects to get the same object back. It is compared literally, so the spelling
  // in the row is the spelling the class has to declare.
  const wchar_t* dxfName;
  // Compared as one whole number, not bit by bit, so any added or dropped flag fails the row. Zero
  // is a real expectation and not a missing value: the PnDbView rows all carry it.
  int proxyFlags;
  // 25 in every row except PnDbGravityPressureConstraintBase and PnDbPartPropertyMappings, which
  // declare 26.
  int dwgVersion;
  int maintVersion;
  // Read from the record, not from the runtime class. It is no key, since several classes may
  // share one number: PnDbStructure, PnDbDispRepStructure and PnDbDispRepStructureCSV all have
  // 2054.
  int valueA;
  // Set independently of valueA, so either one may be -1 alone: PnDbPipeProfileLabelBase has -1
  // and 1209, while PnDbDispRepPipe has 2063 and -1.
  int valueB;
};

// The classes stored in drawings, as their records and host classes must declare them.
const StoredClassRow kStoredClasses[] = {
    {L"PnDbTrueSectionPipeNetwork", L"OxDbObject", L"PN_NETWORK_TRUESECTION", 1916, 25, 0, -1, -1},
    {L"PnDbGraphProfileNetworkPartBase", L"PnDbEntity", L"PN_GRAPH_PROFILE_NETWORK_PART_BASE", 893, 25, 0, -1, -1},
    {L"PnDbGravityPressureConstraintBase", L"PnDbObject", L"PN_GRAVITY_PRESSURE_CONSTRAINT_BASE", 1024, 26, 0, -1, -1},
    {L"PnDbCrossingPipeProfileLabel", L"PnDbPipeProfileLabelBase", L"PN_PIPE_CROSSING_PROFILE_LABEL", 893, 25, 0, 2459, 1209},
    {L"PnDbPipeProfileLabelBase", L"PnDbPartProfileLabel", L"PN_PIPE_PROFILE_LABEL_BASE", 893, 25, 0, -1, 1209},
    {L"PnDbNetworkPartBase", L"PnDbGeo", L"PN_NETWORKPART_BASE", 893, 25, 0, 2282, 1203},
    {L"PnDbPartPropertyMappings", L"PnDbTreeNode", L"PN_PART_PROPERTY_MAPPINGS", 1153, 26, 0, 2532, 1204},
    {L"PnDbNetworkBase", L"PnDbGeo", L"PN_NETWORK_BASE", 893, 25, 0, 2281, 1203},
    {L"PnDbPipeStyleBase", L"PnDbStyle", L"PN_PIPE_STYLE_BASE", 129, 25, 0, 2283, 1206},
    {L"PnDbPipeStyleExtension", L"PnDbStyle", L"PN_PIPE_STYLE_EXTENSION", 1916, 25, 0, -1, -1},
    {L"PnDbDispRepNetwork", L"PnDbDispRep", L"PN_DISP_REP_NETWORK", 129, 25, 0, 2051, -1},
    {L"PnDbImportStormSewerDefaults", L"PnDbTreeNode", L"PN_IMPORT_STORM_SEWER_DEFAULTS", 129, 25, 0, 2128, 1204},
    {L"PnDbNetwork", L"PnDbNetworkBase", L"PN_NETWORK", 893, 25, 0, 2051, 1203},
    {L"PnDbNetworkPart", L"PnDbNetworkPartBase", L"PN_NETWORK_PART", 893, 25, 0, -1, -1},
    {L"PnDbNetworkPartConnector", L"PnDbGeo", L"PN_NETWORK_PART_CONNECTOR", 129, 25, 0, 2148, -1},
    {L"PnDbNetworkPartDef", L"PnDbDictRecord", L"PN_NETWORK_PART_DEF", 129, 25, 0, -1, -1},
    {L"PnDbNetworkPartRules", L"PnDbStyle", L"PN_NETWORK_PART_RULES", 129, 25, 0, 2058, 1210},
    {L"PnDbDispRepPipe", L"PnDbDispRep", L"PN_DISP_REP_PIPE", 129, 25, 0, 2063, -1},
    {L"PnDbDispRepPipeCSV", L"PnDbDispRep", L"PN_DISP_REP_PIPE_CSV", 129, 25, 0, 2063, -1},
    {L"PnDbPipe", L"PnDbNetworkPart", L"PN_PIPE", 893, 25, 0, 2053, 1205},
    {L"PnDbPipeRules", L"PnDbNetworkPartRules", L"PN_PIPE_RULES", 129, 25, 0, 2061, 1210},
    {L"PnDbPipeStyle", L"PnDbPipeStyleBase", L"PN_PIPE_STYLE", 129, 25, 0, 2063, 1206},
    {L"PnDbDispRepStructure", L"PnDbDispRep", L"PN_DISP_REP_STRUCTURE", 129, 25, 0, 2054, -1},
    {L"PnDbDispRepStructureCSV", L"PnDbDispRep", L"PN_DISP_REP_STRUCTURE_CSV", 129, 25, 0, 2054, -1},
    {L"PnDbStructure", L"PnDbNetworkPart", L"PN_STRUCTURE", 893, 25, 0, 2054, 1207},
    {L"PnDbStructureRules", L"PnDbNetworkPartRules", L"PN_STRUCTURE_RULES", 129, 25, 0, 2067, 1212},
    {L"PnDbStructureStyle", L"PnDbStyle", L"PN_STUCTURE_STYLE", 129, 25, 0, 2068, 1206},
    {L"PnDbNetworkCatalogDef", L"PnDbTreeNode", L"PN_NETWORK_PART_CATALOG_DEF_NODE", 129, 25, 0, -1, -1},
    {L"PnDbPartFamilyItem", L"PnDbXTreeNode", L"PN_NETWORK_PART_FAMILY_ITEM", 129, 25, 0, 2042, -1},
    {L"PnDbPartList", L"PnDbStyle", L"PN_NETWORK_PART_LIST", 129, 25, 0, 2041, -1},
    {L"PnDbPartSizeFilter", L"PnDbXTreeNode", L"PN_PART_SIZE_FILTER", 129, 25, 0, 2043, -1},
    {L"PnDbDispRepSectionPipeNetwork", L"PnDbDispRep", L"PN_DISP_REP_SECTION_PIPENETWORK", 129, 25, 0, 5114, -1},
    {L"PnDbSectionPipeNetwork", L"PnDbSection", L"PN_SECTION_PIPE_NETWORK", 893, 25, 0, 2044, 1208},
    {L"PnDbDispRepSectionProjectionNetworkPart", L"PnDbDispRep", L"PN_DISP_REP_SECTION_PROJECTION_NETWORKPART", 129, 25, 0, 2065, -1},
    {L"PnDbSectionProjectionNetworkPart", L"PnDbEntity", L"PN_SECTION_PROJECTION_NETWORK_PART", 893, 25, 0, 2066, 1211},
    {L"PnDbDispRepInterferenceCheck", L"PnDbDispRep", L"PN_DISP_REP_INTERFERENCE_CHECK", 129, 25, 0, 2046, -1},
    {L"PnDbInterferenceCheck", L"PnDbGeo", L"PN_INTERFERENCE_CHECK", 893, 25, 0, 2050, 1201},
    {L"PnDbDispRepInterference", L"PnDbDispRep", L"PN_DISP_REP_INTERFERENCE_PART", 129, 25, 0, 2047, -1},
    {L"PnDbDispRepInterferenceCSV", L"PnDbDispRep", L"PN_DISP_REP_INTERFERENCE_PART_SECTION", 129, 25, 0, 2049, -1},
    {L"PnDbDispRepInterferenceProfile", L"PnDbDispRep", L"PN_DISP_REP_INTERFERENCE_PART_PROFILE", 129, 25, 0, 2048, -1},
    {L"PnDbInterference", L"PnDbGeo", L"PN_INTERFERENCE", 893, 25, 0, 2047, 1202},
    {L"PnDbInterferenceStyle", L"PnDbStyle", L"PN_INTERFERENCE_STYLE", 129, 25, 0, 2057, 1202},
    {L"PnDbNetworkRule", L"PnDbXTreeNode", L"PN_NETWORK_RULE", 129, 25, 0, 2059, -1},
    {L"PnDbNetworkState", L"PnDbRuntimeState", L"PN_CORVELBASESTATE", 893, 25, 0, 2052, 1203},
    {L"PnDbViewCrossingPipeProfileLabel", L"PnDbViewLabeling", L"PN_DISP_REP_CROSSING_PIPE_PROFILE_LABELING", 0, 25, 0, 2460, -1},
    {L"PnDbViewPipeLabel", L"PnDbViewLabeling", L"PN_DISP_REP_PIPE_LABELING", 0, 25, 0, 2158, -1},
    {L"PnDbViewPipeProfileLabel", L"PnDbViewLabeling", L"PN_DISP_REP_PIPE_PROFILE_LABELING", 0, 25, 0, 2160, -1},
    {L"PnDbViewPipeSectionLabel", L"PnDbViewLabeling", L"PN_DISP_REP_PIPE_SECTION_LABELING", 0, 25, 0, 2162, -1},
    {L"PnDbViewSpanningPipeLabel", L"PnDbViewLabeling", L"PN_DISP_REP_SPANNING_PIPE_LABELING", 0, 25, 0, 2164, -1},
    {L"PnDbViewSpanningPipeProfileLabel", L"PnDbViewLabeling", L"PN_DISP_REP_SPANNING_PIPE_PROFILE_LABELING", 0, 25, 0, 2166, -1},
    {L"PnDbViewStructureLabel", L"PnDbViewLabeling", L"PN_DISP_REP_STRUCTURE_LABELING", 0, 25, 0, 2168, -1},
    {L"PnDbViewStructureProfileLabel", L"PnDbViewLabeling", L"PN_DISP_REP_STRUCTURE_PROFILE_LABELING", 0, 25, 0, 2170, -1},
    {L"PnDbViewStructureSectionLabel", L"PnDbViewLabeling", L"PN_DISP_REP_STRUCTURE_SECTION_LABELING", 0, 25, 0, 2172, -1},
    {L"PnDbPartProfileLabel", L"PnDbFeatureLabel", L"PN_PART_PROFILE_LABEL", 893, 25, 0, -1, 1209},
    {L"PnDbStructureProfileLabel", L"PnDbPartProfileLabel", L"PN_STRUCTURE_PROFILE_LABEL", 893, 25, 0, 2169, 1209},
    {L"PnDbPipeProfileLabel", L"PnDbPipeProfileLabelBase", L"PN_PIPE_PROFILE_LABEL", 893, 25, 0, 2159, 1209},
    {L"PnDbPipeLabel", L"PnDbFeatureLabel", L"PN_PIPE_LABEL", 893, 25, 0, 2157, 1209},
    {L"PnDbStructureLabel", L"PnDbFeatureLabel", L"PN_STRUCTURE_LABEL", 893, 25, 0, 2167, 1209},
    {L"PnDbPartSectionLabel", L"PnDbFeatureLabel", L"PN_PART_SECTION_LABEL", 893, 25, 0, -1, 1209},
    {L"PnDbPipeSectionLabel", L"PnDbPartSectionLabel", L"PN_PIPE_SECTION_LABEL", 893, 25, 0, 2161, 1209},
    {L"PnDbStructureSectionLabel", L"PnDbPartSectionLabel", L"PN_STRUCTURE_SECTION_LABEL", 893, 25, 0, 2171, 1209},
    {L"PnDbSpanningPipeLabel", L"PnDbFeatureLabel", L"PN_SPANNING_PIPE_LABEL", 893, 25, 0, 2163, 1209},
    {L"PnDbSpanningPipeProfileLabel", L"PnDbFeatureLabel", L"PN_SPANNING_PIPE_PROFILE_LABEL", 893, 25, 0, 2165, 1209},
    {L"PnDbPipeAndStructureTable", L"PnDbScheduleTable", L"PN_PIPE_STRUCTURE_TABLE", 893, 25, 0, 1006, 1001},
    {L"PnDbViewPipeAndStructureTable", L"PnDbDispRep", L"PN_DISP_REP_PIPE_TABLE", 0, 25, 0, 1007, -1},
    {L"PnDbDispRepGraphProfileNetworkPart", L"PnDbDispRep", L"PN_DISP_REP_GRAPHPROFILE_NETWORKPART", 129, 25, 0, 2056, -1},
    {L"PnDbGraphProfileNetworkPart", L"PnDbGraphProfileNetworkPartBase", L"PN_GRAPH_PROFILE_NETWORK_PART", 893, 25, 0, 2064, 1211},
    {L"PnDbGraphProfileStylePipeNetworkBand", L"PnDbGraphStyleProfileBands", L"PN_PROFILE_VIEW_PIPE_NETWORK_BAND_STYLE", 129, 25, 0, 2040, 1211},
};

// These rows need only three columns because the remaining expectations are the same for the whole
// table or follow from the factory column. The test that reads them requires empty names and -1
// for both record values.
struct OtherClassRow {
  const wchar_t* name;
  const wchar_t* parent;
  // States whether the class has a constructor function. It also decides the custom flags the test
  // expects, so changing it in a row changes two checks.
  bool factory;
};

// The classes that are not stored: implementation, display-data, protocol-extension classes
// and the application, reactor, services, dictionary and change-information classes.
const OtherClassRow kOtherClasses[] = {
    {L"PnImpGraphProfileNetworkPartBase", L"PnImpEnt", true},
    {L"PnImpCrossingPipeProfileLabel", L"PnImpPipeProfileLabelBase", true},
    {L"PnImpPipeProfileLabelBase", L"PnImpPartProfileLabel", true},
    {L"PnImpNetworkPartBase", L"PnImpGeo", true},
    {L"PnImpNetworkBase", L"PnImpGeo", true},
    {L"PnImpNetwork", L"PnImpNetworkBase", true},
    {L"PnImpNetworkPart", L"PnImpNetworkPartBase", true},
    {L"PnImpNetworkPartConnector", L"PnImpGeo", true},
    {L"PnImpNetworkPartDef", L"PnImpDictRecord", true},
    {L"PnNetworkPartDataField", L"PnImpObj", true},
    {L"PnNetworkPartRecord", L"PnImpObj", true},
    {L"PnNetworkPartViewDef", L"PnImpObj", true},
    {L"PnImpPipe", L"PnImpNetworkPart", true},
    {L"PnImpStructure", L"PnImpNetworkPart", true},
    {L"PnImpSectionPipeNetwork", L"PnImpSection", true},
    {L"PnImpSectionProjectionNetworkPart", L"PnImpEnt", true},
    {L"PnImpInterferenceCheck", L"PnImpGeo", true},
    {L"PnImpInterference", L"PnImpGeo", true},
    {L"PnImpNetworkState", L"PnImpEnt", true},
    {L"PnImpPartProfileLabel", L"PnImpFeatureLabel", true},
    {L"PnImpStructureProfileLabel", L"PnImpPartProfileLabel", true},
    {L"PnImpPipeProfileLabel", L"PnImpPipeProfileLabelBase", true},
    {L"PnImpPipeLabel", L"PnImpFeatureLabel", true},
    {L"PnImpStructureLabel", L"PnImpFeatureLabel", true},
    {L"PnImpPartSectionLabel", L"PnImpFeatureLabel", true},
    {L"PnImpPipeSectionLabel", L"PnImpPartSectionLabel", true},
    {L"PnImpStructureSectionLabel", L"PnImpPartSectionLabel", true},
    {L"PnImpSpanningPipeLabel", L"PnImpFeatureLabel", true},
    {L"PnImpSpanningPipeProfileLabel", L"PnImpFeatureLabel", true},
    {L"PnImpPipeAndStructureTable", L"PnImpScheduleTable", true},
    {L"PnImpGraphProfileNetworkPart", L"PnImpGraphProfileNetworkPartBase", true},
    {L"PnDispRepTDataNetwork", L"EvDispRepTData", true},
    {L"PnDispRepTDataPipe", L"EvDispRepTData", true},
    {L"PnDispRepTDataPipeCSV", L"EvDispRepTData", true},
    {L"PnDispRepTDataStructure", L"EvDispRepTData", true},
    {L"PnDispRepTDataStructureCSV", L"EvDispRepTData", true},
    {L"PnDispRepTDataSectionPipeNetwork", L"EvDispRepTData", true},
    {L"PnDispRepTDataSectionProjectionNetworkPart", L"EvDispRepTData", true},
    {L"PnDispRepTDataInterferenceCheck", L"EvDispRepTData", true},
    {L"PnDispRepTDataInterference", L"EvDispRepTData", true},
    {L"PnDispRepTDataInterferenceCSV", L"EvDispRepTData", true},
    {L"PnViewPipeAndStructureTableTData", L"EvDispRepTData", true},
    {L"PnDispRepTDataGraphProfileNetworkPart", L"EvDispRepTData", true},
    {L"PnBaseProtocolsPnDbCrossingPipeProfileLabeling", L"PnBaseProtocolsPnDbLabeling", false},
    {L"PnBaseProtocolsPnDbPipe", L"PnBaseProtocolsPnDbEntity", false},
    {L"PnBaseProtocolsPnDbStructure", L"PnBaseProtocolsPnDbEntity", false},
    {L"PnBaseProtocolsPnDbStructureProfileLabeling", L"PnBaseProtocolsPnDbLabeling", false},
    {L"PnBaseProtocolsPnDbStructureProfileLabel", L"PnBaseProtocolsPnDbEntity", false},
    {L"PnBaseProtocolsPnDbPipeProfileLabeling", L"PnBaseProtocolsPnDbLabeling", false},
    {L"PnBaseProtocolsPnDbPipeLabeling", L"PnBaseProtocolsPnDbLabeling", false},
    {L"PnBaseProtocolsPnDbStructureLabeling", L"PnBaseProtocolsPnDbLabeling", false},
    {L"PnBaseProtocolsPnDbPipeSectionLabeling", L"PnBaseProtocolsPnDbLabeling", false},
    {L"PnBaseProtocolsPnDbStructureSectionLabeling", L"PnBaseProtocolsPnDbLabeling", false},
    {L"PnBaseProtocolsPnDbSpanningPipeLabeling", L"PnBaseProtocolsPnDbLabeling", false},
    {L"PnBaseProtocolsPnDbSpanningPipeProfileLabeling", L"PnBaseProtocolsPnDbLabeling", false},
    {L"PnNetworkApp", L"PnAppKmx", false},
    {L"PnNetworkEventReactor", L"OxRxEventReactor", false},
    {L"PnNetworkServices", L"OxRxService", false},
    {L"PnDictNetworkPartDef", L"EvDict", false},
    {L"PnDbNetworkChangeInformation", L"PnDbChangeInformation", true},
};

}  // namespace

// Checks the totals on which the other tests lean. The module must already be loaded when this
// runs, because the test only reads the records and registers nothing itself. Adding or removing a
// class means changing these counts together with a row in one of the two tables.
TEST(PnRuntimeClassTable, AfterLoadTheModuleHas128ClassesOf112WithAFactory) {
  const std::vector<const EvClassRecord*> records = EvClassRecord::recordsOf(g_pnModuleInstance);
  // A wrong count ends the test here, since the totals further down would only repeat the same
  // failure in a less direct form.
  ASSERT_EQ(records.size(), 128u);
  // Collects names in a set so that two records for one class name show up as a smaller set: 128
  // records with one repeated name would leave 127 entries.
  std::set<std::wstring> names;
  std::size_t withFactory = 0;
  for (const EvClassRecord* r : records) {
    const OxRxClass* cls = r->createdClass();
    // This has to stop the test, because every line after it in the loop dereferences the class
    // pointer.
    ASSERT_NE(cls, nullptr);
    // Looking the name up must return this very object. That proves the class is registered under
    // its own name and that no other class of the same name is found in its place.
    EXPECT_EQ(oxrxFindOxRxClass(cls->name().c_str()), cls) << cls->name();
    // The record holds a function that returns the class descriptor. Calling it must yield the
    // same object as the stored pointer, so the two routes to a class cannot drift apart.
    EXPECT_EQ(r->descriptor()(), cls) << cls->name();
    names.insert(cls->name());
    if (cls->constructor() != nullptr) ++withFactory;
  }
  EXPECT_EQ(names.size(), 128u);
  // All 68 stored classes have a factory, and so do 44 of the 60 others, which makes 112. The 16
  // without one are the twelve PnBaseProtocols classes, PnNetworkApp, PnNetworkEventReactor,
  // PnNetworkServices and PnDictNetworkPartDef.
  EXPECT_EQ(withFactory, 112u);
  // Ties the tables to the loaded module: 68 rows and 60 rows make 128. A class added to the
  // module without a row, or a row without a class, upsets this sum or the record count above.
  EXPECT_EQ(std::size(kStoredClasses) + std::size(kOtherClasses), 128u);
}

// Takes each row by name, first checking the runtime class and then the record behind it. The
// trace adds the row's name to each failure, which is needed because all rows share the same
// assertion lines.
TEST(PnRuntimeClassTable, StoredClassesDeclareTheirFileNameProxyFlagsVersionsAndValues) {
  for (const StoredClassRow& row : kStoredClasses) {
    SCOPED_TRACE(row.name);
    const OxRxClass* cls = oxrxFindOxRxClass(row.name);
    // A class that cannot be found ends the whole test, not just this row, so the rows after it
    // stay unchecked until the missing one is dealt with.
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(parentName(cls), row.parent);
    EXPECT_EQ(cls->dxfName(), row.dxfName);
    EXPECT_EQ(cls->proxyFlags(), row.proxyFlags);
    EXPECT_EQ(cls->dwgVersion(), row.dwgVersion);
    EXPECT_EQ(cls->maintenanceVersion(), row.maintVersion);
    // Every stored class must be constructible, even those whose names end in Base, so the table
    // needs no factory column.
    EXPECT_NE(cls->constructor(), nullptr);
    // The reverse lookup goes from the file name back to the class. If two classes declared the
    // same file name, at least one of their rows would fail here, although both would pass the
    // plain comparison above.
    EXPECT_EQ(oxrxFindOxRxClassByDxfName(row.dxfName), cls);
    // PnDbNetworkState is the one stored class registered under the base module's application
    // text; all the others use this module's own. The name is wrapped in a wstring because
    // comparing the raw pointers would compare addresses, not characters.
    const std::wstring expectedApp =
        std::wstring(row.name) == L"PnDbNetworkState" ? pnvBaseAppRegistrationText() : kPnNetworkRegistrationText;
    EXPECT_EQ(cls->appName(), expectedApp);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with the given prefix. This pins the literal prefix, which the comparison above
    // cannot do, as it would still pass if the shared constant and the class changed together.
    EXPECT_EQ(cls->appName().rfind(std::wstring(row.name) == L"PnDbNetworkState" ? L"PnvBase130" : L"PnNetwork130", 0), 0u);
    const EvClassRecord* record = recordOf(cls);
    // Guards the two value checks below, which would otherwise read through a null record.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->valueA(), row.valueA);
    EXPECT_EQ(record->valueB(), row.valueB);
  }
}

// Checks that a class outside the stored table declares nothing that belongs to a drawing: no file
// name, no application text and no record values. What varies between the rows is the name, the
// parent and whether a factory exists.
TEST(PnRuntimeClassTable, OtherClassesTakeTheShortFormWithTheObjectVersionAsFlagsWhenTheyHaveAFactory) {
  for (const OtherClassRow& row : kOtherClasses) {
    SCOPED_TRACE(row.name);
    const OxRxClass* cls = oxrxFindOxRxClass(row.name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(parentName(cls), row.parent);
    // Works in both directions: a class that gains a factory fails just as one that loses it does,
    // and the total of 112 would have to change as well.
    EXPECT_EQ(cls->constructor() != nullptr, row.factory);
    EXPECT_TRUE(cls->dxfName().empty());
    EXPECT_TRUE(cls->appName().empty());
    // With a factory the flags hold the current object version, and without one they are 0. The
    // expectation uses the shared constant, so raising the object version needs no edit here.
    EXPECT_EQ(cls->customFlags(), row.factory ? kEvCurrentObjectVersion : 0);
    const EvClassRecord* record = recordOf(cls);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->valueA(), -1);
    EXPECT_EQ(record->valueB(), -1);
  }
}

// Compares the records bound under the application's name with the classes that can be
// constructed. The count, the check for repeats and the constructor check are all needed, since
// each one alone would let a wrong set through.
TEST(PnRuntimeClassTable, EveryClassWithAFactoryIsBoundToTheApplicationOnce) {
  const std::vector<const EvClassRecord*> bound = EvAppBinding::recordsBoundTo(kPnNetworkAppName);
  EXPECT_EQ(bound.size(), 112u);
  // A set drops repeated pointers. If one record were bound twice and another left out, the list
  // would still have 112 entries but the set only 111.
  std::set<const EvClassRecord*> distinct(bound.begin(), bound.end());
  EXPECT_EQ(distinct.size(), bound.size());
  for (const EvClassRecord* r : bound) EXPECT_NE(r->createdClass()->constructor(), nullptr) << r->createdClass()->name();
}

TEST(PnRuntimeClassTable, RecordsCarryTheirClassAndParentIdentity) {
  // A record's parent identity is the type of the class its runtime class names as parent
  // when that parent is one of the module's own classes.
  std::size_t parentsInModule = 0;
  for (const EvClassRecord* r : EvClassRecord::recordsOf(g_pnModuleInstance)) {
    const OxRxClass* parent = r->createdClass()->myParent();
    // Null here means that the parent comes from outside the module. Such a record is skipped,
    // because there is no record of the parent with which to compare identities.
    const EvClassRecord* parentRecord = recordOf(parent);
    if (parentRecord == nullptr) continue;
    ++parentsInModule;
    // Compares two independent statements of the same inheritance: the parent type kept in the
    // child's record, and the class type in the record of the parent that the runtime class names.
    EXPECT_EQ(r->parentType(), parentRecord->classType()) << r->createdClass()->name();
  }
  // Keeps the loop from passing by skipping everything. The 25 are 14 stored classes, such as
  // PnDbPipe under PnDbNetworkPart, and 11 implementation classes, such as PnImpPipe under
  // PnImpNetworkPart.
  EXPECT_EQ(parentsInModule, 25u);  // the classes whose parent is one of the module's own
}

// Asks for an object instead of only inspecting the constructor pointer, so it covers what a
// caller of create() receives: a null result, which such a caller has to be ready for.
TEST(PnRuntimeClassTable, ClassesWithoutAFactoryCannotBeMadeByName) {
  // A sample of five of the 16 classes without a factory. One protocol class stands for the
  // twelve, next to the application, reactor, services and dictionary classes.
  for (const wchar_t* name : {L"PnNetworkApp", L"PnNetworkEventReactor", L"PnNetworkServices",
                              L"PnBaseProtocolsPnDbPipe", L"PnDictNetworkPartDef"}) {
    const OxRxClass* cls = oxrxFindOxRxClass(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_EQ(cls->create(), nullptr) << name;
  }
}

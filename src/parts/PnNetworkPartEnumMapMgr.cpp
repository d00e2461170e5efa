// PnNetworkPartEnumMapMgr.cpp — the twelve process-wide part-data vocabularies.
#include "parts/PnNetworkPartEnumMapMgr.h"

#include <cstddef>

#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"

namespace {

// The vocabularies, created empty when the module is mapped in this order and destroyed
// in the reverse order when it is unmapped.
PnNetworkPartDataMap g_boundingShapeMap;
// From here to g_usageMap the vocabularies are fixed ones, like the one above: initFixedMaps gives
// them their built-in entries. Each is separate, so the same id may mean different things in two
// of them; 1 is Pipe_Domain in one and Gravity_System in another.
PnNetworkPartDataMap g_dataSourceMap;
PnNetworkPartDataMap g_dataTypeMap;
PnNetworkPartDataMap g_contentTypeMap;
PnNetworkPartDataMap g_flowDirectionMap;
PnNetworkPartDataMap g_domainMap;
PnNetworkPartDataMap g_systemMap;
// Holds 23 entries after the fill although its table has 24 rows, since the second row for 502
// overwrites the first in place.
PnNetworkPartDataMap g_usageMap;
// This one and the three below are extensible: initExtensibleMaps seeds them, and further entries
// may join at run time.
PnNetworkPartDataMap g_connectionTypeMap;
PnNetworkPartDataMap g_contextMap;
PnNetworkPartDataMap g_partTypeMap;
PnNetworkPartDataMap g_sweptShapeMap;

// The two flags are separate because the fixed and the extensible group are filled by independent
// calls, in either order. Nothing in this file clears them, which is what makes each fill happen
// once.
bool g_fixedMapsFilled = false;
bool g_extensibleMapsFilled = false;

// A built-in entry: its display name is a text of the module's resource library, or a
// literal where the entry has no resource.
struct BuiltInEntry {
  // Key of the name and display name maps. Two rows of one table with the same id end as one
  // entry, with the later texts in the place of the earlier row.
  int id;
  // Lookup by name ignores case, so two names in one table must differ by more than case;
  // otherwise the later row takes over the name's id.
  const wchar_t* name;
  // Not read when displayLiteral is set; such rows carry 0 here.
  int displayResource;
  // Null by default, so a row with three fields takes its text from the resource.
  const wchar_t* displayLiteral = nullptr;
};

// Adds the entries in table order; the order matters for the listing order in a bucket.
template <std::size_t N>
void fill(PnNetworkPartDataMap& map, const BuiltInEntry (&entries)[N]) {
  // A new id goes to the end of its bucket and listings read a bucket from the end, so of two ids
  // in one bucket the later row is shown first. Moving rows that share a bucket changes what users
  // see in lists.
  for (const BuiltInEntry& e : entries) {
    // The choice tests the pointer and not the text, so any literal given, whatever its length,
    // keeps loadModuleString from being called. Context 125 thus shows GeometryEngine and never
    // asks for resource 0.
    map.add(e.id, e.name, e.displayLiteral ? EvRmCString(e.displayLiteral) : loadModuleString(e.displayResource));
  }
}

// Listings do not follow the table: the bucket is (11 * id) mod 17, so ids 0 to 5 fall in buckets
// 0, 11, 5, 16, 10 and 4 and are listed as 0, 5, 2, 4, 1, 3.
const BuiltInEntry kDomains[] = {
    {0, L"Undefined_Domain", 2176},  {1, L"Pipe_Domain", 2174},     {2, L"Structure_Domain", 2175},
    {3, L"Wire_Domain", 2177},       {4, L"Fitting_Domain", 1209},  {5, L"Appurtenance_Domain", 1210},
};

// 502 is listed twice; the second addition changes nothing.
const BuiltInEntry kUsages[] = {
    {0, L"Undefined_Usage", 2267},        {101, L"Double_General", 2253},      {102, L"Double_NonZero", 2254},
    {103, L"Double_NonZeroNonNeg", 2255}, {104, L"Double_Distance", 2250},     {105, L"Double_SmallDistance", 2251},
    {106, L"Double_Angle", 2248},         {107, L"Double_Percent", 2256},      {108, L"Double_Area", 2249},
    {109, L"Double_Volume", 2257},        {110, L"Double_Elevation", 2252},    {201, L"Int_General", 2258},
    {202, L"Int_NonZero", 2259},          {203, L"Int_NonZeroNonNeg", 2260},   {204, L"Int_Enum", 2349},
    {301, L"String_General", 2264},       {401, L"Bool_General", 2247},        {302, L"String_Name", 2266},
    {303, L"String_Guid", 2265},          {304, L"String_EnumKey", 2263},      {501, L"Multival_Position", 2262},
    {502, L"Multival_Direction", 2261},   {502, L"Multival_Direction", 2261},  {111, L"Double_Pressure", 2321},
};

// Ids 0 to 3 fall in buckets 0, 11, 5 and 16, so the listing runs 0, 2, 1, 3. No two share a
// bucket, so the order of these rows has no effect.
const BuiltInEntry kSystems[] = {
    {0, L"Undefined_System", 2240}, {1, L"Gravity_System", 2238}, {2, L"Pressure_System", 2239}, {3, L"Wireway", 2241},
};

// The manager offers no getter from display name to id for this vocabulary; a caller who needs one
// goes through flowDirectionMap() and getIdFromDisplayName.
const BuiltInEntry kFlowDirections[] = {
    {0, L"Undefined_FlowDirection", 2122}, {1, L"FlowIn", 2120}, {2, L"FlowOut", 2121}, {3, L"FlowBidirectional", 2119},
};

// Resource numbers do not rise with the ids (0 has 1732, 1 has 1730, 2 has 1729), so one cannot be
// computed from the other and each row must keep its own pair.
const BuiltInEntry kBoundingShapes[] = {
    {0, L"BoundingShape_Undefined", 1732}, {1, L"BoundingShape_Cylinder", 1730},
    {2, L"BoundingShape_Box", 1729},       {3, L"BoundingShape_Sphere", 1731},
};

// The eight ids fall in eight different buckets and are listed as 0, 5, 2, 7, 4, 1, 6, 3. For
// example 6 gives 66 mod 17 = 15, just before 3 in bucket 16.
const BuiltInEntry kDataSources[] = {
    {0, L"Undefined_DataSource", 1871}, {1, L"Basic_Table", 1864}, {2, L"Fixed_List", 1867},
    {3, L"Range_List", 1868},           {4, L"Const", 1866},       {5, L"Calc", 1865},
    {6, L"Runtime_Append", 1869},       {7, L"Runtime_Calc", 1870},
};

// Listed as 0, 2, 4, 1, 3, from buckets 0, 5, 10, 11 and 16.
const BuiltInEntry kDataTypes[] = {
    {0, L"Undefined_DataType", 1737}, {1, L"Float", 1734}, {2, L"Int", 1735}, {3, L"Bool", 1733}, {4, L"String", 1736},
};

// Same ids as the data types, hence the same listing order; the hash looks at the id alone, not at
// the name.
const BuiltInEntry kContentTypes[] = {
    {0, L"Undefined_ContentType", 1745},      {1, L"CT_FixedSizeBlock", 1741},  {2, L"CT_ParametricShape", 1743},
    {3, L"CT_ParametricShapeWithBlock", 1744}, {4, L"CT_ParametricModel", 1742},
};

// Here buckets are shared, so row order counts. Ids 0, 102 and 153 all fall in bucket 0 and are
// listed newest first as 153, 102, 0, which means the undefined type does not head the list.
// Bucket 1 follows with 201, 150, 14. A part type added at run time goes ahead of the built-in
// ones in its bucket.
const BuiltInEntry kPartTypes[] = {
    {0, L"Undefined_PartType", 2193},  {10, L"Pipe", 2184},           {11, L"Channel", 2178},
    {13, L"Conduit", 2179},            {12, L"Wire", 2194},           {14, L"PressurePipe", 1207},
    {101, L"Struct_Null", 2189},       {104, L"Struct_General", 2186}, {102, L"Struct_Junction", 2188},
    {103, L"Struct_InletOutlet", 2187}, {105, L"Struct_Equipment", 2185}, {150, L"Elbow", 2182},
    {151, L"Tee", 2191},               {152, L"Wye", 2195},           {153, L"Cross", 2181},
    {154, L"Cap", 2183},               {155, L"Coupling", 2180},      {156, L"Plug", 1211},
    {157, L"Reducer", 1212},           {200, L"Valve", 1208},         {201, L"Pump", 2190},
    {202, L"Hydrant", 2192},
};

// There is no id 1.
const BuiltInEntry kSweptShapes[] = {
    {0, L"SweptShape_Undefined", 2237},   {2, L"SweptShape_Circular", 2232},        {3, L"SweptShape_Rectangular", 2236},
    {4, L"SweptShape_Elliptical", 2234},  {5, L"SweptShape_EggShaped", 2233},       {6, L"SweptShape_HorizElliptical", 2235},
    {7, L"SweptShape_Arched", 2231},
};

// Only the undefined entry is built in; every other connection type has to be added at run time.
const BuiltInEntry kConnectionTypes[] = {
    {0, L"Undefined_Connection_Type", 1740},
};

// 125 shows a literal and 732 nothing; 729 shares the text of 301.
const BuiltInEntry kContexts[] = {
    {0, L"Undefined_Context", 1859},
    {11, L"CustomDataFloat", 1776},
    {12, L"CustomDataInt", 1777},
    {13, L"CustomDataString", 1778},
    {14, L"CustomDataBool", 1775},
    {200, L"Catalog_Domain", 1763},
    {201, L"Catalog_PartType", 1770},
    {202, L"Catalog_SubType", 1771},
    {203, L"Catalog_PartName", 1768},
    {204, L"Catalog_PartSizeName", 1769},
    {205, L"Catalog_PartDesc", 1765},
    {206, L"Catalog_ID", 1764},
    {208, L"Catalog_PartID", 1767},
    {211, L"Catalog_BasicTableRowID", 1762},
    {217, L"Content_Type", 1774},
    {216, L"DataVersion", 1781},
    {212, L"Catalog_PartHide", 1766},
    {213, L"Placeholder_Flag", 1804},
    {214, L"CustomPartSizing_Flag", 1779},
    {218, L"Conditional_Test", 1772},
    {219, L"PartSizeValidation_Test", 1796},
    {207, L"SourceCatalogID", 1806},
    {210, L"SourceCatalogUrl", 1807},
    {209, L"SourcePartUrl", 1808},
    {300, L"Material_Type", 1794},
    {301, L"WallThickness", 1860},
    {302, L"FloorThickness", 1782},
    {303, L"ConnectionType", 1773},
    {215, L"CustomSize", 1780},
    {400, L"SweptShape", 1858},
    {401, L"PipeInnerDiameter", 1801},
    {402, L"PipeInnerHeight", 1802},
    {403, L"PipeInnerWidth", 1803},
    {404, L"PipeInnerBottomToBasePt", 1800},
    {405, L"MinCurveRadius", 1795},
    {406, L"FlowAnalysis_Manning", 1785},
    {407, L"FlowAnalysis_HazenWilliams", 1784},
    {408, L"FlowAnalysis_DarcyWeisbach", 1783},
    {500, L"StructBoundingShape", 1815},
    {501, L"StructHeight", 1825},
    {502, L"StructDiameter", 1818},
    {503, L"StructLength", 1834},
    {504, L"StructWidth", 1853},
    {505, L"StructRimToSumpHeight", 1849},
    {506, L"StructBarrelHeight", 1813},
    {507, L"StructRiserHeight", 1850},
    {530, L"StructVertPipeClearance", 1852},
    {531, L"StructHorizPipeClearance", 1826},
    {532, L"StructBarrelPipeClearance", 1814},
    {534, L"StructSlabThickness", 1851},
    {533, L"StructConeHeight", 1816},
    {508, L"StructInnerDiameter", 1831},
    {509, L"StructInnerLength", 1832},
    {510, L"StructInnerWidth", 1833},
    {514, L"StructFrame", 1819},
    {515, L"StructGrate", 1824},
    {516, L"StructCover", 1817},
    {511, L"StructFrameHeight", 1821},
    {512, L"StructFrameDiameter", 1820},
    {513, L"StructFrameLength", 1822},
    {529, L"StructFrameWidth", 1823},
    {517, L"StructHwBaseWidth", 1828},
    {518, L"StructHwBaseThickness", 1827},
    {519, L"StructHwTopWidth", 1830},
    {520, L"StructHwTopThickness", 1829},
    {521, L"StructWngBackHeight", 1855},
    {522, L"StructWngFrontHeight", 1856},
    {523, L"StructWingLength", 1854},
    {524, L"StructWngThickness", 1857},
    {525, L"StructApnBackThickness", 1809},
    {526, L"StructApnFrontThickness", 1810},
    {527, L"StructApnLength", 1811},
    {528, L"StructApnWidth", 1812},
    {601, L"StructPipeOuterBotElev", 1843},
    {602, L"StructPipeInvertElev", 1841},
    {603, L"StructPipeCenterElev", 1835},
    {604, L"StructPipeCrownElev", 1836},
    {605, L"StructPipeOuterTopElev", 1845},
    {606, L"StructPipeInnerWidth", 1840},
    {607, L"StructPipeInnerHeight", 1839},
    {608, L"StructPipeOuterWidth", 1846},
    {609, L"StructPipeOuterHeight", 1844},
    {610, L"StructPipeFlowDir", 1838},
    {611, L"StructPipeDirection", 1837},
    {612, L"StructPipeShape", 1847},
    {613, L"StructPipeWallThickness", 1848},
    {614, L"StructPipeMaterial", 1842},
    {100, L"PathGeometry", 1798},
    {99, L"PathGeometry_Connector", 1799},
    {101, L"PathAngle", 1797},
    {102, L"BodyGeometry", 1746},
    {103, L"BodyGeometry_Diameter", 1750},
    {114, L"BodyGeometry_SegmentDiameter", 1759},
    {115, L"BodyGeometry_RectangularHeight", 1757},
    {116, L"BodyGeometry_RectangularWidth", 1758},
    {104, L"BodyGeometry_OvalHeight", 1752},
    {105, L"BodyGeometry_OvalWidth", 1754},
    {106, L"BodyGeometry_OvalLinearWidth", 1753},
    {107, L"BodyGeometry_ExtrudedThickness", 1751},
    {108, L"BodyGeometry_CutplaneAngleStart", 1749},
    {109, L"BodyGeometry_CutplaneAngleEnd", 1748},
    {110, L"BodyGeometry_ProfileOffsetStart", 1756},
    {111, L"BodyGeometry_ProfileOffsetEnd", 1755},
    {112, L"BodyGeometry_SliceVectorAngleStart", 1761},
    {113, L"BodyGeometry_SliceVectorAngleEnd", 1760},
    {135, L"BodyGeometry_ArcSegmentCount", 1747},
    {136, L"SegmentGeometry_CutLengthExtension", 1805},
    {117, L"Geometry_CenterLinePath", 1786},
    {118, L"Geometry_Construction", 1787},
    {119, L"Geometry_Distance3D", 1789},
    {120, L"Geometry_Distance2D", 1788},
    {121, L"Geometry_WorkplaneOffset", 1793},
    {122, L"Geometry_ModelParameter", 1792},
    {123, L"Geometry_ModelAngleParameter", 1790},
    {124, L"Geometry_ModelDistanceParameter", 1791},
    {125, L"Geometry_Engine", 0, L"GeometryEngine"},
    {615, L"StructBenchType", 2520},
    {700, L"PRESSURE_CATALOG_ID", 2274},
    {701, L"PRESSURE_PART_TYPE", 2276},
    {702, L"PRESSUTE_PART_DOMAIN", 2277},
    {703, L"PID", 2278},
    {704, L"PART_FAMILY_ID", 2279},
    {705, L"PART_FAMILY_NAME", 2280},
    {709, L"DESCRIPTION", 2284},
    {706, L"ID_TYPE", 2285},
    {707, L"COMPATIBLE_STANDARD", 2286},
    {708, L"CONNECTION_POINT_COUNT", 2287},
    {710, L"DIAMETER_NOMINAL", 2288},
    {711, L"FID_MANUFACTURER", 2289},
    {712, L"ID_COATING_INSIDE", 2290},
    {713, L"ID_COATING_OUTSIDE", 2291},
    {714, L"ID_MATERIAL", 2292},
    {715, L"MODEL_NAME", 2293},
    {716, L"PRESSURE_CLASS", 2294},
    {717, L"PRESSURE_MAX", 2295},
    {718, L"SCHEDULE", 2296},
    {719, L"SDR", 2297},
    {720, L"SERIES", 2298},
    {721, L"STRENGTH_CLASS", 2299},
    {722, L"THICKNESS_CLASS", 2300},
    {723, L"VERSION", 2301},
    {724, L"DEFLECTION", 2302},
    {725, L"ENGAGEMENT_LENGTH", 2303},
    {726, L"ID_JOINT_END_TYPE", 2305},
    {727, L"NOMINAL_DIAMETER", 2306},
    {728, L"OUTER_DIAMETER", 2307},
    {729, L"WALL_THICKNESS", 1860},
    {730, L"ID_TYPE_DESCRIPTION", 2308},
    {731, L"ID_PAY_ITEM", 2309},
    {732, L"PRESSURE_PART_CACHED_NDS", 0, L""},
    {800, L"CUT_LENGTH", 2310},
    {801, L"DIAMETER_INSIDE", 2311},
    {802, L"DIAMETER_OUTSIDE", 2312},
    {803, L"MIN_FLEX_RADIUS", 2313},
    {804, L"THICKNESS", 2314},
    {850, L"ANGLE", 2315},
    {851, L"BRANCH_ANGLE_1", 2316},
    {852, L"BRANCH_ANGLE_2", 2317},
    {853, L"CURVE_RADIUS", 2318},
    {854, L"CUTBACK_ANGLE", 2319},
    {900, L"ID_SIZE", 2320},
    {901, L"OUTCON1DIA", 2322},
    {902, L"OUTCON2DIA", 2323},
    {903, L"OUTCON3DIA", 2324},
    {904, L"ID_COOLING_METHOD", 2325},
    {905, L"ID_POWER_REQUIREMENT", 2326},
    {906, L"ID_PRIMING_METHOD", 2327},
    {907, L"PRIMING_REQUIRED", 2328},
    {908, L"ID_VALVE_ACTUATOR", 2329},
};

}  // namespace

// The accessors hand out the global itself, not a copy, so an add through the reference is seen by
// every later lookup in the process. The getters in the header go through these too. Before the
// matching fill a built-in id yields an empty name and a built-in name yields -100, with no error
// to say that the vocabulary is still empty.
PnNetworkPartDataMap& PnNetworkPartEnumMapMgr::contextMap() { return g_contextMap; }
PnNetworkPartDataMap& PnNetworkPartEnumMapMgr::partTypeMap() { return g_partTypeMap; }
PnNetworkPartDataMap& PnNetworkPartEnumMapMgr::sweptShapeMap() { return g_sweptShapeMap; }
PnNetworkPartDataMap& PnNetworkPartEnumMapMgr::connectionTypeMap() { return g_connectionTypeMap; }
// From here on the accessors serve the fixed vocabularies. Their references are writable as well;
// that they stay fixed rests on callers not adding to them.
PnNetworkPartDataMap& PnNetworkPartEnumMapMgr::boundingShapeMap() { return g_boundingShapeMap; }
PnNetworkPartDataMap& PnNetworkPartEnumMapMgr::dataSourceMap() { return g_dataSourceMap; }
PnNetworkPartDataMap& PnNetworkPartEnumMapMgr::dataTypeMap() { return g_dataTypeMap; }
PnNetworkPartDataMap& PnNetworkPartEnumMapMgr::contentTypeMap() { return g_contentTypeMap; }
PnNetworkPartDataMap& PnNetworkPartEnumMapMgr::flowDirectionMap() { return g_flowDirectionMap; }
PnNetworkPartDataMap& PnNetworkPartEnumMapMgr::domainMap() { return g_domainMap; }
PnNetworkPartDataMap& PnNetworkPartEnumMapMgr::systemMap() { return g_systemMap; }
PnNetworkPartDataMap& PnNetworkPartEnumMapMgr::usageMap() { return g_usageMap; }

// The result is true on every path. It does not report whether the display texts were found, as
// fill does not check what loadModuleString returns.
bool PnNetworkPartEnumMapMgr::initFixedMaps() {
  if (g_fixedMapsFilled) return true;
  // Set before the fills, so a call that comes in while they run returns at once instead of
  // starting them again; it may then see vocabularies that are only partly filled.
  g_fixedMapsFilled = true;
  // Display texts are loaded here and stored in the map, so later lookups do not go back to the
  // resource library. The module's resources must therefore be available by the time of this first
  // call. Each fill writes only its own vocabulary, so the order of the eight calls does not
  // matter.
  fill(g_domainMap, kDomains);
  fill(g_usageMap, kUsages);
  fill(g_systemMap, kSystems);
  fill(g_flowDirectionMap, kFlowDirections);
  fill(g_boundingShapeMap, kBoundingShapes);
  fill(g_dataSourceMap, kDataSources);
  fill(g_dataTypeMap, kDataTypes);
  fill(g_contentTypeMap, kContentTypes);
  return true;
}

bool PnNetworkPartEnumMapMgr::initExtensibleMaps() {
  // Besides saving work, this return protects run-time state: going on would set the counters back
  // to their first value, and ids already given to added entries could be handed out again. Since
  // add overwrites a known id, the older entry would lose its name.
  if (g_extensibleMapsFilled) return true;
  g_extensibleMapsFilled = true;
  using V = PnNetworkPartExtensibleDataMgr::Vocabulary;
  // Contexts count from a start of their own, while the other three vocabularies share
  // kFirstDynamicId. Built-in context ids go up to 908; a new built-in one must stay clear of the
  // range counted from this start, or a run-time entry could take the same id.
  PnNetworkPartExtensibleDataMgr::startCounter(V::eContext, PnNetworkPartExtensibleDataMgr::kFirstDynamicContextId);
  fill(g_contextMap, kContexts);
  // Built-in part types go up to 202, and the same rule holds for them: new ones must stay out of
  // the range that begins at kFirstDynamicId.
  PnNetworkPartExtensibleDataMgr::startCounter(V::ePartType, PnNetworkPartExtensibleDataMgr::kFirstDynamicId);
  fill(g_partTypeMap, kPartTypes);
  // Each vocabulary has its own counter, named by the first argument, so the same dynamic id can
  // occur in several of them. An id is meaningful only together with its vocabulary.
  PnNetworkPartExtensibleDataMgr::startCounter(V::eConnectionType, PnNetworkPartExtensibleDataMgr::kFirstDynamicId);
  fill(g_connectionTypeMap, kConnectionTypes);
  // The built-in shapes end at 7. The unused id 1 is not filled by the counter, which starts at
  // kFirstDynamicId, so hasSweptShapeId(1) stays false unless something adds that id explicitly.
  PnNetworkPartExtensibleDataMgr::startCounter(V::eSweptShape, PnNetworkPartExtensibleDataMgr::kFirstDynamicId);
  fill(g_sweptShapeMap, kSweptShapes);
  return true;
}

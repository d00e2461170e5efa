// PnFieldContextDictionary.cpp — the standard header of every known catalog field context.
#include "catalog/PnFieldContextDictionary.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_map>

#include "catalog/PnDataFieldHeader.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

namespace {

// One row of the catalog's fixed table. The texts are pointers to wide literals, so the whole
// table can be constexpr and needs no set-up at run time; they become EvRmCString values when
// fillFieldContextEntry reads the row. Usage, data source and system have no column here, because
// that function derives them from the id.
struct StandardEntry {
  int id;
  const wchar_t* code;
  const wchar_t* description;  // trailing blanks are part of the catalog's texts
  // A PnDataType value. For the contexts whose source is calculated it is written twice, as the
  // data type and as the type of the calculated value.
  unsigned dataType;
  // An empty literal means that the field has no unit; the pointer itself is never null in the
  // table, so it is converted without a test.
  const wchar_t* units;
  bool visible;
};

// In building order. Data source constant, usage 0 and the system by the id's range
// unless the exceptions in standardValues say otherwise.
constexpr StandardEntry kEntries[] = {
    {11, L"CDF", L"Custom Data (Float)", PnDataType::eDouble, L"", true},
    {12, L"CDI", L"Custom Data (Integer)", PnDataType::eInteger, L"", true},
    {13, L"CDS", L"Custom Data (String)", PnDataType::eString, L"", true},
    {14, L"CDB", L"Custom Data (Bool)", PnDataType::eBoolean, L"", true},
    {99, L"PathC", L"Connector Path ", PnDataType::eDouble, L"in", true},
    {100, L"Path", L"Path ", PnDataType::eDouble, L"in", true},
    {101, L"PathA", L"Path Angle ", PnDataType::eDouble, L"deg", true},
    {102, L"Bdy", L"Body Geometry ", PnDataType::eDouble, L"in", false},
    {103, L"BdyD", L"Body Diameter ", PnDataType::eDouble, L"in", false},
    {104, L"BOH", L"Oval Profile Height ", PnDataType::eDouble, L"in", false},
    {105, L"BOW", L"Oval Profile Width ", PnDataType::eDouble, L"in", false},
    {107, L"ExtTh", L"Extrusion Thickness ", PnDataType::eDouble, L"in", false},
    {114, L"BdySD", L"Segment Diameter ", PnDataType::eDouble, L"in", false},
    {115, L"BRH", L"Rectangular Profile Height ", PnDataType::eDouble, L"in", false},
    {116, L"BRW", L"Rectangular Profile Width ", PnDataType::eDouble, L"in", false},
    {117, L"CLine", L"Center Line ", PnDataType::eDouble, L"in", true},
    {118, L"Cnst", L"Construction Geometry ", PnDataType::eDouble, L"in", false},
    {119, L"LenB", L"3D Distance ", PnDataType::eDouble, L"in", true},
    {120, L"LenA", L"2D Distance ", PnDataType::eDouble, L"in", true},
    {121, L"WPOf", L"Workplane Offset ", PnDataType::eDouble, L"in", true},
    {122, L"MPar", L"Model Parameter ", PnDataType::eDouble, L"", true},
    {123, L"MParA", L"Model Angle Parameter ", PnDataType::eDouble, L"deg", true},
    {124, L"MParL", L"Model Distance Parameter ", PnDataType::eDouble, L"in", true},
    {125, L"MGE", L"Model Geometry Engine ", PnDataType::eString, L"", true},
    {135, L"ASC", L"Arc Segment Count ", PnDataType::eInteger, L"", false},
    {200, L"PDom", L"Part Domain ", PnDataType::eString, L"", false},
    {201, L"PTyp", L"Part Type ", PnDataType::eString, L"", true},
    {202, L"PSTyp", L"Part SubType ", PnDataType::eString, L"", true},
    {203, L"PrtNm", L"Part Name ", PnDataType::eString, L"", false},
    {204, L"PrtSN", L"Part Size Name ", PnDataType::eString, L"", true},
    {205, L"PrtD", L"Part Description ", PnDataType::eString, L"", false},
    {206, L"CatID", L"Catalog ID ", PnDataType::eString, L"", false},
    {207, L"CatIS", L"Source Catalog ID ", PnDataType::eString, L"", false},
    {208, L"PrtID", L"Part ID ", PnDataType::eString, L"", false},
    {209, L"PrtUS", L"Part Source URL ", PnDataType::eString, L"", false},
    {210, L"CatUS", L"Source Catalog URL ", PnDataType::eString, L"", false},
    {211, L"BTRowID", L"Basic Table Row ID ", PnDataType::eString, L"", true},
    {212, L"HPrtF", L"Hide Part ", PnDataType::eBoolean, L"", false},
    {213, L"PlcHF", L"Placeholder Flag ", PnDataType::eBoolean, L"", false},
    {214, L"CusSF", L"Custom Sizing ", PnDataType::eBoolean, L"", false},
    {215, L"CSP", L"Custom Part Size ", PnDataType::eBoolean, L"", false},
    {216, L"DVer", L"Data Version ", PnDataType::eString, L"", false},
    {217, L"CntTy", L"Content Type ", PnDataType::eInteger, L"", false},
    {218, L"CTest", L"Conditional Test ", PnDataType::eBoolean, L"", false},
    {219, L"STest", L"Size Validation Test ", PnDataType::eBoolean, L"", false},
    {300, L"Mat", L"Material ", PnDataType::eString, L"", true},
    {301, L"WTh", L"Wall Thickness ", PnDataType::eDouble, L"", true},
    {302, L"FTh", L"Floor Thickness ", PnDataType::eDouble, L"", true},
    {303, L"CType", L"Connection Type ", PnDataType::eString, L"", true},
    {400, L"CSS", L"Cross Sectional Shape", PnDataType::eString, L"", true},
    {401, L"PID", L"Inner Pipe Diameter", PnDataType::eDouble, L"", true},
    {402, L"PIH", L"Inner Pipe Height", PnDataType::eDouble, L"", true},
    {403, L"PIW", L"Inner Pipe Width", PnDataType::eDouble, L"", true},
    {404, L"PIB", L"Inner Pipe Bottom To Base Pt", PnDataType::eDouble, L"", true},
    {405, L"MCR", L"Min Curvature Radius ", PnDataType::eDouble, L"", true},
    {406, L"ACMan", L"Manning Coeficient", PnDataType::eDouble, L"", true},
    {407, L"ACHW", L"Hazen Williams Coeficient", PnDataType::eDouble, L"", true},
    {408, L"ACDW", L"Darcy Weisbach Factor", PnDataType::eDouble, L"", true},
    {500, L"SBS", L"Structure Bounding Shape", PnDataType::eString, L"", true},
    {501, L"SBSH", L"Structure Height ", PnDataType::eDouble, L"", true},
    {502, L"SBSD", L"Structure Diameter ", PnDataType::eDouble, L"", true},
    {503, L"SBSL", L"Structure Length ", PnDataType::eDouble, L"", true},
    {504, L"SBSW", L"Structure Width ", PnDataType::eDouble, L"", true},
    {505, L"SRS", L"Structure Rim to Sump Height", PnDataType::eDouble, L"", true},
    {506, L"SBH", L"Structure Barrel Height", PnDataType::eDouble, L"", true},
    {507, L"SRZ", L"Structure Riser Height", PnDataType::eDouble, L"", true},
    {508, L"SID", L"Inner Structure Diameter", PnDataType::eDouble, L"", true},
    {509, L"SIL", L"Inner Structure Length", PnDataType::eDouble, L"", true},
    {510, L"SIW", L"Inner Structure Width", PnDataType::eDouble, L"", true},
    {511, L"SFH", L"Frame Height", PnDataType::eDouble, L"", true},
    {512, L"SFD", L"Frame Diameter", PnDataType::eDouble, L"", true},
    {513, L"SFL", L"Frame Length", PnDataType::eDouble, L"", true},
    {514, L"SF", L"Frame", PnDataType::eString, L"", true},
    {515, L"SG", L"Grate", PnDataType::eString, L"", true},
    {516, L"SC", L"Cover", PnDataType::eString, L"", true},
    {517, L"SHBW", L"Headwall Base Width", PnDataType::eDouble, L"", true},
    {518, L"SHBTh", L"Headwall Base Thickness", PnDataType::eDouble, L"", true},
    {519, L"SHTW", L"Headwall Top Width", PnDataType::eDouble, L"", true},
    {520, L"SHTTh", L"Headwall Top Thickness", PnDataType::eDouble, L"", true},
    {521, L"SWBH", L"Wing Back Height", PnDataType::eDouble, L"", true},
    {522, L"SWFH", L"Wing Front Height", PnDataType::eDouble, L"", true},
    {523, L"SWL", L"Wing Length", PnDataType::eDouble, L"", true},
    {524, L"SWTh", L"Wing Thickness", PnDataType::eDouble, L"", true},
    {525, L"SABTh", L"Apron Back Thickness", PnDataType::eDouble, L"", true},
    {526, L"SAFTh", L"Apron Front Thickness", PnDataType::eDouble, L"", true},
    {527, L"SAL", L"Apron Length", PnDataType::eDouble, L"", true},
    {528, L"SAW", L"Apron Width", PnDataType::eDouble, L"", true},
    {529, L"SFW", L"Frame Width", PnDataType::eDouble, L"", true},
    {530, L"SVPC", L"Vertical Pipe Clearance", PnDataType::eDouble, L"", true},
    {531, L"SHPC", L"Horizontal Pipe Clearance", PnDataType::eDouble, L"", true},
    {532, L"SBPC", L"Barrel Pipe Clearance", PnDataType::eDouble, L"", true},
    {533, L"SCH", L"Cone Height", PnDataType::eDouble, L"", true},
    {534, L"SSTh", L"Slab Thickness", PnDataType::eDouble, L"", true},
    {615, L"SBT", L"Structure Bench ", PnDataType::eString, L"", true},
    {700, L"PRESSURE_CATALOG_ID", L"Pressure Catalog ID ", PnDataType::eString, L"", true},
    {701, L"PRESSUTE_PART_TYPE", L"Pressure Part Type ", PnDataType::eString, L"", true},
    {702, L"PRESSUTE_PART_DOMAIN", L"Pressure Part Domain ", PnDataType::eString, L"", true},
    {703, L"PID", L"PID ", PnDataType::eString, L"", true},
    {704, L"PART_FAMILY_ID", L"Part Family ID ", PnDataType::eString, L"", true},
    {705, L"PART_FAMILY_NAME", L"Part Family Name ", PnDataType::eString, L"", true},
    {706, L"ID_TYPE", L"Id type ", PnDataType::eInteger, L"", true},
    {707, L"COMPATIBLE_STANDARD", L"Compatible Standard ", PnDataType::eString, L"", true},
    {708, L"CONNECTION_POINT_COUNT", L"Connection Point Count ", PnDataType::eInteger, L"", true},
    {709, L"DESCRIPTION", L"Description ", PnDataType::eString, L"", true},
    {710, L"DIAMETER_NOMINAL", L"Diameter Nominal ", PnDataType::eString, L"", true},
    {711, L"FID_MANUFACTURER", L"Fid Manufacturer ", PnDataType::eString, L"", true},
    {712, L"ID_COATING_INSIDE", L"Id Coating Inside ", PnDataType::eInteger, L"", true},
    {713, L"ID_COATING_OUTSIDE", L"Id Coating Outside ", PnDataType::eInteger, L"", true},
    {714, L"ID_MATERIAL", L"Id Material ", PnDataType::eInteger, L"", true},
    {715, L"MODEL_NAME", L"Model Number ", PnDataType::eString, L"", true},
    {716, L"PRESSURE_CLASS", L"Pressure Class ", PnDataType::eDouble, L"", true},
    {717, L"PRESSURE_MAX", L"Pressure Max ", PnDataType::eDouble, L"", true},
    {718, L"SCHEDULE", L"Schedule ", PnDataType::eString, L"", true},
    {719, L"SDR", L"SDR ", PnDataType::eDouble, L"", true},
    {720, L"SERIES", L"Series ", PnDataType::eString, L"", true},
    {721, L"STRENGTH_CLASS", L"Strength Class ", PnDataType::eString, L"", true},
    {722, L"THICKNESS_CLASS", L"Thickness Class ", PnDataType::eString, L"", true},
    {723, L"VERSION", L"Version ", PnDataType::eInteger, L"", true},
    {724, L"DEFLECTION", L"Deflection ", PnDataType::eDouble, L"", true},
    {725, L"ENGAGEMENT_LENGTH", L"Engagement Length ", PnDataType::eDouble, L"in", true},
    {726, L"ID_JOINT_END_TYPE", L"Id Joint End Type ", PnDataType::eInteger, L"", true},
    {727, L"NOMINAL_DIAMETER", L"Nominal Diameter ", PnDataType::eDouble, L"in", true},
    {728, L"OUTER_DIAMETER", L"Outer Diameter ", PnDataType::eDouble, L"in", true},
    {729, L"WALL_THICKNESS", L"Wall Thickness ", PnDataType::eDouble, L"in", true},
    {730, L"ID_TYPE_DESCRIPTION", L"Type Description ", PnDataType::eString, L"", true},
    {731, L"ID_PAY_ITEM", L"Pay Item", PnDataType::eString, L"", true},
    {732, L"PRESSURE_PART_CACHED_NDS", L"Cached nominal diameters", PnDataType::eString, L"", true},
    {800, L"CUT_LENGTH", L"Cut Length ", PnDataType::eDouble, L"in", true},
    {801, L"DIAMETER_INSIDE", L"Diameter Inside ", PnDataType::eDouble, L"in", true},
    {802, L"DIAMETER_OUTSIDE", L"Diameter outside ", PnDataType::eDouble, L"in", true},
    {803, L"MIN_FLEX_RADIUS", L"Min Flex Radius ", PnDataType::eDouble, L"in", true},
    {804, L"THICKNESS", L"Thhickness ", PnDataType::eDouble, L"in", true},
    {850, L"ANGLE", L"Angle ", PnDataType::eDouble, L"in", true},
    {851, L"BRANCH_ANGLE_1", L"Branch Angle1 ", PnDataType::eDouble, L"in", true},
    {852, L"BRANCH_ANGLE_2", L"Branch Angle2 ", PnDataType::eDouble, L"in", true},
    {853, L"CURVE_RADIUS", L"Curve Radius ", PnDataType::eDouble, L"in", true},
    {854, L"CUTBACK_ANGLE", L"Cutback Angle ", PnDataType::eDouble, L"in", true},
    {900, L"ID_SIZE", L"Id Size ", PnDataType::eInteger, L"in", true},
    {901, L"OUTCON1DIA", L"OutCon1Dia ", PnDataType::eDouble, L"in", true},
    {902, L"OUTCON2DIA", L"OutCon2Dia ", PnDataType::eDouble, L"in", true},
    {903, L"OUTCON3DIA", L"OutCon3Dia ", PnDataType::eDouble, L"in", true},
    {904, L"ID_COOLING_METHOD", L"Id Cooling Method ", PnDataType::eInteger, L"", true},
    {905, L"ID_POWER_REQUIREMENT", L"Id Power requirement ", PnDataType::eInteger, L"", true},
    {906, L"ID_PRIMING_METHOD", L"Id Priming Method ", PnDataType::eInteger, L"", true},
    {907, L"PRIMING_REQUIRED", L"Priming Required ", PnDataType::eInteger, L"", true},
    {908, L"ID_VALVE_ACTUATOR", L"Id Valve Actuator ", PnDataType::eInteger, L"", true},
};
// A row added or removed without a matching change of kFieldContextEntryCount stops the build
// here. The build loop indexes g_entries without a bound test, so the count must also stay within
// kFieldContextCapacity: 146 rows in 256 places.
static_assert(std::size(kEntries) == kFieldContextEntryCount);

// The storage of the dictionary: made in index order when the module is mapped and
// destroyed in reverse order when it is unmapped.
std::array<PnDataFieldHeader, kFieldContextCapacity> g_entries;
// Serves as the number of filled headers, the next free index and the built flag at once: 0 means
// not built. Headers at or past this index hold nothing a caller may rely on.
int g_entryCount = 0;
// Position of each built entry by context id (first entry of an id), kept with the count.
std::unordered_map<int, int> g_positions;

// Answers a pointer into kEntries, which lives as long as the module, or null for an id without a
// row. It does not depend on the dictionary being built, so fillFieldContextEntry also works
// before a build and after a reset.
const StandardEntry* findStandard(int contextId) {
  // The map is made on the first call and kept; the language makes sure that this happens once
  // even if several threads arrive together.
  static const std::unordered_map<int, const StandardEntry*> byId = [] {
    std::unordered_map<int, const StandardEntry*> map;
    // The loop variable is a reference, so the address taken is that of the table row and not of a
    // passing copy. If an id stood in two rows, emplace would keep the first.
    for (const StandardEntry& e : kEntries) map.emplace(e.id, &e);
    return map;
  }();
  auto it = byId.find(contextId);
  return it == byId.end() ? nullptr : it->second;
}

}  // namespace

// Fills g_entries from index 0 in table order and records where each id went. Build and reset
// write plain globals, so neither may overlap a lookup on another thread.
bool buildFieldContextDictionary() {
  // A second build without a reset in between leaves the headers alone, so pointers handed out by
  // findFieldContextEntry keep their contents.
  if (g_entryCount > 0) return false;
  // Positions are indices into g_entries, so old ones must go before numbering starts again at 0.
  g_positions.clear();
  // Table order decides the index: id 11 lands at 0, ids 12 to 14 at 1 to 3, and id 99 at 4.
  for (const StandardEntry& e : kEntries) {
    // The row is looked up again by its id, so a header built here and one filled directly by a
    // caller get the same values. The answer can be ignored, since each id passed comes from the
    // table.
    fillFieldContextEntry(e.id, &g_entries[static_cast<std::size_t>(g_entryCount)]);
    // The position is stored before the count is raised, so that it names the header just filled.
    // Swapping the two steps would make each lookup answer the following entry.
    g_positions.emplace(e.id, g_entryCount);
    ++g_entryCount;
  }
  return true;
}

// Works in two steps: the locals start as the fallback entry, then a table row, if there is one,
// overrides them. The header is written in one place at the end, so known and unknown ids go
// through the same setters.
bool fillFieldContextEntry(int contextId, PnDataFieldHeader* header) {
  if (header == nullptr) return false;
  const StandardEntry* standard = findStandard(contextId);
  // These values stay for an id without a row: a visible double without units, and with undefined
  // usage and system. Source and usage also stand for a known id that the switch below does not
  // name.
  EvRmCString code = L"Undef";
  EvRmCString description = L"Undefined Parameter";
  EvRmCString units;
  unsigned dataType = PnDataType::eDouble;
  bool visible = true;
  unsigned dataSource = PnDataSource::eConstant;
  unsigned usage = PnUsage::eUndefined;
  unsigned system = PnSystem::eUndefined;
  if (standard != nullptr) {
    code = standard->code;
    description = standard->description;
    units = standard->units;
    dataType = standard->dataType;
    visible = standard->visible;
    // The system follows from the id alone: ids below ePressureFirst are gravity, that one and
    // those above it are pressure. A new row must therefore take its id from the right side of
    // this bound.
    system = contextId < PnContextId::ePressureFirst ? PnSystem::eGravity : PnSystem::ePressure;
    // The exceptions to the common values. A context that needs another source or usage gets its
    // case here, as the table has no column for either.
    switch (contextId) {
      case PnContextId::eConditionalTest:
      case PnContextId::eSizeValidationTest:
        // Changing the source also makes the calculated value type be written further down.
        dataSource = PnDataSource::eCalculated;
        break;
      case PnContextId::eGeometryEngine:
      case PnContextId::ePressurePartType:
      case PnContextId::ePressurePartDomain:
      case PnContextId::ePayItem:
      case PnContextId::ePressurePartCachedNds:
        usage = PnUsage::eStringGeneral;
        break;
      case PnContextId::ePressureCatalogId:
        usage = PnUsage::eStringGuid;
        break;
      // Other known ids keep a constant source and an undefined usage.
      default:
        break;
    }
  }
  // The id asked for is written even when the table lacks it, so a fallback header still tells
  // which context it was made for.
  header->setContextId(contextId);
  // The context name comes from the enum map and not from the row. It is a different text from the
  // short code, which is set below.
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  // Index 0 means that the header carries no instance number.
  header->setIndex(0);
  header->setDataSource(dataSource);
  header->setDataType(dataType);
  // Must use the same type as the data type above. For a constant field the value type is not set
  // here, so a header used before is not given a new one.
  if (dataSource == PnDataSource::eCalculated) header->setCalcValueType(dataType);
  header->setCode(code);
  header->setDescription(description);
  header->setVisible(visible);
  header->setUnits(units);
  header->setSystem(system);
  header->setUsage(usage);
  return standard != nullptr;
}

// Looks only at the built entries. Unlike fillFieldContextEntry it has no fallback: an id without
// a row gives null, and so does any id before the first build.
const PnDataFieldHeader* findFieldContextEntry(int contextId) {
  if (g_entryCount == 0) return nullptr;
  auto it = g_positions.find(contextId);
  // Id 99, for example, has position 4 and yields the address of g_entries[4]. The array never
  // moves, so the address stays good, but a build after a reset writes the header anew in place.
  return it == g_positions.end() ? nullptr : &g_entries[static_cast<std::size_t>(it->second)];
}

// The headers are not cleared, only made unreachable through lookups. A pointer obtained earlier
// still shows the old values until the next build overwrites them.
void resetFieldContextDictionary() {
  // With the count at 0, buildFieldContextDictionary accepts a new build and starts at index 0
  // again.
  g_entryCount = 0;
  g_positions.clear();
}

// The count rises with each entry, so this turns true with the first header filled and not at the
// end of the build.
bool isFieldContextDictionaryBuilt() { return g_entryCount > 0; }

// Gives 146 after a complete build and 0 before one or after a reset.
int getFieldContextEntryCount() { return g_entryCount; }

// Tests the id against fixed spans only; neither the table nor the built state matters. Id 11 has
// a standard row and still answers true, because no span holds it.
bool isUserFieldContext(int contextId) {
  struct Span {
    int first;
    int last;
  };
  // Both ends of a span belong to it, and a single id is a span with equal ends. The gaps count:
  // 211 lies between 200 to 210 and 212 to 217, so it answers true, as do 126 and 511.
  static constexpr Span kSystemContexts[] = {{0, 0},     {99, 125},  {135, 136}, {200, 210}, {212, 217}, {301, 301},
                                             {400, 403}, {500, 510}, {530, 534}, {615, 615}, {999, 999}};
  for (const Span& span : kSystemContexts)
    if (contextId >= span.first && contextId <= span.last) return false;
  // Ids outside all spans end here, negative ones included.
  return true;
}

// The set is data: path, body and model geometry, wall thickness, the inner pipe
// sizes, the structure sizes and clearances, and the bench.
bool isSizeParameterContext(int contextId) {
  // Narrower than the spans of isUserFieldContext: 400 and 500, which name a shape and not a
  // measure, are left out, while 401 and 501 are in. Id 136 answers true although the table has no
  // row for it. The ranges are written out here, so a new dimension id must be added by hand.
  return (contextId >= 99 && contextId <= 125) || contextId == 135 || contextId == 136 || contextId == 301 ||
         (contextId >= 401 && contextId <= 403) || (contextId >= 501 && contextId <= 510) ||
         (contextId >= 530 && contextId <= 534) || contextId == 615;
}

// A test of the id alone, usable before the dictionary is built. The holes in the ranges are
// meant: 210 and 212 answer true, 211 between them false, and 215 false between 214 and 216.
bool isMatchableContextId(int contextId) {
  return (contextId >= 200 && contextId <= 210) || (contextId >= 212 && contextId <= 214) || contextId == 216 ||
         contextId == 217 || contextId == 400 || contextId == 500;
}

// Covers height, diameter, length and width. The next id, 505, is the rim to sump height, which
// isSizeParameterContext accepts but this test does not.
bool isStructureDimensionContext(int contextId) { return contextId >= 501 && contextId <= 504; }

// PnStructureAttributeRules.cpp — the tables of structure attributes.
#include "structure/PnStructureAttributeRules.h"

#include "parts/PnNetworkUtils.h"

namespace {

namespace A = PnStructureAttr;
namespace S = PnStructureSettingsAttr;

// Holds constant lookup tables keyed by attribute id, group number or name, one mutable set and
// two comparison values, and hands them out by reference through static accessors. The tables are
// built during static initialization and nothing here changes them afterwards. The set starts
// empty and is filled through its accessor, while the two working lists live in PnNetworkUtils and
// are just passed on.
const std::map<std::uint32_t, std::uint32_t> g_settingsCounterparts = {
    {A::kGrateWidth, S::kGrateWidth},          {A::kGrateLength, S::kGrateLength},
    {A::kGrateArea, S::kGrateOpenArea},        {A::kCurbHeight, S::kCurbOpeningHeight},
    {A::kCurbLength, S::kCurbOpeningLength},   {A::kRoadSx, S::kRoadSx},
    {A::kGutterSw, S::kGutterSw},              {A::kGutterWidth, S::kGutterWidth},
    {A::kLongitudinalSlope, S::kLongitudinalSlope}, {A::kGutterNValue, S::kGutterNValue},
    {A::kDepression, S::kLocalDepression},
};

const PnStructureAttributeRules::IdList g_inletAttributes = {
    A::kDepression, A::kRoadSx, A::kGutterSw, A::kGutterWidth,
    A::kLongitudinalSlope, A::kGutterNValue, A::kBypassTarget, A::kInletLocation,
};

// Key 3 is absent here. The three groups together name each id of PnStructureAttr exactly once, so
// a new attribute has to join one of them to keep that.
const std::map<std::uint32_t, PnStructureAttributeRules::IdList> g_inletAttributeGroups = {
    {1, {A::kInletType, A::kGrateWidth, A::kGrateLength, A::kGrateArea, A::kCurbHeight, A::kCurbLength}},
    {2, {A::kRoadSx, A::kGutterSw, A::kGutterWidth, A::kLongitudinalSlope, A::kGutterNValue, A::kDepression}},
    {4, {A::kBypassTarget, A::kInletLocation, A::kTailwaterCondition, A::kTailwaterElevation}},
};

// Key 3 repeats lists 1 and 2 joined, so a change to either has to be made in 3 too. Key 4 is a
// shorter list than key 4 of the table above, so the two tables are not interchangeable.
const std::map<std::uint32_t, PnStructureAttributeRules::IdList> g_inletGeometryGroups = {
    {1, {A::kGrateWidth, A::kGrateLength, A::kGrateArea}},
    {2, {A::kCurbHeight, A::kCurbLength}},
    {3, {A::kGrateWidth, A::kGrateLength, A::kGrateArea, A::kCurbHeight, A::kCurbLength}},
    {4, {A::kTailwaterCondition, A::kTailwaterElevation}},
};

const PnStructureAttributeRules::IdList g_bypassAttributes = {A::kBypassTarget, A::kLongitudinalSlope};
const PnStructureAttributeRules::IdList g_tailwaterElevationAttributes = {A::kTailwaterElevation};

const std::vector<EvRmCString> g_inletFieldNames = {
    L"SurfaceStructure_InletOpenHeight",
    L"SurfaceStructure_InletOpenWidth",
    L"GrateOrCover_CGLength",
    L"GrateOrCover_CGWidth",
};

// These are the same four names as in g_inletFieldNames, so a renamed field has to change in both;
// kGrateArea has no field.
const std::map<std::uint32_t, EvRmCString> g_partFieldNames = {
    {A::kGrateWidth, L"GrateOrCover_CGWidth"},
    {A::kGrateLength, L"GrateOrCover_CGLength"},
    {A::kCurbHeight, L"SurfaceStructure_InletOpenHeight"},
    {A::kCurbLength, L"SurfaceStructure_InletOpenWidth"},
};

const std::map<EvRmCString, std::int32_t> g_benchTypes = {
    {L"BenchType_Depressed", 0}, {L"BenchType_Flat", 1},     {L"BenchType_Half", 2},
    {L"BenchType_Full", 3},      {L"BenchType_Improved", 4},
};

std::set<std::uint32_t> g_connectedPipeListIndexes;

const EvInt32Value g_zeroValue(0);
const EvInt32Value g_oneValue(1);

}  // namespace

// A pair cannot be computed from the id: kGrateWidth 0x0205B153 maps to 0x02061030, but kGrateArea
// 0x0205B152 maps to 0x02061032. Attributes such as kInletType have no entry, so a lookup must
// allow for a missing key.
const std::map<std::uint32_t, std::uint32_t>& PnStructureAttributeRules::settingsCounterparts() {
  return g_settingsCounterparts;
}
const PnStructureAttributeRules::IdList& PnStructureAttributeRules::inletAttributes() { return g_inletAttributes; }
const std::map<std::uint32_t, PnStructureAttributeRules::IdList>& PnStructureAttributeRules::inletAttributeGroups() {
  return g_inletAttributeGroups;
}
const std::map<std::uint32_t, PnStructureAttributeRules::IdList>& PnStructureAttributeRules::inletGeometryGroups() {
  return g_inletGeometryGroups;
}
const PnStructureAttributeRules::IdList& PnStructureAttributeRules::bypassAttributes() { return g_bypassAttributes; }
const PnStructureAttributeRules::IdList& PnStructureAttributeRules::tailwaterElevationAttributes() {
  return g_tailwaterElevationAttributes;
}
const std::vector<EvRmCString>& PnStructureAttributeRules::inletFieldNames() { return g_inletFieldNames; }
const std::map<std::uint32_t, EvRmCString>& PnStructureAttributeRules::partFieldNames() { return g_partFieldNames; }
const std::map<EvRmCString, std::int32_t>& PnStructureAttributeRules::benchTypes() { return g_benchTypes; }
PnvUInt32List& PnStructureAttributeRules::checkedAttributes() { return PnNetworkUtils::attributeIdListA(); }
PnvUInt32List& PnStructureAttributeRules::pendingAttributes() { return PnNetworkUtils::attributeIdListB(); }
const EvInt32Value& PnStructureAttributeRules::zeroValue() { return g_zeroValue; }
const EvInt32Value& PnStructureAttributeRules::oneValue() { return g_oneValue; }
// Entries are added through this reference, and isConnectedPipeListIndex answers false for
// everything until then. They are masked ids, not whole ones: an id ending in 0xB15B gives 0x15B.
std::set<std::uint32_t>& PnStructureAttributeRules::connectedPipeListIndexes() { return g_connectedPipeListIndexes; }

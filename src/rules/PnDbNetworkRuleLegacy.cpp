// PnDbNetworkRuleLegacy.cpp — converting legacy parameter names of older drawings to parameter ids.
#include "parts/PnPartModelSlots.h"
#include "pnv/PnCorvelScriptParamStringMap.h"
#include "rules/PnDbNetworkRule.h"
#include "rules/PnRuleContent.h"
#include "rules/PnXmlPipeRuleCatalog.h"

namespace {

// Replaces the English or localized parameter names that older drawings used as keys with the id
// texts that the current rules use. Work flows from a whole parameter set to its maps, then to
// single keys. A per-part key first has its class prefix split off, and the bare name is then
// looked up in the fixed name table, the cache of earlier answers and the rule catalog, in that
// order. One process-wide set of name maps serves the part slots and is passed down through the
// calls, so an answer found once is reused. A key that cannot be converted is kept as it was.
constexpr wchar_t kPipeToPipeMatch[] = L"PipeNetworkRule.PipeToPipeMatch";
constexpr wchar_t kStructureDrop[] = L"PipeNetworkRule.StructureDrop";

// The English names of the legacy parameters, in the order they are filled (a name met
// again keeps its first id).
constexpr std::pair<const wchar_t*, const wchar_t*> kLegacyNames[] = {
    {L"101", L"Cover and Slope"},
    {L"102", L"Storm Sewer"},
    {L"103", L"Pipe Network Rule Catalogs"},
    {L"105", L"Adjusts the slope"},
    {L"106", L"Minimum Slope"},
    {L"107", L"Maximum Slope"},
    {L"111", L"Minimum Cover"},
    {L"112", L"Maximum Cover"},
    {L"113", L"Pipe Drop Across Structure"},
    {L"119", L"Length Check"},
    {L"120", L"Maximum Length"},
    {L"121", L"Minimum Length"},
    {L"123", L"Pipe to Pipe Match"},
    {L"124", L"Match Location"},
    {L"125", L"Drop Value1"},
    {L"126", L"Crown"},
    {L"127", L"Centerline"},
    {L"128", L"Invert"},
    {L"131", L"Drop Reference Location"},
    {L"132", L"Drop Value2"},
    {L"133", L"Maximum Drop Value"},
    {L"139", L"Maximum pipe size check"},
    {L"140", L"Maximum pipe diameter or width"},
    {L"141", L"Cover Only"},
    {L"142", L"Sump Depth"},
    {L"200", L"Control Sump By"},
    {L"201", L"Depth"},
    {L"202", L"Elevation"},
    {L"154", L"Set Sump Depth"},
    {L"180", L"Set Pipe End Location"},
    {L"181", L"Start Location"},
    {L"183", L"Structure Center"},
    {L"184", L"Structure Inner Wall"},
    {L"185", L"Structure Outer Wall"},
    {L"186", L"Start Offset"},
    {L"187", L"End Location"},
    {L"189", L"End Offset"},
};

// The parameter set's maps in the order their keys are converted.
constexpr int kConversionOrder[] = {6, 1, 3, 2, 5, 7, 4, 8};

// The part's slots: parameter sets keep their own keys, per-part sets and the rule texts
// hold per-part keys (the rule's class, ".", the parameter).
void convertPartRuleSet(PnRuleParameterSet& parameters, bool perPart) {
  PnDbNetworkRule::convertLegacyRuleSet(PnDbNetworkRule::getLegacyNameMaps(), parameters, perPart, nullptr);
}

// Kind 0 places no limit on the catalog search, so a name in these texts may match a parameter of
// any of the eight map kinds.
void convertPartRuleStrings(PnCorvelScriptParamStringMap& strings, bool perPart) {
  PnDbNetworkRule::convertLegacyParameters(PnDbNetworkRule::getLegacyNameMaps(), strings, perPart, 0, nullptr);
}

// The flag exists for its initializer, which runs during static initialization and puts both
// converters into the part model's slots. Part code can then call them through the pointers.
const bool g_slotsFilled = [] {
  pnPartModelSlots().convertLegacyRuleSet = &convertPartRuleSet;
  pnPartModelSlots().convertLegacyParameters = &convertPartRuleStrings;
  return true;
}();

}  // namespace

// Built on the first call and shared from then on. The name table is filled once, while the two
// caches grow as conversions succeed.
PnDbNetworkRule::LegacyNameMaps& PnDbNetworkRule::getLegacyNameMaps() {
  static auto* maps = [] {
    auto* made = new LegacyNameMaps;  // lives until the process ends
    for (const auto& [id, name] : kLegacyNames) made->names.emplace(name, id);
    return made;
  }();
  return *maps;
}

std::wstring PnDbNetworkRule::getLegacyDisplayText(const std::wstring& id) {
  return PnRuleContent::displayText(PnRuleContent::kRuleScriptsModule, id);
}

// Tries the name table, then the cache, then the catalog. On failure it returns false and leaves
// newKey untouched, so the caller decides what to keep.
bool PnDbNetworkRule::convertLegacyParameterKey(LegacyNameMaps& maps, const std::wstring& oldKey,
                                                std::wstring& newKey, int kind, const std::wstring* ruleClass) {
  std::wstring name = oldKey;
  // The plain name "Drop Value" is not in the table because two rules used it for different
  // parameters. The class settles it: the pipe match rule gives "Drop Value1" and so 125, the
  // structure drop rule gives "Drop Value2" and so 132.
  if (oldKey == L"Drop Value" && ruleClass != nullptr) {
    if (*ruleClass == kPipeToPipeMatch) name = L"Drop Value1";
    if (*ruleClass == kStructureDrop) name = L"Drop Value2";
  }
  if (const auto found = maps.names.find(name); found != maps.names.end()) {
    newKey = found->second;
    return true;
  }
  if (const auto cached = maps.keyCache.find(oldKey); cached != maps.keyCache.end()) {
    newKey = cached->second;
    // The cache is keyed by the old name without its class, so an entry made for one drop rule can
    // be met by the other. A localized drop name cached as 125 by the pipe match rule is answered
    // as 132 for the structure drop rule, and the reverse below.
    if (ruleClass != nullptr && *ruleClass == kStructureDrop && newKey == L"125") newKey = L"132";
    if (ruleClass != nullptr && *ruleClass == kPipeToPipeMatch && newKey == L"132") newKey = L"125";
    return true;
  }
  PnXmlPipeRuleCatalog& catalog = PnXmlPipeRuleCatalog::instance();
  std::vector<const PnXmlPipeRuleTransient*> records;
  // With a class, the search stays within that class's catalog record, and a class unknown to the
  // catalog finds nothing. Without one, the loaded records are searched in order and the first
  // match wins.
  if (ruleClass != nullptr) {
    if (const PnXmlPipeRuleTransient* record = catalog.findByMacro(*ruleClass)) records.push_back(record);
  } else {
    for (const PnXmlPipeRuleTransient& record : catalog.load(false)) records.push_back(&record);
  }
  for (const PnXmlPipeRuleTransient* record : records) {
    for (int k = 1; k <= 8; ++k) {
      // Kind 0 searches all eight maps; another value limits the search to the map of that kind.
      if (kind != 0 && k != kind) continue;
      const PnCorvelScriptParamMap* map = record->parameters.map(k);
      if (map == nullptr) continue;
      for (const auto& [key, parameter] : *map) {
        // The old key is compared with the display name, since that is what older drawings stored.
        // The comparison is exact, including case.
        if (parameter.displayName() != oldKey) continue;
        newKey = key;
        maps.keyCache[oldKey] = key;
        return true;
      }
    }
  }
  return false;
}

// Converts the part after the class and puts the class back in front.
// "PipeNetworkRule.StructureDrop.Drop Value" splits into the class and "Drop Value", which
// converts to 132, giving "PipeNetworkRule.StructureDrop.132". Successes are cached under the full
// old key; a failed key is searched again next time.
bool PnDbNetworkRule::convertLegacyPartParameterKey(LegacyNameMaps& maps, const std::wstring& oldKey,
                                                    std::wstring& newKey, int kind) {
  if (const auto cached = maps.partKeyCache.find(oldKey); cached != maps.partKeyCache.end()) {
    newKey = cached->second;
    return true;
  }
  std::wstring name;
  const std::wstring ruleClass = splitParameterKey(oldKey, name);
  std::wstring converted;
  if (!convertLegacyParameterKey(maps, name, converted, kind, &ruleClass)) return false;
  newKey = makeParameterKey(ruleClass, converted);
  maps.partKeyCache[oldKey] = newKey;
  return true;
}

void PnDbNetworkRule::convertLegacyParameters(LegacyNameMaps& maps, PnCorvelScriptParamMap& map, bool perPart,
                                              int kind, const std::wstring* ruleClass) {
  // A second map of the same kind collects the results, so the keys of the map being walked do not
  // change under the loop.
  PnCorvelScriptParamMap converted(map.kind());
  for (const auto& [key, parameter] : map) {
    std::wstring newKey;
    const bool found = perPart ? convertLegacyPartParameterKey(maps, key, newKey, kind)
                               : convertLegacyParameterKey(maps, key, newKey, kind, ruleClass);
    // An unconverted parameter keeps its old key, so it is carried over instead of being lost.
    if (!found || newKey.empty()) newKey = key;
    PnRuleParameter copy = parameter;
    // The parameter holds its key too, so it must change together with the map's key. If two old
    // names lead to the same id, the one met later replaces the earlier.
    copy.setKey(newKey);
    converted.findOrAdd(newKey) = copy;
  }
  map = converted;
}

void PnDbNetworkRule::convertLegacyRuleSet(LegacyNameMaps& maps, PnRuleParameterSet& set, bool perPart,
                                           const std::wstring* ruleClass) {
  // The order matters because a name found for one map is cached and answers for the same name in
  // the maps after it. Missing and empty maps are skipped.
  for (const int kind : kConversionOrder)
    if (PnCorvelScriptParamMap* map = set.map(kind); map != nullptr && !map->isEmpty())
      convertLegacyParameters(maps, *map, perPart, kind, ruleClass);
}

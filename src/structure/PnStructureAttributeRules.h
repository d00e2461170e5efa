// PnStructureAttributeRules.h — the fixed tables of structure attributes: inlets, settings defaults, benches.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "ev/EvInt32Value.h"
#include "ev/EvRmCString.h"
#include "pnv/PnIntegerListT.h"

// Structure attributes the tables name.
namespace PnStructureAttr {
inline constexpr std::uint32_t kInletLocation = 0x0D05B14A;
inline constexpr std::uint32_t kInletType = 0x0105B14F;
inline constexpr std::uint32_t kCurbLength = 0x0205B150;
inline constexpr std::uint32_t kCurbHeight = 0x0205B151;
inline constexpr std::uint32_t kGrateArea = 0x0205B152;
inline constexpr std::uint32_t kGrateWidth = 0x0205B153;
inline constexpr std::uint32_t kGrateLength = 0x0205B154;
inline constexpr std::uint32_t kDepression = 0x0205B155;
inline constexpr std::uint32_t kRoadSx = 0x0205B156;
inline constexpr std::uint32_t kGutterSw = 0x0205B157;
inline constexpr std::uint32_t kGutterWidth = 0x0205B158;
inline constexpr std::uint32_t kLongitudinalSlope = 0x0205B159;
inline constexpr std::uint32_t kGutterNValue = 0x0205B15A;
inline constexpr std::uint32_t kBypassTarget = 0x1005B15B;
inline constexpr std::uint32_t kTailwaterCondition = 0x0105B15D;
inline constexpr std::uint32_t kTailwaterElevation = 0x0205B15E;
}  // namespace PnStructureAttr

// The structure settings attributes that hold the drawing's defaults of structure attributes.
namespace PnStructureSettingsAttr {
inline constexpr std::uint32_t kGrateWidth = 0x02061030;
inline constexpr std::uint32_t kGrateLength = 0x02061031;
inline constexpr std::uint32_t kGrateOpenArea = 0x02061032;
inline constexpr std::uint32_t kCurbOpeningHeight = 0x02061033;
inline constexpr std::uint32_t kCurbOpeningLength = 0x02061034;
inline constexpr std::uint32_t kLocalDepression = 0x02061035;
inline constexpr std::uint32_t kRoadSx = 0x02061036;
inline constexpr std::uint32_t kGutterSw = 0x02061037;
inline constexpr std::uint32_t kGutterWidth = 0x02061038;
inline constexpr std::uint32_t kLongitudinalSlope = 0x02061039;
inline constexpr std::uint32_t kGutterNValue = 0x0206103A;
}  // namespace PnStructureSettingsAttr

// Process-wide tables the structure code reads (and two lists it fills), made when the
// module is mapped and kept until it is unmapped.
class PnStructureAttributeRules {
public:
  using IdList = std::vector<std::uint32_t>;

  // Structure attribute -> the structure settings attribute that holds its default.
  static const std::map<std::uint32_t, std::uint32_t>& settingsCounterparts();
  // The inlet attributes, in their order.
  static const IdList& inletAttributes();
  // Inlet attributes by group key: 1 grate and curb sizes, 2 road and gutter, 4 bypass and tailwater.
  static const std::map<std::uint32_t, IdList>& inletAttributeGroups();
  // Inlet geometry by inlet kind: 1 grate, 2 curb, 3 both, 4 tailwater.
  static const std::map<std::uint32_t, IdList>& inletGeometryGroups();
  static const IdList& bypassAttributes();
  static const IdList& tailwaterElevationAttributes();
  // The part-data fields of inlets' openings and grates.
  static const std::vector<EvRmCString>& inletFieldNames();
  // The attribute each of those fields gives a part built by the geometry engine.
  static const std::map<std::uint32_t, EvRmCString>& partFieldNames();
  // Bench types by name.
  static const std::map<EvRmCString, std::int32_t>& benchTypes();
  // Lists the structure code fills and tests.
  static PnvUInt32List& checkedAttributes();
  static PnvUInt32List& pendingAttributes();
  // The attribute indices (low 11 bits) of the per-connected-pipe list attributes, which
  // list one entry per joined slot; the attribute table registers them.
  static std::set<std::uint32_t>& connectedPipeListIndexes();
  static bool isConnectedPipeListIndex(std::uint32_t index) { return connectedPipeListIndexes().count(index) != 0; }
  // The two 32-bit values (0 and 1) the structure code compares attribute values with.
  static const EvInt32Value& zeroValue();
  static const EvInt32Value& oneValue();
};

// PnInterferenceAttributeIds.h — the attribute ids of interference checks, interferences and interference styles.
#pragma once
#include <cstdint>

// The interference check's attributes (class block 0x0671). The criteria and the name
// template are also the command settings' defaults of new checks.
namespace PnInterferenceCheckAttribute {
inline constexpr std::uint32_t kClassBlock = 0x0671;
inline constexpr std::uint32_t kNameTemplate = 0x04067110;
inline constexpr std::uint32_t kSourceNetworkName = 0x04067111;
inline constexpr std::uint32_t kTargetNetworkName = 0x04067112;
inline constexpr std::uint32_t kCheckCurvedPipes = 0x03067113;
inline constexpr std::uint32_t kCheckStraightPipes = 0x03067114;
inline constexpr std::uint32_t kApplyProximity = 0x03067115;
inline constexpr std::uint32_t kApplyProximityTo = 0x0D067116;
inline constexpr std::uint32_t kUseDistanceOrScaleFactor = 0x0D067117;
inline constexpr std::uint32_t kDistance = 0x02067118;
inline constexpr std::uint32_t kScaleFactor = 0x02067119;
inline constexpr std::uint32_t kPartStyle = 0x10067120;
inline constexpr std::uint32_t kLayerBase = 0x04067121;
inline constexpr std::uint32_t kLayerModifier = 0x01067122;
inline constexpr std::uint32_t kModifierValue = 0x04067123;
// Kept on each interference: the check that made it.
inline constexpr std::uint32_t kOwningCheck = 0x10067114;
// The naming context of check names' counters.
inline constexpr int kNamingContext = 322;
}  // namespace PnInterferenceCheckAttribute

// The interference's attributes (class block 0x0621).
namespace PnInterferenceAttribute {
inline constexpr std::uint32_t kClassBlock = 0x0621;
inline constexpr std::uint32_t kDefaultStyle = 0x0F062109;
inline constexpr std::uint32_t kNameTemplate = 0x04062110;
inline constexpr std::uint32_t kSourceNetworkPartName = 0x04062111;
inline constexpr std::uint32_t kTargetNetworkPartName = 0x04062112;
inline constexpr std::uint32_t kLocation = 0x08062113;
inline constexpr std::uint32_t kCheckName = 0x04062115;
inline constexpr std::uint32_t kRenderMaterialStyle = 0x0F062116;
inline constexpr std::uint32_t kPartOneName = 0x04062117;
inline constexpr std::uint32_t kPartTwoName = 0x04062118;
inline constexpr std::uint32_t kStyle = 0x0F062119;
// The naming context of interference names' counters.
inline constexpr int kNamingContext = 321;
}  // namespace PnInterferenceAttribute

// The interference style's options (class block 0x0631).
namespace PnInterferenceStyleAttribute {
inline constexpr std::uint32_t kClassBlock = 0x0631;
inline constexpr std::uint32_t kMarkerStyleId = 0x10063100;
inline constexpr std::uint32_t kModelOptions = 0x0D063101;
inline constexpr std::uint32_t kModelSizeType = 0x0D063102;
inline constexpr std::uint32_t kModelSizeOptions = 0x0D063103;
inline constexpr std::uint32_t kModelSizeAbsolute = 0x02063104;
inline constexpr std::uint32_t kModelSizeVexScale = 0x02063105;
}  // namespace PnInterferenceStyleAttribute

// Framework attributes the interference classes answer or keep.
namespace PnInterferenceFrameworkAttribute {
inline constexpr std::uint32_t kNamingCounter = 0x0400101E;
inline constexpr std::uint32_t kStyleId = 0x1005E001;
inline constexpr std::uint32_t kRenderMaterial = 0x1005E008;
}  // namespace PnInterferenceFrameworkAttribute

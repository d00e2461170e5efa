// PnPartsListConstants.h — the fixed texts of parts lists and part selection.
#pragma once
#include <cstdint>

// Constant-initialized, so any static initializer of the module may read them.
namespace PnPartsListText {

// The part family of null structures (structures without a body).
inline constexpr wchar_t kNullStructureFamilyId[] = L"D45435F0-874A-4754-BF5E-FE9D18BE870F";
// The catalog flag that allows null structures.
inline constexpr wchar_t kNullStructureAllowed[] = L"PN_NULL_STRUCT_OK";
// The field code of a part's geometry engine.
inline constexpr wchar_t kGeometryEngineCode[] = L"Geometry_Engine";
// The catalog-definition reader's end marker: the words with their quotation marks.
inline constexpr wchar_t kEndOfFileMarker[] = L"\"End of file\"";

}  // namespace PnPartsListText

// Attributes of the "PnPipeNetwork" command-settings node that parts lists read and write.
namespace PnPartsListSetting {
inline constexpr std::uint32_t kPipeStyle = 0x0F05A114;
inline constexpr std::uint32_t kPipeRuleSet = 0x0F05A115;
inline constexpr std::uint32_t kStructureStyle = 0x0F05B109;
inline constexpr std::uint32_t kStructureRuleSet = 0x0F05B10A;
inline constexpr std::uint32_t kRenderMaterial = 0x1005E008;
// The default parts list of new networks, and the parts list of storm-sewer imports.
inline constexpr std::uint32_t kDefaultPartsList = 0x0F061014;
inline constexpr std::uint32_t kStormSewerImportPartsList = 0x1005C167;
}  // namespace PnPartsListSetting

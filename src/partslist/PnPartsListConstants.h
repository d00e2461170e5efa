// PnPartsListConstants.h — the fixed texts of parts lists and part selection.
#pragma once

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

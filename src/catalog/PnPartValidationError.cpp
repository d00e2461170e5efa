// PnPartValidationError.cpp — the catalogue of validation codes: their messages and severities.
#include "catalog/PnPartValidationError.h"

#include <iterator>

#include "frame/PnResourceModule.h"

namespace {

// One row per code 0 to 44: the resource string of its message (0 for none) and its
// severity (-1 for none).
struct CatalogueEntry {
  int textId;
  int severity;
};
constexpr CatalogueEntry kCatalogue[] = {
    {1117, 0}, {1078, 0}, {1079, 0}, {1080, 0}, {1084, 1}, {1085, 1}, {1092, 1}, {1040, 1}, {1041, 4},
    {1110, 1}, {1048, 1}, {1075, 1}, {1074, 1}, {1064, 1}, {1062, 1}, {1063, 1}, {1061, 1}, {1024, 1},
    {1022, 1}, {0, -1},   {0, -1},   {1056, 1}, {1057, 1}, {1019, 1}, {1102, 1}, {1100, 1}, {1101, 1},
    {1099, 1}, {0, -1},   {1054, 1}, {1094, 1}, {1095, 1}, {1103, 1}, {1104, 1}, {1152, 4}, {1073, 1},
    {1071, 1}, {0, -1},   {1120, 4}, {1044, 4}, {1021, 2}, {1072, 4}, {0, -1},   {0, -1},   {1038, 1},
};
constexpr std::int32_t kLastCode = static_cast<std::int32_t>(std::size(kCatalogue)) - 1;
static_assert(kLastCode == 44, "the catalogue holds codes 0 to 44");

// The second half of the message of code 44.
constexpr int kSweptShapeTailTextId = 2237;
// The text of a code without severity, once its severity was asked.
constexpr int kNoSeverityTextId = 1098;
constexpr wchar_t kNoMessage[] = L"ERROR: Implementation in Progress -- Error String Not Found";

const CatalogueEntry* entryOf(std::int32_t code) {
  return code >= 0 && code <= kLastCode ? &kCatalogue[code] : nullptr;
}

}  // namespace

EvRmCString PnPartValidationError::standardMessage(std::int32_t code) {
  const CatalogueEntry* entry = entryOf(code);
  if (entry == nullptr || entry->textId == 0) return kNoMessage;
  EvRmCString text = loadModuleString(entry->textId);
  if (code == eUnknownSweptShape) text += loadModuleString(kSweptShapeTailTextId);
  return text;
}

const EvRmCString& PnPartValidationError::getMessage() {
  if (m_text.isEmpty()) m_text = standardMessage(m_code);
  return m_text;
}

int PnPartValidationError::getSeverity() {
  const CatalogueEntry* entry = entryOf(m_code);
  if (entry != nullptr && entry->severity >= 0) return entry->severity;
  m_text = loadModuleString(kNoSeverityTextId);
  return eNotCounted;
}

// PnuCatalogXmlValCfg.cpp — reading the validation mode and write-back mode of a validation run.
#include "catalog/tools/PnuCatalogXmlValCfg.h"

#include "catalog/PnCatalogConstants.h"
#include "com/ComXmlDocument.h"
#include "win/WinNoCase.h"
#include "win/WinPath.h"

namespace {

// The value names, each at the position of its value.
constexpr const wchar_t* kValidationModes[] = {L"Basic", L"Level1", L"Level2", L"Level3"};
constexpr const wchar_t* kWritebackModes[] = {L"None", L"AutoCorrect", L"SpecialCaseOnly", L"ForceAll"};

// The value the child's text names; false, `value` untouched, without child or name.
template <std::size_t N>
bool readChoice(const ComXmlNode& set, const wchar_t* child, const wchar_t* const (&names)[N], std::int32_t& value) {
  const ComXmlNode element = set.selectSingleNode(child);
  if (element.isNull()) return false;
  const std::wstring text = element.text();
  for (std::size_t i = 0; i < N; ++i) {
    if (!WinNoCase::equals(text, names[i])) continue;
    value = static_cast<std::int32_t>(i);
    return true;
  }
  return false;
}

}  // namespace

bool PnuCatalogXmlValCfg::readConfigFile(const EvRmCString& folder, PnuValidationSettings& settings) const {
  settings = PnuValidationSettings();
  EvRmCString path = folder;
  if (path.isEmpty() || !winPathIsSeparator(path.back())) path += L"\\";
  path += PnCatalogText::kCatalogValidationConfigFile;
  ComXmlDocument document;
  if (!document.load(path)) return false;
  return readSettings(document, settings);
}

bool PnuCatalogXmlValCfg::readSettings(const ComXmlNode& document, PnuValidationSettings& settings) const {
  if (document.isNull()) return false;
  const ComXmlNode set = document.selectSingleNode(L"//PnCatValConfigSet");
  if (set.isNull()) return false;
  const bool validation = readChoice(set, L"ValidationMode", kValidationModes, settings.validationMode);
  const bool writeback = readChoice(set, L"WritebackMode", kWritebackModes, settings.writebackMode);
  return validation || writeback;
}

// HostContentCopy.cpp — copying the sample content to a temporary folder and pointing the preferences at it.
#include "HostContentCopy.h"

#include <cstdlib>

#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxHostContentSetup.h"
#include "win/WinText.h"

// Ties a temporary content folder and the switched preferences to one object's lifetime. runOnCopy
// keeps that object on its stack, so the switch comes before the step and the switch back after
// it. A failed constructor shows only as m_ready staying false.
HostContentCopy::HostContentCopy() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pnhost-catalog-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return;
  m_folder = std::filesystem::path(pattern) / "content";
  std::error_code error;
  std::filesystem::copy(winToUtf8(OxHostContentSetup::defaultContentFolder()), m_folder,
                        std::filesystem::copy_options::recursive, error);
  m_ready = !error && OxHostContentSetup::installPreferences(winFromUtf8(m_folder.string()), true);
  clearPartCatalogMap(getPartCatalogMap());
}

HostContentCopy::~HostContentCopy() {
  OxHostContentSetup::installPreferences(OxHostContentSetup::defaultContentFolder(), true);
  clearPartCatalogMap(getPartCatalogMap());
  std::error_code error;
  // m_folder is empty when mkdtemp failed; otherwise its parent is the mkdtemp folder, removed
  // with the copy inside it.
  if (!m_folder.empty()) std::filesystem::remove_all(m_folder.parent_path(), error);
}


int HostContentCopy::runOnCopy(const std::function<int(PnPartCatalog& catalog)>& step) {
  HostContentCopy content;
  if (!content.ready()) {
    OxEdCommandLine::print(L"  the sample content could not be copied\n");
    return 1;
  }
  PnPartCatalogId id;
  PnPartCatalog* catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
  // The step must not keep the catalog, because the registry is emptied when content is destroyed
  // on return.
  return catalog != nullptr ? step(*catalog) : 1;
}

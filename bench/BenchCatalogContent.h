// BenchCatalogContent.h — generated catalog files and family tables for the catalog benchmarks.
// The texts are the catalog tests' own, so benchmarks and tests read the same kind of file.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/catalog/PnCatalogContentText.h"
#include "catalog/PnCatalogPreferences.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "win/WinText.h"

namespace benchcatalog {

namespace fs = std::filesystem;

// A fresh folder below the temp folder, removed with the object.
class Folder {
public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "pn-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const fs::path& path() const { return m_path; }
  std::wstring wide(const std::string& name = {}) const { return winFromUtf8((name.empty() ? m_path : m_path / name).string()); }
  void write(const std::string& name, const std::string& text) const {
    fs::create_directories((m_path / name).parent_path());
    std::ofstream(m_path / name, std::ios::binary) << text;
  }

private:
  fs::path m_path;
};

// A pipe catalog file of `families` part entries: family i is "Family <i>" with id "ID-<i>",
// subtype "Kind<i % 10>" and the table "Tables/F<i>.xml".
inline std::string pipeCatalog(const std::string& id, int families) {
  std::vector<std::string> parts;
  parts.reserve(static_cast<std::size_t>(families));
  for (int i = 0; i < families; ++i) {
    const std::string n = std::to_string(i);
    parts.push_back(catalogtest::partEntry("Family " + n, "ID-" + n, catalogtest::pipeAttributes("Kind" + std::to_string(i % 10)),
                                           "Tables\\F" + n + ".xml"));
  }
  return catalogtest::catalogWithParts(id, parts);
}

// The table of family i of pipeCatalog, its rows holding these inner diameters.
inline std::string pipeTable(int family, const std::vector<double>& diameters) {
  const std::string n = std::to_string(family);
  return catalogtest::pipeTable("Family " + n, "ID-" + n, diameters);
}

// A catalog (owned by the caller, not registered) whose pipe catalog file is `file`: the
// preferences of the current profile name the file under a catalog id of its own.
inline std::unique_ptr<PnPartCatalog> catalogOf(const std::wstring& pipeId, const std::wstring& file,
                                                const std::wstring& sharedContent) {
  PnNetworkPartEnumMapMgr::initFixedMaps();
  PnNetworkPartEnumMapMgr::initExtensibleMaps();
  if (!writeNetworkPreference(1, pipeId, file) || !writeNetworkPreference(1, L"SharedContentPath", sharedContent))
    std::abort();
  return std::unique_ptr<PnPartCatalog>(createPartCatalog(PnPartCatalogId(L"BENCH-STRUCTURES", pipeId)));
}

}  // namespace benchcatalog

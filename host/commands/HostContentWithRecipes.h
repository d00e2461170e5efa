// HostContentWithRecipes.h — a copy of the sample content whose families name content drawings, for laying out.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalog/PnPartCatalogMap.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbUtil.h"
#include "ox/OxHostContentSetup.h"
#include "parts/PnPartDataIds.h"
#include "siblings/PnParamPartClasses.h"
#include "siblings/PnParamPartServices.h"
#include "win/WinRegistryStore.h"
#include "win/WinText.h"

// The sample content names no content drawings (recipes) for its families. For the time
// of the layout the catalog is read from a copy whose cylindrical structures and circular
// pipes have one: a cylinder body driven by its diameter and height and hanging from its
// insertion point, a circular profile driven by the inner diameter. The preferences point back at the sample content after.
class HostContentWithRecipes {
public:
  HostContentWithRecipes() {
    namespace fs = std::filesystem;
    std::error_code ec;
    m_folder = fs::temp_directory_path(ec) / ("pnhost-content-" + std::to_string(::getpid()));
    fs::remove_all(m_folder, ec);
    fs::copy(winToUtf8(OxHostContentSetup::defaultContentFolder()), m_folder, fs::copy_options::recursive, ec);
    if (ec) return;
    const fs::path structures = m_folder / "Structures" / "Cylindrical Structures";
    const fs::path pipes = m_folder / "Pipes" / "Circular Pipes";
    if (!setRecipe(structures / "Concentric Cylindrical Structure.xml", "Cylindrical Structures/Cylinder.pnd") ||
        !setRecipe(pipes / "Concrete Circular Pipe.xml", "Circular Pipes/Pipe.pnd") ||
        !writeStructureContent(structures / "Cylinder.pnd") || !writePipeContent(pipes / "Pipe.pnd"))
      return;
    m_ready = pointPreferencesAt(winFromUtf8(m_folder.string()));
  }
  ~HostContentWithRecipes() {
    pointPreferencesAt(OxHostContentSetup::defaultContentFolder());
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  HostContentWithRecipes(const HostContentWithRecipes&) = delete;
  HostContentWithRecipes& operator=(const HostContentWithRecipes&) = delete;
  bool ready() const { return m_ready; }

private:
  // The preferences name the folder's catalogs (values written before are dropped), and
  // catalogs read before are forgotten.
  static bool pointPreferencesAt(const std::wstring& folder) {
    WinRegistryStore::resetProcess();
    oxdbHostApplicationServices()->setUserRegistryProductRootKey(
        OxDbHostApplicationServices::defaultUserRegistryProductRootKey());
    clearPartCatalogMap(getPartCatalogMap());
    return OxHostContentSetup::installPreferences(folder);
  }
  static bool setRecipe(const std::filesystem::path& file, const std::string& recipe) {
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    std::string content = text.str();
    const std::string empty = "<Recipe></Recipe>";
    const std::size_t at = content.find(empty);
    if (at == std::string::npos) return false;
    content.replace(at, empty.size(), "<Recipe>" + recipe + "</Recipe>");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    return true;
  }
  // A cylinder whose insertion point is its top centre: the structure's rim.
  static bool writeStructureContent(const std::filesystem::path& file) {
    return PnParamPartServices::writeCylinderContent(file.string(), PnContextId::eStructDiameter,
                                                     PnContextId::eStructHeight);
  }
  static bool writePipeContent(const std::filesystem::path& file) {
    OxDbDatabase content;
    OxDbObjectId id;
    PnParamPartServices::addParameter(&content, L"Diameter", PnContextId::ePipeInnerDiameter, 0, 1.0, id);
    auto* profile = new PnParamProfile;
    profile->setProfileCircle(OxGePoint2d(0.0, 0.0), PnParamObject::Driver{L"Diameter", 1.0});
    if (oxdbAppendToModelSpace(&content, profile, id) != Oxad::eOk) return false;
    return content.saveAs(file) == Oxad::eOk;
  }

  std::filesystem::path m_folder;
  bool m_ready = false;
};

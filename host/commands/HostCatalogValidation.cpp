// HostCatalogValidation.cpp — the command module's catalog validation: the pipe catalog checked family by family.
//
// What a catalog maintainer runs before handing a catalog out: on a copy of the sample
// content whose families name an image and a recipe, one family is broken (an old data
// version and the other family's part id) and the pipe catalog is validated at Level1.
// The run reports on the command line and writes, in the catalog's "Validate" folder, one
// results file per family and an HTML summary linking the reports of families that failed.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostContentCopy.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnPartCatalog.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartDataIds.h"
#include "win/WinPath.h"
#include "win/WinText.h"
#include "win/WinTextFile.h"

namespace {

namespace fs = std::filesystem;

constexpr char kCircular[] = "Circular Pipes/Concrete Circular Pipe";
constexpr char kElliptical[] = "Elliptical Pipes/Concrete Elliptical Pipe";
constexpr char kCircularId[] = "26023F0C-F8AF-40FD-B66E-0FFB17A46DD8";
constexpr char kEllipticalId[] = "58B5F1AD-5648-45AB-9732-3FC2AFE89190";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::string readText(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

// Replaces the first `from` of the file by `to`; false when the file lacks it.
bool replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
  std::string content = readText(file);
  const std::size_t at = content.find(from);
  if (at == std::string::npos) return false;
  content.replace(at, from.size(), to);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
  return true;
}

// The family's table names an image and a recipe beside it, relative to the catalog
// folder, and both files exist.
bool giveFiles(const fs::path& catalogFolder, const std::string& family) {
  const fs::path table = catalogFolder / (family + ".xml");
  std::ofstream(catalogFolder / (family + ".png"), std::ios::binary) << "image";
  std::ofstream(catalogFolder / (family + ".pnd"), std::ios::binary) << "recipe";
  return replaceIn(table, "<URL xlink:href=\"\"/>", "<URL xlink:href=\"" + family + ".png\"/>") &&
         replaceIn(table, "<Recipe></Recipe>", "<Recipe>" + family + ".pnd</Recipe>");
}

// Prepares the copy, validates its pipe catalog and prints the broken family's results;
// with `keepFolder` the HTML summary is copied there first.
int validate(PnPartCatalog& catalog, const wchar_t* keepFolder) {
  const EvRmCString catalogFile = catalog.getCatalogFileForDomain(PnDomain::ePipe);
  const fs::path folder = winPathToNative(PnCatalogUtils::getFolderOfFile(catalogFile));
  const fs::path shared = winPathToNative(catalog.getSharedContentPath());
  std::ofstream(shared / "PnCatValCfg.xml", std::ios::binary)
      << "<?xml version=\"1.0\"?>\n<PnCatValConfigSet><ValidationMode>Level1</ValidationMode>"
         "<WritebackMode>None</WritebackMode></PnCatValConfigSet>\n";
  const fs::path elliptical = folder / (std::string(kElliptical) + ".xml");
  if (!giveFiles(folder, kCircular) || !giveFiles(folder, kElliptical) ||
      !replaceIn(elliptical, ">3.0</ColumnConst>", ">1.5</ColumnConst>") ||
      !replaceIn(elliptical, std::string(">") + kEllipticalId + "<", std::string(">") + kCircularId + "<")) {
    say(L"  the sample pipe tables could not be prepared");
    return 1;
  }
  say(L"  Validating the pipe catalog at Level1 (the elliptical family has data version 1.5 and the circular "
      L"family's part id):");
  catalog.validateCatalog(PnDomain::ePipe, nullptr, nullptr, nullptr);

  const fs::path validateFolder = folder / "Validate";
  std::vector<std::wstring> lines;
  if (!WinTextFile::readLines(winFromUtf8((validateFolder / "Concrete Elliptical Pipe_Validation_Results.txt").string()),
                              lines)) {
    say(L"  no results file was written");
    return 1;
  }
  say(L"  Results of Concrete Elliptical Pipe:");
  for (const std::wstring& line : lines)
    if (!line.empty() && line != L" ") say(L"    " + line);
  const fs::path summary = validateFolder / "Catalog_Validation_Summary.htm";
  say(L"  The summary page: Validate/" + winFromUtf8(summary.filename().string()));
  if (keepFolder == nullptr) return 0;
  std::error_code error;
  fs::copy_file(summary, fs::path(winPathToNative(keepFolder)) / summary.filename(), fs::copy_options::overwrite_existing,
                error);
  return error ? 1 : 0;
}

}  // namespace

// The validation's entry, found by name by the host shell: 0 when the catalog was
// validated and the broken family's results were read. A test passes a folder to keep
// the summary page in; the demo passes null.
extern "C" int pnHostValidateCatalog(const wchar_t* keepFolder) {
  return HostContentCopy::runOnCopy([keepFolder](PnPartCatalog& catalog) { return validate(catalog, keepFolder); });
}

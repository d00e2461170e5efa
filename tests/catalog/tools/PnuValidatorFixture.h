// PnuValidatorFixture.h — a current pipe catalog of validation tables, its validator linked, results read back.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalog/PnCatalogWriteFixture.h"
#include "catalog/PnValidationContent.h"
#include "catalog/tools/PnuCatalogValidate.h"
#include "frame/PnResourceModule.h"
#include "win/WinTextFile.h"

namespace validationtest {

using namespace catalogtest;

inline std::wstring msg(int id) { return loadModuleString(id); }

// The catalog file "pipes.xml" of the scratch folder is the current pipe catalog; its
// entries are the given part entries in one chapter. The image and recipe files every
// validation table names by default exist.
class ValidatorFixture : public CatalogWriteFixture {
protected:
  void SetUp() override {
    CatalogWriteFixture::SetUp();
    folder.writeText("pipe.png", "image");
    folder.writeText("pipe.pnd", "recipe");
    useCatalog({});
  }

  void useCatalog(const std::vector<std::string>& entries, const std::string& extraRules = {}) {
    std::string chapter = "  <Chapter name=\"Main\">Main<Desc>Main</Desc>\n";
    for (const std::string& entry : entries) chapter += entry;
    catalog = currentCatalogWith(schemaCatalog(kTestCatalogId, pipeRules(extraRules), chapter + "  </Chapter>\n"));
    validator().setMaintenance(&catalog->getMaintenance());
  }
  PnuCatalogValidate& validator() { return catalog->getValidator(); }
  std::wstring catalogFolder() const { return folder.wide() + L"/"; }

  // A relative name as catalog entries give it ("Fam\\Good.xml") as the file system takes it.
  static std::string native(std::string relative) {
    for (char& c : relative)
      if (c == '\\') c = '/';
    return relative;
  }
  void writeText(const std::string& relative, const std::string& content) const {
    std::filesystem::create_directories((folder.path() / native(relative)).parent_path());
    folder.writeText(native(relative), content);
  }
  void writeTable(const std::string& relative, const ValidationTable& table) const {
    writeText(relative, validationTableText(table));
  }
  // The table file read as the family checks read it.
  bool readTable(const std::string& relative, PnDataRawTable& table) {
    return catalog->getTableHandler().readPartFamilyTable(EvRmCString::fromUtf8(relative), catalogFolder(), table);
  }
  // A catalog entry as the catalog search gives it.
  static PnDataPartLookup entry(const std::string& name, const std::string& id, const std::string& tableUrl) {
    PnDataPartLookup lookup;
    lookup.setName(EvRmCString::fromUtf8(name));
    lookup.setPartFamilyId(EvRmCString::fromUtf8(id));
    lookup.setTableUrl(EvRmCString::fromUtf8(tableUrl));
    lookup.setDescription(EvRmCString::fromUtf8(name + " described"));
    lookup.setDomain(PnDomain::ePipe);
    lookup.setPartType(PnPartTypeId::ePipe);
    return lookup;
  }
  // The lines a step writes into a results file.
  std::vector<std::wstring> linesOf(const std::function<void(WinTextFile&)>& step) const {
    const std::wstring path = folder.wide("results.txt");
    {
      WinTextFile results;
      EXPECT_TRUE(results.open(path, WinTextFile::Mode::eCreate));
      step(results);
    }
    std::vector<std::wstring> lines;
    WinTextFile::readLines(path, lines);
    return lines;
  }
  std::vector<std::wstring> validateLines(const std::string& file) const {
    std::vector<std::wstring> lines;
    WinTextFile::readLines(folder.wide("Validate/" + file), lines);
    return lines;
  }
  static bool holdsLine(const std::vector<std::wstring>& lines, const std::wstring& line) {
    for (const std::wstring& l : lines)
      if (l == line) return true;
    return false;
  }
  static int countStarting(const std::vector<std::wstring>& lines, const std::wstring& start) {
    int count = 0;
    for (const std::wstring& l : lines) count += l.rfind(start, 0) == 0 ? 1 : 0;
    return count;
  }
  static std::wstring joined(const std::vector<std::wstring>& lines) {
    std::wstring all;
    for (const std::wstring& l : lines) all += l + L"\n";
    return all;
  }

  PnPartCatalog* catalog = nullptr;
};

}  // namespace validationtest

// PnCatalogWriteFixture.h — catalog files with a full schema, the table templates and the test catalog made current.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PnCatalogSearchFixture.h"
#include "PnCatalogTableBuilder.h"
#include "win/WinFile.h"

namespace catalogtest {

// The consistency rules of a pipe catalog: domain set and hierarchy (the Pipe type with
// subtype "Concrete"), and every value set; `extra` goes inside the rules.
inline std::string pipeRules(const std::string& extra = {}) {
  return "  <PnCIRules>\n"
         "    <DomainSet><DomainEnum>Pipe_Domain</DomainEnum></DomainSet>\n"
         "    <DomainHierarchy><Domain><DomainEnum>Pipe_Domain</DomainEnum>"
         "<Type><TypeEnum>Pipe</TypeEnum><SubType><SubTypeString>Concrete</SubTypeString></SubType></Type>"
         "</Domain></DomainHierarchy>\n"
         "    <TypeSet><TypeEnum>Pipe</TypeEnum></TypeSet>\n"
         "    <SubTypeSet><SubTypeString>Concrete</SubTypeString></SubTypeSet>\n"
         "    <MaterialSet><MaterialString>PVC</MaterialString></MaterialSet>\n"
         "    <GaugeSet/>\n"
         "    <UnitsSet><UnitsEnum>in</UnitsEnum><UnitsString>mm</UnitsString></UnitsSet>\n"
         "    <ParameterSet><ParameterString>PID</ParameterString></ParameterSet>\n"
         "    <ConnectionTypeSet/>\n" +
         extra + "  </PnCIRules>\n";
}

// A catalog file: root with name and id, header (Desc, image, supplier), the rules, then `content`.
inline std::string schemaCatalog(const std::string& id, const std::string& rules, const std::string& content = {},
                                 const std::string& root = "pXML") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + " name=\"Test\" id=\"" + id +
         "\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n  <Desc>Test catalog</Desc>\n"
         "  <Images><Image><URL xlink:href=\"\"/></Image></Images>\n"
         "  <Supplier name=\"Maker\"><Desc>The maker</Desc><Link><URL xlink:href=\"https://example.org\"/></Link>"
         "</Supplier>\n" +
         rules + content + "</" + root + ">\n";
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search fixture with the sample table templates in the shared content folder and the
// test catalog as the working drawing's current catalog.
class CatalogWriteFixture : public CatalogSearchFixture {
protected:
  void SetUp() override {
    CatalogSearchFixture::SetUp();
    definitionsFromDictionary();
    copyTemplates();
  }
  void TearDown() override {
    winSetWriteFailureHook({});
    CatalogSearchFixture::TearDown();
  }

  void copyTemplates() {
    for (const char* name : {"PnPartTemplate_RelCat.xml", "PnPartTemplate_RelPart.xml"})
      folder.writeText(name, readFile(std::filesystem::path(PN_SAMPLES_DIR) / "content" / name));
  }
  // The catalog files as the current catalog's, the pipe file given.
  PnPartCatalog* currentCatalogWith(const std::string& pipeCatalog) {
    PnPartCatalog* catalog = catalogWith(pipeCatalog);
    useDrawing(kStructureId, kPipeId);
    return catalog;
  }
  std::string text(const std::string& name) const { return folder.readText(name); }
  std::wstring pipes() const { return folder.wide("pipes.xml"); }
};

inline constexpr char kTestCatalogId[] = "11111111-AAAA-4BBB-8CCC-000000000001";

// The write fixture with a pipe catalog of the full schema as the current catalog.
class PipeCatalogFixture : public CatalogWriteFixture {
protected:
  void SetUp() override {
    CatalogWriteFixture::SetUp();
    catalog = currentCatalogWith(schemaCatalog(kTestCatalogId, pipeRules()));
  }
  PnPartCatalog* catalog = nullptr;
};

}  // namespace catalogtest

// PnCatalogFileFixture.h — a clean registry, preferences, content folder and command line for catalog tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalog/PnCatalogLastError.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxEdCommandLine.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvOutputMode.h"
#include "win/ScratchFolder.h"
#include "win/WinRegistry.h"
#include "win/WinRegistryStore.h"
#include "win/WinText.h"

namespace catalogtest {

inline constexpr wchar_t kRootKey[] = L"Software\\PnTest\\R1";
inline constexpr wchar_t kProfile[] = L"TestProfile";
inline constexpr wchar_t kPipeId[] = L"11111111-AAAA-4BBB-8CCC-000000000001";
inline constexpr wchar_t kStructureId[] = L"22222222-AAAA-4BBB-8CCC-000000000002";
inline constexpr std::uint32_t kStructureIdSetting = 0x0405C12F;
inline constexpr std::uint32_t kPipeIdSetting = 0x0405C130;

// A catalog file's text: root `root` with the id, a description and, when asked, the rules.
inline std::string catalogXml(const std::string& id, bool withRules = true, const std::string& root = "pXML") {
  std::string text = "<?xml version=\"1.0\"?>\n<" + root + " name=\"Test\" id=\"" + id + "\">\n  <Desc>Test catalog</Desc>\n";
  if (withRules) text += "  <PnCIRules><DomainSet><DomainEnum>Pipe_Domain</DomainEnum></DomainSet></PnCIRules>\n";
  return text + "</" + root + ">\n";
}

// Each test starts from an empty registry holding only its own profile, an empty catalog
// registry, no working drawing, messages captured and output mode 1; everything is put
// back afterwards.
class CatalogFileFixture : public ::testing::Test {
protected:
  void SetUp() override {
    WinRegistryStore::resetProcess();
    services()->setUserRegistryProductRootKey(kRootKey);
    writeValue(std::wstring(kRootKey) + L"\\Profiles", L"", kProfile);
    clearPartCatalogMap(getPartCatalogMap());
    m_previousSink = OxEdCommandLine::setCaptureSink([this](const std::wstring& text) { printed.push_back(text); });
    PnvOutputMode::setOutputMode(PnvOutputMode::eMessages);
    setCatalogLastError(eCatErrNone);
  }
  void TearDown() override {
    clearPartCatalogMap(getPartCatalogMap());
    services()->setWorkingDatabase(nullptr);
    OxEdCommandLine::setCaptureSink(m_previousSink);
    PnvOutputMode::setOutputMode(PnvOutputMode::eMessages);
    services()->setUserRegistryProductRootKey(OxDbHostApplicationServices::defaultUserRegistryProductRootKey());
    WinRegistryStore::resetProcess();
  }

  static OxDbHostApplicationServices* services() { return oxdbHostApplicationServices(); }
  static std::wstring preferencesKey() {
    return std::wstring(kRootKey) + L"\\Profiles\\" + kProfile + L"\\Preferences\\PnUiNetwork130";
  }

  static void writeValue(const std::wstring& keyPath, const std::wstring& name, const std::wstring& text) {
    WinHKey key = kWinHKeyNull;
    ASSERT_EQ(winRegCreateKeyEx(kWinHKeyCurrentUser, keyPath, WinReg::kKeyAllAccess, &key), Win::eSuccess);
    ASSERT_EQ(winRegSetStringValue(key, name, text), Win::eSuccess);
    winRegCloseKey(key);
  }
  static void setPreference(const std::wstring& name, const std::wstring& text) {
    writeValue(preferencesKey(), name, text);
  }
  static std::wstring preference(const std::wstring& name) {
    WinHKey key = kWinHKeyNull;
    if (winRegOpenKeyEx(kWinHKeyCurrentUser, preferencesKey(), WinReg::kKeyRead, &key) != Win::eSuccess) return {};
    std::wstring text;
    winRegQueryStringValue(key, name, text);
    winRegCloseKey(key);
    return text;
  }

  // The scratch folder as the shared content folder, and the two test catalog files in it.
  void useScratchContent() {
    setPreference(L"SharedContentPath", folder.wide());
    folder.writeText("pipes.xml", catalogXml(winToUtf8(kPipeId)));
    folder.writeText("structures.xml", catalogXml(winToUtf8(kStructureId)));
    setPreference(kPipeId, folder.wide("pipes.xml"));
    setPreference(kStructureId, folder.wide("structures.xml"));
  }
  void writeConfiguration(const std::string& elements) {
    folder.writeText("PnCatCfg.xml", "<PnCatalogConfigSet>" + elements + "</PnCatalogConfigSet>");
  }

  // Makes `db` the working drawing with the two catalog-id settings (empty texts are not set).
  // The drawing's settings name the catalogs; an empty id leaves its setting unset (the
  // root node's own defaults taken out again). What preparing the drawing's root node
  // printed is not the test's.
  void useDrawing(const std::wstring& structureId, const std::wstring& pipeId) {
    services()->setWorkingDatabase(&db);
    PnvDrawingSettings::nodeId(&db, L"PnPipeNetwork", true);
    printed.clear();
    for (const auto& [setting, id] : {std::pair{kStructureIdSetting, &structureId}, std::pair{kPipeIdSetting, &pipeId}}) {
      if (id->empty()) PnvDrawingSettings::remove(&db, L"PnPipeNetwork", setting);
      else PnvDrawingSettings::setString(&db, L"PnPipeNetwork", setting, *id);
    }
  }

  PnPartCatalog* catalogOf(const std::wstring& structureId, const std::wstring& pipeId) {
    return getPartCatalog(getPartCatalogMap(), PnPartCatalogId(structureId, pipeId));
  }
  PnPartCatalog* testCatalog() { return catalogOf(kStructureId, kPipeId); }

  std::wstring allPrinted() const {
    std::wstring text;
    for (const std::wstring& line : printed) text += line;
    return text;
  }

  ScratchFolder folder;
  OxDbDatabase db;
  std::vector<std::wstring> printed;

private:
  OxEdCommandLine::Sink m_previousSink;
};

}  // namespace catalogtest

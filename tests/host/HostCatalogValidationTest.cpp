// The demo's catalog validation as the host command module runs it: the summary page it leaves, read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/HostProcess.h"
#include "ox/OxEdCommandLine.h"

extern "C" int pnHostValidateCatalog(const wchar_t* keepFolder);

namespace {

class CatalogValidationDemo : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    m_sink = OxEdCommandLine::setCaptureSink([this](const std::wstring& text) { printed += text; });
  }
  void TearDown() override {
    OxEdCommandLine::setCaptureSink(m_sink);
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder = pntest::processFolder("pn-catalog-validation-demo");
  std::wstring printed;

private:
  OxEdCommandLine::Sink m_sink;
};

// The broken elliptical family fails and is linked to its report; the circular one,
// given its image and recipe, passes; the page is a closed UTF-8 document.
TEST_F(CatalogValidationDemo, TheSummaryPageListsBothFamiliesAndLinksTheBrokenOnesReport) {
  ASSERT_EQ(pnHostValidateCatalog(folder.wstring().c_str()), 0) << std::string(printed.begin(), printed.end());
  const std::string page = pntest::contentsOf(folder / "Catalog_Validation_Summary.htm");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.rfind("<html><head><meta charset=\"utf-8\"></head><body>\n", 0), 0u) << page;
  EXPECT_NE(page.find("Table passed: Circular Pipes\\Concrete Circular Pipe.xml<br>\n"), std::string::npos) << page;
  const std::size_t failed = page.find("Table failed: Elliptical Pipes\\Concrete Elliptical Pipe.xml<br>\n");
  ASSERT_NE(failed, std::string::npos) << page;
  const std::size_t link = page.find("<a href=\"file://", failed);
  ASSERT_NE(link, std::string::npos) << page;
  EXPECT_NE(page.find("/Validate/Concrete%20Elliptical%20Pipe_Validation_Results.txt\" target=_blank>", link),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("Concrete%20Circular%20Pipe_Validation_Results"), std::string::npos) << page;
  EXPECT_NE(page.find("<br>\n2 part families validated.<br>\n</body>"), std::string::npos) << page;
  EXPECT_EQ(page.substr(page.size() - 15), "</body></html>\n");
  // The command line names the one failed family; the results show why.
  EXPECT_NE(printed.find(L"1 part families failed validation:\n  Concrete Elliptical Pipe\n"), std::wstring::npos);
  EXPECT_NE(printed.find(L"Data version: 1.5"), std::wstring::npos);
  EXPECT_NE(printed.find(L"The part ID is registered with another part name"), std::wstring::npos);
}

}  // namespace

// Picture file names made from view names read from a drawing: they stay in the folder they are written to.
#include <gtest/gtest.h>

#include <string>

#include "../../host/commands/HostDrawingPictures.h"

namespace {

TEST(HostPictureNames, AViewNameNeverLeavesTheFolderOrHidesTheFile) {
  struct Case {
    const wchar_t* name;
    const wchar_t* file;
  };
  const Case cases[] = {
      {L"Trunk Sewer", L"Trunk-Sewer"},
      {L"SL 1", L"SL-1"},
      {L"../../etc/passwd", L"-.-..-etc-passwd"},
      {L".hidden", L"-hidden"},
      {L"a\\b:c*d", L"a-b-c-d"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    const std::wstring file = HostDrawingPictures::safeFileName(c.name);
    EXPECT_EQ(file, c.file);
    EXPECT_EQ(file.find(L'/'), std::wstring::npos);
    EXPECT_TRUE(file.empty() || file.front() != L'.');
  }
}

}  // namespace

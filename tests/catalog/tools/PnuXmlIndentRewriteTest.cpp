// The indented rewrite of saved XML files: layout, backup, failures, depth.
#include <gtest/gtest.h>

#include <string>

#include "catalog/tools/PnuXmlIndentRewrite.h"
#include "win/ScratchFolder.h"
#include "win/WinFile.h"

namespace {

struct Rewritten {
  bool ok;
  std::string text;
  std::string backup;
};

Rewritten rewrite(const std::string& input) {
  ScratchFolder folder;
  folder.writeText("a.xml", input);
  const bool ok = rewriteXmlFileIndented(folder.wide("a.xml"));
  return {ok, folder.readText("a.xml"), folder.readText("a.xml.bak")};
}

}  // namespace

TEST(PnuXmlIndentRewrite, OneElementPerLineIndentedByDepth) {
  struct Case {
    const char* input;
    const char* output;
  };
  const Case cases[] = {
      {"<t><u><v>1</v></u></t>", "\n<t>\n <u>\n  <v>1</v>\n </u>\n</t>"},
      {"<r/>", "\n<r/>"},
      {"\xEF\xBB\xBFjunk<r/>", "\n<r/>"},
      {"<?xml version=\"1.0\"?><a><b>text</b><c/></a>", "<?xml version=\"1.0\"?>\n<a>\n <b>text</b>\n <c/>\n</a>"},
      // Tabs and line feeds between tags go, blanks and carriage returns stay.
      {"<a>\n\t<b x=\"1>2\">t\te\nxt</b>\r\n</a>", "\n<a>\n <b x=\"1>2\">text</b>\r\n</a>"},
      // A comment inside an element takes a line of its own at the element's indentation.
      {"<a><!-- note --><b/></a>", "\n<a>\n<!-- note -->\n <b/>\n</a>"},
      // What follows the document element is kept.
      {"<a/><!-- after -->", "\n<a/>\n<!-- after -->"},
  };
  for (const Case& c : cases) {
    const Rewritten result = rewrite(c.input);
    EXPECT_TRUE(result.ok) << c.input;
    EXPECT_EQ(result.text, c.output) << c.input;
    EXPECT_EQ(result.backup, c.input) << c.input;
  }
}

TEST(PnuXmlIndentRewrite, AnIndentedFileKeepsItsLines) {
  const std::string indented = "<?xml version=\"1.0\"?>\n<t>\n  <u>1</u>\n  <w>\n    <v/>\n  </w>\n</t>\n";
  const Rewritten once = rewrite(indented);
  ASSERT_TRUE(once.ok);
  EXPECT_EQ(once.text, "<?xml version=\"1.0\"?>\n<t>  \n <u>1</u>  \n <w>    \n  <v/>  \n </w>\n</t>");
  // Again: the same lines; the indentation blanks of the input stay behind at the line ends.
  EXPECT_EQ(rewrite(once.text).text, "<?xml version=\"1.0\"?>\n<t>   \n <u>1</u>   \n <w>      \n  <v/>   \n </w>\n</t>");
}

TEST(PnuXmlIndentRewrite, AFailedWriteLeavesTheFileAsItWas) {
  ScratchFolder folder;
  const std::string input = "<t><u>" + std::string(1 << 20, 'x') + "</u></t>";
  folder.writeText("a.xml", input);
  // The rewrite's own write fails before its bytes, after them (at the sync), or at the
  // rename; the backup copy before it succeeds each time.
  for (const WinWriteStage failing : {WinWriteStage::eWrite, WinWriteStage::eSync, WinWriteStage::eRename}) {
    winSetWriteFailureHook([failing](WinWriteStage stage, std::wstring_view path) {
      return stage == failing && path.ends_with(L"a.xml");
    });
    EXPECT_FALSE(rewriteXmlFileIndented(folder.wide("a.xml")));
    winSetWriteFailureHook({});
    EXPECT_TRUE(folder.readText("a.xml") == input);
    EXPECT_TRUE(folder.readText("a.xml.bak") == input);
  }

  // A failing backup writes nothing; a file without '<' is left alone.
  folder.writeText("b.xml", "<b/>");
  winSetWriteFailureHook([](WinWriteStage, std::wstring_view path) { return path.ends_with(L".bak"); });
  EXPECT_FALSE(rewriteXmlFileIndented(folder.wide("b.xml")));
  winSetWriteFailureHook({});
  EXPECT_EQ(folder.readText("b.xml"), "<b/>");
  folder.writeText("plain.xml", "no tags here");
  EXPECT_FALSE(rewriteXmlFileIndented(folder.wide("plain.xml")));
  EXPECT_EQ(folder.readText("plain.xml"), "no tags here");
  EXPECT_FALSE(rewriteXmlFileIndented(folder.wide("missing.xml")));
}

TEST(PnuXmlIndentRewrite, TenThousandNestedLevelsNeedNoDeepStack) {
  constexpr int kDepth = 10000;
  std::string input;
  for (int i = 0; i < kDepth; ++i) input += "<e>";
  input += "x";
  for (int i = 0; i < kDepth; ++i) input += "</e>";
  ScratchFolder folder;
  folder.writeText("deep.xml", input);
  ASSERT_TRUE(rewriteXmlFileIndented(folder.wide("deep.xml")));
  std::string text;
  ASSERT_EQ(winReadFile(folder.wide("deep.xml"), text), Win::eSuccess);
  // The innermost start tag stands behind depth-1 blanks with its text and end tag.
  const std::size_t innermost = text.find("<e>x</e>\n");
  ASSERT_NE(innermost, std::string::npos);
  const std::size_t lineStart = text.rfind('\n', innermost);
  EXPECT_EQ(innermost - lineStart - 1, static_cast<std::size_t>(kDepth - 1));
  EXPECT_EQ(text.substr(text.size() - 5), "\n</e>");
}

// Table files listed and loaded ahead on a helper thread: list order, load results, early ends, failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog/tools/PnuTableFileReadAhead.h"
#include "win/ScratchFolder.h"

namespace {

// File i holds <t n="i">; the files named in `broken` are not XML, those in `missing` are not written.
std::vector<EvRmCString> writeFiles(const ScratchFolder& folder, int count, const std::vector<int>& broken,
                                    const std::vector<int>& missing) {
  std::vector<EvRmCString> paths;
  // Texts are appended in place: a literal joined to a new number trips a false warning of the optimizer.
  for (int i = 0; i < count; ++i) {
    std::string name = "f";
    name += std::to_string(i);
    name += ".xml";
    if (std::find(missing.begin(), missing.end(), i) == missing.end()) {
      const bool bad = std::find(broken.begin(), broken.end(), i) != broken.end();
      std::string text = "<t n=\"";
      if (!bad) {
        text += std::to_string(i);
        text += "\">text</t>";
      }
      folder.writeText(name, text);
    }
    paths.push_back(folder.wide(name));
  }
  return paths;
}

std::wstring numberOf(const ComXmlDocument& document) {
  const ComXmlElement root = document.documentElement();
  return root.isNull() ? L"" : root.getAttribute(L"n").value_or(L"");
}

}  // namespace

TEST(PnuTableFileReadAhead, TheFilesComeInListOrderEachWithWhetherItLoaded) {
  struct Case {
    const char* label;
    int files;
    std::size_t depth;
  };
  // Fewer waiting places than files: the ring is filled again and again.
  const Case cases[] = {{"one place", 9, 1}, {"two places", 9, 2}, {"more places than files", 9, 32}, {"no files", 0, 4}};
  const std::vector<int> broken = {2, 7};
  const std::vector<int> missing = {5};
  for (const Case& c : cases) {
    ScratchFolder folder;
    const std::vector<EvRmCString> paths = writeFiles(folder, c.files, broken, missing);
    int listings = 0;
    PnuTableFileReadAhead readAhead(
        [&] {
          ++listings;
          return paths;
        },
        c.depth);
    ASSERT_EQ(readAhead.paths().size(), paths.size()) << c.label;
    EXPECT_EQ(listings, 1) << c.label;
    std::vector<ComXmlDocument> taken;
    for (int i = 0; i < c.files; ++i) {
      ComXmlDocument document;
      bool loaded = true;
      ASSERT_TRUE(readAhead.take(document, loaded)) << c.label << " " << i;
      const bool fails = std::count(broken.begin(), broken.end(), i) + std::count(missing.begin(), missing.end(), i) > 0;
      EXPECT_EQ(loaded, !fails) << c.label << " " << i;
      EXPECT_EQ(numberOf(document), fails ? L"" : std::to_wstring(i)) << c.label << " " << i;
      taken.push_back(document);
    }
    ComXmlDocument past;
    bool loaded = true;
    EXPECT_FALSE(readAhead.take(past, loaded)) << c.label;
    EXPECT_FALSE(loaded) << c.label;
    EXPECT_TRUE(past.documentElement().isNull()) << c.label;
    // A document taken stays the pass's own while the helper loads the later ones.
    for (int i = 0; i < c.files; ++i) {
      if (!std::count(broken.begin(), broken.end(), i) && !std::count(missing.begin(), missing.end(), i)) {
        EXPECT_EQ(numberOf(taken[static_cast<std::size_t>(i)]), std::to_wstring(i)) << c.label << " " << i;
      }
    }
    EXPECT_EQ(listings, 1) << c.label;
  }
}

TEST(PnuTableFileReadAhead, APassMayEndBeforeTakingEveryFileOrAskingForTheList) {
  ScratchFolder folder;
  const std::vector<EvRmCString> paths = writeFiles(folder, 40, {}, {});
  {
    PnuTableFileReadAhead unasked([&] { return paths; }, 2);
  }
  PnuTableFileReadAhead readAhead([&] { return paths; }, 2);
  ComXmlDocument document;
  bool loaded = false;
  ASSERT_TRUE(readAhead.take(document, loaded));
  EXPECT_TRUE(loaded);
  EXPECT_EQ(numberOf(document), L"0");
  // Leaving now must neither hang on the helper waiting for a free place nor lose this document.
}

TEST(PnuTableFileReadAhead, WhatTheListerThrowsReachesThePass) {
  PnuTableFileReadAhead readAhead([]() -> std::vector<EvRmCString> { throw std::runtime_error("no folder"); });
  EXPECT_THROW(readAhead.paths(), std::runtime_error);
  ComXmlDocument document;
  bool loaded = true;
  EXPECT_THROW(readAhead.take(document, loaded), std::runtime_error);
}

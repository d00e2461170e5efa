// PnLayeringTest.cpp — the module's subsystems include only what lies below them in the order of building.
//
// A lower subsystem reaches a higher one through its slots header or a virtual interface,
// never through the higher one's headers. This test reads the module's sources and finds
// every include of a higher subsystem's header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The folders of src/ in the order of building.
const std::vector<std::string> kOrder = {"frame",   "catalog", "catalog/tools", "parts",       "network",
                                         "pipe",    "structure", "partslist",   "style",       "rules",
                                         "display", "profileview", "sectionview", "labels",    "interference"};

// What the order allows upwards: the frame and the catalog speak the basic vocabularies and
// utilities of parts/, and the catalog uses its own table tools.
bool allowedUpwards(const std::string& from, const std::string& to) {
  if (to == "parts") return from == "frame" || from == "catalog" || from == "catalog/tools";
  return from == "catalog" && to == "catalog/tools";
}

// The folder of a quoted include of the line ("pipe" for #include "pipe/PnDbPipe.h");
// empty for any other line.
std::string includedFolder(const std::string& line) {
  const std::size_t hash = line.find_first_not_of(" \t");
  if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) return {};
  const std::size_t open = line.find('"', hash);
  const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
  if (close == std::string::npos) return {};
  const std::string path = line.substr(open + 1, close - open - 1);
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

TEST(PnLayering, NoSubsystemIncludesTheHeaderOfAHigherOne) {
  std::map<std::string, std::size_t> rank;
  for (std::size_t i = 0; i < kOrder.size(); ++i) rank[kOrder[i]] = i;
  const std::filesystem::path src = std::filesystem::path(PN_SAMPLES_DIR).parent_path() / "src";
  ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    const std::string from = std::filesystem::relative(entry.path().parent_path(), src).generic_string();
    const auto fromRank = rank.find(from);
    if (fromRank == rank.end()) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string folder = includedFolder(line);
      if (folder.empty()) continue;
      const auto toRank = rank.find(folder);
      if (toRank == rank.end() || toRank->second <= fromRank->second) continue;
      EXPECT_TRUE(allowedUpwards(from, toRank->first))
          << std::filesystem::relative(entry.path(), src).generic_string() << ":" << number << " includes "
          << line.substr(line.find('"')) << " of a higher subsystem";
    }
  }
  EXPECT_GT(files, 100u) << "the sources were found";
}

}  // namespace

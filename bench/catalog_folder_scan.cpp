// Folder scans of a catalog over 1,000 folders with 10,000 files and over 2,000 folders with
// 20,000 files: the time should grow linearly (twice the tree, about twice the time), each
// folder should be read once, and a symbolic link loop in the tree must not be followed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataPartsList.h"
#include "pnv/PnvIdNameList.h"
#include "win/WinFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kChildrenPerTop = 49;  // 40 top folders give 40 + 40 * 49 = 2,000 folders
constexpr int kFilesPerFolder = 10;

// A catalog-like tree: top folders each with 49 sub-folders, ten text files in every
// folder, the part-family XML files only in the last folder a depth-first search reaches
// (so a search visits every folder), and a link from a deep folder back to the root.
struct Tree {
  fs::path root;
  int folders = 0;
  int files = 0;
};

void writeFile(const fs::path& path) { std::ofstream(path) << "<pXMLTable/>"; }

Tree makeTree(int topFolders) {
  Tree tree;
  std::string pattern = (fs::temp_directory_path() / "pn-scan-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  tree.root = pattern;
  auto fill = [&](const fs::path& folder, bool xml) {
    fs::create_directory(folder);
    ++tree.folders;
    for (int f = 0; f < kFilesPerFolder; ++f) {
      writeFile(folder / ((xml ? "family" : "notes") + std::to_string(f) + (xml ? ".xml" : ".txt")));
      ++tree.files;
    }
  };
  for (int t = 0; t < topFolders; ++t) {
    const fs::path top = tree.root / ("top" + std::to_string(1000 + t));
    fill(top, false);
    for (int c = 0; c < kChildrenPerTop; ++c) {
      const bool last = t == topFolders - 1 && c == kChildrenPerTop - 1;
      fill(top / ("sub" + std::to_string(1000 + c)), last);
    }
  }
  fs::create_directory_symlink(tree.root, tree.root / "top1000" / "sub1000" / "loop");
  return tree;
}

const Tree& tree(int topFolders) {
  static Tree half = makeTree(20);
  static Tree full = makeTree(40);
  return topFolders == 20 ? half : full;
}

std::wstring folderOf(const Tree& t) { return t.root.wstring() + L"\\"; }

void scanFolders(const Tree& t) {
  PnCatalogXmlReader reader;
  PnvIdNameList list;
  if (!reader.listFoldersRecursive(folderOf(t), list)) std::abort();
  benchmark::DoNotOptimize(list.count());
}

void findFamilies(const Tree& t) {
  PnCatalogXmlReader reader;
  PnDataPartsList list;
  if (!reader.findPartFamilyFiles(folderOf(t), L"", list, folderOf(t)) || list.getCount() != kFilesPerFolder)
    std::abort();
}

void BM_ListFoldersRecursive(benchmark::State& state) {
  const Tree& t = tree(static_cast<int>(state.range(0)));
  for (auto _ : state) scanFolders(t);
  state.counters["folders"] = t.folders;
  state.counters["files"] = t.files;
}

void BM_FindPartFamilyFiles(benchmark::State& state) {
  const Tree& t = tree(static_cast<int>(state.range(0)));
  for (auto _ : state) findFamilies(t);
  state.counters["folders"] = t.folders;
  state.counters["files"] = t.files;
}

BENCHMARK(BM_ListFoldersRecursive)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPartFamilyFiles)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// Seconds of one scan.
template <typename Scan>
double seconds(Scan scan, const Tree& t) {
  const auto start = std::chrono::steady_clock::now();
  scan(t);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

template <typename Scan>
double readsPerFolder(Scan scan, const Tree& t) {
  const std::uint64_t before = winFolderReadCount();
  scan(t);
  // The root is read too; the loop link is listed but not read.
  return static_cast<double>(winFolderReadCount() - before) / (t.folders + 1);
}

template <typename Scan>
void report(const char* name, Scan scan) {
  const Tree& half = tree(20);
  const Tree& full = tree(40);
  scan(half);
  scan(full);
  // The two sizes run in turn, so a change of machine load meets both alike; the ratio is
  // the median of the pairs' ratios.
  std::vector<double> small, large, ratios;
  for (int i = 0; i < 21; ++i) {
    small.push_back(seconds(scan, half));
    large.push_back(seconds(scan, full));
    ratios.push_back(large.back() / small.back());
  }
  std::printf("%s: %d folders / %d files %.2f ms, %d folders / %d files %.2f ms, ratio %.2f (linear: 2 +- 0.3), "
              "folder reads per folder %.2f and %.2f\n",
              name, half.folders, half.files, median(small) * 1e3, full.folders, full.files, median(large) * 1e3,
              median(ratios), readsPerFolder(scan, half), readsPerFolder(scan, full));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  report("listFoldersRecursive", scanFolders);
  report("findPartFamilyFiles", findFamilies);
  std::error_code ec;
  fs::remove_all(tree(20).root, ec);
  fs::remove_all(tree(40).root, ec);
  benchmark::Shutdown();
  return 0;
}

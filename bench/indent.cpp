// The indented rewrite of a saved XML file against a raw copy of the same file, for 5 MB and
// 20 MB files (goal: at most 4.5 times the copy; twice the file, about twice the time); a
// file nested 10,000 levels deep is rewritten without running out of stack.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "catalog/tools/PnuXmlIndentRewrite.h"
#include "win/WinFile.h"
#include "win/WinText.h"

namespace {

namespace fs = std::filesystem;

// A family table as the document object saves it after an edit: the template's indented
// head, then sections run together, of about `bytes` bytes.
std::string savedTable(std::size_t bytes) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><pXMLTable xmlns:xlink=\"x\">\n  <ColumnConstView "
                     "viewName=\"PnPartRecipe\">\n    <Recipe/>\n  </ColumnConstView>\n<ColumnUnique desc=\"Primary Key\">";
  // The key column fills the first third of the target, so a 5 MB table gets about 1.7 MB of rows
  // in this one section.
  for (int r = 0; text.size() < bytes / 3; ++r) text += "<RowUnique id=\"r" + std::to_string(r) + "\">row-" + std::to_string(r) + "</RowUnique>";
  text += "</ColumnUnique>";
  // The size is tested only between columns, so the text overshoots `bytes` by at most one column
  // of 200 rows plus the closing tag.
  for (int c = 0; text.size() < bytes; ++c) {
    text += "<Column desc=\"Column " + std::to_string(c) + "\" dataType=\"float\" name=\"C" + std::to_string(c) + "\">";
    for (int r = 0; r < 200; ++r) text += "<Row id=\"r" + std::to_string(r) + "\">" + std::to_string(r * 1.25) + "</Row>";
    text += "</Column>";
  }
  return text + "</pXMLTable>";
}

struct Files {
  fs::path folder;
  Files() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string
    // that ends in them.
    std::string pattern = (fs::temp_directory_path() / "pn-indent-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    // A shift by 20 turns megabytes into bytes: 5 becomes 5,242,880. The temporary stream closes
    // at the end of the statement, so each table is on disk before anything copies it.
    for (int mb : {5, 20}) std::ofstream(source(mb), std::ios::binary) << savedTable(static_cast<std::size_t>(mb) << 20);
  }
  ~Files() {
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  fs::path source(int mb) const { return folder / ("table" + std::to_string(mb) + ".xml"); }
  std::wstring work(int mb) const { return winFromUtf8((folder / ("work" + std::to_string(mb) + ".xml")).string()); }
};

// The folder and both tables are made on the first call, outside any timed section as long as
// prepare runs first, and removed at normal exit. An abort skips that removal.
Files& files() {
  static Files made;
  return made;
}

// Each sample starts from the saved file; only the work itself is timed.
void prepare(int mb) {
  if (winCopyFile(winFromUtf8(files().source(mb).string()), files().work(mb), false) != Win::eSuccess) std::abort();
}
void rewrite(int mb) {
  if (!rewriteXmlFileIndented(files().work(mb))) std::abort();
}
void rawCopy(int mb) {
  if (winCopyFile(files().work(mb), files().work(mb) + L".copy", false) != Win::eSuccess) std::abort();
}

void BM_RawCopy(benchmark::State& state) {
  // One preparation is enough here, since copying leaves the work file as it was.
  prepare(static_cast<int>(state.range(0)));
  for (auto _ : state) rawCopy(static_cast<int>(state.range(0)));
}
void BM_RewriteXmlFileIndented(benchmark::State& state) {
  for (auto _ : state) {
    // The rewrite changes its input, so every iteration needs a fresh work file, restored with the
    // clock stopped.
    state.PauseTiming();
    prepare(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    rewrite(static_cast<int>(state.range(0)));
  }
}
BENCHMARK(BM_RawCopy)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteXmlFileIndented)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

using benchtiming::median;
using benchtiming::since;

void report(int mb, double& rewriteSeconds) {
  std::vector<double> copies, rewrites, ratios;
  for (int i = 0; i < 9; ++i) {
    prepare(mb);
    auto start = std::chrono::steady_clock::now();
    // The copy must come before the rewrite, so that both read the same saved bytes.
    rawCopy(mb);
    copies.push_back(since(start));
    start = std::chrono::steady_clock::now();
    rewrite(mb);
    rewrites.push_back(since(start));
    ratios.push_back(rewrites.back() / copies.back());
  }
  // The median is taken over paired ratios, not as a ratio of medians. Copies of 2, 4, 10 ms with
  // rewrites of 8, 20, 30 ms give ratios 4, 5, 3 and so 4, where the medians would give 20 / 4 =
  // 5.
  const double ratio = median(ratios);
  rewriteSeconds = median(rewrites);
  std::printf("rewriteXmlFileIndented, %d MB: %.1f ms, raw copy %.1f ms, ratio %.2f (goal <= 4.5: %s)\n", mb,
              rewriteSeconds * 1e3, median(copies) * 1e3, ratio, ratio <= 4.5 ? "met" : "NOT met");
}

void reportDepth() {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "<e>";
  for (int i = 0; i < 10000; ++i) text += "</e>";
  const std::wstring path = winFromUtf8((files().folder / "deep.xml").string());
  // The stream is a temporary, so the 70,000 bytes are flushed before the rewrite opens the path.
  std::ofstream(files().folder / "deep.xml", std::ios::binary) << text;
  std::printf("10,000 nested levels: %s\n", rewriteXmlFileIndented(path) ? "rewritten" : "FAILED");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  double small = 0;
  double large = 0;
  report(5, small);
  report(20, large);
  // Both figures are median rewrite seconds filled in by the two reports above. The goals are only
  // printed and don't affect the exit code.
  std::printf("growth from 5 MB to 20 MB: %.2f (linear: 4)\n", large / small);
  reportDepth();
  benchmark::Shutdown();
  return 0;
}

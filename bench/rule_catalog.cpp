// rule_catalog.cpp — reading the rule catalog against a bare parse of the same file, and its lookups.
//
// Generated catalogs of 100 and 1,000 tools (ten categories; each tool with an id, a name
// and a macro, four parameters of three kinds, one of them with three choices, display
// texts from a string-table module). `load` times PnXmlPipeRuleCatalog::load(true) (file
// read, parse, every tool checked and indexed by id and name) against a bare parse of the
// same file (the baseline: the file read into one block the same way, parsed there with the
// same options, nothing built). The goal, at most 2 at both sizes, is measured by `load
// against bare parse`: many pairs of one bare parse and one load, run back to back (which
// goes first alternates), so that what else the machine does in a moment slows both alike;
// the figure is the median of the pairs' own ratios, with the ratio of the least load to the
// least parse of all pairs shown beside it (the two least times may come from different
// moments of a busy machine, which the pairs' median does not mix). `bare parse` and
// `load` alone (the least of five repetitions each) are shown too. A tool's full record is
// made on its first lookup: `load, all made` times a load that then walks every record, the
// most a session can spend (shown, not part of the goal). `find` times 100,000 findById and
// 100,000 findByName calls against the same lookups in a plain std::unordered_map of the same
// keys; the goal is that the time per call stays flat from 100 to 1,000 tools (growth at
// most 1.5). Each of those figures is the least of five repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "PnBenchGoal.h"
#include "BenchCatalogContent.h"
#include "BenchNetworkSupport.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxHostContentSetup.h"
#include "rules/PnRuleContent.h"
#include "rules/PnXmlPipeRuleCatalog.h"
#include "win/WinEnvironment.h"
#include "win/WinFile.h"
#include "win/WinRegistry.h"

namespace {

constexpr int kLookups = 100000;
constexpr int kCategories = 10;

std::string catalogText(int tools) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Catalog>\n";
  for (int c = 0; c < kCategories; ++c) {
    xml += "  <Categories><Properties><ItemName resource=\"" + std::to_string(900 + c) +
           "\" src=\"names.dll\"/></Properties><Tools>\n";
    for (int t = c; t < tools; t += kCategories) {
      const std::string n = std::to_string(t);
      xml += "    <Tool><ItemID idValue=\"{TOOL-" + n + "}\"/><ItemName resource=\"" + std::to_string(1000 + t) +
             "\" src=\"names.dll\"/>\n      <Macro module=\"%PNCONTENT_DIR%/TRNPipeNetworkRules.dll\">PipeNetworkRule.Rule" +
             n + "</Macro><Domain>" + (t % 2 == 0 ? "PIPE" : "STRUCTURE") + "</Domain><Resource Module=\"names.dll\"/>\n" +
             "      <Params><Param DataType=\"DOUBLE\" TypeInfo=\"0\" RangeType=\"1\" DisplayName=\"106\" Description=\"105\">0.5</Param>"
             "<Param DataType=\"DOUBLE\" TypeInfo=\"0\" RangeType=\"1\" DisplayName=\"107\" Description=\"105\">10.0</Param>"
             "<Param DataType=\"BOOL\" DisplayName=\"108\">True</Param>"
             "<Param DataType=\"INT\" TypeInfo=\"2\" RangeType=\"0\" DisplayName=\"131\" Description=\"152\">1"
             "<Enums><Low DisplayName=\"140\">0</Low><Mid DisplayName=\"141\">1</Mid><High DisplayName=\"142\">2</High></Enums>"
             "</Param></Params></Tool>\n";
    }
    xml += "  </Tools></Categories>\n";
  }
  return xml + "</Catalog>\n";
}

std::string namesText(int tools) {
  std::string text;
  for (int id : {105, 106, 107, 108, 131, 140, 141, 142, 152}) text += std::to_string(id) + "\tText " + std::to_string(id) + "\n";
  for (int c = 0; c < kCategories; ++c) text += std::to_string(900 + c) + "\tCategory " + std::to_string(c) + "\n";
  for (int t = 0; t < tools; ++t) text += std::to_string(1000 + t) + "\tRule " + std::to_string(t) + "\n";
  return text;
}

// The content folder of one size: its catalog, string table and stand-in assembly,
// published the installer's way; the reader is made for it.
struct Content {
  explicit Content(int tools) : count(tools) {
    folder.write("TRNPipeRules.xml", catalogText(tools));
    folder.write("names.dll", namesText(tools));
    folder.write("TRNPipeNetworkRules.dll", "stand-in\n");
    for (int i = 0; i < tools; ++i) {
      ids.push_back(L"{TOOL-" + std::to_wstring(i) + L"}");
      names.push_back(L"Rule " + std::to_wstring(i));
    }
  }
  void use() const {
    WinHKey key = kWinHKeyNull;
    if (winRegCreateKeyEx(kWinHKeyLocalMachine, oxdbHostApplicationServices()->getMachineRegistryProductRootKey(),
                          WinReg::kKeyAllAccess, &key) == Win::eSuccess) {
      winRegSetStringValue(key, OxHostContentSetup::kContentDirValue, folder.wide());
      winRegCloseKey(key);
    }
    winSetEnvironmentVariable(OxHostContentSetup::kContentDirValue, folder.wide());
    PnRuleContent::forgetModules();
  }

  int count;
  benchcatalog::Folder folder;
  std::vector<std::wstring> ids;
  std::vector<std::wstring> names;
};

Content& contentOf(int tools) {
  static std::map<int, std::unique_ptr<Content>> made;
  std::unique_ptr<Content>& content = made[tools];
  if (!content) content = std::make_unique<Content>(tools);
  content->use();
  return *content;
}

// The baseline's parse: the file read into one block as the reader reads it, and parsed in
// place with the reader's options.
struct Parsed {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size = 0;
  pugi::xml_document xml;
};

std::unique_ptr<Parsed> parsed(const Content& content) {
  auto document = std::make_unique<Parsed>();
  if (winReadFile(content.folder.wide("TRNPipeRules.xml"), document->bytes, document->size) != Win::eSuccess ||
      !document->xml.load_buffer_inplace(document->bytes.get(), document->size, pugi::parse_default,
                                         pugi::encoding_auto))
    return nullptr;
  return document;
}

// Each parse goes to a new document that replaces the one before, as a reload does (a
// document freed before the next parse lets the allocator hand its pages back to the system
// and fault them in again, which would time the allocator rather than the parse).
void bareParse(benchmark::State& state) {
  const Content& content = contentOf(static_cast<int>(state.range(0)));
  std::unique_ptr<Parsed> kept;
  for (auto _ : state) {
    std::unique_ptr<Parsed> document = parsed(content);
    if (document == nullptr) state.SkipWithError("pugixml cannot parse the catalog");
    benchmark::DoNotOptimize(document);
    kept = std::move(document);
  }
}

// Interleaved pairs of one bare parse and one load: the least time of each and the median
// of the pairs' ratios, by catalog size.
struct PairTimes {
  double leastParse = 0.0;
  double leastLoad = 0.0;
  double medianRatio = 0.0;
};
std::map<int, PairTimes>& pairTimes() {
  static std::map<int, PairTimes> times;
  return times;
}

void loadAgainstParse(benchmark::State& state) {
  const int tools = static_cast<int>(state.range(0));
  const Content& content = contentOf(tools);
  using Clock = std::chrono::steady_clock;
  PnXmlPipeRuleCatalog reader;
  std::unique_ptr<Parsed> kept = parsed(content);
  reader.load(true);
  std::vector<double> parses, loads;
  bool parseFirst = true;
  for (auto _ : state) {
    double parseTime = 0.0, loadTime = 0.0;
    const auto timeParse = [&] {
      const Clock::time_point start = Clock::now();
      std::unique_ptr<Parsed> document = parsed(content);
      const bool made = document != nullptr;
      kept = std::move(document);  // the document before is freed, as a reload frees the read before
      parseTime = std::chrono::duration<double>(Clock::now() - start).count();
      if (!made) state.SkipWithError("pugixml cannot parse the catalog");
    };
    const auto timeLoad = [&] {
      const Clock::time_point start = Clock::now();
      const std::size_t read = reader.load(true).size();
      loadTime = std::chrono::duration<double>(Clock::now() - start).count();
      if (read != static_cast<std::size_t>(content.count)) state.SkipWithError("the catalog does not read");
    };
    if (parseFirst) {
      timeParse();
      timeLoad();
    } else {
      timeLoad();
      timeParse();
    }
    parseFirst = !parseFirst;
    parses.push_back(parseTime);
    loads.push_back(loadTime);
  }
  if (parses.empty()) return;
  std::vector<double> ratios;
  for (std::size_t i = 0; i < parses.size(); ++i) ratios.push_back(loads[i] / parses[i]);
  std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
  PairTimes& times = pairTimes()[tools];
  times.leastParse = *std::min_element(parses.begin(), parses.end());
  times.leastLoad = *std::min_element(loads.begin(), loads.end());
  times.medianRatio = ratios[ratios.size() / 2];
  state.counters["least load/parse"] = times.leastLoad / times.leastParse;
  state.counters["median load/parse"] = times.medianRatio;
}

void catalogLoad(benchmark::State& state) {
  const Content& content = contentOf(static_cast<int>(state.range(0)));
  PnXmlPipeRuleCatalog reader;
  for (auto _ : state)
    if (reader.load(true).size() != static_cast<std::size_t>(content.count)) state.SkipWithError("the catalog does not read");
}

void catalogLoadAllMade(benchmark::State& state) {
  const Content& content = contentOf(static_cast<int>(state.range(0)));
  PnXmlPipeRuleCatalog reader;
  for (auto _ : state) {
    std::size_t parameters = 0;
    for (const PnXmlPipeRuleTransient& record : reader.load(true)) parameters += record.parameters.count();
    if (parameters != static_cast<std::size_t>(4 * content.count)) state.SkipWithError("the records are not made");
  }
}

// 100,000 lookups: the keys drawn at random from the ids (or names) of the catalog.
std::vector<std::wstring> drawn(const std::vector<std::wstring>& keys) {
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
  std::vector<std::wstring> out;
  out.reserve(kLookups);
  for (int i = 0; i < kLookups; ++i) out.push_back(keys[pick(random)]);
  return out;
}

void catalogFind(benchmark::State& state) {
  const Content& content = contentOf(static_cast<int>(state.range(0)));
  PnXmlPipeRuleCatalog reader;
  reader.load(true);
  const std::vector<std::wstring> ids = drawn(content.ids);
  const std::vector<std::wstring> names = drawn(content.names);
  for (auto _ : state)
    for (int i = 0; i < kLookups; ++i) {
      benchmark::DoNotOptimize(reader.findById(ids[static_cast<std::size_t>(i)]));
      benchmark::DoNotOptimize(reader.findByName(names[static_cast<std::size_t>(i)]));
    }
}

void plainMapFind(benchmark::State& state) {
  const Content& content = contentOf(static_cast<int>(state.range(0)));
  std::unordered_map<std::wstring, std::size_t> byId;
  std::unordered_map<std::wstring, std::size_t> byName;
  for (std::size_t i = 0; i < content.ids.size(); ++i) {
    byId.emplace(content.ids[i], i);
    byName.emplace(content.names[i], i);
  }
  const std::vector<std::wstring> ids = drawn(content.ids);
  const std::vector<std::wstring> names = drawn(content.names);
  for (auto _ : state)
    for (int i = 0; i < kLookups; ++i) {
      benchmark::DoNotOptimize(byId.find(ids[static_cast<std::size_t>(i)]));
      benchmark::DoNotOptimize(byName.find(names[static_cast<std::size_t>(i)]));
    }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  constexpr int kSizes[] = {100, 1000};
  for (const int tools : kSizes) {
    // 3,000 pairs of 100 tools, 300 of 1,000: under a second at each size.
    benchmark::RegisterBenchmark("load against bare parse", loadAgainstParse)
        ->Arg(tools)
        ->Iterations(300000 / tools)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare parse", bareParse)->Arg(tools)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load", catalogLoad)->Arg(tools)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load, all made", catalogLoadAllMade)->Arg(tools)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("find", catalogFind)->Arg(tools)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plain map", plainMapFind)->Arg(tools)->Repetitions(5)->Unit(benchmark::kMillisecond);
  }
  pnbench::TimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto timeOf = [&](const char* bench, int size) { return recorder.of(bench, size); };
  double worstLoad = 0.0;
  std::printf("\nRule catalog of 100 and 1,000 tools (ms):\n");
  for (const int tools : kSizes) {
    const PairTimes& pairs = pairTimes()[tools];
    const double ratio = pairs.medianRatio;
    worstLoad = pnbench::worseFigure("<=", worstLoad, ratio > 0 ? ratio : NAN);
    std::printf("  %5d tools, interleaved pairs: median ratio %.2f  (least load %8.3f  least bare parse %8.3f"
                "  ratio %.2f)\n",
                tools, ratio, pairs.leastLoad * 1e3, pairs.leastParse * 1e3,
                pairs.leastParse > 0 ? pairs.leastLoad / pairs.leastParse : 0.0);
    std::printf("  %5d tools, alone: load %8.3f  bare parse %8.3f  ratio %.2f  (every record made: %8.3f, ratio %.2f)\n",
                tools, timeOf("load", tools) * 1e3, timeOf("bare parse", tools) * 1e3,
                timeOf("load", tools) / timeOf("bare parse", tools), timeOf("load, all made", tools) * 1e3,
                timeOf("load, all made", tools) / timeOf("bare parse", tools));
  }
  const double growth = pnbench::growth(timeOf("find", 100), timeOf("find", 1000));
  std::printf("  100,000 findById + findByName: %8.3f  %8.3f  growth %.2f  ratios to a plain map %.2f  %.2f"
              "  (the plain map's growth %.2f)\n",
              timeOf("find", 100) * 1e3, timeOf("find", 1000) * 1e3, growth,
              timeOf("find", 100) / timeOf("plain map", 100), timeOf("find", 1000) / timeOf("plain map", 1000),
              pnbench::growth(timeOf("plain map", 100), timeOf("plain map", 1000)));
  pnbench::goal("rule catalog load / bare parse (median of pairs)", worstLoad, "<=", 2.0);
  pnbench::goal("lookup time, 1,000 / 100 tools", growth > 0 ? growth : NAN, "<=", 1.5);
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}

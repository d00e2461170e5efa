// content_requests.cpp — bodies from the content tool: distinct requests and repeats from the cache.
//
// A drawing asks the content tool for the body of one part description in N distinct
// sizes (N = 100 and 400, 4x apart): each distinct request goes to the tool (our own
// program, started once) and its answer is made into a block. Then 1,000 requests repeat
// those sizes: each must come from the drawing's cache, in O(log N), so the cost of a
// repeat stays flat from 100 to 400 cached sizes. Baseline in the same run: building the
// request text of the same rows, which every request does before the cache is asked.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "PnBenchRecorder.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "ox/OxDbDatabase.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnContentToolClient.h"
#include "win/WinText.h"

namespace {

constexpr int kSizes[] = {100, 400};
constexpr int kRepeats = 1000;
// Rounds of the 1,000 repeats (and of their request texts), for a steady figure.
constexpr int kRounds = 50;

std::unique_ptr<PnDataRecord> rowOfWidth(double width) {
  auto row = std::make_unique<PnDataRecord>();
  auto* field = new PnDataField;
  field->getHeader()->setContextId(PnContextId::eModelDistanceParameter);
  field->getHeader()->setIndex(1);
  field->getHeader()->setCode(L"W");
  field->getHeader()->setDataType(PnDataType::eDouble);
  field->setDoubleValue(width);
  row->appendField(field);
  return row;
}

struct Session {
  explicit Session(int sizes) {
    content = std::filesystem::temp_directory_path() /
              ("pn_bench_content_" + std::to_string(::getpid()) + "_" + std::to_string(sizes));
    std::filesystem::remove_all(content);
    std::filesystem::create_directories(content);
    std::ofstream(content / "Box.pngc") << "box 0 0 0 W W W\npoint C 0 0 W\n";
    client.setContentFolder(winFromUtf8(content.string()));
    client.setConnectInterval(std::chrono::milliseconds(20));
    for (int i = 0; i < sizes; ++i) rows.push_back(rowOfWidth(50.0 + i));
  }
  ~Session() {
    client.disconnect();
    std::filesystem::remove_all(content);
  }
  bool request(int i) {
    OxDbObjectId block;
    PnContentToolClient::ConnectionPoints points;
    return client.requestBody(&db, rows[static_cast<std::size_t>(i)].get(), L"Box", block, points) == 0 &&
           !block.isNull();
  }

  std::filesystem::path content;
  PnContentToolClient client;
  OxDbDatabase db;
  std::vector<std::unique_ptr<PnDataRecord>> rows;
};

std::map<int, std::unique_ptr<Session>> g_sessions;

Session& session(int sizes) {
  std::unique_ptr<Session>& made = g_sessions[sizes];
  if (!made) made = std::make_unique<Session>(sizes);
  return *made;
}

// Every size once: each reaches the tool.
void distinct(benchmark::State& state) {
  const int sizes = static_cast<int>(state.range(0));
  Session& s = session(sizes);
  for (auto _ : state)
    for (int i = 0; i < sizes; ++i)
      if (!s.request(i)) state.SkipWithError("the tool gave no body");
  state.counters["tool_requests"] = s.client.getRequestCount();
}

// 1,000 repeats over the sizes asked before: none reaches the tool.
void repeated(benchmark::State& state) {
  const int sizes = static_cast<int>(state.range(0));
  Session& s = session(sizes);
  const int before = s.client.getRequestCount();
  for (auto _ : state)
    for (int k = 0; k < kRepeats; ++k)
      if (!s.request((k * 37) % sizes)) state.SkipWithError("a repeat gave no body");
  state.counters["tool_requests"] = s.client.getRequestCount() - before;
}

// The request texts of the same repeats, without the cache.
void requestText(benchmark::State& state) {
  const int sizes = static_cast<int>(state.range(0));
  Session& s = session(sizes);
  for (auto _ : state)
    for (int k = 0; k < kRepeats; ++k)
      benchmark::DoNotOptimize(PnContentToolClient::buildRequest(s.rows[static_cast<std::size_t>((k * 37) % sizes)].get(), L"Box"));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  for (const int size : kSizes) {
    benchmark::RegisterBenchmark("distinct", distinct)->Arg(size)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("repeated", repeated)->Arg(size)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("requestText", requestText)
        ->Arg(size)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  // The time of one iteration in us.
  const auto at = [&](const char* name, int size) {
    const int iterations = std::string(name) == "distinct" ? 1 : kRounds;
    return recorder.microseconds[std::string(name) + "/" + std::to_string(size) + "/iterations:" +
                                 std::to_string(iterations)] * 1000.0;
  };
  std::printf("\nPer request (us):\n");
  for (const int size : kSizes) {
    const double tool = at("distinct", size) / size;
    const double repeat = at("repeated", size) / kRepeats;
    const double text = at("requestText", size) / kRepeats;
    std::printf("  %4d sizes: distinct %9.1f  repeat %7.2f  request text %7.2f  repeat/text %.2f  distinct/repeat %.0f\n",
                size, tool, repeat, text, text > 0 ? repeat / text : 0.0, repeat > 0 ? tool / repeat : 0.0);
  }
  const double small = at("repeated", kSizes[0]);
  const double large = at("repeated", kSizes[1]);
  const double ratio = small > 0 ? large / small : 0.0;
  std::printf("  repeat cost %d -> %d cached sizes: ratio %.2f\n", kSizes[0], kSizes[1], ratio);
  const std::string rounds = "/iterations:" + std::to_string(kRounds) + " tool_requests";
  pnbench::goal("repeated request cost for 4x cached sizes", ratio > 0.0 ? ratio : NAN, "<=", 2.0);
  pnbench::goal("repeated requests reaching the tool",
                recorder.counters["repeated/100" + rounds] + recorder.counters["repeated/400" + rounds], "==", 0.0);
  g_sessions.clear();
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}

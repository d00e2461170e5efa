// names.cpp — names within networks and of networks, and the two fingerprints of a network's parts.
//
// 10,000 isNameUniqueInNetwork calls (pipes of a drawing of 2,500 and of 10,000 pipes in
// ten networks, half the names taken) and 10,000 isNameUnique calls of networks, each set
// against a baseline in the same run: opening one pipe for read and comparing its name,
// the least work a lookup that touches one object does. Each figure is the least of five
// repetitions. The answers
// come from a per-drawing name index, so the time per call must not grow with the number
// of parts (goal: growth at most 1.5 from 2,500 to 10,000). Then the signature and the
// names checksum of a network of 5,000 and of 20,000 parts against opening every part of
// it once for read: both linear (goal: the ratio to the baseline within 1.5 at both sizes).
#include <random>

#include "BenchNetworkSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "parts/PnOpenedObject.h"

namespace {

using pnbench::PartsDrawing;

constexpr int kCalls = 10000;
constexpr int kNetworks = 10;

// Pipes spread over ten networks named "Net 0" to "Net 9", every pipe named in its own.
struct NamedNetworks {
  explicit NamedNetworks(int pipes) : drawing(pipes) {
    for (int n = 0; n < kNetworks; ++n) networks.push_back(drawing.addNetwork(L"Net " + std::to_wstring(n)));
    for (std::size_t i = 0; i < drawing.pipes.size(); ++i) {
      const OxDbObjectId network = networks[i % networks.size()];
      {
        PnOpenedObject<PnDbNetworkPartBase> pipe(drawing.pipes[i], OxDb::kForWrite);
        pipe->setNetworkId(network);
      }
      PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForWrite);
      opened->addPipeId(drawing.pipes[i]);
    }
    std::mt19937 random(5);
    std::uniform_int_distribution<int> pick(0, 2 * pipes - 1);
    for (int i = 0; i < kCalls; ++i) candidates.push_back(L"P" + std::to_wstring(pick(random)));
  }
  PartsDrawing drawing;
  std::vector<OxDbObjectId> networks;
  std::vector<std::wstring> candidates;
};

NamedNetworks& drawingOf(int pipes) { return pnbench::cachedDrawing<NamedNetworks>(pipes); }

void uniqueInNetwork(benchmark::State& state) {
  NamedNetworks& named = drawingOf(static_cast<int>(state.range(0)));
  PnOpenedObject<PnDbNetworkPart> pipe(named.drawing.pipes.front(), OxDb::kForRead);
  for (auto _ : state)
    for (const std::wstring& candidate : named.candidates) benchmark::DoNotOptimize(pipe->isNameUniqueInNetwork(candidate));
}

void networkNameUnique(benchmark::State& state) {
  NamedNetworks& named = drawingOf(static_cast<int>(state.range(0)));
  PnOpenedObject<PnDbNetwork> network(named.networks.front(), OxDb::kForRead);
  for (auto _ : state)
    for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(network->isNameUnique(L"Net " + std::to_wstring(i % 20)));
}

// One open and name comparison per call.
void oneOpenPerCall(benchmark::State& state) {
  NamedNetworks& named = drawingOf(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (int i = 0; i < kCalls; ++i) {
      PnOpenedObject<PnDbNetworkPartBase> pipe(named.drawing.pipes[static_cast<std::size_t>(i) % named.drawing.pipes.size()],
                                               OxDb::kForRead);
      benchmark::DoNotOptimize(pipe->getName() == named.candidates[static_cast<std::size_t>(i)]);
    }
}

// A network of every part of the drawing.
std::map<int, OxDbObjectId>& fingerprinted() {
  static std::map<int, OxDbObjectId> networks;
  return networks;
}

OxDbObjectId fullNetworkOf(int parts) {
  OxDbObjectId& id = fingerprinted()[parts];
  if (id.isNull()) {
    NamedNetworks& named = drawingOf(parts / 2);
    id = named.drawing.addNetwork(L"All");
    PnOpenedObject<PnDbNetwork> network(id, OxDb::kForWrite);
    for (const OxDbObjectId& pipe : named.drawing.pipes) network->addPipeId(pipe);
    for (const OxDbObjectId& structure : named.drawing.structures) network->addStructureId(structure);
  }
  return id;
}

void signature(benchmark::State& state) {
  PnOpenedObject<PnDbNetwork> network(fullNetworkOf(static_cast<int>(state.range(0))), OxDb::kForRead);
  std::uint64_t value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(network->computeSignature(0, value));
}

void checksum(benchmark::State& state) {
  PnOpenedObject<PnDbNetwork> network(fullNetworkOf(static_cast<int>(state.range(0))), OxDb::kForRead);
  std::uint64_t value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(network->getPartNamesChecksum(value));
}

void openEveryPart(benchmark::State& state) {
  PnOpenedObject<PnDbNetwork> network(fullNetworkOf(static_cast<int>(state.range(0))), OxDb::kForRead);
  std::vector<OxDbObjectId> ids;
  network->getPartIds(ids);
  for (auto _ : state)
    for (const OxDbObjectId& id : ids) {
      PnOpenedObject<PnDbNetworkPartBase> part(id, OxDb::kForRead);
      benchmark::DoNotOptimize(part->getName().size());
    }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  for (const int pipes : {2500, 10000}) {
    benchmark::RegisterBenchmark("isNameUniqueInNetwork", uniqueInNetwork)->Arg(pipes)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("isNameUnique", networkNameUnique)->Arg(pipes)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("one open per call", oneOpenPerCall)->Arg(pipes)->Repetitions(5)->Unit(benchmark::kMillisecond);
  }
  for (const int parts : {5000, 20000}) {
    benchmark::RegisterBenchmark("computeSignature", signature)->Arg(parts)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("getPartNamesChecksum", checksum)->Arg(parts)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("open every part", openEveryPart)->Arg(parts)->Repetitions(5)->Unit(benchmark::kMillisecond);
  }
  pnbench::TimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  auto timeOf = [&](const char* bench, int size) { return recorder.of(bench, size); };
  double worstGrowth = 0.0, worstDrift = 0.0;
  std::printf("\n10,000 calls (ms), with 2,500 and 10,000 pipes, and the ratio to one open per call:\n");
  for (const char* bench : {"isNameUniqueInNetwork", "isNameUnique"}) {
    const double small = timeOf(bench, 2500);
    const double large = timeOf(bench, 10000);
    const double growth = pnbench::growth(small, large);
    worstGrowth = pnbench::worseFigure("<=", worstGrowth, growth > 0 ? growth : NAN);
    std::printf("  %-22s %8.3f  %8.3f  growth %.2f  ratios %.2f  %.2f\n", bench, small * 1e3, large * 1e3, growth,
                small / timeOf("one open per call", 2500), large / timeOf("one open per call", 10000));
  }
  std::printf("A network of 5,000 and of 20,000 parts (ms), and the ratio to opening every part once:\n");
  for (const char* bench : {"computeSignature", "getPartNamesChecksum"}) {
    const double smallRatio = timeOf(bench, 5000) / timeOf("open every part", 5000);
    const double largeRatio = timeOf(bench, 20000) / timeOf("open every part", 20000);
    const double drift = pnbench::growth(smallRatio, largeRatio);
    worstDrift = pnbench::worseFigure("<=", worstDrift, drift > 0 ? drift : NAN);
    std::printf("  %-22s %8.3f  %8.3f  growth %.2f  ratios %.2f  %.2f\n", bench, timeOf(bench, 5000) * 1e3,
                timeOf(bench, 20000) * 1e3, pnbench::growth(timeOf(bench, 5000), timeOf(bench, 20000)), smallRatio,
                largeRatio);
  }
  pnbench::goal("name check time, 10,000 / 2,500 pipes", worstGrowth, "<=", 1.5);
  pnbench::goal("fingerprint ratio to opening every part, 20,000 / 5,000 parts", worstDrift, "<=", 1.5);
  fingerprinted().clear();
  pnbench::dropCachedDrawings<NamedNetworks>();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}

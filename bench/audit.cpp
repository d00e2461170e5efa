// audit.cpp — auditing networks: the check of every id of their lists and of their pipes' definitions.
//
// For 5,000 and 20,000 parts laid out from the parts list into 10 networks (rows of
// structures joined by pipes) it times the audit of every network without fixing. The
// baseline in the same run runs the framework's reference check alone over the same ids:
// the least an audit of the lists must do. The summary prints each time, its ratio to the
// baseline and the growth from the smaller to the larger size (goal: linear, four times
// the parts in at most five times the time).
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRowNetworks.h"
#include "PnBenchGoal.h"
#include "ev/EvIdCheck.h"
#include "ox/OxDbAuditInfo.h"

namespace {

constexpr int kNetworks = 10;

pnbench::RowNetworks* g_rows = nullptr;
std::map<int, std::vector<OxDbObjectId>> g_networks;

// Ten networks of `parts / 10` parts each, laid out once.
const std::vector<OxDbObjectId>& networksOf(int parts) {
  std::vector<OxDbObjectId>& ids = g_networks[parts];
  if (!ids.empty()) return ids;
  for (int n = 0; n < kNetworks; ++n)
    ids.push_back(g_rows->layOut(L"Audit " + std::to_wstring(parts) + L"-" + std::to_wstring(n), parts / kNetworks));
  return ids;
}

void auditAll(benchmark::State& state) {
  const std::vector<OxDbObjectId>& networks = networksOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    OxDbAuditInfo info(false);
    for (const OxDbObjectId& id : networks) {
      PnOpenedObject<PnDbNetwork> network(id, OxDb::kForWrite);
      network->implementation()->audit(&info);
    }
    benchmark::DoNotOptimize(info.numErrors());
  }
}

void checkBaseline(benchmark::State& state) {
  const std::vector<OxDbObjectId>& networks = networksOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int bad = 0;
    for (const OxDbObjectId& id : networks) {
      PnOpenedObject<PnDbNetwork> network(id, OxDb::kForRead);
      std::vector<OxDbObjectId> pipes;
      std::vector<OxDbObjectId> structures;
      network->getPipeIds(pipes);
      network->getStructureIds(structures);
      for (const OxDbObjectId& pipe : pipes) bad += evCheckReference(network.get(), pipe, PnDbPipe::desc(), true) != Oxad::eOk;
      for (const OxDbObjectId& structure : structures)
        bad += evCheckReference(network.get(), structure, PnDbStructure::desc(), true) != Oxad::eOk;
    }
    benchmark::DoNotOptimize(bad);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  pnbench::RowNetworks rows;
  if (!rows.ready()) return 1;
  g_rows = &rows;
  const std::vector<int> sizes{5000, 20000};
  for (const int size : sizes) {
    benchmark::RegisterBenchmark("audit", auditAll)->Arg(size)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("reference check baseline", checkBaseline)->Arg(size)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);
  }
  pnbench::TimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  std::printf("\naudit of 10 networks (baseline: the reference check alone over their ids)\n");
  const double growth = pnbench::printAgainstBaseline(recorder, "audit", "reference check baseline", sizes);
  pnbench::goal("audit time growth for four times the parts", growth > 0 ? growth : NAN, "<=", 5.0);
  g_rows = nullptr;
  g_networks.clear();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}

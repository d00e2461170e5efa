// pipe_filing.cpp — saving and reopening drawings of pipes: linear in the pipes.
//
// Drawings of 12,500 and 50,000 pipes (4x apart), straight and curved, each with its
// network part record, centreline, stored values and 1824-byte hydraulic record. Baselines
// in the same run: one plain write (with fsync) of as many bytes as the drawing file, and
// one plain read of them. Saved and reopened pipes per second (the fastest of five runs)
// must hold within 25% between the sizes.
#include <benchmark/benchmark.h>

#include "BenchFilingSupport.h"
#include "BenchPipeSupport.h"

int main(int argc, char** argv) {
  return pnbench::runSaveAndReopen(argc, argv, 12500, 50000, 5, [](OxDbDatabase& db, long n) { pnbench::addPipes(db, n); },
                                   "bench-pipes-", "pipes", [] { return PnDbPipe::desc() != nullptr; });
}

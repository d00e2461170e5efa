// structure_filing.cpp — saving and reopening drawings of structures joined by pipes: linear.
//
// Drawings of 12,500 and 50,000 structures (4x apart), each joined to the next by a pipe
// (with the connectors of both). Baselines in the same run: one plain write (with fsync)
// of as many bytes as the drawing file, and one plain read of them. Saved and reopened
// structures per second (the fastest of three runs) must hold within 25% between the sizes.
#include <benchmark/benchmark.h>

#include "BenchFilingSupport.h"
#include "BenchPipeSupport.h"
#include "BenchStructureSupport.h"

int main(int argc, char** argv) {
  return pnbench::runSaveAndReopen(argc, argv, 12500, 50000, 3, [](OxDbDatabase& db, long n) { pnbench::addChain(db, n); },
                                   "bench-structures-", "structures", [] { return true; });
}

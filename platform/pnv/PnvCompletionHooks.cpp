// PnvCompletionHooks.cpp — the two hooks and their count.
#include "pnv/PnvCompletionHooks.h"

namespace {

// Counts each completion run, then calls the two process-wide hooks in order; a null hook is
// skipped, but the run still counts.
PnvCompletionHooks::Hook g_first = nullptr;
PnvCompletionHooks::Hook g_second = nullptr;
int g_runs = 0;

}  // namespace

void PnvCompletionHooks::run(OxDbObject* object) {
  ++g_runs;
  if (g_first != nullptr) g_first(object);
  if (g_second != nullptr) g_second(object);
}

int PnvCompletionHooks::runCount() { return g_runs; }

void PnvCompletionHooks::setHooks(Hook first, Hook second) {
  g_first = first;
  g_second = second;
}

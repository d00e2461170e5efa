// PnvReferenceDisplay.cpp — the base module's steps and tests, replaceable.
#include "pnv/PnvReferenceDisplay.h"

namespace {

// A null pointer stands for the default behaviour, which is why every call below tests its pointer
// first.
PnvReferenceDisplay::Step g_step = nullptr;
PnvReferenceDisplay::Test g_first = nullptr;
PnvReferenceDisplay::Test g_second = nullptr;
PnvReferenceDisplay::Draw g_draw = nullptr;
int g_drawn = 0;

}  // namespace

int PnvReferenceDisplay::baseStep(const OxDbObject* drawable, PnvReferenceDisplayContext& context) {
  // Zero, also the answer when no step is installed, means the base module has not settled the
  // matter.
  return g_step ? g_step(drawable, context) : 0;
}

bool PnvReferenceDisplay::firstReferenceTest(const OxDbObject* object) { return g_first && g_first(object); }

bool PnvReferenceDisplay::secondReferenceTest(const OxDbObject* object) { return g_second && g_second(object); }

void PnvReferenceDisplay::referenceStep(const OxDbObject* drawable, PnvReferenceDisplayContext& context) {
  // Counted whether or not a draw function is installed.
  ++g_drawn;
  if (g_draw) g_draw(drawable, context);
}

void PnvReferenceDisplay::setBehaviour(Step step, Test first, Test second, Draw draw) {
  // All four are replaced together, so passing null for one resets it instead of keeping the
  // current function. The step count is left running.
  g_step = step;
  g_first = first;
  g_second = second;
  g_draw = draw;
}

int PnvReferenceDisplay::referenceStepCount() { return g_drawn; }

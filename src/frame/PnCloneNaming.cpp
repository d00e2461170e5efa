// PnCloneNaming.cpp — the bounded walk to a copied network's free name.
#include "frame/PnCloneNaming.h"

// Suffixes pile up on the unexpanded name: with suffixes 1 and 2, "A" becomes "A (1)", then "A (1)
// (2)". When the walk gives up, the returned name may still be taken.
std::wstring PnCloneNaming::freeName(const std::wstring& name, const Evaluate& evaluate, const IsTaken& isTaken,
                                     const Suffix& suffix) {
  std::wstring current = name;
  std::wstring evaluated = evaluate(current);
  for (int round = 1; round < kMaxRounds && isTaken(evaluated); ++round) {
    current += L" (" + suffix() + L")";
    std::wstring next = evaluate(current);
    if (next == evaluated) break;
    evaluated = std::move(next);
  }
  return evaluated;
}

// PnCloneNaming.h — the free name a copied network takes.
#pragma once
#include <functional>
#include <string>

// A copied network's name is expanded as a name template; while the result is taken by
// another network placed in a layout, a suffix is appended to the name and the result
// expanded again. An expansion that drops the suffix would repeat for ever, so the walk
// also ends when a round gives the same result as the one before, and after kMaxRounds.
class PnCloneNaming {
public:
  static constexpr int kMaxRounds = 1000;
  using Evaluate = std::function<std::wstring(const std::wstring& name)>;
  using IsTaken = std::function<bool(const std::wstring& candidate)>;
  using Suffix = std::function<std::wstring()>;

  // The last expanded name.
  static std::wstring freeName(const std::wstring& name, const Evaluate& evaluate, const IsTaken& isTaken,
                               const Suffix& suffix);
};

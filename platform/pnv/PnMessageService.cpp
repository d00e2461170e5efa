// PnMessageService.cpp — messages printed on the host's command line, the last ones kept.
#include "pnv/PnMessageService.h"

#include <utility>

#include "ox/OxEdCommandLine.h"

namespace {

// Prints messages while printing is on and keeps the newest in one process-wide list, which show
// fills, messages exposes and clear empties.
std::vector<PnMessageService::Message>& kept() {
  static auto* all = new std::vector<PnMessageService::Message>;  // until exit
  return *all;
}

bool& printed() {
  static bool on = true;
  return on;
}

}  // namespace

void PnMessageService::show(int kind, const std::wstring& title, const std::wstring& text) {
  if (printed()) OxEdCommandLine::print(title + L": " + text + L"\n");
  std::vector<Message>& all = kept();
  // Making room before the append caps the list at kKept: message 257 pushes out message 1.
  // References to elements may not survive this.
  if (all.size() >= kKept) all.erase(all.begin());
  all.push_back({kind, title, text});
}

const std::vector<PnMessageService::Message>& PnMessageService::messages() { return kept(); }

void PnMessageService::clear() { kept().clear(); }

bool PnMessageService::setPrinted(bool on) { return std::exchange(printed(), on); }

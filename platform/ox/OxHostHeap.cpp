// OxHostHeap.cpp — the refusals of the host heap's stand-in.
#include "ox/OxHostHeap.h"

namespace {

// -2: every allocation is served; -1: every one refused; n >= 0: n more are served, then
// one is refused and service returns.
int g_countdown = -2;

}  // namespace

OxHostHeap::Refusal::Refusal(int skip) { g_countdown = skip < 0 ? -1 : skip; }

OxHostHeap::Refusal::~Refusal() { g_countdown = -2; }

bool OxHostHeap::allocationRefused() {
  if (g_countdown == -2) return false;
  if (g_countdown == -1) return true;
  if (g_countdown-- > 0) return false;
  g_countdown = -2;
  return true;
}

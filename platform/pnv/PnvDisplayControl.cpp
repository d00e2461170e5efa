// PnvDisplayControl.cpp — the display test and link verdict.
#include "pnv/PnvDisplayControl.h"

#include "ev/PnImpObj.h"

namespace {

// Holds two switches shared by the whole process, not kept per drawing. linkVerdict needs both a
// bound implementation object and the verdict switch, and displayTest gives one answer for every
// kind.
bool g_displayTest = false;
bool g_verdict = true;

}  // namespace

bool PnvDisplayControl::displayTest(int) { return g_displayTest; }
void PnvDisplayControl::setDisplayTest(bool on) { g_displayTest = on; }
bool PnvDisplayControl::hasFrameworkLink(const PnImpObj* imp) { return imp != nullptr && imp->owner() != nullptr; }
bool PnvDisplayControl::linkVerdict(const PnImpObj* imp) { return hasFrameworkLink(imp) && g_verdict; }
void PnvDisplayControl::setLinkVerdict(bool verdict) { g_verdict = verdict; }

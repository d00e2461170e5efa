// PnvReferenceSwitches.cpp — the two process-wide switches.
#include "pnv/PnvReferenceSwitches.h"

namespace {

// Holds two process-wide flags and a scope that saves the suppression flag, sets it, and restores
// it on exit. An inner scope therefore restores true, and suppression lasts until the outermost
// scope ends.
bool g_suppress = false;
bool g_skipCollection = false;

}  // namespace

bool PnvReferenceSwitches::suppressesReferences() { return g_suppress; }
void PnvReferenceSwitches::setSuppressReferences(bool on) { g_suppress = on; }
bool PnvReferenceSwitches::skipsReferenceCollection() { return g_skipCollection; }
void PnvReferenceSwitches::setSkipReferenceCollection(bool on) { g_skipCollection = on; }

PnvReferenceSwitches::SuppressScope::SuppressScope() : m_previous(g_suppress) { g_suppress = true; }
PnvReferenceSwitches::SuppressScope::~SuppressScope() { g_suppress = m_previous; }

// PnRuleContext.cpp — the part of the running rule pass.
#include "rules/PnRuleContext.h"

#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnDbNetworkPart.h"

namespace {

PnDbNetworkPart* g_part = nullptr;  // rules run on the host's thread only

}  // namespace

PnRuleContext::Scope::Scope(PnDbNetworkPart& part)
    : m_previousPart(g_part), m_previousWorking(oxdbHostApplicationServices()->workingDatabase()),
      m_setWorking(m_previousWorking == nullptr) {
  g_part = &part;
  if (m_setWorking) oxdbHostApplicationServices()->setWorkingDatabase(part.database());
}

PnRuleContext::Scope::~Scope() {
  g_part = m_previousPart;
  if (m_setWorking) oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

PnDbNetworkPart* PnRuleContext::currentPart() { return g_part; }

// OxRxEvent.cpp — event reactor list and firing.
#include "ox/OxRxEvent.h"

#include <algorithm>

#include "ox/OxRxClass.h"
#include "ox/OxRxDictionary.h"
#include "ox/OxRxEventReactor.h"
#include "ox/OxRxSystem.h"

OX_DEFINE_MEMBERS(OxRxEvent, OxRxObject)

void OxRxEvent::addReactor(OxRxEventReactor* reactor) {
  if (reactor != nullptr && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void OxRxEvent::removeReactor(OxRxEventReactor* reactor) {
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

void OxRxEvent::fire(const std::function<void(OxRxEventReactor*)>& fn) {
  if (m_reactors.empty()) return;
  const std::vector<OxRxEventReactor*> snapshot = m_reactors;
  for (OxRxEventReactor* r : snapshot)
    if (std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end()) fn(r);
}

OxRxEvent* oxrxEvent() { return OxRxEvent::cast(oxrxSysRegistry()->at(OX_RX_EVENT)); }

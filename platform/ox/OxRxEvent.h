// OxRxEvent.h — the source of application-wide drawing events.
#pragma once
#include <functional>
#include <vector>

#include "ox/OxRxObject.h"

class OxRxEventReactor;

// One per process, registered in the system registry under OX_RX_EVENT; the
// database fires its events, reactors attach and detach themselves.
class OxRxEvent : public OxRxObject {
  OX_DECLARE_MEMBERS(OxRxEvent)
public:
  void addReactor(OxRxEventReactor* reactor);
  void removeReactor(OxRxEventReactor* reactor);
  std::size_t numReactors() const { return m_reactors.size(); }
  // Calls `fn` on each reactor still attached when its turn comes.
  void fire(const std::function<void(OxRxEventReactor*)>& fn);

private:
  std::vector<OxRxEventReactor*> m_reactors;
};

// The process's event object (from the system registry).
OxRxEvent* oxrxEvent();

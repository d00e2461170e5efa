// OxRxEvent.cpp — event reactor list and firing.
#include "ox/OxRxEvent.h"

#include "ox/OxRxClass.h"
#include "ox/OxRxDictionary.h"
#include "ox/OxRxEventReactor.h"
#include "ox/OxRxSystem.h"
#include "ox/OxReactorList.h"

// Holds the reactors for application-wide drawing events and runs a caller's function over them.
// The list stores plain pointers and deletes none, so a reactor must be removed before it is
// destroyed.
OX_DEFINE_MEMBERS(OxRxEvent, OxRxObject)

void OxRxEvent::addReactor(OxRxEventReactor* reactor) { oxAttachOnce(m_reactors, reactor); }

void OxRxEvent::removeReactor(OxRxEventReactor* reactor) { oxDetach(m_reactors, reactor); }

// The caller's `fn` chooses which reactor method to call and with what arguments.
void OxRxEvent::fire(const std::function<void(OxRxEventReactor*)>& fn) { oxForEachAttached(m_reactors, fn); }

OxRxEvent* oxrxEvent() { return OxRxEvent::cast(oxrxSysRegistry()->at(OX_RX_EVENT)); }

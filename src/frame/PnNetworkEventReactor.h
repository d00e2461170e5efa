// PnNetworkEventReactor.h — the module's reactor on application-wide drawing events.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ox/OxRxEventReactor.h"

// Made with the network services and deleted with them; it attaches itself to the host's
// application events for its lifetime. What it does on each event (finishing the objects
// of an opened drawing, re-linking parts after a copy) is its own.
class PnNetworkEventReactor : public OxRxEventReactor {
  PN_DECLARE_MEMBERS(PnNetworkEventReactor)
public:
  PnNetworkEventReactor();
  ~PnNetworkEventReactor() override;
  PnNetworkEventReactor(const PnNetworkEventReactor&) = delete;
  PnNetworkEventReactor& operator=(const PnNetworkEventReactor&) = delete;

  // Before a drawing is saved the networks store their fingerprints (PnFrameCallbacks).
  void beginSave(OxDbDatabase* db, const std::wstring& path) override;
  // A drawing has been opened: its profile-view parts are finished (PnFrameCallbacks).
  void dwgFileOpened(OxDbDatabase* db, const std::wstring& path) override;
};

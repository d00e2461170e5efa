// PnNetworkEdInputContextReactor.h — the module's editor-input reactor: a busy flag while dragging.
#pragma once
#include "pnv/PnEdInputContextReactor.h"

// Owned by the application object from start-up to shut-down and handed to the framework.
// The busy flag is true between a drag's begin and its end; every other notification does
// nothing. An end without a begin leaves the flag false.
class PnNetworkEdInputContextReactor : public PnEdInputContextReactor {
public:
  ~PnNetworkEdInputContextReactor() override = default;

  void beginDragging() override { m_busy = true; }
  void endDragging() override { m_busy = false; }
  bool isBusy() const { return m_busy; }

private:
  bool m_busy = false;
};

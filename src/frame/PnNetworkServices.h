// PnNetworkServices.h — the service the module publishes for itself and its siblings.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ox/OxRxService.h"

class EvDrawingRecord;
class OxDbDatabase;

// Found in the service dictionary under networkServicesTypeName (getNetworkServices).
// The readers of pipes, structures and view parts add each object they read to the
// drawing record; the network event reactor processes it once the drawing is open.
class PnNetworkServices : public OxRxService {
  PN_DECLARE_MEMBERS(PnNetworkServices)
public:
  ~PnNetworkServices() override = default;

  // The record of objects read from `db`; null without a delegate.
  virtual EvDrawingRecord* getDrawingRecord(OxDbDatabase* db) = 0;
  // Tells the delegate that the drawing's record has been dealt with; nothing without one.
  virtual void notifyDelegate(OxDbDatabase* db) = 0;
  // Moves a drawing's legacy part property mappings into the pipe-network settings.
  virtual void cleanUpDrawing(OxDbDatabase* db) = 0;
};

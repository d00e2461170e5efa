// PnPipeVisitor.h — what PnDbPipe::visitPipes hands the pipes of a drawing to.
#pragma once
#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// Told first which drawing it visits, then each pipe of it by name and id (the pipe is
// closed again when visit returns).
class PnPipeVisitor {
public:
  virtual ~PnPipeVisitor() = default;
  virtual void begin(OxDbDatabase* db) = 0;
  virtual void visit(const EvRmCString& name, const OxDbObjectId& pipeId) = 0;
};

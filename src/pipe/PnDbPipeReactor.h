// PnDbPipeReactor.h — the transient reactor every pipe carries.
#pragma once
#include "ox/OxRxObject.h"
#include "ox/OxDbObjectReactor.h"

// Attached to a pipe when it is read from a drawing file, made by the network or copied;
// not one of the module's registered classes (the host never makes it by name). The pipe
// owns it: it removes and deletes itself when the pipe says goodbye. What it does
// when the pipe is modified belongs to the connected parts' refresh; the flag alternates
// with every modification it handles (the base services hear of every second one).
class PnDbPipeReactor : public OxDbObjectReactor {
  OX_DECLARE_MEMBERS(PnDbPipeReactor)
public:
  PnDbPipeReactor() = default;
  ~PnDbPipeReactor() override = default;

  // Detaches from the object and deletes itself; nothing without an object.
  void goodbye(const OxDbObject* obj) override;

  bool alternationFlag() const { return m_alternate; }

private:
  bool m_alternate = false;
};

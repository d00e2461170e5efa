// PnDbPipeReactor.h — the transient reactor every pipe carries.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxDbObjectReactor.h"
#include "ox/OxRxObject.h"

class PnDbPipe;

// Attached to a pipe when it is read from a drawing file, made by the network or copied;
// not one of the module's registered classes (the host never makes it by name). The pipe
// owns it: it removes and deletes itself when the pipe says goodbye. When the pipe is
// modified (undo included) the parts connected to it are queued for regeneration, and
// with the pipe style's option kBeyondNullStructuresOption also the parts beyond a null
// structure; the base services hear of every second modification that is not undone, as
// the flag alternates with every modification handled.
class PnDbPipeReactor : public OxDbObjectReactor {
  OX_DECLARE_MEMBERS(PnDbPipeReactor)
public:
  // The object event posted for a modification.
  static constexpr int kModifiedEvent = -1;
  // The pipe style's Boolean option that extends the refresh beyond null structures.
  static constexpr std::uint32_t kBeyondNullStructuresOption = 0x0304512C;

  PnDbPipeReactor() = default;
  ~PnDbPipeReactor() override = default;

  void modified(const OxDbObject* obj) override;
  // Detaches from the object and deletes itself; nothing without an object.
  void goodbye(const OxDbObject* obj) override { detachAndDelete(this, obj); }

  bool alternationFlag() const { return m_alternate; }

  // The goodbye every transient part reactor shares: removes the reactor from the object
  // and deletes it; nothing without an object.
  static void detachAndDelete(OxDbObjectReactor* reactor, const OxDbObject* obj);
  // The ids a modification of the pipe queues for regeneration (see the class comment);
  // empty without connected parts or without a style that opens.
  static std::vector<OxDbObjectId> partsToRefresh(const PnDbPipe& pipe);

private:
  bool m_alternate = false;
};

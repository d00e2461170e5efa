// PnNetworkEventReactor.h — the module's reactor on application-wide drawing events.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ox/OxRxEventReactor.h"

// Made with the network services and deleted with them; it attaches itself to the host's
// application events for its lifetime. It keeps drawings consistent when they are opened,
// saved, inserted and deep-cloned; everything it does works on the drawing the event names
// and goes through the higher subsystems' slots (PnFrameCallbacks), so an empty slot skips
// its step. No handler reports a failure: what does not open is passed over.
class PnNetworkEventReactor : public OxRxEventReactor {
  PN_DECLARE_MEMBERS(PnNetworkEventReactor)
public:
  PnNetworkEventReactor();
  ~PnNetworkEventReactor() override;
  PnNetworkEventReactor(const PnNetworkEventReactor&) = delete;
  PnNetworkEventReactor& operator=(const PnNetworkEventReactor&) = delete;

  void beginSave(OxDbDatabase* db, const std::wstring& path) override { purgeUnusedPartDefinitions(db); }
  void dwgFileOpened(OxDbDatabase* db, const std::wstring& path) override { openNetworkPartsOfDrawing(db); }
  void otherInsert(OxDbDatabase* to, OxDbIdMapping& map, OxDbDatabase* from) override { onInsert(to, map); }
  void endDeepClone(OxDbIdMapping& map) override { relinkClonedParts(map); }

  // A drawing has been read: its profile-view parts are told to draw again; the objects
  // its record names are finished (old structure bodies, pipes' legacy items, structures'
  // queued labels, profile-view and section parts) inside the drawing's bracket and the
  // record is handed back; then the rule sets are upgraded and the drawing cleaned up.
  void openNetworkPartsOfDrawing(OxDbDatabase* db);
  // Before a save: part definitions no part uses are erased (none, when some part does not
  // open), the catalog definition is synced, and while the base module stamps data
  // references each network that is no locked copy keeps its signature and names checksum.
  void purgeUnusedPartDefinitions(OxDbDatabase* db);
  // One insert: handed to the framework's fix-up.
  void onInsert(OxDbDatabase* db, OxDbIdMapping& map);
  // After a deep clone: each cloned part gets its broken connector links replaced, joins
  // its source's network (a copy within the drawing), takes a free name, gets its reactor
  // and drops profile-view references that are its source's; each cloned network takes a
  // free name.
  void relinkClonedParts(OxDbIdMapping& map);
};

// PnConnectablePart.h — what the slot operations need of a network part: its slot list and its database object.
#pragma once
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"
#include "parts/PnPartConnection.h"

class OxDbObject;

// The side of a network part that its connection slots are worked through. The part's
// implementation object implements the two accessors; the slot operations built on them
// here (giving a slot a new connector, the mutual-link test) are then the part's own.
// Slot numbers are 1-based: slot N is position N-1 of the list.
class PnConnectablePart {
public:
  virtual ~PnConnectablePart() = default;

  // The part's slot records, in slot order; the part owns them.
  virtual PnPartConnectionList& connectionSlots() = 0;
  virtual const PnPartConnectionList& connectionSlots() const = 0;
  // The part's database object (a PnDbNetworkPart for a real part); null when it has none.
  virtual OxDbObject* partDbObject() const = 0;

  // The connector id of a slot; null when the slot does not exist or names none.
  virtual OxDbObjectId getConnectorId(int slot) const;

  // Gives the slot a brand-new connector: a connector owned by the part, appended to the
  // model space of the part's database (the host's working database when it has none),
  // named by a new slot record in the slot's place. PnPartStatus::eSlotNotFound for a slot
  // outside the list; eNullObjectId when the part's database object is missing, not a
  // network part or without an id. The old connector stays in the drawing: the caller
  // decides about it.
  void replaceSlotConnector(Oxad::ErrorStatus& status, int slot);

  // False when the slot's connector does not open, belongs to another part, or is joined
  // to a mate whose own mate is another connector. A slot without a connector, an unjoined
  // connector of this part or a mate that does not open counts as mutual.
  bool isSlotLinkMutual(int slot) const;
};

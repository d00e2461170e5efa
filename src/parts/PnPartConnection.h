// PnPartConnection.h — the abstract connection record of a part, and the owned list parts keep them in.
#pragma once
#include <memory>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

// One connection of a part: whether it is free, what it is connected to, and where it
// lies. A part keeps its connection slots as a PnPartConnectionList; the list operations
// are the statics of PnPartConnectionGravity.
class PnPartConnection {
public:
  PnPartConnection() = default;
  virtual ~PnPartConnection() = default;

  virtual bool isFree() const = 0;
  virtual OxDbObjectId getConnectedId() const = 0;
  virtual void setConnectedId(const OxDbObjectId& id) = 0;
  virtual void reset() = 0;
  // A new record of the same class and content; the caller owns it.
  virtual std::unique_ptr<PnPartConnection> clone() const = 0;
  // Where the connection lies; the origin unless a class knows better.
  virtual OxGePoint3d getPoint() const { return OxGePoint3d::kOrigin; }

protected:
  PnPartConnection(const PnPartConnection&) = default;
  PnPartConnection& operator=(const PnPartConnection&) = default;
};

// A part's connection slots in slot order (slot N at position N-1). The list owns its
// records; an entry may be null, and every list operation skips null entries while they
// still count as positions.
using PnPartConnectionList = std::vector<std::unique_ptr<PnPartConnection>>;

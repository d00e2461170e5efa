// PnNetworkPartList.h — what the part model asks of the network whose lists name a part.
#pragma once
#include <vector>

#include "ox/OxDbObject.h"
#include "ox/OxDbObjectId.h"

// Networks list their pipes and structures by id; parts ask their network (or every
// network of the drawing) through this interface, which the network object implements,
// since the part model sits below the networks. Each operation needs the network open
// for read and answers nothing (false, an empty list) without it.
class PnNetworkPartList {
public:
  virtual ~PnNetworkPartList() = default;

  // The valid ids of the list (existing, not erased), in list order; `ids` is replaced.
  virtual void getPipeIds(std::vector<OxDbObjectId>& ids) const = 0;
  virtual void getStructureIds(std::vector<OxDbObjectId>& ids) const = 0;
  // Whether the list names the id, without a walk over the list.
  virtual bool listsPipe(const OxDbObjectId& id) const = 0;
  virtual bool listsStructure(const OxDbObjectId& id) const = 0;

  // The interface of a network object; null for any other object.
  static const PnNetworkPartList* of(const OxDbObject* object) {
    return dynamic_cast<const PnNetworkPartList*>(object);
  }
};

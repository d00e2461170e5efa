// OxAxOleLinkManager.cpp — the installed automation link manager.
#include "ox/OxAxOleLinkManager.h"

namespace {

// Holds one manager pointer for the whole process, null at first. Installing swaps the pointer and
// deletes nothing, so a caller can later restore the previous manager.
OxAxOleLinkManager*& installed() {
  static OxAxOleLinkManager* manager = nullptr;
  return manager;
}

}  // namespace

OxAxOleLinkManager* OxAxGetOleLinkManager() { return installed(); }

OxAxOleLinkManager* OxAxSetOleLinkManager(OxAxOleLinkManager* manager) {
  OxAxOleLinkManager* previous = installed();
  installed() = manager;
  return previous;
}

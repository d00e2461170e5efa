// OxDbHostApplicationServices.cpp — the process's host services object.
#include "ox/OxDbHostApplicationServices.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(OxDbHostApplicationServices, OxRxObject)

OxDbHostApplicationServices* oxdbHostApplicationServices() {
  static OxDbHostApplicationServices services;
  return &services;
}

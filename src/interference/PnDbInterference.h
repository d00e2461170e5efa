// PnDbInterference.h — an interference: a clash between two part solids or parts too close.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbGeo.h"

// Made by its interference check. It checks access and forwards to PnImpInterference,
// which holds its data and files it. Stored in drawings as "PN_INTERFERENCE".
class PnDbInterference : public PnDbGeo {
  PN_DECLARE_MEMBERS(PnDbInterference)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbInterference() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

protected:
  PnImpObj* newImplementation() const override;
};

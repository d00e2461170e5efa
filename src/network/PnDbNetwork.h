// PnDbNetwork.h — the network: a named container of pipes and structures.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "network/PnDbNetworkBase.h"

// Holds the id lists of its pipes and structures; parts add and remove themselves. It
// checks access and forwards to PnImpNetwork, which holds its data and files it. Stored
// in drawings as "PN_NETWORK".
class PnDbNetwork : public PnDbNetworkBase {
  PN_DECLARE_MEMBERS(PnDbNetwork)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetwork() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

  // The update flag the network's pipes raise when their stored hydraulic results no
  // longer hold, and clear when new results come in; kept by the database object, in
  // memory only. Setting it needs write access (its status).
  Oxad::ErrorStatus setFlag(bool flag);
  bool getFlag() const { return m_updateFlag; }

protected:
  PnImpObj* newImplementation() const override;

private:
  bool m_updateFlag = false;
};

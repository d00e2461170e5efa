// PnDbNetworkPart.h — a network part: a pipe or structure with connection slots.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "parts/PnConnectorLink.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnPartSlot.h"

class IPnRuntimeParams;
class PnImpNetworkPart;
struct WinGuid;

// Adds connection slots, part GUID, style, flags and rule parameters to the part base.
// Like the base it holds no data: each operation checks access (read R, write W, or
// none where said) and forwards to PnImpNetworkPart, which holds the data and files it.
// Pipes and structures derive from it with implementations of their own. Stored in
// drawings as "PN_NETWORK_PART".
class PnDbNetworkPart : public PnDbNetworkPartBase {
  PN_DECLARE_MEMBERS(PnDbNetworkPart)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkPart() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

  // --- Style, GUID, flags and texts. -----------------------------------------------
  OxDbObjectId getStyleId() const;                                        // R
  Oxad::ErrorStatus setStyleId(const OxDbObjectId& styleId);             // W; null: eNullObjectId
  const WinGuid* getGuid() const;                                         // R; null when not readable
  Oxad::ErrorStatus setGuid(const WinGuid& guid);                         // W
  OxDbObjectId getAuxiliaryId() const;                                    // R
  Oxad::ErrorStatus setAuxiliaryId(const OxDbObjectId& id);              // W
  std::uint32_t getFlags() const;                                         // R
  Oxad::ErrorStatus setFlags(std::uint32_t mask);                         // W
  Oxad::ErrorStatus clearFlags(std::uint32_t mask);                       // W
  // The set flag bits with their display names (no access check).
  std::vector<std::pair<std::uint32_t, EvRmCString>> getFlagList() const;
  // In memory only; no access check.
  void setUserFlag(std::uint8_t flag);
  std::uint8_t getUserFlag() const;
  void setRuleMessage(const EvRmCString& message);
  EvRmCString getRuleMessage() const;
  // The cached reference names; setting the name already held asks for no write access.
  Oxad::ErrorStatus setReferenceAlignmentName(const EvRmCString& name);
  Oxad::ErrorStatus setReferenceSurfaceName(const EvRmCString& name);
  EvRmCString getReferenceAlignmentName() const;                          // R
  EvRmCString getReferenceSurfaceName() const;                            // R
  // The text of the part's Material_Type field; false without the field or read access.
  bool getMaterial(EvRmCString& material) const;
  // The rule parameters for rule scripts; null without read (write) access.
  const IPnRuntimeParams* getRuntimeParams() const;
  IPnRuntimeParams* getRuntimeParams();

  // --- Connection slots (1-based; see PnImpNetworkPart). ------------------------------
  Oxad::ErrorStatus getConnectorIds(std::vector<OxDbObjectId>& ids) const;  // R
  Oxad::ErrorStatus addConnectionSlot();                                     // W
  OxDbObjectId getConnectorId(int slot) const;                               // R
  int findSlotConnectedTo(const OxDbObjectId& partId) const;                 // R
  Oxad::ErrorStatus disconnectSlot(int slot);                                // W
  Oxad::ErrorStatus connectTo(int slot, const PnPartSlot& other);            // W
  OxDbObjectId getConnectedPartAt(int slot) const;                           // R
  Oxad::ErrorStatus getConnectedPartIds(std::vector<OxDbObjectId>& ids) const;  // R
  Oxad::ErrorStatus clearConnections(bool eraseConnectors);                  // W
  Oxad::ErrorStatus linkSlotConnector(int slot, const PnConnectorLink& link);  // W
  int getConnectedCount() const;                                             // R
  int getConnectionCount() const;                                            // R
  bool hasConnectionAt(int slot) const;                                      // R
  // W; 0 when no slot can be had (also without write access).
  int getFreeSlot();
  Oxad::ErrorStatus ensureSlotCount(int count);                              // W
  bool isSlotLinkMutual(int slot) const;                                     // R; true without access
  Oxad::ErrorStatus replaceSlotConnector(int slot);                          // W

protected:
  PnImpObj* newImplementation() const override;
};

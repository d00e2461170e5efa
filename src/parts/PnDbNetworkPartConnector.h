// PnDbNetworkPartConnector.h — the connector joining two network parts.
#pragma once
#include <vector>

#include "ev/PnDbGeo.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"

class OxDbDatabase;
struct WinGuid;

// A model-space entity that belongs to one part and stands for one of its connection
// slots. Two parts are joined when a connector of each names the other as its mate. The
// object holds no data: every operation checks read or write access and forwards to
// PnImpNetworkPartConnector. Stored in drawings as "PN_NETWORK_PART_CONNECTOR".
class PnDbNetworkPartConnector : public PnDbGeo {
  PN_DECLARE_MEMBERS(PnDbNetworkPartConnector)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkPartConnector() override = default;

  // Reads (null or false when the connector is not open for read).
  OxDbObjectId getConnectedConnectorId() const;
  OxDbObjectId getPartId() const;
  // True when the mate id is set and the mate opens as a connector. A mate that does not
  // open any more is cleared here, through a write opening of this connector, so the
  // stale id is dropped the first time it is found.
  bool isConnected() const;
  // The mate's part, when the mate opens and names a valid mate of its own; else null.
  OxDbObjectId getConnectedPartId() const;

  // Writes (the status of the write access when the connector is not open for write).
  // Sets the mate unconditionally.
  Oxad::ErrorStatus setConnection(const OxDbObjectId& mateId);
  // The null id clears the mate; another id while a mate is set is refused with
  // PnPartStatus::eAlreadyJoined and the first mate kept.
  Oxad::ErrorStatus connectTo(const OxDbObjectId& mateId);
  // Sets the owning part unconditionally.
  Oxad::ErrorStatus setConnectionEx(const OxDbObjectId& partId);
  // Sets the owning part once: eAlreadyJoined when one is set or the id is null.
  Oxad::ErrorStatus setPartId(const OxDbObjectId& partId);

  // Separates the connector at 1-based `position` of a part's connector list from its
  // mate (the mate's link first; the own link only when that worked) and erases it. A
  // position outside the list, or a null, erased or unopenable connector, does nothing
  // and answers eOk; otherwise the status of unlinking (the erase happens regardless).
  static Oxad::ErrorStatus disconnect(int position, const std::vector<OxDbObjectId>& connectorIds);

  // The connector's COM class id, read from the module's resources once and kept.
  // eRefusedInCommand while the command "QSELECT" runs; eInvalidInput when the resource
  // text is not a class id.
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  // Makes a connector owned by `partId`, appended to the model space of `db` (the host's
  // working database when null); `connectorId` names it. eNullObjectId for a null part
  // id; nothing stays behind on failure.
  static Oxad::ErrorStatus createForPart(OxDbDatabase* db, const OxDbObjectId& partId, OxDbObjectId& connectorId);

protected:
  PnImpObj* newImplementation() const override;

private:
  // Runs `change` on the implementation when the connector is open for write; else the
  // status of the write access.
  template <class Edit>
  Oxad::ErrorStatus edit(Edit change);
  // Drops a mate id that no longer opens (isConnected).
  void clearStaleMate() const;
};

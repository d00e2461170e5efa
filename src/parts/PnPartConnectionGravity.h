// PnPartConnectionGravity.h — the connection slot record of a gravity part, and the operations over a part's slot list.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"
#include "parts/PnPartConnection.h"

class OxDbDwgFiler;

// One slot of a part: it names the part's connector entity for the slot (null when the
// slot has none). The slot is free unless that connector exists and is joined to a mate.
// The record is never filed itself: the part files the connector ids of its slots
// (writeConnectorIds / readConnectorIds).
//
// The statics work on a part's slot list. Positions are 0-based; none of them changes the
// list's length except clearList, appendToList and readConnectorIds.
class PnPartConnectionGravity : public PnPartConnection {
public:
  PnPartConnectionGravity() = default;
  explicit PnPartConnectionGravity(const OxDbObjectId& connectorId) : m_connectorId(connectorId) {}
  ~PnPartConnectionGravity() override = default;

  // True when the connector id is null, dangling or erased (nothing is opened then), when
  // the connector does not open as a connector, or when it has no mate.
  bool isFree() const override;
  // A gravity slot reaches its joined part through its connector: always the null id.
  OxDbObjectId getConnectedId() const override { return OxDbObjectId::kNull; }
  void setConnectedId(const OxDbObjectId&) override {}
  void reset() override { m_connectorId.setNull(); }
  std::unique_ptr<PnPartConnection> clone() const override;

  OxDbObjectId getConnectorId() const { return m_connectorId; }
  void setConnectorId(const OxDbObjectId& id) { m_connectorId = id; }

  // --- Operations over a slot list. ---------------------------------------------------
  // Deletes every record and empties the list.
  static void clearList(PnPartConnectionList& list);
  // eInvalidInput for a null record; otherwise the list takes it as its last entry.
  static Oxad::ErrorStatus appendToList(PnPartConnectionList& list, std::unique_ptr<PnPartConnection> record);
  // eInvalidInput for a null record, eInvalidIndex for a position outside the list (the
  // record is then deleted); otherwise the entry there is deleted and the record takes
  // its place.
  static Oxad::ErrorStatus replaceAt(PnPartConnectionList& list, std::size_t position,
                                     std::unique_ptr<PnPartConnection> record);
  // eInvalidIndex for a bad position or a null entry (`record` untouched); else a copy.
  static Oxad::ErrorStatus cloneAt(const PnPartConnectionList& list, std::size_t position,
                                   std::unique_ptr<PnPartConnection>& record);
  static Oxad::ErrorStatus setConnectedIdAt(PnPartConnectionList& list, std::size_t position,
                                            const OxDbObjectId& id);
  static Oxad::ErrorStatus getConnectedIdAt(const PnPartConnectionList& list, std::size_t position,
                                            OxDbObjectId& id);
  static Oxad::ErrorStatus resetAt(PnPartConnectionList& list, std::size_t position);
  // False for a bad position or a null entry.
  static bool isFreeAt(const PnPartConnectionList& list, std::size_t position);
  // The entries that are not free.
  static int countJoined(const PnPartConnectionList& list);

  // Resets the first entry whose connected id equals `id`; eInvalidIndex when none does.
  static Oxad::ErrorStatus resetConnectionById(PnPartConnectionList& list, const OxDbObjectId& id);
  // The position of the first entry whose connected id equals `id`; eInvalidIndex when none.
  static Oxad::ErrorStatus findConnectionById(const PnPartConnectionList& list, const OxDbObjectId& id,
                                              std::size_t& position);
  // Replaces `ids` with the valid connected ids in slot order; PnPartStatus::eNoConnectedId
  // when there is none.
  static Oxad::ErrorStatus getConnectedIds(const PnPartConnectionList& list, std::vector<OxDbObjectId>& ids);

  // The entry whose point lies nearest (the first of equal distances): in the XY plane for
  // the 2D forms, in space for the 3D forms; the Free forms look at free entries only.
  // eNothingToChooseFrom, with `position` untouched, when no entry qualifies.
  static Oxad::ErrorStatus findNearestConnection(const PnPartConnectionList& list, const OxGePoint2d& point,
                                                 std::size_t& position);
  static Oxad::ErrorStatus findNearestFreeConnection(const PnPartConnectionList& list, const OxGePoint2d& point,
                                                     std::size_t& position);
  static Oxad::ErrorStatus findNearestConnection3d(const PnPartConnectionList& list, const OxGePoint3d& point,
                                                   std::size_t& position);
  static Oxad::ErrorStatus findNearestFreeConnection3d(const PnPartConnectionList& list, const OxGePoint3d& point,
                                                       std::size_t& position);

  // The connector id of each entry, null for a null entry or one of another record class.
  static std::vector<OxDbObjectId> connectorIds(const PnPartConnectionList& list);
  // Files the slots as a u32 count and one hard pointer id per slot (connectorIds).
  static Oxad::ErrorStatus writeConnectorIds(OxDbDwgFiler* filer, const PnPartConnectionList& list);
  // Reads what writeConnectorIds wrote and replaces the list with one gravity record per
  // id read, null ids included. The count is checked against the data left before
  // anything is made; on any error the list keeps what it held.
  static Oxad::ErrorStatus readConnectorIds(OxDbDwgFiler* filer, PnPartConnectionList& list);

private:
  OxDbObjectId m_connectorId;
};

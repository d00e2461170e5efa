// PnPartConnectionGravity.h — the connection slot record of a gravity part, and the operations over a part's slot list.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxDbStub.h"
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
  void reset() override {
    m_connectorId.setNull();
    forgetJoint();
  }
  // The copy names the same connector and remembers no joint.
  std::unique_ptr<PnPartConnection> clone() const override;

  OxDbObjectId getConnectorId() const { return m_connectorId; }
  void setConnectorId(const OxDbObjectId& id) {
    m_connectorId = id;
    forgetJoint();
  }

  // The joined part last read through this slot, remembered with the objects it was read
  // from: the part, the slot's connector and its mate, each with its revision. It is
  // answered (true) only while each of them is still the object its id names, not erased
  // and at the same revision: every change of a part or connector (an edit, an erase, an
  // undo's restore) moves its revision, and a part filed in gets new slot records. So
  // reading the joint again needs neither connector opened, only their stubs and
  // revisions. Never filed or copied.
  bool rememberedJoint(const OxDbObject* part, OxDbObjectId& joinedPartId) const;
  // Remembers a joint just read through the slot; nothing when any of the objects is
  // open for write (it may still change without a new revision) or is not in a drawing.
  void rememberJoint(const OxDbObject* part, const OxDbObject* connector, const OxDbObject* mate,
                     const OxDbObjectId& joinedPartId) const;
  void forgetJoint() const { m_joint.part = nullptr; }
  // Asks the processor for what rememberedJoint reads (PnJointPrefetch).
  void prefetchJoint() const;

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
  // One object a remembered joint was read from: where it is found and as what.
  struct Seen {
    const OxDbStub* stub = nullptr;
    const OxDbObject* object = nullptr;
    std::uint64_t revision = 0;
  };
  struct Joint {
    const OxDbObject* part = nullptr;  // null: nothing remembered
    std::uint64_t partRevision = 0;
    Seen connector;
    Seen mate;
    OxDbObjectId joinedPartId;
  };

  OxDbObjectId m_connectorId;
  mutable Joint m_joint;
};

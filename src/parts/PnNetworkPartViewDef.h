// PnNetworkPartViewDef.h — the view definition of a part definition: how parts of that definition look.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ev/EvCurveSet.h"
#include "ev/PnImpObj.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"
#include "parts/PnNetworkPartRecord.h"

// A sub-object of the part definition, filed with the definition's version. What it
// holds depends on the part domain: pipes keep two shape objects made by the part
// factory; structures keep a body block and a solid block, the hidden-line outline of
// the body block and the connection points; fittings and appurtenances keep blocks by
// integer key. The outline is rebuilt only when the body block changes, when asked
// (buildBody), and on reading a record without a usable outline.
class PnNetworkPartViewDef : public PnImpObj {
  PN_DECLARE_MEMBERS(PnNetworkPartViewDef)
  PN_DECLARE_OBJECT_VERSION()
public:
  // Record versions that added the outline, the connection points and their records.
  static constexpr std::int16_t kOutlineVersion = 430;
  static constexpr std::int16_t kConnectionPointsVersion = 1212;
  static constexpr std::int16_t kConnectionRecordsVersion = 1213;
  // Records up to this version may hold an outline that does not check.
  static constexpr std::int16_t kLastUncheckedOutlineVersion = 1032;
  // The colour index of outline curves.
  static constexpr std::int16_t kOutlineColor = 100;

  // A point where a pipe may connect, in the definition's coordinates, with its id and
  // optionally a record of its data. Copies copy the record.
  struct ConnectionPoint {
    std::uint32_t id = 0;
    OxGePoint3d point;
    std::unique_ptr<PnNetworkPartRecord> record;

    ConnectionPoint() = default;
    ConnectionPoint(std::uint32_t pointId, const OxGePoint3d& at) : id(pointId), point(at) {}
    ConnectionPoint(const ConnectionPoint& other) { *this = other; }
    ConnectionPoint& operator=(const ConnectionPoint& other);
    ConnectionPoint(ConnectionPoint&&) noexcept = default;
    ConnectionPoint& operator=(ConnectionPoint&&) noexcept = default;
  };

  PnNetworkPartViewDef();
  ~PnNetworkPartViewDef() override;

  static std::int16_t getClassVersion() { return gCurrentVersion; }

  // Setters change nothing when the value is equal; otherwise they mark the owning
  // definition changed (its write check's failure is the answer).
  int getDomain() const { return m_domain; }
  Oxad::ErrorStatus setDomain(int domain);
  // Copies the description out; eInvalidInput, copying nothing, when it is empty.
  Oxad::ErrorStatus getDescription(EvRmCString& description) const;
  Oxad::ErrorStatus setDescription(const EvRmCString& description);
  const EvRmCString& getTitle() const { return m_title; }
  Oxad::ErrorStatus setTitle(const EvRmCString& title);
  const EvRmCString& getCaption() const { return m_caption; }
  Oxad::ErrorStatus setCaption(const EvRmCString& caption);

  // The shape slots (null when a copy removed one). The setters copy the given shape
  // into the slot: eKeyNotFound for a null shape, nothing when the slot is empty.
  const EvCurveSet* getShape() const { return m_shape.get(); }
  const EvCurveSet* getSecondShape() const { return m_secondShape.get(); }
  const EvCurveSet* getOutline() const { return m_outline.get(); }
  Oxad::ErrorStatus setShape(const EvCurveSet* shape) { return copyIntoSlot(m_shape, shape); }
  Oxad::ErrorStatus setSecondShape(const EvCurveSet* shape) { return copyIntoSlot(m_secondShape, shape); }
  Oxad::ErrorStatus setOutline(const EvCurveSet* shape) { return copyIntoSlot(m_outline, shape); }

  // The body block; when none is set, the block mapped to key 0 (null when none).
  OxDbObjectId getBlockId() const;
  // The body block member itself, without the key-0 answer.
  OxDbObjectId getBodyBlockId() const { return m_bodyBlockId; }
  OxDbObjectId getSolidBlockId() const { return m_solidBlockId; }
  // Sets the body block: nothing for the id already stored; the block must open
  // (its status otherwise) and be no external or overlay reference
  // (eIsExternalReference). A structure definition then rebuilds its outline, whose
  // status is the answer.
  Oxad::ErrorStatus setBlockId(const OxDbObjectId& blockId);
  // The same for the solid block, without an outline.
  Oxad::ErrorStatus setSolidBlockId(const OxDbObjectId& blockId);

  // Blocks by key: addBlock answers eDuplicateRecordName for a key mapped already
  // (keeping the first block), setBlock adds or replaces; both refuse a block of an
  // external or overlay reference (eIsExternalReference) and one that does not open.
  Oxad::ErrorStatus addBlock(int key, const OxDbObjectId& blockId);
  Oxad::ErrorStatus setBlock(int key, const OxDbObjectId& blockId);
  OxDbObjectId getBlock(int key) const;
  const std::map<int, OxDbObjectId>& getBlockMap() const { return m_blocks; }

  void getConnectionPoints(std::vector<ConnectionPoint>& points) const { points = m_connectionPoints; }
  Oxad::ErrorStatus setConnectionPoints(const std::vector<ConnectionPoint>& points);

  // Rebuilds the outline from the 3D solids of the body block (seen along the Y axis):
  // the block's status when it does not open, eKeyNotFound when it is no block, else
  // the status of the last solid's hidden-line edges (eOk for a block without solids).
  Oxad::ErrorStatus buildBody();

  // Domain, texts and block ids are copied and the shape slots made to match; the block
  // map and the connection points stay. eInvalidInput for another class.
  Oxad::ErrorStatus copyFrom(const PnImpObj* other) override;
  // Structure definitions of a database object: block ids that name no block are one
  // error, cleared when fixing. Always eOk.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  void reportReferences(EvReferencePass& pass) const override;
  // eInvalidOwnerObject when invalid (see the source for the rules).
  Oxad::ErrorStatus validate(bool strict) const override;
  void listProperties(std::vector<EvStringItem>& items) const override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

private:
  static Oxad::ErrorStatus copyIntoSlot(std::unique_ptr<EvCurveSet>& slot, const EvCurveSet* shape);
  template <class T>
  Oxad::ErrorStatus setValue(T& member, const T& value);
  // The block opens and is no external or overlay reference.
  static Oxad::ErrorStatus checkUsableBlock(const OxDbObjectId& blockId);
  // A structure's texts and blocks, in their order in a record.
  void writeStructureHead(OxDbDwgFiler* filer) const;
  Oxad::ErrorStatus readStructureHead(OxDbDwgFiler* filer);
  void writeConnectionPoints(OxDbDwgFiler* filer, std::int16_t version) const;
  Oxad::ErrorStatus readConnectionPoints(OxDbDwgFiler* filer, std::int16_t version);
  void writeBlockMap(OxDbDwgFiler* filer) const;
  Oxad::ErrorStatus readBlockMap(OxDbDwgFiler* filer);
  // An undo snapshot holds every member whatever the domain, so that aborting a
  // transaction restores what any setter changed (a drawing file keeps the domain's own).
  void writeUndoState(OxDbDwgFiler* filer, std::int16_t version) const;
  Oxad::ErrorStatus readUndoState(OxDbDwgFiler* filer, std::int16_t version);

  std::unique_ptr<EvCurveSet> m_shape;
  std::unique_ptr<EvCurveSet> m_secondShape;
  std::unique_ptr<EvCurveSet> m_outline;
  int m_domain = 0;
  EvRmCString m_description;
  EvRmCString m_title;
  OxDbObjectId m_bodyBlockId;
  EvRmCString m_caption;
  OxDbObjectId m_solidBlockId;
  std::map<int, OxDbObjectId> m_blocks;
  std::vector<ConnectionPoint> m_connectionPoints;
};

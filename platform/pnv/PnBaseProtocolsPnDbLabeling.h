// PnBaseProtocolsPnDbLabeling.h — the family's protocol interface of labels.
#pragma once
#include <array>
#include <cstdint>

#include "ox/OxDbObjectId.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "ox/OxadErrorStatus.h"
#include "pnv/PnBaseProtocolsPnDbEntity.h"
#include "pnv/PnvObjectReference.h"

class OxDbDatabase;
class OxDbEntity;

// A label read as one record through the protocol: five 64-bit values (the handles of
// its feature and style, its style attribute id, its anchor code, its component count)
// and two flag bytes (dragged, anchored on the feature's outline).
struct PnvLabelRecord {
  std::array<std::uint64_t, 5> values{};
  std::array<std::uint8_t, 2> flags{};
};

// What the family's generic code asks of a label without knowing its class: each module
// attaches one object per label class (under PnBaseProtocols) that answers for labels of
// that class. Every operation takes the label entity; here each gives its neutral answer,
// which is also what a module's object answers for a null label: false for the queries
// and edits, 0 for counts, eNullEntityPointer for the first four status operations and
// eNullArgument for the next three, the identity transform, the null id and the null
// reference, and outputs left untouched.
class PnBaseProtocolsPnDbLabeling : public PnBaseProtocolsPnDbEntity {
  OX_DECLARE_MEMBERS(PnBaseProtocolsPnDbLabeling)
public:
  ~PnBaseProtocolsPnDbLabeling() override = default;

  // The label's eight state queries packed into a word: bit 1 for the first query, up to
  // bit 8 for the eighth; bit 0 is never set.
  virtual std::uint16_t getStateFlags(const OxDbEntity* label) const { return 0; }
  // The eight state queries, in the order the flag word packs them.
  virtual bool isDragged(const OxDbEntity* label) const { return false; }
  virtual bool hasAnchor(const OxDbEntity* label) const { return false; }
  virtual bool hasStyle(const OxDbEntity* label) const { return false; }
  virtual bool isAnchoredOnOutline(const OxDbEntity* label) const { return false; }
  virtual bool hasOffset(const OxDbEntity* label) const { return false; }
  virtual bool isFeatureExternal(const OxDbEntity* label) const { return false; }
  virtual bool usesLegacyOption(const OxDbEntity* label) const { return false; }
  virtual bool isTransformed(const OxDbEntity* label) const { return false; }

  virtual int getComponentCount(const OxDbEntity* label) const { return 0; }
  virtual Oxad::ErrorStatus getComponentLocation(const OxDbEntity* label, int index, OxGePoint3d& location) const {
    return Oxad::eNullEntityPointer;
  }
  virtual Oxad::ErrorStatus setComponentOffset(OxDbEntity* label, int index, const OxGeVector3d& offset) const {
    return Oxad::eNullEntityPointer;
  }
  virtual Oxad::ErrorStatus setComponentDraggedLocation(OxDbEntity* label, int index,
                                                        const OxGePoint3d& location) const {
    return Oxad::eNullEntityPointer;
  }
  virtual Oxad::ErrorStatus setAnchorCode(OxDbEntity* label, std::uint32_t code) const {
    return Oxad::eNullEntityPointer;
  }
  virtual Oxad::ErrorStatus prepareLabel(OxDbEntity* label) const { return Oxad::eNullArgument; }
  virtual Oxad::ErrorStatus completeLabel(OxDbEntity* label) const { return Oxad::eNullArgument; }
  virtual Oxad::ErrorStatus updateLabel(OxDbEntity* label) const { return Oxad::eNullArgument; }
  virtual OxGeMatrix3d getBlockTransform(const OxDbEntity* label) const { return OxGeMatrix3d::kIdentity; }
  virtual OxDbObjectId getFeatureId(const OxDbEntity* label) const { return OxDbObjectId::kNull; }
  virtual PnvObjectReference getFeatureReference(const OxDbEntity* label) const { return PnvObjectReference(); }
  // The label's anchor code out; and its style attribute id in exchange for a new one.
  virtual bool getAnchorCode(const OxDbEntity* label, std::uint32_t& code) const { return false; }
  virtual bool exchangeStyleAttributeId(OxDbEntity* label, std::uint32_t& id) const { return false; }
  virtual bool getLabelRecord(const OxDbEntity* label, PnvLabelRecord& record) const { return false; }
  // Refreshes the label's anchor, then answers true.
  virtual bool refreshLabelAnchor(OxDbEntity* label) const { return false; }
  // Inserts a value into the label's set of flags unless it is there.
  virtual void insertLabelFlag(OxDbEntity* label, std::uint32_t flag) const {}

  // The drawing's object for the class of parts that labels of this kind annotate (the
  // base module's class object, PnvClassObjects); null when there is none.
  virtual OxDbObjectId getLabelledClassObject(OxDbDatabase* db) const { return OxDbObjectId::kNull; }
};

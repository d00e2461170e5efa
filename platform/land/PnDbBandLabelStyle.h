// PnDbBandLabelStyle.h — the land module's label style of band labels.
#pragma once
#include <cstdint>

#include "land/PnDbLabelStyleNode.h"

// A band label style says how one label of a band reads and where it sits: its text (with
// field references), height, placement values, offsets and angle are attributes of the
// label-style block held in its attribute bin. Label styles are label-style nodes
// themselves (a style may hold the styles of its parts). Its kind (the label-style kind it
// was added under) is filed with it.
class PnDbBandLabelStyle : public PnDbLabelStyleNode {
  OX_DECLARE_MEMBERS(PnDbBandLabelStyle)
public:
  // The attributes of the label-style block.
  static constexpr std::uint32_t kTextAttr = 0x1800B015;
  static constexpr std::uint32_t kTextHeightAttr = 0x0200B009;
  static constexpr std::uint32_t kFirstPlacementAttr = 0x0D00B02E;
  static constexpr std::uint32_t kSecondPlacementAttr = 0x0D00B02F;
  static constexpr std::uint32_t kFirstOffsetAttr = 0x0200B030;
  static constexpr std::uint32_t kSecondOffsetAttr = 0x0200B031;
  static constexpr std::uint32_t kAngleAttr = 0x0200B00C;
  static constexpr std::uint32_t kAnchorReferenceAttr = 0x0D00B038;
  static constexpr std::uint32_t kReferencedObjectAttr = 0x1000B043;

  static OxRxObject* create() { return new PnDbBandLabelStyle; }
  explicit PnDbBandLabelStyle(std::int32_t value = 0) : PnDbLabelStyleNode(value) {}
  ~PnDbBandLabelStyle() override = default;

  // Read access (0 without).
  std::uint32_t styleKind() const;
  Oxad::ErrorStatus setStyleKind(std::uint32_t kind);

  // The preparation of a collection before band label styles are made in it: the id must
  // name a label-style node (eNullObjectId, or the typed open's status, otherwise).
  static Oxad::ErrorStatus prepareCollection(const OxDbObjectId& collectionId);

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  std::uint32_t m_styleKind = 0;
};

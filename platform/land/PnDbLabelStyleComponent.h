// PnDbLabelStyleComponent.h — one text component of a land label style.
#pragma once
#include <cstdint>

#include "pnv/PnDbXTreeNode.h"

// A label style is made of components (children of the style): each says whether it is in
// use, what it anchors on, where and what it shows. Its values are attributes of its bin:
// the component it anchors on (kAnchorComponentAttr, an object id; null when it anchors on
// the labelled feature itself), the feature's anchor point it follows (kAnchorPointAttr, an
// anchor code), its text (kContentsAttr, with fields "<[AttributeName]>" that the label
// answers), its text height and its offset from the anchor. Whether it is in use is filed
// with the component.
class PnDbLabelStyleComponent : public PnDbXTreeNode {
  OX_DECLARE_MEMBERS(PnDbLabelStyleComponent)
public:
  static constexpr std::uint32_t kAnchorComponentAttr = 0x1000B036;
  static constexpr std::uint32_t kAnchorPointAttr = 0x0D00B038;
  static constexpr std::uint32_t kContentsAttr = 0x0400B019;
  static constexpr std::uint32_t kTextHeightAttr = 0x0200B009;
  static constexpr std::uint32_t kOffsetXAttr = 0x0200B030;
  static constexpr std::uint32_t kOffsetYAttr = 0x0200B031;
  // The text height of a component that names none.
  static constexpr double kDefaultTextHeight = 2.5;

  static OxRxObject* create() { return new PnDbLabelStyleComponent; }
  PnDbLabelStyleComponent() = default;
  ~PnDbLabelStyleComponent() override = default;

  // The land module's component test (read access; false without it).
  bool isInUse() const;
  Oxad::ErrorStatus setInUse(bool inUse);

  // The component's values as one record, for the drawing of labels (read access; the
  // defaults without it or for values it does not hold).
  struct Text {
    OxDbObjectId anchorComponent;
    std::uint32_t anchorPoint = 0;
    std::wstring contents;
    double height = kDefaultTextHeight;
    double offsetX = 0.0;
    double offsetY = 0.0;
  };
  Text text() const;
  // Sets the values of a new component (write access): each through the bin.
  Oxad::ErrorStatus setText(const Text& text);

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  bool m_inUse = true;
};

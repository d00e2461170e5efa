// PnDbLabelStyleComponent.cpp — the values and filing of label style components.
#include "land/PnDbLabelStyleComponent.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"
#include "pnv/PnAttribute.h"

// Stores what one text of a label shows and where it sits. The values live as attributes in the
// node's bin, and text() and setText() convert between them and a plain Text record, while the
// in-use flag is a member filed by this class. Both directions use the same attribute ids, so a
// value added to Text needs a line in each.
OX_DEFINE_MEMBERS_EX(PnDbLabelStyleComponent, PnDbXTreeNode, 0, 0,
                     OxProxyFlags::kEraseAllowed | OxProxyFlags::kCloningAllowed, &PnDbLabelStyleComponent::create,
                     L"PN_LAND_LABEL_STYLE_COMPONENT", L"PnLand130")

bool PnDbLabelStyleComponent::isInUse() const { return assertReadEnabled() == Oxad::eOk && m_inUse; }

Oxad::ErrorStatus PnDbLabelStyleComponent::setInUse(bool inUse) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_inUse = inUse;
  return Oxad::eOk;
}

// Starts from the defaults of Text and overwrites only the values that are present, so a component
// without a height reports 2.5 and one without an anchor component reports a null id.
PnDbLabelStyleComponent::Text PnDbLabelStyleComponent::text() const {
  Text text;
  if (assertReadEnabled() != Oxad::eOk) return text;
  PnAttribute value(kAnchorComponentAttr);
  if (getAttribute(value, nullptr)) text.anchorComponent = value.objectIdValue();
  value = PnAttribute(kAnchorPointAttr);
  if (getAttribute(value, nullptr)) text.anchorPoint = static_cast<std::uint32_t>(value.intValue());
  value = PnAttribute(kContentsAttr);
  if (getAttribute(value, nullptr)) text.contents = value.text();
  // Each real attribute is paired with the address of its field, so the three share one read; a
  // missing one leaves its field at the default.
  for (const auto& [id, slot] : {std::pair{kTextHeightAttr, &text.height}, std::pair{kOffsetXAttr, &text.offsetX},
                                 std::pair{kOffsetYAttr, &text.offsetY}}) {
    value = PnAttribute(id);
    if (getAttribute(value, nullptr)) *slot = value.realValue();
  }
  return text;
}

// Stops at the first value the bin refuses and returns eInvalidInput; values set before that one
// stay set.
Oxad::ErrorStatus PnDbLabelStyleComponent::setText(const Text& text) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  PnAttribute anchor(kAnchorComponentAttr);
  anchor.setObjectIdValue(text.anchorComponent);
  PnAttribute point(kAnchorPointAttr);
  // Anchor codes are unsigned but stored as signed integers; text() casts back, so a code with the
  // top bit set survives the round trip.
  point.setIntValue(static_cast<std::int32_t>(text.anchorPoint));
  PnAttribute contents(kContentsAttr);
  contents.setText(text.contents);
  for (const PnAttribute* value : {&anchor, &point, &contents})
    if (!setAttribute(*value, nullptr)) return Oxad::eInvalidInput;
  for (const auto& [id, real] : {std::pair{kTextHeightAttr, text.height}, std::pair{kOffsetXAttr, text.offsetX},
                                 std::pair{kOffsetYAttr, text.offsetY}}) {
    PnAttribute value(id);
    value.setRealValue(real);
    if (!setAttribute(value, nullptr)) return Oxad::eInvalidInput;
  }
  return Oxad::eOk;
}

// Adds just the flag after the node's part, with no version number of its own, so another field
// here would change the layout with nothing in this part to mark it.
Oxad::ErrorStatus PnDbLabelStyleComponent::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::vexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeBool(m_inUse);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbLabelStyleComponent::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::vexInFields(filer, version); es != Oxad::eOk) return es;
  // Read into a local, so a failed read leaves the component's flag unchanged.
  bool inUse = true;
  if (const Oxad::ErrorStatus es = filer->readBool(&inUse); es != Oxad::eOk) return es;
  m_inUse = inUse;
  return filer->filerStatus();
}

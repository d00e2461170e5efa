// PnLabelProtocolOperations.cpp — the shared label protocol: null labels, forwarding, the flag word.
#include "labels/PnLabelProtocolOperations.h"

#include "land/PnDbFeatureLabel.h"
#include "ox/OxRxClass.h"
#include "pnv/PnvClassObjects.h"

namespace {

// Answers protocol calls that arrive with a plain entity by narrowing it to a feature label and
// forwarding to that label. The two labelOf overloads do the narrowing, one for queries and one
// for changes, and a null result selects the neutral answer. The class keeps no state of its own,
// so results depend on the label passed in. Two operations combine several label calls, the style
// attribute exchange and the label record, while the class object lookup works from the part class
// instead of a label.
const PnDbFeatureLabel* labelOf(const OxDbEntity* entity) { return PnDbFeatureLabel::cast(entity); }
PnDbFeatureLabel* labelOf(OxDbEntity* entity) { return PnDbFeatureLabel::cast(entity); }

}  // namespace

// Packs the eight queries into bits 1 to 8, in array order, and leaves bit 0 clear. A label that
// is dragged and has a style, with the other states false, gives 0x02 | 0x08 = 0x0A; all eight
// give 0x1FE, which no longer fits a byte.
std::uint16_t PnLabelProtocolOperations::getStateFlags(const OxDbEntity* label) const {
  if (labelOf(label) == nullptr) return 0;
  // The position in this array decides the bit, so reordering entries changes the meaning of the
  // word. The queries are virtual, so an override in a derived protocol class shows up here too.
  const bool states[] = {isDragged(label),         hasAnchor(label),         hasStyle(label),
                         isAnchoredOnOutline(label), hasOffset(label),       isFeatureExternal(label),
                         usesLegacyOption(label),  isTransformed(label)};
  std::uint16_t word = 0;
  // The bit number runs one ahead of the array index: states[0] goes to bit 1, states[7] to bit 8.
  for (int bit = 1; bit <= 8; ++bit) {
    const auto mask = static_cast<std::uint16_t>(1u << bit);
    word = states[bit - 1] ? static_cast<std::uint16_t>(word | mask) : static_cast<std::uint16_t>(word & ~mask);
  }
  return word;
}

bool PnLabelProtocolOperations::isDragged(const OxDbEntity* label) const {
  const PnDbFeatureLabel* l = labelOf(label);
  // Asks for index 0, the same one getLabelRecord packs into its flags.
  return l != nullptr && l->isDragged(0);
}
bool PnLabelProtocolOperations::hasAnchor(const OxDbEntity* label) const {
  const PnDbFeatureLabel* l = labelOf(label);
  return l != nullptr && l->hasAnchor();
}
bool PnLabelProtocolOperations::hasStyle(const OxDbEntity* label) const {
  const PnDbFeatureLabel* l = labelOf(label);
  return l != nullptr && l->hasStyle();
}
bool PnLabelProtocolOperations::isAnchoredOnOutline(const OxDbEntity* label) const {
  const PnDbFeatureLabel* l = labelOf(label);
  return l != nullptr && l->isAnchoredOnOutline();
}
bool PnLabelProtocolOperations::hasOffset(const OxDbEntity* label) const {
  const PnDbFeatureLabel* l = labelOf(label);
  return l != nullptr && l->hasOffset();
}
bool PnLabelProtocolOperations::isFeatureExternal(const OxDbEntity* label) const {
  const PnDbFeatureLabel* l = labelOf(label);
  return l != nullptr && l->isFeatureExternal();
}
bool PnLabelProtocolOperations::usesLegacyOption(const OxDbEntity* label) const {
  const PnDbFeatureLabel* l = labelOf(label);
  return l != nullptr && l->usesLegacyOption();
}
bool PnLabelProtocolOperations::isTransformed(const OxDbEntity* label) const {
  const PnDbFeatureLabel* l = labelOf(label);
  return l != nullptr && l->isTransformed();
}

int PnLabelProtocolOperations::getComponentCount(const OxDbEntity* label) const {
  const PnDbFeatureLabel* l = labelOf(label);
  // A count of 0 lets a caller's loop over the components simply do nothing.
  return l != nullptr ? l->getComponentCount() : 0;
}

Oxad::ErrorStatus PnLabelProtocolOperations::getComponentLocation(const OxDbEntity* label, int index,
                                                                  OxGePoint3d& location) const {
  const PnDbFeatureLabel* l = labelOf(label);
  // On eNullEntityPointer the location is left as the caller passed it.
  return l != nullptr ? l->getComponentLocation(index, location) : Oxad::eNullEntityPointer;
}

Oxad::ErrorStatus PnLabelProtocolOperations::setComponentOffset(OxDbEntity* label, int index,
                                                                const OxGeVector3d& offset) const {
  PnDbFeatureLabel* l = labelOf(label);
  return l != nullptr ? l->setOffset(index, offset) : Oxad::eNullEntityPointer;
}

Oxad::ErrorStatus PnLabelProtocolOperations::setComponentDraggedLocation(OxDbEntity* label, int index,
                                                                         const OxGePoint3d& location) const {
  PnDbFeatureLabel* l = labelOf(label);
  // The protocol has no parameter for the third argument, so the null id is passed for it.
  return l != nullptr ? l->setDraggedLocation(index, location, OxDbObjectId::kNull) : Oxad::eNullEntityPointer;
}

Oxad::ErrorStatus PnLabelProtocolOperations::setAnchorCode(OxDbEntity* label, std::uint32_t code) const {
  PnDbFeatureLabel* l = labelOf(label);
  return l != nullptr ? l->setAnchorCode(code) : Oxad::eNullEntityPointer;
}

Oxad::ErrorStatus PnLabelProtocolOperations::prepareLabel(OxDbEntity* label) const {
  PnDbFeatureLabel* l = labelOf(label);
  // Prepare, complete and update report eNullArgument for a missing label, whereas the component
  // and anchor code operations report eNullEntityPointer.
  return l != nullptr ? l->prepare() : Oxad::eNullArgument;
}

Oxad::ErrorStatus PnLabelProtocolOperations::completeLabel(OxDbEntity* label) const {
  PnDbFeatureLabel* l = labelOf(label);
  return l != nullptr ? l->complete() : Oxad::eNullArgument;
}

Oxad::ErrorStatus PnLabelProtocolOperations::updateLabel(OxDbEntity* label) const {
  PnDbFeatureLabel* l = labelOf(label);
  return l != nullptr ? l->update() : Oxad::eNullArgument;
}

OxGeMatrix3d PnLabelProtocolOperations::getBlockTransform(const OxDbEntity* label) const {
  const PnDbFeatureLabel* l = labelOf(label);
  // Identity leaves geometry unchanged when a caller multiplies by it.
  return l != nullptr ? l->getBlockTransform() : OxGeMatrix3d::kIdentity;
}

OxDbObjectId PnLabelProtocolOperations::getFeatureId(const OxDbEntity* label) const {
  const PnDbFeatureLabel* l = labelOf(label);
  return l != nullptr ? l->getFeatureId() : OxDbObjectId::kNull;
}

PnvObjectReference PnLabelProtocolOperations::getFeatureReference(const OxDbEntity* label) const {
  const PnDbFeatureLabel* l = labelOf(label);
  return l != nullptr ? l->getFeatureReference() : PnvObjectReference();
}

bool PnLabelProtocolOperations::getAnchorCode(const OxDbEntity* label, std::uint32_t& code) const {
  const PnDbFeatureLabel* l = labelOf(label);
  // Without a label the code is not written, so callers must look at the result first.
  return l != nullptr && l->getAnchorCode(code);
}

// Swaps the caller's id with the label's: with 0x0F00B43B on the label and 0x0F00B43C in id, the
// label takes the latter and id returns the former. A second call with the same variable swaps
// them back. On false, id is unchanged.
bool PnLabelProtocolOperations::exchangeStyleAttributeId(OxDbEntity* label, std::uint32_t& id) const {
  PnDbFeatureLabel* l = labelOf(label);
  if (l == nullptr || !l->isWriteEnabled()) return false;
  // Read before the set, which overwrites it.
  const std::uint32_t old = l->getStyleAttributeId();
  if (l->setStyleAttributeId(id) != Oxad::eOk) return false;
  id = old;
  return true;
}

bool PnLabelProtocolOperations::getLabelRecord(const OxDbEntity* label, PnvLabelRecord& record) const {
  const PnDbFeatureLabel* l = labelOf(label);
  // The record is filled only after read access is confirmed; on false it stays untouched.
  if (l == nullptr || l->assertReadEnabled() != Oxad::eOk) return false;
  std::uint32_t code = 0;
  // The result is not checked; code starts at 0 so that the record has a defined value for a label
  // that delivers none.
  l->getAnchorCode(code);
  // The values are positional: feature handle, style handle, style attribute id, anchor code,
  // component count. Handles are stored because they persist with the drawing, unlike object ids,
  // which hold for the session only.
  record.values = {l->getFeatureId().handle().value(), l->getStyleId().handle().value(), l->getStyleAttributeId(),
                   code, static_cast<std::uint64_t>(l->getComponentCount())};
  // Each flag is 0 or 1, dragged first, then anchored on the outline.
  record.flags = {static_cast<std::uint8_t>(l->isDragged(0)), static_cast<std::uint8_t>(l->isAnchoredOnOutline())};
  return true;
}

bool PnLabelProtocolOperations::refreshLabelAnchor(OxDbEntity* label) const {
  PnDbFeatureLabel* l = labelOf(label);
  if (l == nullptr) return false;
  // The status of the update is dropped, so true says only that the entity was a feature label.
  l->update();
  return true;
}

void PnLabelProtocolOperations::insertLabelFlag(OxDbEntity* label, std::uint32_t flag) const {
  // With no return value, an entity that is no feature label is passed over silently.
  if (PnDbFeatureLabel* l = labelOf(label)) l->insertFlag(flag);
}

OxDbObjectId PnLabelProtocolOperations::getLabelledClassObject(OxDbDatabase* db) const {
  // The derived protocol class supplies the part class, and its name is the lookup key; a null
  // class gives the null id without a lookup.
  const OxRxClass* cls = labelledPartClass();
  return cls != nullptr ? PnvClassObjects::find(db, cls->name()) : OxDbObjectId::kNull;
}

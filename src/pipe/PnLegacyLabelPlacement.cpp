// PnLegacyLabelPlacement.cpp — placing labels made from old label items.
#include "pipe/PnLegacyLabelPlacement.h"

#include "land/PnDbFeatureLabel.h"
#include "land/PnLandLegacyItem.h"
#include "pipe/PnPipeSlots.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvObjectReference.h"

namespace {

// Carries the placement stored in an old label item over to a new label: offset or dragged
// location, an optional legacy setting and a reference alignment. An attribute that the item lacks
// is skipped, leaving that part of the label alone.
bool readValue(const PnLandLegacyItem& item, PnAttribute& value) { return item.getAttribute(value, nullptr) != 0; }

}  // namespace

OxDbObjectId PnLegacyLabelPlacement::styleOf(const PnLandLegacyItem& item) {
  PnAttribute style(kStyleAttr);
  // An item without a style attribute gives the null id.
  return readValue(item, style) ? style.objectIdValue() : OxDbObjectId::kNull;
}

void PnLegacyLabelPlacement::apply(PnDbFeatureLabel& label, const PnLandLegacyItem& item, bool withLegacyOption) {
  PnAttribute dragged(kDraggedAttr);
  // A missing dragged flag counts as not dragged, so the stored offset is used.
  if (!readValue(item, dragged) || !dragged.boolValue()) {
    PnAttribute offset(kOffsetAttr);
    if (readValue(item, offset)) label.setLabelOffset(offset.vectorValue());
  } else {
    PnAttribute location(kDraggedLocationAttr);
    if (readValue(item, location)) label.setDraggedLocation(location.pointValue(), OxDbObjectId::kNull);
  }
  if (withLegacyOption) {
    PnAttribute option(kLegacyOptionAttr);
    if (readValue(item, option) && option.boolValue()) label.applyLegacyOption();
  }
  PnAttribute alignment(kReferenceAlignmentAttr);
  const auto setAlignment = pnPipeSlots().setLabelReferenceAlignment;
  // The alignment is set only with a valid id and a filled slot, as calling an empty slot would
  // crash.
  if (readValue(item, alignment) && alignment.objectIdValue().isValid() && setAlignment != nullptr)
    setAlignment(&label, PnvObjectReference::fromId(alignment.objectIdValue()));
}

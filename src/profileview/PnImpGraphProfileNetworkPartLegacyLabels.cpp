// PnImpGraphProfileNetworkPartLegacyLabels.cpp — turning the label items of old records into label objects.
#include "land/PnDbFeatureLabel.h"
#include "ox/OxDbEntity.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"
#include "profileview/PnProfileViewSlots.h"

namespace {

// The values of an old label item.
constexpr std::uint32_t kLabelStyle = 0x1000B400;
constexpr std::uint32_t kDragged = 0x0300B213;
constexpr std::uint32_t kDraggedPosition = 0x0800B212;
constexpr std::uint32_t kAnchor = 0x0900B208;
constexpr std::uint32_t kPipeOption = 0x0300B04F;
constexpr std::uint32_t kReferenceAlignment = 0x1005C10D;
constexpr std::uint32_t kEnumerationSetting = 0x0D00B219;
constexpr std::uint32_t kRealSetting = 0x0200B21A;

bool read(const PnLandLegacyItem& item, PnAttribute& attribute) { return item.getAttribute(attribute, nullptr) != 0; }

// A null answer stands for an item without a readable style as well as for one that stores a null
// id. convertLegacyLabels passes over both, since its creators are called only with a style.
OxDbObjectId styleOf(const PnLandLegacyItem& item) {
  PnAttribute style(kLabelStyle);
  return read(item, style) ? style.objectIdValue() : OxDbObjectId::kNull;
}

// What every converted label takes from its item after it is made: the part's layer, its
// anchor or dragged position, the pipe option, reference alignment and both settings.
void applyItem(const PnLandLegacyItem& item, PnDbFeatureLabel& label, const std::wstring& layer, bool pipe) {
  // An empty layer name leaves the label on the layer its creator gave it.
  if (!layer.empty()) label.setLayer(layer);
  PnAttribute dragged(kDragged);
  // The flag decides the branch by itself: an item flagged as dragged whose position cannot be
  // read gets neither a location nor the anchor.
  if (read(item, dragged) && dragged.boolValue()) {
    PnAttribute position(kDraggedPosition);
    if (read(item, position)) label.setDraggedLocation(position.pointValue(), OxDbObjectId::kNull);
  } else {
    PnAttribute anchor(kAnchor);
    if (read(item, anchor)) label.setItemAnchor(anchor);
  }
  PnAttribute option(kPipeOption);
  if (pipe && read(item, option) && option.boolValue()) label.applyLegacyOption();
  PnAttribute alignment(kReferenceAlignment);
  // The setter is an optional slot, unlike the two creators, so it is tested here and the
  // alignment is passed over when the slot is empty.
  if (read(item, alignment) && !alignment.objectIdValue().isNull() && pnProfileViewSlots().setReferenceAlignment)
    pnProfileViewSlots().setReferenceAlignment(&label, alignment.objectIdValue());
  PnAttribute enumeration(kEnumerationSetting);
  label.setEnumerationSetting(read(item, enumeration) ? enumeration.intValue() : 1);
  PnAttribute real(kRealSetting);
  double value = 0.0;
  if (read(item, real)) {
    // Three outcomes: a readable value is taken as it is, a value object that cannot give a real
    // yields the unreadable marker, and an item without the attribute keeps 0.0.
    if (real.hasValueObject()) value = real.valueObject()->getReal(value) ? value : PnFeatureAnchorDefinition::kUnreadableReal;
    else value = real.realValue();
  }
  label.setRealSetting(value);
}

}  // namespace

// Makes the structure labels first and the pipe labels after them, and answers how many labels the
// creators returned. Items without a record or a style are skipped and not counted.
int PnImpGraphProfileNetworkPart::convertLegacyLabels() {
  const OxDbEntity* part = OxDbEntity::cast(ownerObject());
  const PnProfileViewSlots& slots = pnProfileViewSlots();
  // Without the label creators nothing can be made: the items wait.
  if (part == nullptr || slots.createPipeProfileLabel == nullptr || slots.createStructureProfileLabel == nullptr)
    return 0;
  const OxDbObjectId partId = part->objectId();
  OxDbDatabase* db = part->database();
  const std::wstring layer = part->layer();
  const std::vector<OxDbObjectId> none;
  int made = 0;
  for (const auto& [viewId, entries] : m_legacyStructureLabels) {
    for (const LegacyStructureLabel& entry : entries) {
      if (entry.record == nullptr) continue;
      const OxDbObjectId styleId = styleOf(*entry.record);
      if (styleId.isNull()) continue;
      // The creator returns an open label, so applyItem can still write to it; close() must follow
      // on every path that got one.
      PnDbFeatureLabel* label = slots.createStructureProfileLabel(false, styleId, partId, none, viewId, none,
                                                                  entry.parameter, entry.direction, db, 1, 0.0);
      if (label == nullptr) continue;
      ++made;
      applyItem(*entry.record, *label, layer, false);
      label->close();
    }
  }
  for (const auto& [viewId, entries] : m_legacyPipeLabels) {
    for (const LegacyPipeLabel& entry : entries) {
      if (entry.record == nullptr) continue;
      const OxDbObjectId styleId = styleOf(*entry.record);
      if (styleId.isNull()) continue;
      // A pipe label is placed by the entry's position, where a structure label takes a parameter
      // and a direction; the remaining steps match the loop above.
      PnDbFeatureLabel* label =
          slots.createPipeProfileLabel(false, styleId, partId, none, viewId, none, &entry.position, db, 1, 0.0);
      if (label == nullptr) continue;
      ++made;
      applyItem(*entry.record, *label, layer, true);
      label->close();
    }
  }
  // Reached only when both creators were there. Skipped items are dropped along with the converted
  // ones, so a later call does not make the same labels twice.
  clearLegacyLabels();
  return made;
}

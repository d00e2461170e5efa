// PnImpSectionPipeNetworkUpgrade.cpp — turning the label data of old records into section labels.
#include "land/PnDbFeatureLabel.h"
#include "ox/OxDbEntity.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "sectionview/PnSectionLabelSlots.h"

namespace {

// The values of an old label's data.
constexpr std::uint32_t kLabelStyle = 0x1000B400;
// Read as an integer: nonzero selects the dragged position, zero or no value selects the offset.
constexpr std::uint32_t kDragged = 0x0300B213;
constexpr std::uint32_t kDraggedPosition = 0x0800B212;
constexpr std::uint32_t kOffset = 0x0900B208;
constexpr std::uint32_t kReferenceAlignment = 0x1005C10D;
constexpr std::uint32_t kEnumerationSetting = 0x0D00B219;
constexpr std::uint32_t kRealSetting = 0x0200B21A;

bool read(const PnLandLegacyItem& data, PnAttribute& attribute) { return data.getAttribute(attribute, nullptr) != 0; }

// What a made label takes from its old data: dragged point or offset, reference
// alignment and the two settings.
void applyData(const PnLandLegacyItem& data, PnDbFeatureLabel& label) {
  PnAttribute dragged(kDragged);
  // Position and offset exclude each other. A label marked as dragged but without a stored
  // position gets neither, because the offset is read only in the other branch.
  if (read(data, dragged) && dragged.intValue() != 0) {
    PnAttribute position(kDraggedPosition);
    if (read(data, position)) label.setDraggedLocation(position.pointValue(), OxDbObjectId::kNull);
  } else {
    PnAttribute offset(kOffset);
    if (read(data, offset)) label.setLabelOffset(offset.vectorValue());
  }
  PnAttribute alignment(kReferenceAlignment);
  if (read(data, alignment) && !alignment.objectIdValue().isNull() && pnSectionLabelSlots().setReferenceAlignment)
    pnSectionLabelSlots().setReferenceAlignment(&label, alignment.objectIdValue());
  PnAttribute enumeration(kEnumerationSetting);
  // Both settings are written whether or not the old data has them: the enumeration falls back to
  // 1 and the real to 0.0.
  label.setEnumerationSetting(read(data, enumeration) ? enumeration.intValue() : 1);
  PnAttribute real(kRealSetting);
  double value = 0.0;
  if (read(data, real)) {
    // getReal fills value and reports success, and the condition is evaluated first, so the true
    // branch picks the number just written. A value object that gives no real yields
    // kUnreadableReal, which keeps it apart from an absent setting.
    if (real.hasValueObject()) value = real.valueObject()->getReal(value) ? value : PnFeatureAnchorDefinition::kUnreadableReal;
    else value = real.realValue();
  }
  label.setRealSetting(value);
}

}  // namespace

// Makes the structure labels, then the pipe labels, and returns how many were made in all. Both
// maps are empty afterwards, so a second call without a new read returns 0.
int PnImpSectionPipeNetwork::upgradeLegacyLabels() {
  const OxDbEntity* section = OxDbEntity::cast(ownerObject());
  if (section == nullptr) return 0;
  const PnSectionLabelSlots& slots = pnSectionLabelSlots();
  // Without the creators nothing can be made: the data waits rather than being lost.
  if (slots.createPipeSectionLabel == nullptr || slots.createStructureSectionLabel == nullptr) return 0;
  const OxDbObjectId sectionId = section->objectId();
  OxDbDatabase* db = section->database();
  const std::wstring layer = section->layer();
  int made = 0;
  const auto upgrade = [&](LegacyLabelMap& map, PnSectionLabelSlots::Creator create) {
    for (const auto& [viewId, parts] : map)
      for (const auto& [partId, indices] : parts)
        for (const auto& [cutIndex, labels] : indices)
          for (const PnSectionLegacyLabel& legacy : labels) {
            if (legacy.data == nullptr) continue;
            PnAttribute style(kLabelStyle);
            // The creator needs a style, so a label whose data names none is passed over and not
            // counted.
            if (!read(*legacy.data, style) || style.objectIdValue().isNull()) continue;
            PnDbFeatureLabel* label =
                create(false, style.objectIdValue(), sectionId, PnvObjectPath::of(partId), cutIndex,
                       PnvObjectPath::of(viewId), legacy.ratio, legacy.direction, db, 1, 0.0, false);
            if (label == nullptr) continue;
            ++made;
            if (!layer.empty()) label->setLayer(layer);
            applyData(*legacy.data, *label);
            // The creator hands the label back open, so the layer and the old data have to be
            // applied before this close.
            label->close();
          }
    // The labels passed over go as well. Of three labels with one lacking a style, made rises by 2
    // and nothing stays behind for another try.
    map.clear();
  };
  upgrade(m_legacyStructureLabels, slots.createStructureSectionLabel);
  upgrade(m_legacyPipeLabels, slots.createPipeSectionLabel);
  return made;
}

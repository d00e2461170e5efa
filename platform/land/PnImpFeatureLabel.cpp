// PnImpFeatureLabel.cpp — the data, hooks and filing of feature labels.
#include "land/PnImpFeatureLabel.h"

#include <algorithm>

#include "ev/EvOpenScope.h"
#include "ev/EvReferenceCollector.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnLandLabelIndex.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxRxClass.h"
#include "pnv/PnvAnchorPosition.h"
#include "pnv/PnvStyleScale.h"

// Holds the data of a feature label (its feature, style, settings and a list of components), works
// out where each component stands, and files it all. A component stands either at its dragged
// location or at its evaluated anchor plus an offset, and the location methods switch it between
// the two. Look-ups check the index, while writes go through componentForWrite, which lengthens
// the list as needed. Both record readers fill a temporary label and hand it over through
// assignLabelData only after the whole record was read.
OX_DEFINE_MEMBERS(PnImpFeatureLabel, PnImpGeo)

namespace {

// The first record version filed only a placement: feature, style, reference alignment,
// an anchor location and parameter, and how the label was moved.
constexpr std::uint16_t kPlacementRecordVersion = 1;

// The smallest size one component can have in the record: the anchor flag, the attribute count,
// the offset, the dragged flag, the dragged location and the target. The anchor and the attributes
// are left out because a component may have none. It must follow the fields vexOutFields writes,
// or the count check in readLabelRecord would refuse good records or let bad counts pass.
std::size_t minComponentBytes() {
  return oxdbMinItemBytes(OxDbItem::kBool) + oxdbMinItemBytes(OxDbItem::kUInt32) +
         oxdbMinItemBytes(OxDbItem::kVector3d) + oxdbMinItemBytes(OxDbItem::kBool) +
         oxdbMinItemBytes(OxDbItem::kPoint3d) + oxdbMinItemBytes(OxDbItem::kSoftPointerId);
}

// Appends to `ids` and stops at the first failed read, so the list may be part filled on an error;
// the caller passes the list of a temporary label, which is then dropped.
Oxad::ErrorStatus readIds(OxDbDwgFiler* filer, std::vector<OxDbObjectId>& ids) {
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kSoftPointerId))) return filer->filerStatus();
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbSoftPointerId id;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&id); es != Oxad::eOk) return es;
    ids.push_back(id);
  }
  return Oxad::eOk;
}

// The counterpart of readIds: a 32-bit count, then that many soft pointers.
void writeIds(OxDbDwgFiler* filer, const std::vector<OxDbObjectId>& ids) {
  filer->writeUInt32(static_cast<std::uint32_t>(ids.size()));
  for (const OxDbObjectId& id : ids) filer->writeSoftPointerId(id);
}

}  // namespace

// The settings are numbered 1 and 2; other numbers are ignored.
void PnImpFeatureLabel::setSetting(int which, bool value) {
  if (which == 1) m_firstSetting = value;
  else if (which == 2) m_secondSetting = value;
}

void PnImpFeatureLabel::setOption(int which, bool value) {
  // The options are the bits of one 32-bit word, and a shift by a negative number or by 32 and
  // more is undefined. Option 3, for example, is the mask 8.
  if (which < 0 || which >= 32) return;
  if (value) m_options |= 1u << which;
  else m_options &= ~(1u << which);
}

const PnFeatureLabelComponent* PnImpFeatureLabel::component(int index) const {
  return index >= 0 && index < componentCount() ? &m_components[static_cast<std::size_t>(index)] : nullptr;
}

// Null only for a negative index. An index past the end lengthens the list, so asking for 2 on an
// empty list makes components 0, 1 and 2, the first two with default contents. Lengthening may
// move the list in memory, so a pointer from an earlier call must not be kept across another one.
PnFeatureLabelComponent* PnImpFeatureLabel::componentForWrite(int index) {
  if (index < 0) return nullptr;
  if (index >= componentCount()) m_components.resize(static_cast<std::size_t>(index) + 1);
  return &m_components[static_cast<std::size_t>(index)];
}

// `value` is written only when the attribute is found, so the caller's default survives a false
// result.
bool PnImpFeatureLabel::getEntryValue(int index, std::uint32_t id, PnAttribute& value) const {
  const PnFeatureLabelComponent* entry = component(index);
  if (entry == nullptr) return false;
  const auto found = std::find_if(entry->attributes.begin(), entry->attributes.end(),
                                  [&](const PnAttribute& stored) { return stored.id() == id; });
  if (found == entry->attributes.end()) return false;
  value = *found;
  return true;
}

bool PnImpFeatureLabel::setEntryValue(int index, const PnAttribute& value) {
  PnFeatureLabelComponent* entry = componentForWrite(index);
  if (entry == nullptr) return false;
  const auto found = std::find_if(entry->attributes.begin(), entry->attributes.end(),
                                  [&](const PnAttribute& stored) { return stored.id() == value.id(); });
  // Replacing a stored attribute of the same id keeps one value per id, which getEntryValue relies
  // on, as it returns the first match.
  if (found != entry->attributes.end()) *found = value;
  else entry->attributes.push_back(value);
  return true;
}

bool PnImpFeatureLabel::removeEntryValue(int index, std::uint32_t id) {
  // Checked here rather than through componentForWrite, so that removing from a missing component
  // does not create it.
  if (index < 0 || index >= componentCount()) return false;
  auto& attributes = m_components[static_cast<std::size_t>(index)].attributes;
  const auto before = attributes.size();
  std::erase_if(attributes, [&](const PnAttribute& stored) { return stored.id() == id; });
  return attributes.size() != before;
}

PnFeatureLabelPlacement PnImpFeatureLabel::placement() const {
  PnFeatureLabelPlacement placement;
  placement.featureId = m_featureId;
  placement.styleId = m_styleId;
  placement.anchorCode = m_anchorCode;
  PnAttribute alignment;
  // The reference alignment has no field of its own: it is an attribute of component 0, where
  // readPlacementRecord puts it too. Without it the placement keeps its default id.
  if (getEntryValue(0, PnDbFeatureLabel::kReferenceAlignmentXref, alignment))
    placement.referenceAlignmentId = alignment.referenceValue().id();
  if (const PnFeatureLabelComponent* first = component(0)) {
    placement.offset = first->offset;
    placement.dragged = first->dragged;
    placement.draggedLocation = first->draggedLocation;
    placement.draggedTarget = first->draggedTarget;
  }
  placement.legacyOption = m_legacyOption;
  placement.hasItemAnchor = m_hasItemAnchor;
  placement.itemAnchor = m_itemAnchor;
  placement.enumerationSetting = m_dimensionOption;
  placement.realSetting = m_dimensionValue;
  return placement;
}

// --- Hooks. --------------------------------------------------------------------------------

Oxad::ErrorStatus PnImpFeatureLabel::evaluateAnchor(int index, PnvAnchorPosition& position) const {
  const PnFeatureLabelComponent* entry = component(index);
  // The same code as from a label class that evaluates no anchors, so callers treat a component
  // without an anchor and an unsupported one alike.
  if (entry == nullptr || !entry->hasAnchor) return Oxad::eNotImplemented;
  return evaluateDefinition(entry->anchor, position);
}

// The base knows no kind of anchor; evaluateAnchor passes the stored definition here for a label
// class to work out.
Oxad::ErrorStatus PnImpFeatureLabel::evaluateDefinition(const PnFeatureAnchorDefinition&, PnvAnchorPosition&) const {
  return Oxad::eNotImplemented;
}

// False also when the style cannot be opened; the outputs are then as the caller set them.
bool PnImpFeatureLabel::getStyleDimensionDefaults(int& option, double& value, bool& hasValue) const {
  const EvReadScope<PnDbLabelStyle> style(m_styleId);
  return style.isOpen() && style->getDimensionAnchorDefaults(option, value, hasValue);
}

int PnImpFeatureLabel::effectiveDimensionOption() const {
  // The label's own option counts unless it is the value that stands for "as the style says".
  if (hasOwnDimensionOption() && m_dimensionOption != kStyleDimensionOption) return m_dimensionOption;
  int option = 1;
  double value = 0.0;
  bool hasValue = false;
  // The result is not needed: if the style cannot be opened, `option` is still the 1 set above.
  getStyleDimensionDefaults(option, value, hasValue);
  return option;
}

double PnImpFeatureLabel::drawingScale() const {
  // A drawing that sets no scale is drawn at 1.
  const OxDbObject* owner = ownerObject();
  double scale = 1.0;
  // This call only tells whether the drawing sets a scale; the value returned comes from the
  // entity's own query below.
  if (owner == nullptr || !PnvStyleScale::getDrawingScale(owner->database(), scale)) return 1.0;
  return PnvStyleScale::getEntityDrawingScale(owner, 0);
}

Oxad::ErrorStatus PnImpFeatureLabel::defaultAnchorFrame(int index, PnvAnchorPosition& frame) const {
  return evaluateAnchor(index, frame);
}

Oxad::ErrorStatus PnImpFeatureLabel::placeAtAnchor(int index, const OxGeVector3d& offset) {
  PnFeatureLabelComponent* entry = componentForWrite(index);
  if (entry == nullptr) return Oxad::eInvalidIndex;
  // The dragged location stays stored but no longer counts, since componentLocation looks at it
  // only while the flag is set.
  entry->dragged = false;
  entry->offset = offset;
  markChanged();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpFeatureLabel::setComponentLocation(int index, const OxGePoint3d& location,
                                                          const OxGeVector3d&) {
  PnFeatureLabelComponent* entry = componentForWrite(index);
  if (entry == nullptr) return Oxad::eInvalidIndex;
  PnvAnchorPosition position;
  // Without a usable anchor there is nothing to measure an offset from, so the location itself is
  // kept, as for a dragged component.
  if (evaluateAnchor(index, position) != Oxad::eOk || !position.valid) return moveToPoint(index, location);
  // The inverse of componentLocation: with the transformed anchor at (10, 5, 0) and a location of
  // (12, 8, 0) the offset is (2, 3, 0), and adding it back gives (12, 8, 0). Both must apply
  // m_blockTransform to the anchor before the offset is used.
  return placeAtAnchor(index, location - m_blockTransform * position.point);
}

Oxad::ErrorStatus PnImpFeatureLabel::componentLocation(int index, OxGePoint3d& location) const {
  const PnFeatureLabelComponent* entry = component(index);
  if (entry == nullptr) return Oxad::eInvalidIndex;
  // A dragged component does not need its anchor, so it still has a location when the anchor can't
  // be evaluated.
  if (entry->dragged) {
    location = entry->draggedLocation;
    return Oxad::eOk;
  }
  PnvAnchorPosition position;
  if (const Oxad::ErrorStatus es = evaluateAnchor(index, position); es != Oxad::eOk) return es;
  // An anchor may evaluate without an error and still have no valid position; `location` is left
  // alone in that case, as on the other failures.
  if (!position.valid) return Oxad::eNoResult;
  location = m_blockTransform * position.point + entry->offset;
  return Oxad::eOk;
}

void PnImpFeatureLabel::collectReferences(EvReferenceCollector& collector) const {
  // Null ids are left out, so a label without a feature or style adds no empty reference.
  if (!m_featureId.isNull()) collector.addId(m_featureId);
  if (!m_styleId.isNull()) collector.addId(m_styleId);
}

Oxad::ErrorStatus PnImpFeatureLabel::anchorAtPoint(const OxGePoint3d&, int, PnFeatureAnchorDefinition&) {
  return Oxad::eNotImplemented;
}

Oxad::ErrorStatus PnImpFeatureLabel::moveToPoint(int index, const OxGePoint3d& point) {
  PnFeatureLabelComponent* entry = componentForWrite(index);
  if (entry == nullptr) return Oxad::eInvalidIndex;
  entry->dragged = true;
  // Stored as given, without m_blockTransform, and componentLocation returns it the same way. The
  // offset is kept but not used while the component is dragged.
  entry->draggedLocation = point;
  return Oxad::eOk;
}

// True while the component has an anchor definition and its place is still taken from it, that is,
// until it is dragged.
bool PnImpFeatureLabel::isAnchorUnbound(int index) const {
  const PnFeatureLabelComponent* entry = component(index);
  return entry != nullptr && entry->hasAnchor && !entry->dragged;
}

// No anchor position is stored here: componentLocation evaluates the anchor on each call, so
// marking the label changed is enough.
Oxad::ErrorStatus PnImpFeatureLabel::refreshAnchor() {
  markChanged();
  return Oxad::eOk;
}

// --- Copy and filing. ----------------------------------------------------------------------

void PnImpFeatureLabel::assignLabelData(const PnImpFeatureLabel& label) {
  // The one list of fields that both record readers and copyFrom rely on: a field added to the
  // record must be added here as well, or it is read and then lost. The item anchor is not part of
  // the record, so it is not here, and reading a record leaves it as it was.
  m_featureId = label.m_featureId;
  m_featurePath = label.m_featurePath;
  m_styleId = label.m_styleId;
  m_styleAttributeId = label.m_styleAttributeId;
  m_anchorCode = label.m_anchorCode;
  m_firstSetting = label.m_firstSetting;
  m_secondSetting = label.m_secondSetting;
  m_options = label.m_options;
  m_legacyOption = label.m_legacyOption;
  m_dimensionOption = label.m_dimensionOption;
  m_dimensionValue = label.m_dimensionValue;
  m_blockTransform = label.m_blockTransform;
  m_viewportId = label.m_viewportId;
  m_flags = label.m_flags;
  m_components = label.m_components;
}

Oxad::ErrorStatus PnImpFeatureLabel::copyFrom(const PnImpObj* source) {
  const Oxad::ErrorStatus es = PnImpGeo::copyFrom(source);
  const auto* label = dynamic_cast<const PnImpFeatureLabel*>(source);
  // A source of another class gives only what the base class copies.
  if (label == nullptr) return es;
  assignLabelData(*label);
  // Copied apart from the rest, because assignLabelData leaves the item anchor out.
  m_hasItemAnchor = label->m_hasItemAnchor;
  m_itemAnchor = label->m_itemAnchor;
  return es;
}

Oxad::ErrorStatus PnImpFeatureLabel::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpGeo::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // From here on the order of the fields is the format: readLabelRecord must read them in the same
  // sequence. A new field belongs at the end, under a higher record version, as the viewport does.
  filer->writeUInt16(kRecordVersion);
  filer->writeSoftPointerId(m_featureId);
  writeIds(filer, m_featurePath);
  filer->writeHardPointerId(m_styleId);
  filer->writeUInt32(m_styleAttributeId);
  filer->writeUInt32(m_anchorCode);
  filer->writeBool(m_firstSetting);
  filer->writeBool(m_secondSetting);
  filer->writeUInt32(m_options);
  filer->writeBool(m_legacyOption);
  filer->writeInt32(m_dimensionOption);
  filer->writeDouble(m_dimensionValue);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) filer->writeDouble(m_blockTransform(row, col));
  filer->writeUInt32(static_cast<std::uint32_t>(m_flags.size()));
  for (const std::uint32_t flag : m_flags) filer->writeUInt32(flag);
  filer->writeUInt32(static_cast<std::uint32_t>(m_components.size()));
  for (const PnFeatureLabelComponent& entry : m_components) {
    filer->writeBool(entry.hasAnchor);
    // The definition is written only behind a true flag, so the reader has to look at the flag
    // before it reads an anchor.
    if (entry.hasAnchor)
      if (const Oxad::ErrorStatus es = entry.anchor.dwgOutFields(filer); es != Oxad::eOk) return es;
    filer->writeUInt32(static_cast<std::uint32_t>(entry.attributes.size()));
    for (const PnAttribute& value : entry.attributes)
      if (const Oxad::ErrorStatus es = value.dwgOutFields(filer); es != Oxad::eOk) return es;
    filer->writeVector3d(entry.offset);
    filer->writeBool(entry.dragged);
    filer->writePoint3d(entry.draggedLocation);
    filer->writeSoftPointerId(entry.draggedTarget);
  }
  filer->writeSoftPointerId(m_viewportId);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpFeatureLabel::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpGeo::vexInFields(filer, version); es != Oxad::eOk) return es;
  if (filer->bytesLeft() == 0) {
    // A record written before labels filed their data: a default label.
    assignLabelData(PnImpFeatureLabel());
    return filer->filerStatus();
  }
  std::uint16_t recordVersion = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt16(&recordVersion); es != Oxad::eOk) return es;
  // Versions count from 1, so 0 is refused along with versions above the one this code writes.
  if (recordVersion > kRecordVersion || recordVersion == 0) {
    filer->setError(Oxad::eUnsupportedVersion,
                    L"a feature label record of version " + std::to_wstring(recordVersion) + L" is not supported");
    return filer->filerStatus();
  }
  const Oxad::ErrorStatus es =
      recordVersion == kPlacementRecordVersion ? readPlacementRecord(filer) : readLabelRecord(filer, recordVersion);
  // A label read from a drawing file is watched with the drawing's other labels.
  if (es == Oxad::eOk && filer->filerType() == OxDb::kFileFiler) PnLandLabelIndex::watch(filer->database());
  return es;
}

Oxad::ErrorStatus PnImpFeatureLabel::readPlacementRecord(OxDbDwgFiler* filer) {
  // Read into a copy so that a damaged record leaves the label as it was.
  PnImpFeatureLabel read;
  OxDbSoftPointerId feature, alignment, target;
  OxDbHardPointerId style;
  OxGePoint3d anchorLocation;
  double anchorValue = 0.0;
  PnFeatureLabelComponent first;
  filer->readSoftPointerId(&feature);
  filer->readHardPointerId(&style);
  filer->readSoftPointerId(&alignment);
  filer->readPoint3d(&anchorLocation);
  filer->readDouble(&anchorValue);
  filer->readVector3d(&first.offset);
  filer->readBool(&first.dragged);
  filer->readPoint3d(&first.draggedLocation);
  filer->readSoftPointerId(&target);
  if (const Oxad::ErrorStatus es = filer->readBool(&read.m_legacyOption); es != Oxad::eOk) return es;
  // The reads above put their values in locals without a check of each one; the status is asked
  // here, before any of them is used.
  if (const Oxad::ErrorStatus es = filer->filerStatus(); es != Oxad::eOk) return es;
  read.m_featureId = feature;
  read.m_styleId = style;
  first.draggedTarget = target;
  // The old placement's parameter and location stay with the first anchor, which names
  // no kind: the label classes know what their anchors mean.
  first.anchor.setOwner(feature);
  first.anchor.setReal(PnFeatureAnchorDefinition::kParameterId, anchorValue);
  // The anchor location is kept as a vector with the same three numbers: the point (3, 4, 0)
  // becomes the vector (3, 4, 0).
  first.anchor.setVector(PnFeatureAnchorDefinition::kDirectionId,
                         OxGeVector3d(anchorLocation.x, anchorLocation.y, anchorLocation.z));
  first.hasAnchor = true;
  // A null alignment makes no attribute, so getEntryValue reports it as missing rather than as an
  // empty reference.
  if (!OxDbObjectId(alignment).isNull()) {
    PnAttribute value(PnDbFeatureLabel::kReferenceAlignmentXref);
    value.setReferenceValue(PnvObjectReference::fromId(alignment));
    first.attributes.push_back(value);
  }
  // Being the first one added, it becomes component 0, the one placement() reads its offset,
  // dragged state and alignment from.
  read.m_components.push_back(std::move(first));
  assignLabelData(read);
  return Oxad::eOk;
}

// Reads what vexOutFields writes, in the same order, into a temporary label; each early return
// drops that label and leaves this one unchanged.
Oxad::ErrorStatus PnImpFeatureLabel::readLabelRecord(OxDbDwgFiler* filer, std::uint16_t recordVersion) {
  PnImpFeatureLabel read;
  OxDbSoftPointerId feature;
  OxDbHardPointerId style;
  filer->readSoftPointerId(&feature);
  read.m_featureId = feature;
  if (const Oxad::ErrorStatus es = readIds(filer, read.m_featurePath); es != Oxad::eOk) return es;
  filer->readHardPointerId(&style);
  read.m_styleId = style;
  filer->readUInt32(&read.m_styleAttributeId);
  filer->readUInt32(&read.m_anchorCode);
  filer->readBool(&read.m_firstSetting);
  filer->readBool(&read.m_secondSetting);
  filer->readUInt32(&read.m_options);
  filer->readBool(&read.m_legacyOption);
  std::int32_t dimensionOption = 1;
  filer->readInt32(&dimensionOption);
  read.m_dimensionOption = dimensionOption;
  filer->readDouble(&read.m_dimensionValue);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) filer->readDouble(&read.m_blockTransform(row, col));
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  // Each count is checked against the smallest size of its items before the loop that trusts it;
  // `count` is used again for the components below.
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kUInt32))) return filer->filerStatus();
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t flag = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&flag); es != Oxad::eOk) return es;
    read.m_flags.insert(flag);
  }
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  if (!oxdbCheckCount(filer, count, minComponentBytes())) return filer->filerStatus();
  for (std::uint32_t i = 0; i < count; ++i) {
    PnFeatureLabelComponent entry;
    if (const Oxad::ErrorStatus es = filer->readBool(&entry.hasAnchor); es != Oxad::eOk) return es;
    if (entry.hasAnchor)
      if (const Oxad::ErrorStatus es = entry.anchor.dwgInFields(filer); es != Oxad::eOk) return es;
    std::uint32_t values = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&values); es != Oxad::eOk) return es;
    // Attributes differ in length, so the check uses the smallest record an attribute can have.
    if (!oxdbCheckCount(filer, values, PnAttribute::minRecordBytes())) return filer->filerStatus();
    for (std::uint32_t v = 0; v < values; ++v) {
      PnAttribute value;
      if (const Oxad::ErrorStatus es = value.dwgInFields(filer); es != Oxad::eOk) return es;
      entry.attributes.push_back(std::move(value));
    }
    OxDbSoftPointerId target;
    filer->readVector3d(&entry.offset);
    filer->readBool(&entry.dragged);
    filer->readPoint3d(&entry.draggedLocation);
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&target); es != Oxad::eOk) return es;
    entry.draggedTarget = target;
    read.m_components.push_back(std::move(entry));
  }
  // Earlier records end after the components; reading on would run past their data, so the
  // viewport keeps its default id.
  if (recordVersion >= kViewportRecordVersion) {
    OxDbSoftPointerId viewport;
    filer->readSoftPointerId(&viewport);
    read.m_viewportId = viewport;
  }
  // Catches a failure in the reads that were not checked one by one, such as the settings and the
  // transform, before this label is changed.
  if (const Oxad::ErrorStatus es = filer->filerStatus(); es != Oxad::eOk) return es;
  assignLabelData(read);
  return Oxad::eOk;
}

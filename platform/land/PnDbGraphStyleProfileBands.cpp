// PnDbGraphStyleProfileBands.cpp — the fields, label-style settlement, editing and filing of band styles.
#include "land/PnDbGraphStyleProfileBands.h"

#include "ev/EvOpenScope.h"
#include "land/PnDbLabelStyleNode.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxRxClass.h"
#include "pnv/PnAttribute.h"

// Keeps the values common to band styles, reads and writes them as part of the style's record, and
// supplies a label style where one is lacking. Field access goes through the read or write check
// of the object, with a zero or an error status as the answer when it is denied. Settling a label
// style compares the band collection before and after a virtual maker runs, then points the
// attribute at the first style added. Drawing and band items answer eNotImplemented here, so a
// band kind has to override them to show anything.
OX_DEFINE_MEMBERS(PnDbGraphStyleProfileBands, PnDbStyle)

namespace {

// The vector is created on the first call and never deleted, so it can be used during static
// initialization and exit, whatever the order of the other static objects. It is shared by the
// whole process, not kept per style or drawing.
std::vector<std::pair<int, int>>& locationPropertyLog() {
  static auto* pairs = new std::vector<std::pair<int, int>>;
  return *pairs;
}

// Null covers two cases: the style holds no value for the attribute, or the attribute's kind is
// not an object id. The kind is tested before objectIdValue() so that a number or text is not read
// as an id.
OxDbObjectId labelStyleOf(const PnDbGraphStyleProfileBands& style, std::uint32_t attributeId) {
  PnAttribute attribute(attributeId);
  if (style.getAttribute(attribute, nullptr) == 0 || !PnAttribute::isObjectIdKind(attribute.kind()))
    return OxDbObjectId::kNull;
  return attribute.objectIdValue();
}

}  // namespace

PnDbGraphStyleProfileBands::PnDbGraphStyleProfileBands() = default;

// Without read access the answer is 0, which is also the initial kind, so a caller cannot tell the
// two apart by the value.
std::int32_t PnDbGraphStyleProfileBands::bandKind() const {
  return assertReadEnabled() == Oxad::eOk ? m_bandKind : 0;
}

Oxad::ErrorStatus PnDbGraphStyleProfileBands::setBandKind(std::int32_t kind) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_bandKind = kind;
  return Oxad::eOk;
}

double PnDbGraphStyleProfileBands::defaultTextHeight() const {
  return assertReadEnabled() == Oxad::eOk ? m_defaultTextHeight : 0.0;
}

Oxad::ErrorStatus PnDbGraphStyleProfileBands::setDefaultTextHeight(double height) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_defaultTextHeight = height;
  return Oxad::eOk;
}

double PnDbGraphStyleProfileBands::defaultTopTickSize() const {
  return assertReadEnabled() == Oxad::eOk ? m_topTickSize : 0.0;
}

double PnDbGraphStyleProfileBands::defaultMiddleTickSize() const {
  return assertReadEnabled() == Oxad::eOk ? m_middleTickSize : 0.0;
}

double PnDbGraphStyleProfileBands::defaultBottomTickSize() const {
  return assertReadEnabled() == Oxad::eOk ? m_bottomTickSize : 0.0;
}

// The three sizes change together under one access check: either all are stored, exactly as given,
// or none.
Oxad::ErrorStatus PnDbGraphStyleProfileBands::setDefaultTickSizes(double top, double middle, double bottom) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_topTickSize = top;
  m_middleTickSize = middle;
  m_bottomTickSize = bottom;
  return Oxad::eOk;
}

// Leaves the band kind as it is; only the text height and the tick sizes are reset. Without write
// access nothing changes, and the caller is not told.
void PnDbGraphStyleProfileBands::prepare() {
  if (assertWriteEnabled() != Oxad::eOk) return;
  m_defaultTextHeight = kDefaultTextHeight;
  m_topTickSize = kDefaultTopTickSize;
  m_middleTickSize = kDefaultMiddleTickSize;
  m_bottomTickSize = kDefaultBottomTickSize;
}

Oxad::ErrorStatus PnDbGraphStyleProfileBands::settleLabelStyle(std::uint32_t attributeId, bool recheck) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // A style that is not yet in a drawing has no database of its own, so the working one serves
  // instead.
  OxDbDatabase* db = database() != nullptr ? database() : oxdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return Oxad::eNoDatabase;
  const OxDbObjectId current = labelStyleOf(*this, attributeId);
  // A null id always goes on to the making of defaults. An id that is set but no longer valid
  // counts as settled when recheck is false, and is replaced only when recheck is true.
  if (!current.isNull() && (!recheck || current.isValid())) return Oxad::eOk;
  const OxDbObjectId collectionId = PnDbLabelStyleNode::getBandCollectionId(db, true);
  if (collectionId.isNull()) return Oxad::eNoDatabase;
  // The count taken here marks where new styles will start. The read scope is closed at the end of
  // its block, before the maker runs, because the maker has to add to this same collection.
  std::size_t before = 0;
  {
    const EvReadScope<PnDbLabelStyleNode> collection(collectionId);
    if (!collection.isOpen()) return collection.status();
    before = collection->getStyleIds().size();
  }
  // The status is kept rather than tested at once: styles made before a failure are still found
  // below, and the caller gets the maker's status either way.
  const Oxad::ErrorStatus es = createDefaultLabelStyle(collectionId, attributeId);
  const EvReadScope<PnDbLabelStyleNode> collection(collectionId);
  if (!collection.isOpen()) return es;
  const std::vector<OxDbObjectId> after = collection->getStyleIds();
  // Relies on getStyleIds() listing new styles after the existing ones. With 3 styles before and 5
  // after, after[3] is the first one made and the attribute takes it. If the count did not grow,
  // the attribute keeps its old value.
  if (after.size() > before) {
    PnAttribute attribute(attributeId);
    attribute.setObjectIdValue(after[before]);
    setAttribute(attribute, nullptr);
  }
  return es;
}

// With this base version settleLabelStyle adds nothing and returns eNotImplemented for an
// attribute that needs a style.
Oxad::ErrorStatus PnDbGraphStyleProfileBands::createDefaultLabelStyle(const OxDbObjectId&, std::uint32_t) {
  return Oxad::eNotImplemented;
}

// Appends without clearing, so an override that calls this first and then adds its own ids keeps
// the base's attribute in front.
void PnDbGraphStyleProfileBands::getLabelStyleAttributeIds(std::vector<std::uint32_t>& ids) const {
  ids.push_back(kBandLabelStyleAttr);
}

void PnDbGraphStyleProfileBands::editBand(PnLandBandEditTarget* target, int mode) {
  if (target != nullptr) target->refreshBands(mode);
}

void PnDbGraphStyleProfileBands::onEditAttribute(PnLandBandEditTarget*, std::uint32_t) {}

// Pairs are appended without a test for duplicates: registering the same list twice lists it
// twice.
void PnDbGraphStyleProfileBands::registerLocationProperties(std::initializer_list<std::pair<int, int>> pairs) {
  for (const auto& pair : pairs) locationPropertyLog().push_back(pair);
}

// The reference is to the live vector, so later registrations show through it, but they can
// invalidate iterators and element references taken from it earlier.
const std::vector<std::pair<int, int>>& PnDbGraphStyleProfileBands::locationProperties() {
  return locationPropertyLog();
}

Oxad::ErrorStatus PnDbGraphStyleProfileBands::drawBand(EvStreamOxad*, PnLandBandRenderer*,
                                                       const PnLandBandViewContext&, const PnDbBandStyleSetData*,
                                                       PnLandBandLabelContext&) const {
  return Oxad::eNotImplemented;
}

Oxad::ErrorStatus PnDbGraphStyleProfileBands::getPipeBandItems(std::uint32_t, const PnDbProfileView*, std::int64_t,
                                                               std::int32_t, const OxDbObjectId&, double,
                                                               std::vector<PnFeatureAnchorDefinition>&) const {
  return Oxad::eNotImplemented;
}

Oxad::ErrorStatus PnDbGraphStyleProfileBands::getStructureBandItems(std::uint32_t, const PnDbProfileView*,
                                                                    std::int64_t, std::int32_t, const OxDbObjectId&,
                                                                    std::uint32_t,
                                                                    std::vector<PnFeatureAnchorDefinition>&) const {
  return Oxad::eNotImplemented;
}

// The order here is the record's format and must match vexInFields: the style's part, the version,
// the kind, the text height, then the top, middle and bottom ticks. A failed write shows in the
// filer's status at the end.
Oxad::ErrorStatus PnDbGraphStyleProfileBands::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbStyle::vexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeInt32(kRecordVersion);
  filer->writeInt32(m_bandKind);
  filer->writeDouble(m_defaultTextHeight);
  filer->writeDouble(m_topTickSize);
  filer->writeDouble(m_middleTickSize);
  filer->writeDouble(m_bottomTickSize);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbGraphStyleProfileBands::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbStyle::vexInFields(filer, version); es != Oxad::eOk) return es;
  // Values are read into locals first, so a failed read or a refused version leaves this class's
  // fields untouched, although the base part has been read by then.
  std::int32_t recordVersion = 0;
  std::int32_t kind = 0;
  double values[4] = {};
  if (const Oxad::ErrorStatus es = filer->readInt32(&recordVersion); es != Oxad::eOk) return es;
  // Tested before anything else of this part is read, since the layout of a later version is
  // unknown: with kRecordVersion at 1, a record marked 2 is refused.
  if (recordVersion > kRecordVersion) return Oxad::eUnsupportedVersion;
  if (const Oxad::ErrorStatus es = filer->readInt32(&kind); es != Oxad::eOk) return es;
  for (double& value : values)
    if (const Oxad::ErrorStatus es = filer->readDouble(&value); es != Oxad::eOk) return es;
  m_bandKind = kind;
  m_defaultTextHeight = values[0];
  m_topTickSize = values[1];
  m_middleTickSize = values[2];
  m_bottomTickSize = values[3];
  return filer->filerStatus();
}

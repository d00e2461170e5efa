// PnDbSectionPipeNetworkAttributes.cpp — the attribute bin, section base answers and anchors of PnDbSectionPipeNetwork.
#include <algorithm>
#include <cmath>

#include "ev/EvRequestRecord.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSampleLineGroup.h"
#include "land/PnDbStyle.h"
#include "land/PnLandStationRequest.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeTol.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvClassRecords.h"
#include "pnv/PnvDrawingUnits.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "structure/PnDbStructure.h"

namespace {

// The two ids this class answers itself. The context overload of getAttribute hands them to the
// request overload with a default request, so both entry points give the same result.
constexpr std::uint32_t kIsNetworkObject = 0x0305C117;
constexpr std::uint32_t kReferenceAlignment = 0x1005C10D;
// The context of parts shown in section views, and the pipe labels' context whose ids it
// lists.
constexpr std::uint32_t kSectionPartContext = PnDbSectionPipeNetwork::kSectionPartContextCode;
constexpr std::uint32_t kPipeLabelContext = 0x0F00B43B;
// The pipe's section elevations (inner and outer top, centre, inner and outer bottom)
// and the descriptor word that closes the list (type 300, not writable, unit category 4).
constexpr std::uint32_t kSectionElevationIds[] = {0x0205A151, 0x0205A152, 0x0205A153, 0x0205A154, 0x0205A155};
constexpr std::uint32_t kSectionListDescriptor = 0x0428012C;
constexpr std::uint32_t kAttributeIdListId = 0x0B00201A;
// The values of a section anchor.
constexpr std::uint32_t kAnchorRatio = 0x02001026;
// Written as a unit vector by getPartAnchorDefinition, unless the caller's direction has no
// length.
constexpr std::uint32_t kAnchorDirection = 0x09001055;
constexpr std::uint32_t kAnchorSectionView = 0x1A001063;
constexpr std::uint32_t kAnchorPart = 0x1A001064;
constexpr std::uint32_t kAnchorCutIndex = 0x01001025;
// The label style option the exported setter turns on.
constexpr std::uint32_t kLabelStyleOption = 0x0D00B020;
// The anchor request the section answers, and the type its object must pass.
constexpr std::uint8_t kStationRequestKind = 3;
constexpr int kStationRequestType = 6;

// Under these two modes getAttributeIds can build its fallback list from the pipe labels' ids,
// provided the context code matches as well.
bool isLabelContext(std::uint8_t mode) { return mode == 1 || mode == 10; }

// The kinds that can take an object id. getAttribute tests this before it writes the alignment, so
// an attribute of another kind keeps the value it came with.
bool isReferenceIdKind(std::uint32_t kind) {
  return kind == PnAttribute::eObjectReference || kind == PnAttribute::eStyleReference ||
         kind == PnAttribute::eObjectId || kind == PnAttribute::eObjectReference2 || kind == PnAttribute::eObject;
}

// Only the last id counts, because it is the object itself; null ids among the block references
// before it do not make the path null. The empty test has to come first, since back() on an empty
// vector is undefined.
bool isNullReference(const PnvObjectPath& reference) {
  return reference.ids.empty() || reference.ids.back().isNull();
}

// An object reference value: the object (the last id of the path) with the block
// references it is reached through as members.
PnAttribute referenceValue(std::uint32_t id, const PnvObjectPath& reference) {
  PnAttribute value(id);
  // An empty path yields a value with the id alone: no object is set and the member list is empty.
  if (!reference.ids.empty()) value.setObjectIdValue(reference.ids.back());
  std::vector<PnAttribute> path;
  // The last id is left out because it is already the value: a path of A, B, C gives object C with
  // members A and B. Writing the bound as i + 1 < size keeps an empty path from wrapping round, as
  // size - 1 would on an unsigned type.
  for (std::size_t i = 0; i + 1 < reference.ids.size(); ++i) {
    PnAttribute member = PnAttribute::forKind(PnAttribute::eObjectId);
    member.setObjectIdValue(reference.ids[i]);
    path.push_back(member);
  }
  value.setMembers(std::move(path));
  return value;
}

// The part of an anchor that says what it hangs on. Both the making and the retargeting of a
// definition go through here, and ratio and direction are left alone, so a retargeted anchor keeps
// its place on the part.
void writeTarget(PnFeatureAnchorDefinition& definition, const PnvObjectPath& partRef, std::uint32_t cutIndex,
                 const PnvObjectPath& viewRef) {
  definition.setValue(referenceValue(kAnchorSectionView, viewRef));
  definition.setValue(referenceValue(kAnchorPart, partRef));
  definition.setInt(kAnchorCutIndex, static_cast<std::int32_t>(cutIndex));
}

// The units cache: one drawing's unit pair while a recompute runs.
struct UnitsCache {
  bool active = false;
  // Used as an identity only: getCachedUnits compares the pointer and does not read through it.
  const OxDbDatabase* db = nullptr;
  PnvUnitPair units;
};
// A single instance, so the units of one drawing at a time can be held, whichever section asks.
UnitsCache g_unitsCache;

}  // namespace

// --- Section base ---------------------------------------------------------------------

std::uint32_t PnDbSectionPipeNetwork::getSectionMode() const { return kSectionMode; }

// The mode is fixed for this class: only kSectionMode is passed on to the base, and getSectionMode
// returns that constant without asking the base.
Oxad::ErrorStatus PnDbSectionPipeNetwork::setSectionMode(std::uint32_t mode) {
  if (mode != kSectionMode) return Oxad::eInvalidInput;
  return PnDbSection::setSectionMode(mode);
}

// No matrix is accepted, so the section cannot be moved by a transform. The write check comes
// first so that a section not open for write reports that status instead of eInvalidInput.
Oxad::ErrorStatus PnDbSectionPipeNetwork::transformBy(const OxGeMatrix3d&) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  return Oxad::eInvalidInput;
}

// When the data cannot be read, the status says why and low and high keep the caller's values.
Oxad::ErrorStatus PnDbSectionPipeNetwork::getElevationRange(double& low, double& high) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  return imp->getElevationRange(low, high);
}

// Offsets to the left are negative: a left width of 12.5 gives -12.5. Without a sample line the
// result is negative zero, which compares equal to 0.0.
double PnDbSectionPipeNetwork::getLeftOffset() const {
  const PnOpenedObject<PnDbSampleLine> line(sampleLineId(), OxDb::kForRead);
  return line ? -line->width(PnDbSampleLine::kLeft) : -0.0;
}

double PnDbSectionPipeNetwork::getRightOffset() const {
  const PnOpenedObject<PnDbSampleLine> line(sampleLineId(), OxDb::kForRead);
  return line ? line->width(PnDbSampleLine::kRight) : 0.0;
}

// A missing sample line counts as a failed check, whether its id is null or it cannot be opened.
bool PnDbSectionPipeNetwork::checkNameWithSampleLine(const std::wstring& text) const {
  const OxDbObjectId lineId = sampleLineId();
  if (lineId.isNull()) return false;
  const PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForRead);
  return line && line->checkName(text, 0) != 0;
}

bool PnDbSectionPipeNetwork::getSectionState(std::uint64_t& state) const {
  state = 0;
  return true;
}

// --- Attribute bin --------------------------------------------------------------------

int PnDbSectionPipeNetwork::getAttribute(PnAttribute& attribute, void* context) const {
  if (attribute.id() == kIsNetworkObject || attribute.id() == kReferenceAlignment)
    return getAttribute(attribute, PnAttributeRequest{});
  return PnDbSection::getAttribute(attribute, context);
}

int PnDbSectionPipeNetwork::getAttribute(PnAttribute& attribute, const PnAttributeRequest& request) const {
  // An anchor request is settled by the anchor alone. It is tested before everything else, so even
  // the two ids handled below are looked up in the anchor, and there is no fallback to the base.
  if (request.mode == 9) {
    if (request.anchor == nullptr) return 0;
    return getAnchorAttribute(attribute, *request.anchor) ? 1 : 0;
  }
  if (attribute.id() == kIsNetworkObject) {
    attribute.setIntValue(1);
    return 1;
  }
  // The alignment is reached over the sample line and its group; if either cannot be opened the
  // attribute counts as not available. Once both are open the answer is 1 even if the attribute's
  // kind cannot take an object id, in which case its value is unchanged.
  if (attribute.id() == kReferenceAlignment) {
    const PnOpenedObject<PnDbSampleLine> line(sampleLineId(), OxDb::kForRead);
    if (!line) return 0;
    const PnOpenedObject<PnDbSampleLineGroup> group(line->groupId(), OxDb::kForRead);
    if (!group) return 0;
    if (isReferenceIdKind(attribute.kind())) attribute.setObjectIdValue(group->alignmentId());
    return 1;
  }
  // A marker picks out one drawn part, and the pipe or structure behind it is asked first. If the
  // marker is not found, the part cannot be opened or the part has no such value, control falls
  // through to the section's own answer.
  if (request.namesMarker()) {
    std::uint32_t kind = 0;
    std::uint32_t cutIndex = 0;
    OxDbObjectId partId;
    OxDbObjectId viewId;
    // The cut index and view id are filled by the lookup but play no role here: the attribute
    // belongs to the part, not to one of its cuts.
    if (findMarker(request.marker(), kind, partId, cutIndex, viewId)) {
      if (kind == PnSectionPartCut::kPipe) {
        const PnOpenedObject<PnDbPipe> pipe(partId, OxDb::kForRead);
        if (pipe && pipe->getAttribute(attribute, nullptr) != 0) return 1;
      } else if (kind == PnSectionPartCut::kStructure) {
        const PnOpenedObject<PnDbStructure> structure(partId, OxDb::kForRead);
        if (structure && structure->getAttribute(attribute, nullptr) != 0) return 1;
      }
    }
  }
  return PnDbSection::getAttribute(attribute, nullptr);
}

void PnDbSectionPipeNetwork::getAttributeIds(std::vector<std::uint32_t>& ids, const PnAttributeRequest& request) const {
  // When the drawing has a class record, its list is the whole answer and the request's mode and
  // code are not looked at. What follows is the fallback for a section outside a drawing or a
  // class without a record. Ids are appended in either case; what the caller's vector already
  // holds stays.
  if (database() != nullptr) {
    if (const PnvClassRecord* provider = PnvClassRecords::obtain(database(), desc())) {
      const std::vector<std::uint32_t> listed = provider->attributeIds(0);
      ids.insert(ids.end(), listed.begin(), listed.end());
      return;
    }
  }
  if (request.mode == 0) {
    ids.push_back(PnCommonAttribute::kName);
    return;
  }
  // Outside the section part context the fallback adds nothing.
  if (!isLabelContext(request.mode) || request.code != kSectionPartContext) return;
  PnAttribute pipeIds;
  if (!PnDbPipe::getAttributeIdList(kPipeLabelContext, pipeIds, database()) ||
      pipeIds.kind() != PnAttribute::eIdList)
    return;
  // The pipe labels' list less the values computed on request.
  for (const std::uint32_t id : pipeIds.idList())
    if (PnAttribute::kindOf(id) != PnAttribute::eValueObject) ids.push_back(id);
  ids.insert(ids.end(), std::begin(kSectionElevationIds), std::end(kSectionElevationIds));
  ids.push_back(kSectionListDescriptor);
}

// A null database stands for the working one. On false the value has not been touched.
bool PnDbSectionPipeNetwork::getAttributeIdList(std::uint32_t contextCode, PnAttribute& value, OxDbDatabase* db) {
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  const PnvClassRecord* provider = PnvClassRecords::obtain(db, desc());
  if (provider == nullptr) return false;
  // The context has no effect: the same list is given for each code.
  static_cast<void>(contextCode);
  value = PnAttribute(kAttributeIdListId);
  value.setIdList(provider->attributeIds(0));
  return true;
}

// Zero stands for a request that names no marker.
std::int64_t PnDbSectionPipeNetwork::getRequestMarker(const PnAttributeRequest& request) {
  return request.namesMarker() ? request.marker() : 0;
}

// The value is read from the structure whose id is passed in. Zero covers a section that is not
// readable and a structure that cannot be opened, as well as the structure's own zero answer.
int PnDbSectionPipeNetwork::getConnectedPipeValue(PnAttribute& attribute, void* context,
                                                  const OxDbObjectId& structureId) const {
  if (assertReadEnabled() != Oxad::eOk) return 0;
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  return structure ? structure->getAttribute(attribute, context) : 0;
}

// --- Anchors --------------------------------------------------------------------------

Oxad::ErrorStatus PnDbSectionPipeNetwork::getPartAnchorDefinition(double ratio, const OxGeVector3d& direction,
                                                                  const PnvObjectPath& partRef, std::uint32_t cutIndex,
                                                                  const PnvObjectPath& viewRef,
                                                                  PnFeatureAnchorDefinition& definition) const {
  if (isNullReference(viewRef) || isNullReference(partRef)) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // A ratio outside the range is pulled to the nearer end instead of being refused: 1.4 becomes
  // 1.0 and -0.2 becomes 0.0.
  ratio = std::clamp(ratio, 0.0, 1.0);
  OxGeVector3d unit = direction;
  // A vector without length cannot be normalized, so it is stored as it came; (3, 4, 0) becomes
  // (0.6, 0.8, 0).
  if (!unit.isZeroLength(OxGeContext::gTol)) unit.normalize();
  definition.setKind(kSectionAnchorKind);
  definition.setOwner(objectId());
  definition.setReference(PnvObjectPath::of(objectId()));
  definition.newAttributeList();
  definition.setReal(kAnchorRatio, ratio);
  definition.setVector(kAnchorDirection, unit);
  writeTarget(definition, partRef, cutIndex, viewRef);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionPipeNetwork::retargetPartAnchorDefinition(const PnvObjectPath& partRef,
                                                                       std::uint32_t cutIndex,
                                                                       const PnvObjectPath& viewRef,
                                                                       PnFeatureAnchorDefinition& definition) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  std::uint32_t kind = 0;
  // Only a definition of this section kind can be retargeted; one of another kind, or with no
  // kind, is refused before any value is written.
  if (!definition.getKind(kind) || kind != kSectionAnchorKind) return Oxad::eInvalidInput;
  writeTarget(definition, partRef, cutIndex, viewRef);
  return Oxad::eOk;
}

bool PnDbSectionPipeNetwork::isSectionAnchorKind(std::uint32_t kind, std::uint32_t& out) {
  out = 0;
  if (kind != kSectionAnchorKind) return false;
  out = kSectionAnchorKind;
  return true;
}

// The station comes from the request object, the elevation from getElevationAtStation. A request
// of another kind or type leaves both as the caller set them, and the point and the vector are not
// written in any case.
void PnDbSectionPipeNetwork::getSectionViewAnchor(const EvRequestRecord& request,
                                                  const PnLandStationRequest* requestObject, OxGePoint2d&,
                                                  double& station, double& elevation, OxGeVector3d&) const {
  if (request.kind != kStationRequestKind || requestObject == nullptr) return;
  if (!requestObject->isType(kStationRequestType)) return;
  station = requestObject->station;
  getElevationAtStation(station, elevation);
}

// The elevation is zero at each station, and the return value reports success.
int PnDbSectionPipeNetwork::getElevationAtStation(double, double& elevation) const {
  elevation = 0.0;
  return 1;
}

// A null id is not an error: there is no style to change.
Oxad::ErrorStatus PnDbSectionPipeNetwork::setLabelStyleOption(const OxDbObjectId& labelStyleId) {
  if (labelStyleId.isNull()) return Oxad::eOk;
  OxDbObject* object = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(object, labelStyleId, OxDb::kForWrite); es != Oxad::eOk) return es;
  Oxad::ErrorStatus result = Oxad::eOk;
  // From here the object is open for write, so the outcome is kept in a variable and every branch
  // runs on to the close below; an early return would leave the style open.
  if (object->isProxy()) {
    result = Oxad::eWasProxy;
  } else if (PnDbStyle* style = PnDbStyle::cast(object)) {
    PnAttribute option(kLabelStyleOption);
    // Only kinds that carry a value take it; the option is an enumeration.
    if (PnAttribute::isIntegerKind(option.kind()) || isReferenceIdKind(option.kind())) option.setIntValue(1);
    style->setAttribute(option, nullptr);
  } else {
    result = Oxad::eNotThatKindOfClass;
  }
  object->close();
  return result;
}

// --- The class's objects ----------------------------------------------------------------

bool PnDbSectionPipeNetwork::getAllSectionPipeNetworkIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  // The list is replaced, not extended, and it is emptied even when no drawing is found. False
  // therefore means either no drawing or no usable section in it.
  ids.clear();
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  db->appendObjectIdsOfClass(desc(), ids);
  std::erase_if(ids, [](const OxDbObjectId& id) { return !id.isValid() || id.isErased(); });
  return !ids.empty();
}

// Entries are added to those already in the list. The result of the id query is not needed, as an
// empty id list simply ends the loop at once.
void PnDbSectionPipeNetwork::fillNameList(NameList& list, OxDbDatabase* db) {
  list.db = db;
  std::vector<OxDbObjectId> ids;
  getAllSectionPipeNetworkIds(ids, db);
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbSectionPipeNetwork> network(id, OxDb::kForRead);
    if (!network || network->isProxy()) continue;
    PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
    name.setId(PnCommonAttribute::kName);
    // A section that gives no name is left out, so the list can be shorter than the id list.
    if (network->getAttribute(name, nullptr) == 0) continue;
    list.entries.emplace_back(name.text(), id);
  }
}

// --- Units cache ------------------------------------------------------------------------

void PnDbSectionPipeNetwork::beginUnitsCache(OxDbDatabase* db) {
  // Calls do not nest: while the cache is active a second begin is ignored, even for another
  // drawing, and the first end closes it for everyone.
  if (g_unitsCache.active || db == nullptr) return;
  g_unitsCache.active = true;
  g_unitsCache.db = db;
  // Read once here; getCachedUnits hands out this copy until the cache is ended, so units changed
  // meanwhile are not seen through it.
  g_unitsCache.units = PnvDrawingUnits::getUnitPair(db);
  // The network utilities' unit query answers that drawing from the same pair meanwhile.
  PnNetworkUtils::setDrawingUnitCache(db);
}

// Calling this without a begin changes nothing. The stored units stay behind, but getCachedUnits
// does not give them out while the cache is inactive.
void PnDbSectionPipeNetwork::endUnitsCache() {
  // The utilities' cache is cleared only when this cache set it.
  if (g_unitsCache.active) PnNetworkUtils::clearDrawingUnitCache();
  g_unitsCache.active = false;
  g_unitsCache.db = nullptr;
}

bool PnDbSectionPipeNetwork::isUnitsCacheActive() { return g_unitsCache.active; }

// On false, for another drawing or with no cache running, units is untouched and the caller has to
// get them elsewhere.
bool PnDbSectionPipeNetwork::getCachedUnits(const OxDbDatabase* db, PnvUnitPair& units) {
  if (!g_unitsCache.active || db != g_unitsCache.db) return false;
  units = g_unitsCache.units;
  return true;
}

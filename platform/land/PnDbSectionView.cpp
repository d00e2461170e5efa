// PnDbSectionView.cpp — runtime class of PnDbSectionView, stored in drawings as "PN_LAND_SECTION_VIEW".
#include "land/PnDbSectionView.h"

#include <algorithm>
#include <limits>
#include <string>

#include "land/PnDbSampleLine.h"
#include "land/PnLandModuleLoad.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeTol.h"
#include "ox/OxRxClass.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeValueObject.h"

#include <utility>

// Places section offsets and elevations in a drawn view and files the view with its sample line,
// frame, style, attached parts, style overrides and graph items. The frame gives the position and
// ranges, and verticalFactor() supplies the elevation scale, from the style when it answers one;
// the conversion, the extents and the default graph build on both. Attached parts are listed in
// m_viewParts, entered as persistent reactors and told when they are attached or detached. The
// write and read methods must keep the same field order. Section entries and the cached part map
// are not written to the record.
OX_DEFINE_MEMBERS_EX(PnDbSectionView, PnDbStyledGeo, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbSectionView::create,
                     L"PN_LAND_SECTION_VIEW", kPnLandAppName)

Oxad::ErrorStatus PnDbSectionView::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbGeo::dwgOutFields(filer); es != Oxad::eOk) return es;
  // Older targets get the base fields only. readBlock makes the same test, so the two must change
  // together or the reader would look for a block that was not written.
  if (filer->objectVersion() < kFieldsVersion) return filer->filerStatus();
  filer->writeUInt16(kRecordVersion);
  filer->writeHardPointerId(m_sampleLineId);
  if (const Oxad::ErrorStatus es = m_frame.dwgOutFields(filer); es != Oxad::eOk) return es;
  // From block version 2: the view's style.
  filer->writeSoftPointerId(m_styleId);
  return writeAttachedFields(filer);
}

Oxad::ErrorStatus PnDbSectionView::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbGeo::dwgInFields(filer); es != Oxad::eOk) return es;
  // The attached ids are those the block lists, none when it does not list them or
  // fails; parts listed before and after keep the view's entry for them.
  std::vector<OxDbObjectId> attached;
  // The status is held until replaceIds has run; returning at once on a failure would leave the
  // former ids listed.
  const Oxad::ErrorStatus es = readBlock(filer, attached);
  m_viewParts.replaceIds(attached);
  return es;
}

Oxad::ErrorStatus PnDbSectionView::readBlock(OxDbDwgFiler* filer, std::vector<OxDbObjectId>& attached) {
  // The record replaces the fields (undo restores them this way); older records have none.
  m_sampleLineId = OxDbObjectId();
  m_frame = PnLandSectionViewFrame();
  m_styleId = OxDbObjectId();
  m_styleOverrides.clear();
  m_graphItems.clear();
  m_laidOutInGraphs = false;
  // The resets stand before this return, so reading an older record into a filled view empties
  // these fields instead of keeping stale ones.
  if (filer->objectVersion() < kFieldsVersion) return filer->filerStatus();
  std::uint16_t recordVersion = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt16(&recordVersion); es != Oxad::eOk) return es;
  // The layout of a newer record is unknown here, so the read stops with an error before any of
  // its fields is taken.
  if (recordVersion > kRecordVersion) {
    filer->setError(Oxad::eUnsupportedVersion, L"a section view record of version " + std::to_wstring(recordVersion) +
                                                    L" is newer than this reader");
    return filer->filerStatus();
  }
  OxDbHardPointerId sampleLineId;
  if (const Oxad::ErrorStatus es = filer->readHardPointerId(&sampleLineId); es != Oxad::eOk) return es;
  // Assigned only after the read has succeeded; on failure the id stays null from the reset above.
  m_sampleLineId = sampleLineId;
  if (const Oxad::ErrorStatus es = m_frame.dwgInFields(filer); es != Oxad::eOk) return es;
  // Later record versions append their fields at the end, so an older record is complete at this
  // point and the style stays null.
  if (recordVersion < kStyleRecordVersion) return Oxad::eOk;
  OxDbSoftPointerId styleId;
  if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&styleId); es != Oxad::eOk) return es;
  m_styleId = styleId;
  if (recordVersion < kAttachedRecordVersion) return Oxad::eOk;
  return readAttachedFields(filer, attached);
}

namespace {

// A count of items in the block; a list too long for its count fails the write.
bool writeCount(OxDbDwgFiler* filer, std::size_t count, const wchar_t* what) {
  // The count is filed in 32 bits. Without this test the cast would wrap, 4294967296 items
  // becoming 0, and the reader would take the items for the fields that follow.
  if (count > std::numeric_limits<std::uint32_t>::max()) {
    filer->setError(Oxad::eInvalidInput, std::wstring(L"a section view with too many ") + what + L" for its record");
    return false;
  }
  filer->writeUInt32(static_cast<std::uint32_t>(count));
  return true;
}

}  // namespace

// Writes three counted lists and then the layout flag, the order readAttachedFields expects. A
// field added in between would shift what existing records mean, so new ones belong at the end
// under a new record version.
Oxad::ErrorStatus PnDbSectionView::writeAttachedFields(OxDbDwgFiler* filer) const {
  const std::vector<OxDbObjectId>& attached = m_viewParts.ids();
  // writeCount has already set the filer's error, and filerStatus carries it to the caller.
  if (!writeCount(filer, attached.size(), L"attached objects")) return filer->filerStatus();
  for (const OxDbObjectId& id : attached) filer->writeSoftPointerId(id);
  if (!writeCount(filer, m_styleOverrides.size(), L"style overrides")) return filer->filerStatus();
  for (const auto& [id, record] : m_styleOverrides) {
    filer->writeSoftPointerId(id);
    filer->writeBool(record.use);
    filer->writeSoftPointerId(record.styleId);
  }
  if (!writeCount(filer, m_graphItems.size(), L"graph items")) return filer->filerStatus();
  for (const PnLandSectionGraphItem& item : m_graphItems) {
    // An item takes seven numbers: these four bounds, the two coordinates of its origin and its
    // vertical factor.
    for (const double v : {item.offsetLow, item.offsetHigh, item.elevationLow, item.elevationHigh})
      filer->writeDouble(v);
    filer->writePoint2d(item.origin);
    filer->writeDouble(item.verticalFactor);
  }
  filer->writeBool(m_laidOutInGraphs);
  return filer->filerStatus();
}

// Collects everything in locals and hands it over only after the last field has been read. A
// failure midway therefore leaves the overrides, graph items and flag as readBlock reset them, and
// `attachedOut` empty.
Oxad::ErrorStatus PnDbSectionView::readAttachedFields(OxDbDwgFiler* filer, std::vector<OxDbObjectId>& attachedOut) {
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  std::vector<OxDbObjectId> attached;
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbSoftPointerId id;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&id); es != Oxad::eOk) return es;
    // A null id still takes up a place in the record, so it is read and then dropped; the list can
    // end up shorter than the count.
    if (!id.isNull()) attached.push_back(id);
  }
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  std::map<OxDbObjectId, PnLandPartStyleOverride> overrides;
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbSoftPointerId id;
    OxDbSoftPointerId styleId;
    PnLandPartStyleOverride record;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&id); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readBool(&record.use); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&styleId); es != Oxad::eOk) return es;
    record.styleId = styleId;
    // The null test comes after all three reads, which keeps the filer at the start of the next
    // entry. If an id appears twice, the later record wins.
    if (!id.isNull()) overrides.insert_or_assign(id, record);
  }
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  std::vector<PnLandSectionGraphItem> items;
  for (std::uint32_t i = 0; i < count; ++i) {
    PnLandSectionGraphItem item;
    for (double* v : {&item.offsetLow, &item.offsetHigh, &item.elevationLow, &item.elevationHigh})
      if (const Oxad::ErrorStatus es = filer->readDouble(v); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readPoint2d(&item.origin); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readDouble(&item.verticalFactor); es != Oxad::eOk) return es;
    // setGraphItems applies the same test, so items stored through it pass here. One bad item
    // rejects all that this method has read, the attached ids and overrides included.
    if (!item.isValid()) {
      filer->setError(Oxad::eFilerError, L"a section view graph item with a number that is not finite");
      return filer->filerStatus();
    }
    items.push_back(item);
  }
  bool laidOut = false;
  if (const Oxad::ErrorStatus es = filer->readBool(&laidOut); es != Oxad::eOk) return es;
  attachedOut = std::move(attached);
  m_styleOverrides = std::move(overrides);
  m_graphItems = std::move(items);
  m_laidOutInGraphs = laidOut;
  return Oxad::eOk;
}

// Lists the part and enters it as a persistent reactor; the reactor test keeps a repeated call
// from entering it twice. The part itself is not told, which is what attachObject adds.
Oxad::ErrorStatus PnDbSectionView::addPartId(const OxDbObjectId& projectionPartId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_viewParts.add(projectionPartId);
  // A listed object hears of the view (detach notices).
  if (projectionPartId.isValid() && !hasPersistentReactor(projectionPartId)) addPersistentReactor(projectionPartId);
  return Oxad::eOk;
}

// Takes back both halves of addPartId, the listing and the reactor. An id that was not listed is
// not reported as an error.
Oxad::ErrorStatus PnDbSectionView::removePartId(const OxDbObjectId& projectionPartId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_viewParts.remove(projectionPartId);
  removePersistentReactor(projectionPartId);
  return Oxad::eOk;
}


// The entry stays owned by m_viewParts, so the caller must not delete it. Null means that the view
// is not open for writing.
PnLandViewPartEntry* PnDbSectionView::obtainPartEntry(const OxDbObjectId& projectionPartId) {
  if (assertWriteEnabled() != Oxad::eOk) return nullptr;
  return &m_viewParts.obtainEntry(projectionPartId);
}

// Each id also passes through addPartId by way of attachObject. An id given twice is therefore
// told twice, though its reactor is entered once, and one that cannot be opened does not stop the
// rest.
Oxad::ErrorStatus PnDbSectionView::attachNetworkParts(const std::vector<OxDbObjectId>& projectionPartIds) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_viewParts.attach(projectionPartIds);
  // Each part handed over is attached: listed, a dependent of the view, and told so.
  for (const OxDbObjectId& id : projectionPartIds) attachObject(id);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::notifyChanged() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_viewParts.recordChange();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::getPartIds(std::vector<OxDbObjectId>& ids) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  ids = m_viewParts.ids();
  return Oxad::eOk;
}

PnLandSectionViewFrame PnDbSectionView::frame() const {
  if (assertReadEnabled() != Oxad::eOk) return {};
  PnLandSectionViewFrame frame = m_frame;
  // Set on the copy, so the caller's frame names this view whatever id was stored with setFrame.
  frame.viewId = objectId();
  return frame;
}

Oxad::ErrorStatus PnDbSectionView::setSampleLine(const OxDbObjectId& sampleLineId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_sampleLineId = sampleLineId;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::setFrame(const PnLandSectionViewFrame& frame) {
  // Tested before write access, so an invalid frame answers eInvalidInput even on a view that is
  // not open for writing.
  if (!frame.isValid()) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_frame = frame;
  return Oxad::eOk;
}

// --- Section coordinates in the view. ----------------------------------------------------

Oxad::ErrorStatus PnDbSectionView::setStyleId(const OxDbObjectId& styleId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_styleId = styleId;
  return Oxad::eOk;
}

double PnDbSectionView::verticalFactor() const {
  if (assertReadEnabled() != Oxad::eOk) return 1.0;
  double factor = m_frame.verticalExaggeration;
  // The return value is not needed: `factor` keeps the frame's exaggeration unless the style
  // answers. With an exaggeration of 2 and a style answering 5 the result is 5; without a style it
  // is 2. The result need not be positive, so callers that depend on that test it themselves.
  styleVerticalFactor(factor);
  return factor;
}

bool PnDbSectionView::styleVerticalFactor(double& factor) const {
  if (assertReadEnabled() != Oxad::eOk) return false;
  OxDbObject* style = nullptr;
  if (m_styleId.isNull() || oxdbOpenObject(style, m_styleId, OxDb::kForRead) != Oxad::eOk) return false;
  bool answered = false;
  if (const IPnAttributeBin* bin = IPnAttributeBin::of(style); bin != nullptr) {
    PnAttribute attribute(kVerticalFactorAttr);
    if (bin->getAttribute(attribute, nullptr) != 0) {
      // True means that the style has the attribute, not that its value could be used. An unusable
      // value gives kUnreadableFactor, which differs from a style without the attribute, where
      // `factor` is left alone.
      answered = true;
      // A value object takes precedence over the attribute's own kind and plain value.
      if (attribute.hasValueObject()) {
        if (!attribute.valueObject()->getReal(factor)) factor = kUnreadableFactor;
      } else if (attribute.kind() == PnAttribute::eReal) {
        factor = attribute.realValue();
      } else if (PnAttribute::isIntegerKind(attribute.kind())) {
        factor = attribute.intValue();
      } else {
        factor = kUnreadableFactor;
      }
    }
  }
  // There is no return between the opening and this close, and a new one would leave the style
  // open.
  style->close();
  return answered;
}

OxGePoint3d PnDbSectionView::locationPoint() const {
  return assertReadEnabled() == Oxad::eOk ? m_frame.location : OxGePoint3d::kOrigin;
}

Oxad::ErrorStatus PnDbSectionView::convertToView(double /*station*/, double offset, double elevation, double& x,
                                                 double& y, bool& ok) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const double tol = OxGeContext::gTol.equalPoint();
  // The tolerance lets an offset on the edge of the range pass in spite of rounding. Outside it
  // the call still answers eOk, with `ok` false and x and y untouched. The elevation is not
  // checked against its range.
  if (offset < m_frame.offsetLow - tol || offset > m_frame.offsetHigh + tol) {
    ok = false;
    return Oxad::eOk;
  }
  // With the location at (100, 50), offsetLow -20, elevationLow 10 and a factor of 2, offset 5 and
  // elevation 13 give x = 100 + 25 = 125 and y = 50 + 3 * 2 = 56.
  x = m_frame.location.x + (offset - m_frame.offsetLow);
  y = m_frame.location.y + (elevation - m_frame.elevationLow) * verticalFactor();
  ok = true;
  return Oxad::eOk;
}

// --- Attached objects, style overrides, graph items. ------------------------------------

void PnDbSectionView::tellObject(const OxDbObjectId& id, int changeKind) const {
  OxDbObject* object = nullptr;
  // An object that cannot be opened is skipped without a report, so attaching or detaching it
  // still answers eOk.
  if (oxdbOpenObject(object, id, OxDb::kForNotify) != Oxad::eOk) return;
  object->handleRelatedObjectEx(this, changeKind, 0);
  object->close();
}

Oxad::ErrorStatus PnDbSectionView::attachObject(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = addPartId(id); es != Oxad::eOk) return es;
  // Told after the listing, so an object that looks at the view during the notice finds itself
  // attached.
  tellObject(id, kAttached);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::detachObject(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = removePartId(id); es != Oxad::eOk) return es;
  // The object is no longer among the view's reactors, so it is told directly by its id.
  tellObject(id, kDetached);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::subErase(bool erasing) {
  // The base erase comes first, so a refused erase tells nobody. The list of parts is left as it
  // is, and undoing the erase sends no notice.
  if (const Oxad::ErrorStatus es = PnDbGeo::subErase(erasing); es != Oxad::eOk) return es;
  if (erasing) notifyDependents(kDetached, 0);
  return Oxad::eOk;
}

// True tells only that a record exists, not what its `use` flag says; `record` is untouched on
// false.
bool PnDbSectionView::getStyleOverride(const OxDbObjectId& id, PnLandPartStyleOverride& record) const {
  if (assertReadEnabled() != Oxad::eOk) return false;
  const auto found = m_styleOverrides.find(id);
  if (found == m_styleOverrides.end()) return false;
  record = found->second;
  return true;
}

Oxad::ErrorStatus PnDbSectionView::setStyleOverride(const OxDbObjectId& id, const PnLandPartStyleOverride& record) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_styleOverrides[id] = record;
  return Oxad::eOk;
}

const std::vector<PnLandSectionGraphItem>& PnDbSectionView::graphItems() const {
  // The method returns a reference, so the empty answer needs an object that outlives the call.
  // With access the reference is to the member itself, and setGraphItems changes what it shows.
  static const std::vector<PnLandSectionGraphItem> kNone;
  return assertReadEnabled() == Oxad::eOk ? m_graphItems : kNone;
}

Oxad::ErrorStatus PnDbSectionView::setGraphItems(std::vector<PnLandSectionGraphItem> items, bool laidOut) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Every item a view holds can be read back from its record.
  if (!std::all_of(items.begin(), items.end(), [](const PnLandSectionGraphItem& item) { return item.isValid(); }))
    return Oxad::eInvalidInput;
  // Reached only when all items pass, so a refused list leaves the former items and flag in place.
  // An empty list passes and clears the items.
  m_graphItems = std::move(items);
  m_laidOutInGraphs = laidOut;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::getGeomExtents(OxGeExtents3d& extents) const {
  if (assertReadEnabled() != Oxad::eOk) return Oxad::eInvalidExtents;
  double factor = verticalFactor();
  // Written as a negated comparison so that a NaN falls back too; factor <= 0.0 would let it
  // through.
  if (!(factor > 0.0)) factor = m_frame.verticalExaggeration;
  const OxGePoint3d& low = m_frame.location;
  extents.addPoint(low);
  // Offsets from -20 to 30 and elevations from 10 to 25 at a factor of 2 give a box 50 wide and 30
  // high.
  extents.addPoint(OxGePoint3d(low.x + (m_frame.offsetHigh - m_frame.offsetLow),
                               low.y + (m_frame.elevationHigh - m_frame.elevationLow) * factor, low.z));
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::getSectionEntries(std::vector<SectionEntry>& entries) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  entries = m_sectionEntries;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::setSectionShown(const OxDbObjectId& sectionId, bool shown) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Keeps one entry per section: a known id is updated in place, a new one goes to the end, so the
  // order is that of first setting.
  for (SectionEntry& entry : m_sectionEntries)
    if (entry.sectionId == sectionId) {
      entry.shown = shown;
      return Oxad::eOk;
    }
  m_sectionEntries.push_back({sectionId, shown});
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::getElevationRange(double& low, double& high) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // A reversed offset range fails the query too, although only elevations are returned. Equal
  // bounds pass.
  if (m_frame.offsetHigh < m_frame.offsetLow || m_frame.elevationHigh < m_frame.elevationLow)
    return Oxad::eInvalidInput;
  low = m_frame.elevationLow;
  high = m_frame.elevationHigh;
  return Oxad::eOk;
}

std::vector<PnLandSectionGraphItem> PnDbSectionView::drawingGraph() const {
  if (assertReadEnabled() != Oxad::eOk) return {};
  // Stored items win over the frame. Without them one item covering the whole frame is made, so a
  // readable view gives at least one.
  if (!m_graphItems.empty()) return m_graphItems;
  PnLandSectionGraphItem item;
  item.offsetLow = m_frame.offsetLow;
  item.offsetHigh = m_frame.offsetHigh;
  item.elevationLow = m_frame.elevationLow;
  item.elevationHigh = m_frame.elevationHigh;
  item.origin = OxGePoint2d(m_frame.location.x, m_frame.location.y);
  const double factor = verticalFactor();
  // The same fallback as in getGeomExtents, so the default graph and the extents share one scale;
  // a NaN compares false here and falls back as well.
  item.verticalFactor = factor > 0.0 ? factor : m_frame.verticalExaggeration;
  return {item};
}

// Answers a reference into the view's cache, so a later rebuild changes the map under a caller
// that still holds it.
const PnDbSectionView::PartMap& PnDbSectionView::partMap(const PartMapBuilder& build) const {
  static const PartMap kEmpty;
  if (assertReadEnabled() != Oxad::eOk) return kEmpty;
  PartMapCache& cache = m_partMapCache;
  const OxDbDatabase* db = database();
  const std::uint64_t change = db != nullptr ? db->changeGeneration() : 0;
  const std::uint64_t content = db != nullptr ? db->contentGeneration() : 0;
  const std::size_t count = m_viewParts.ids().size();
  // All of these must match for the map to be reused, and `built` keeps the first call from
  // matching an unfilled cache. `build` is not compared: a hit returns the map an earlier builder
  // made, so callers have to pass equivalent ones.
  if (cache.built && cache.db == db && cache.changeGeneration == change && cache.contentGeneration == content &&
      cache.revision == revision() && cache.partCount == count)
    return cache.map;
  // Cleared first because the builder fills this same map. Without a builder the map stays empty,
  // and that empty result is cached like any other.
  cache.map.clear();
  if (build) build(m_viewParts.ids(), cache.map);
  cache.built = true;
  cache.db = db;
  cache.changeGeneration = change, cache.contentGeneration = content, cache.revision = revision();
  cache.partCount = count;
  ++cache.builds;
  return cache.map;
}

// The view answers its sample line's name, so renaming the line renames the view. A null id or a
// line that cannot be opened gives an empty name.
std::wstring PnDbSectionView::getName() const {
  const OxDbObjectId lineId = sampleLineId();
  PnDbSampleLine* line = nullptr;
  if (lineId.isNull() || oxdbOpenObject(line, lineId, OxDb::kForRead) != Oxad::eOk) return std::wstring();
  const std::wstring name = line->getName();
  line->close();
  return name;
}

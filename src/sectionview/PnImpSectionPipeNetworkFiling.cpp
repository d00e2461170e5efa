// PnImpSectionPipeNetworkFiling.cpp — the record of a section pipe network: cut records, old part lists and label blocks.
#include <string>

#include "ev/EvClassReadScope.h"
#include "ev/EvDelegate.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "land/PnLandServices.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbObject.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnImpSectionPipeNetwork.h"

namespace {

using Imp = PnImpSectionPipeNetwork;

// An absent cut point is filed as a lone false flag, so the smallest point is one bool and not a
// full position, station and direction. A larger minimum would refuse valid records that hold
// absent points.
std::size_t minCutPointBytes() { return oxdbMinItemBytes(OxDbItem::kBool); }
// The least a cut record takes is its part id and a false flag; kind, elevations and points follow
// only a true flag.
std::size_t minCutRecordBytes() {
  return oxdbMinItemBytes(OxDbItem::kSoftPointerId) + oxdbMinItemBytes(OxDbItem::kBool);
}
// Must match what readLegacyPartList reads for the same version: an id alone, or an id and two
// doubles from kLegacyPartValuesFirst on.
std::size_t minLegacyPartBytes(std::int16_t version) {
  std::size_t bytes = oxdbMinItemBytes(OxDbItem::kSoftPointerId);
  if (version >= Imp::kLegacyPartValuesFirst) bytes += 2 * oxdbMinItemBytes(OxDbItem::kDouble);
  return bytes;
}
// Serves both outer levels of the label map, where a view or a part is an id followed by the count
// of its children.
std::size_t minIdAndCountBytes() {
  return oxdbMinItemBytes(OxDbItem::kSoftPointerId) + oxdbMinItemBytes(OxDbItem::kUInt32);
}
std::size_t minIndexBytes() { return 2 * oxdbMinItemBytes(OxDbItem::kUInt32); }
// Direction, ratio and the data flag. The data itself is left out of the minimum, because a label
// with a false flag has none.
std::size_t minLabelBytes() {
  return oxdbMinItemBytes(OxDbItem::kVector3d) + oxdbMinItemBytes(OxDbItem::kDouble) +
         oxdbMinItemBytes(OxDbItem::kBool);
}

// A count read from the record that cannot be there stops the read: the filer's error.
Oxad::ErrorStatus readCount(OxDbDwgFiler* filer, std::uint32_t& count, std::size_t minBytesEach) {
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  // Should the filer still report eOk after a refused count, eFilerError stands in, so that no
  // caller takes the refusal for success and loops on the count.
  if (!oxdbCheckCount(filer, count, minBytesEach))
    return filer->filerStatus() != Oxad::eOk ? filer->filerStatus() : Oxad::eFilerError;
  return Oxad::eOk;
}

// One legacy label list: view → part → cut index → labels. Levels without entries are
// not made.
Oxad::ErrorStatus readLegacyLabelMap(OxDbDwgFiler* filer, std::int16_t version, Imp::LegacyLabelMap& map) {
  // Each level reads its id or index, then a count, then the children, so one value too many or
  // too few shifts all that follows. An early return leaves the labels read so far in the map.
  std::uint32_t views = 0;
  if (const Oxad::ErrorStatus es = readCount(filer, views, minIdAndCountBytes()); es != Oxad::eOk) return es;
  for (std::uint32_t v = 0; v < views; ++v) {
    OxDbSoftPointerId viewId;
    std::uint32_t parts = 0;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&viewId); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = readCount(filer, parts, minIdAndCountBytes()); es != Oxad::eOk) return es;
    for (std::uint32_t p = 0; p < parts; ++p) {
      OxDbSoftPointerId partId;
      std::uint32_t indices = 0;
      if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&partId); es != Oxad::eOk) return es;
      if (const Oxad::ErrorStatus es = readCount(filer, indices, minIndexBytes()); es != Oxad::eOk) return es;
      for (std::uint32_t i = 0; i < indices; ++i) {
        std::uint32_t cutIndex = 0;
        std::uint32_t labels = 0;
        if (const Oxad::ErrorStatus es = filer->readUInt32(&cutIndex); es != Oxad::eOk) return es;
        if (const Oxad::ErrorStatus es = readCount(filer, labels, minLabelBytes()); es != Oxad::eOk) return es;
        for (std::uint32_t l = 0; l < labels; ++l) {
          PnSectionLegacyLabel label;
          bool hasData = false;
          if (const Oxad::ErrorStatus es = filer->readVector3d(&label.direction); es != Oxad::eOk) return es;
          if (const Oxad::ErrorStatus es = filer->readDouble(&label.ratio); es != Oxad::eOk) return es;
          if (const Oxad::ErrorStatus es = filer->readBool(&hasData); es != Oxad::eOk) return es;
          // The item is made whether or not data follows, so a label from this reader never has
          // null data; the flag only decides if fields are read into it.
          label.data = std::make_unique<PnLandLegacyItem>();
          if (hasData)
            if (const Oxad::ErrorStatus es = label.data->dwgInFields(filer, version); es != Oxad::eOk) return es;
          // Repeated keys append instead of replacing: a view filed twice with one label each for
          // the same part and cut index ends up with two labels in one list.
          map[viewId][partId][cutIndex].push_back(std::move(label));
        }
      }
    }
  }
  return Oxad::eOk;
}

}  // namespace

// The base fields come first, as vexInFields expects them. The write calls are not checked one by
// one; the filer's status at the end tells whether they worked.
Oxad::ErrorStatus PnImpSectionPipeNetwork::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpSection::vexOutFields(filer, version); es != Oxad::eOk) return es;
  if (version >= kCutRecordsFirst)
    if (const Oxad::ErrorStatus es = writeCutRecords(filer, version); es != Oxad::eOk) return es;
  return filer->filerStatus();
}

// The counts are the container sizes, so null cuts and null points are counted too, and a false
// flag tells the reader that nothing more follows for them. Two parts, the second with a null cut,
// are filed as 2, id, true, values, id, false. readCutRecords must follow any change to this
// sequence.
Oxad::ErrorStatus PnImpSectionPipeNetwork::writeCutRecords(OxDbDwgFiler* filer, std::int16_t) const {
  filer->writeUInt32(static_cast<std::uint32_t>(m_partCuts.size()));
  for (const auto& [partId, cut] : m_partCuts) {
    filer->writeSoftPointerId(OxDbSoftPointerId(partId));
    filer->writeBool(cut != nullptr);
    if (cut == nullptr) continue;
    filer->writeUInt32(cut->partKind);
    filer->writeDouble(cut->lowElevation);
    filer->writeDouble(cut->highElevation);
    filer->writeUInt32(static_cast<std::uint32_t>(cut->cutPoints.size()));
    for (const std::unique_ptr<PnSectionCutPoint>& point : cut->cutPoints) {
      filer->writeBool(point != nullptr);
      if (point == nullptr) continue;
      filer->writePoint3d(point->position);
      filer->writeDouble(point->station);
      filer->writeVector3d(point->direction);
    }
  }
  return filer->filerStatus();
}

// The version alone decides which blocks are read, and they must be taken in this order: base
// fields, old part list, cut records, old labels. A block read for the wrong version would take
// its values from the next one.
Oxad::ErrorStatus PnImpSectionPipeNetwork::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnImpSection::vexInFields(filer, version); es != Oxad::eOk) return es;
  if (version >= kLegacyPartListFirst && version <= kLegacyPartListLast)
    if (const Oxad::ErrorStatus es = readLegacyPartList(filer, version); es != Oxad::eOk) return es;
  if (version >= kCutRecordsFirst)
    if (const Oxad::ErrorStatus es = readCutRecords(filer, version); es != Oxad::eOk) return es;
  // The labels wait in the two legacy maps until upgradeLegacyLabels turns them into objects.
  // Registration comes after both lists are read, so a failed read registers nothing.
  if (version >= kCutRecordsFirst && version <= kLegacyLabelsLast) {
    if (const Oxad::ErrorStatus es = readLegacyLabels(filer, version); es != Oxad::eOk) return es;
    registerForUpgrade(version);
  }
  // Holds the version of a record that predates the cut records and 0 for a newer one, so reading
  // a newer record also wipes a value left by an earlier read.
  m_legacyVersion = version < kCutRecordsFirst ? static_cast<std::uint16_t>(version) : 0;
  // For these versions the section mode overrides whatever mode was there before, so this has to
  // come after the base class read.
  if (version < kModeKeptFrom) setMode(PnDbSectionPipeNetwork::kSectionMode);
  return filer->filerStatus();
}

// Steps the filer past the old list: ids and doubles go into locals and nothing is stored. Without
// these reads the next block would start in the middle of the entries.
Oxad::ErrorStatus PnImpSectionPipeNetwork::readLegacyPartList(OxDbDwgFiler* filer, std::int16_t version) {
  std::int32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readInt32(&count); es != Oxad::eOk) return es;
  // A negative count is damage, not an empty list.
  if (count < 0) {
    filer->setError(Oxad::eFilerError, L"a negative count of old part entries: " + std::to_wstring(count));
    return filer->filerStatus();
  }
  // The cast relies on the negative test above; -1 would turn into 18446744073709551615 here.
  if (!oxdbCheckCount(filer, static_cast<std::uint64_t>(count), minLegacyPartBytes(version)))
    return filer->filerStatus() != Oxad::eOk ? filer->filerStatus() : Oxad::eFilerError;
  for (std::int32_t i = 0; i < count; ++i) {
    OxDbSoftPointerId id;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&id); es != Oxad::eOk) return es;
    // Entries of these versions are an id alone, so reading the doubles would eat into the next
    // entry.
    if (version < kLegacyPartValuesFirst) continue;
    double first = 0.0;
    double second = 0.0;
    if (const Oxad::ErrorStatus es = filer->readDouble(&first); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readDouble(&second); es != Oxad::eOk) return es;
  }
  return Oxad::eOk;
}

// Replaces the map instead of adding to it. If a read fails midway, the records completed before
// it stay in the map, and only the returned status tells that they are incomplete.
Oxad::ErrorStatus PnImpSectionPipeNetwork::readCutRecords(OxDbDwgFiler* filer, std::int16_t) {
  m_partCuts.clear();
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = readCount(filer, count, minCutRecordBytes()); es != Oxad::eOk) return es;
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbSoftPointerId partId;
    bool present = false;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&partId); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readBool(&present); es != Oxad::eOk) return es;
    // A null cut gets no entry, so three parts of which one has no cut come back as two.
    if (!present) continue;
    auto cut = std::make_unique<PnSectionPartCut>();
    std::uint32_t points = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&cut->partKind); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readDouble(&cut->lowElevation); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readDouble(&cut->highElevation); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = readCount(filer, points, minCutPointBytes()); es != Oxad::eOk) return es;
    for (std::uint32_t p = 0; p < points; ++p) {
      bool pointPresent = false;
      if (const Oxad::ErrorStatus es = filer->readBool(&pointPresent); es != Oxad::eOk) return es;
      // An absent point is not kept: the list closes up.
      if (!pointPresent) continue;
      auto point = std::make_unique<PnSectionCutPoint>();
      if (const Oxad::ErrorStatus es = filer->readPoint3d(&point->position); es != Oxad::eOk) return es;
      if (const Oxad::ErrorStatus es = filer->readDouble(&point->station); es != Oxad::eOk) return es;
      if (const Oxad::ErrorStatus es = filer->readVector3d(&point->direction); es != Oxad::eOk) return es;
      cut->cutPoints.push_back(std::move(point));
    }
    // A part listed twice keeps its first record.
    m_partCuts.emplace(partId, std::move(cut));
  }
  return Oxad::eOk;
}

// Structure labels come before pipe labels in the record. Both lists have the same layout, so
// swapping the two calls would raise no error but give each kind the other's labels.
Oxad::ErrorStatus PnImpSectionPipeNetwork::readLegacyLabels(OxDbDwgFiler* filer, std::int16_t version) {
  m_legacyStructureLabels.clear();
  m_legacyPipeLabels.clear();
  if (const Oxad::ErrorStatus es = readLegacyLabelMap(filer, version, m_legacyStructureLabels); es != Oxad::eOk)
    return es;
  return readLegacyLabelMap(filer, version, m_legacyPipeLabels);
}

// Gives the land services the drawing record, the owner's id and the record version. When a
// service, the owner or the database is absent, or the registration is refused, the mode is left
// alone and nothing is reported to the caller.
void PnImpSectionPipeNetwork::registerForUpgrade(std::int16_t version) {
  PnNetworkServices* services = getNetworkServices();
  PnLandServices* land = getLandServices();
  const OxDbObject* owner = ownerObject();
  OxDbDatabase* db = database();
  if (services == nullptr || land == nullptr || owner == nullptr || db == nullptr) return;
  if (!land->registerForUpgrade(services->getDrawingRecord(db), owner->objectId(), version)) return;
  m_legacyVersion = 0;
  setMode(PnDbSectionPipeNetwork::kSectionMode);
}

// The base call is an argument of zexOutMarker, so the base fields have been written, and their
// status is known, before the marker function starts.
Oxad::ErrorStatus PnImpSectionPipeNetwork::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  return zexOutMarker(PnImpSection::zexOutFields(filer, version), filer, kClassName);
}

// Unlike zexOutFields, the refusal also puts the error on the filer, so code that looks only at
// the filer's status sees it too.
Oxad::ErrorStatus PnImpSectionPipeNetwork::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  if (filer->filerType() == OxDb::kFileFiler) {
    filer->setError(Oxad::eBadDxfSequence, L"section pipe networks are not read from exchange files");
    return Oxad::eBadDxfSequence;
  }
  return zexInMarker(PnImpSection::zexInFields(filer, version), filer, kClassName);
}

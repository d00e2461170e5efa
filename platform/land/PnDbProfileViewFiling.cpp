// PnDbProfileViewFiling.cpp — the profile view's record: name, alignment, graph, ranges, items, parts, style, bands.
#include <cmath>

#include "land/PnDbProfileView.h"
#include "land/PnLandRecordFiling.h"
#include "ox/OxDbDwgFiler.h"

namespace {

// Files a profile view's own fields after the base entity's part of the record, and reads them
// back. dwgOutFields and dwgInFields mirror each other item by item, and both use the graph
// helpers for the view's own graph and for the graph of each item. Reading collects the record in
// locals, checks the filer's status and the graph and range numbers, and only then replaces the
// members, so a refused record leaves them as they were. A change to the layout has to be made in
// both directions and in the byte sizes given to the count checks.
void writeGraph(OxDbDwgFiler* filer, const PnLandStationElevationGraph& graph) {
  filer->writePoint2d(graph.origin);
  for (const double v : {graph.startStation, graph.datumElevation, graph.verticalExaggeration, graph.horizontalScale})
    filer->writeDouble(v);
  filer->writeBool(graph.rightToLeft);
}

// Reads in the order writeGraph writes. The single reads are not checked; the filer's status at
// the end stands for them all, and dwgInFields tests that status itself rather than this result.
bool readGraph(OxDbDwgFiler* filer, PnLandStationElevationGraph& graph) {
  filer->readPoint2d(&graph.origin);
  for (double* v : {&graph.startStation, &graph.datumElevation, &graph.verticalExaggeration, &graph.horizontalScale})
    filer->readDouble(v);
  filer->readBool(&graph.rightToLeft);
  return filer->filerStatus() == Oxad::eOk;
}

// Turns away NaN and infinity only; a zero or negative scale passes.
bool finiteGraph(const PnLandStationElevationGraph& graph) {
  return std::isfinite(graph.origin.x) && std::isfinite(graph.origin.y) && std::isfinite(graph.startStation) &&
         std::isfinite(graph.datumElevation) && std::isfinite(graph.verticalExaggeration) &&
         std::isfinite(graph.horizontalScale);
}

// The least space one filed graph takes: a point, four doubles and a flag, as writeGraph writes
// them. dwgInFields builds the item size for its count check from it, so a field added to the
// graph must be added here too.
std::size_t graphBytes() {
  return oxdbMinItemBytes(OxDbItem::kPoint2d) + 4 * oxdbMinItemBytes(OxDbItem::kDouble) +
         oxdbMinItemBytes(OxDbItem::kBool);
}

}  // namespace

// An empty result can mean either an unnamed view or one that is not open for read.
std::wstring PnDbProfileView::getName() const { return assertReadEnabled() == Oxad::eOk ? m_name : std::wstring(); }

Oxad::ErrorStatus PnDbProfileView::setName(const std::wstring& name) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_name = name;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfileView::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbGeo::dwgOutFields(filer); es != Oxad::eOk) return es;
  // The reader makes the same test with the same constant, so for an older drawing both sides stop
  // after the base part.
  if (filer->objectVersion() < kFieldsVersion) return filer->filerStatus();
  filer->writeUInt16(kRecordVersion);
  filer->writeString(m_name);
  filer->writeSoftPointerId(m_alignmentId);
  writeGraph(filer, m_graph);
  for (const double v : {m_elevation, m_endStation, m_topElevation}) filer->writeDouble(v);
  for (const bool b : {m_openStations, m_openElevations, m_rejectOutside}) filer->writeBool(b);
  // The count goes ahead of its elements because the reader needs it to know where the list ends.
  // When it cannot be written, the record stops here and the caller gets the filer's status.
  if (!PnLandRecordFiling::writeCount(filer, m_items.size(), L"a profile view")) return filer->filerStatus();
  for (const PnLandGraphItem& item : m_items) {
    for (const double v : {item.startStation, item.endStation, item.minElevation, item.maxElevation})
      filer->writeDouble(v);
    writeGraph(filer, item.graph);
  }
  if (!PnLandRecordFiling::writeCount(filer, m_overrides.size(), L"a profile view")) return filer->filerStatus();
  // The map is walked in id order, so the filed order does not depend on the order in which
  // overrides were set.
  for (const auto& [id, record] : m_overrides) {
    filer->writeSoftPointerId(id);
    filer->writeBool(record.use);
    filer->writeSoftPointerId(record.styleId);
  }
  const std::vector<OxDbObjectId>& partIds = m_parts.ids();
  if (!PnLandRecordFiling::writeCount(filer, partIds.size(), L"a profile view")) return filer->filerStatus();
  for (const OxDbObjectId& id : partIds) filer->writeSoftPointerId(id);
  filer->writeSoftPointerId(m_styleId);
  if (!PnLandRecordFiling::writeCount(filer, m_bandEntries.size(), L"a profile view")) return filer->filerStatus();
  for (const PnDbProfileBandStyleSetData& entry : m_bandEntries) {
    filer->writeSoftPointerId(entry.styleId);
    filer->writePoint3d(entry.origin);
    filer->writeDouble(entry.height);
    filer->writeSoftPointerId(entry.networkId);
    filer->writeDouble(entry.horizontalScale);
    filer->writeUInt32(entry.flags);
  }
  return filer->filerStatus();
}

// Every element is read in full before it is kept or dropped, which keeps the filer in step with
// the layout.
Oxad::ErrorStatus PnDbProfileView::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbGeo::dwgInFields(filer); es != Oxad::eOk) return es;
  // The record replaces the fields (undo restores them this way); older records have none
  // and read as a view with open ranges.
  std::wstring name;
  OxDbObjectId alignment;
  PnLandStationElevationGraph graph;
  double elevation = 0.0, endStation = 0.0, topElevation = 0.0;
  bool openStations = true, openElevations = true, rejectOutside = false;
  std::vector<PnLandGraphItem> items;
  std::map<OxDbObjectId, PnLandPartStyleOverride> overrides;
  std::vector<OxDbObjectId> partIds;
  OxDbObjectId style;
  std::vector<PnDbProfileBandStyleSetData> bands;
  if (filer->objectVersion() >= kFieldsVersion) {
    if (!PnLandRecordFiling::readRecordVersion(filer, kRecordVersion, L"a profile view")) return filer->filerStatus();
    filer->readString(&name);
    // The filer fills a soft-pointer id, while the field is a plain object id, hence the
    // intermediate variable here and in the lists below.
    OxDbSoftPointerId alignmentId;
    filer->readSoftPointerId(&alignmentId);
    alignment = alignmentId;
    readGraph(filer, graph);
    for (double* v : {&elevation, &endStation, &topElevation}) filer->readDouble(v);
    for (bool* b : {&openStations, &openElevations, &rejectOutside}) filer->readBool(b);
    std::uint32_t count = 0;
    filer->readUInt32(&count);
    // The count comes from the file, so it is tested before the loop against the smallest size of
    // one item: its four range doubles plus one graph.
    if (!oxdbCheckCount(filer, count, 4 * oxdbMinItemBytes(OxDbItem::kDouble) + graphBytes()))
      return filer->filerStatus();
    // The status in the loop condition ends the loop at the first failed read instead of running
    // on to the filed count.
    for (std::uint32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
      PnLandGraphItem item;
      for (double* v : {&item.startStation, &item.endStation, &item.minElevation, &item.maxElevation})
        filer->readDouble(v);
      readGraph(filer, item.graph);
      items.push_back(item);
    }
    filer->readUInt32(&count);
    const std::size_t pointerBytes = oxdbMinItemBytes(OxDbItem::kSoftPointerId);
    if (!oxdbCheckCount(filer, count, 2 * pointerBytes + oxdbMinItemBytes(OxDbItem::kBool)))
      return filer->filerStatus();
    for (std::uint32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
      OxDbSoftPointerId id;
      OxDbSoftPointerId styleId;
      PnLandPartStyleOverride record;
      filer->readSoftPointerId(&id);
      filer->readBool(&record.use);
      filer->readSoftPointerId(&styleId);
      record.styleId = styleId;
      // An override without a part id is dropped. If an id occurs twice the later record wins: use
      // true followed by use false for the same part leaves false.
      if (!id.isNull()) overrides.insert_or_assign(id, record);
    }
    filer->readUInt32(&count);
    if (!oxdbCheckCount(filer, count, pointerBytes)) return filer->filerStatus();
    for (std::uint32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
      OxDbSoftPointerId id;
      filer->readSoftPointerId(&id);
      if (!id.isNull()) partIds.push_back(id);
    }
    OxDbSoftPointerId styleId;
    filer->readSoftPointerId(&styleId);
    style = styleId;
    filer->readUInt32(&count);
    // One entry is two pointers, a point, two doubles and a 32-bit integer, the same set the loop
    // below reads.
    if (!oxdbCheckCount(filer, count,
                        2 * pointerBytes + oxdbMinItemBytes(OxDbItem::kPoint3d) +
                            2 * oxdbMinItemBytes(OxDbItem::kDouble) + oxdbMinItemBytes(OxDbItem::kUInt32)))
      return filer->filerStatus();
    // Unlike the parts and overrides, a band entry is kept even when its ids are null, so the
    // entries keep their number and order.
    for (std::uint32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
      PnDbProfileBandStyleSetData entry;
      OxDbSoftPointerId bandStyleId;
      OxDbSoftPointerId networkId;
      filer->readSoftPointerId(&bandStyleId);
      filer->readPoint3d(&entry.origin);
      filer->readDouble(&entry.height);
      filer->readSoftPointerId(&networkId);
      filer->readDouble(&entry.horizontalScale);
      filer->readUInt32(&entry.flags);
      entry.styleId = bandStyleId;
      entry.networkId = networkId;
      bands.push_back(entry);
    }
    // Tested before the finite check, because after a failed read the locals may be only partly
    // filled.
    if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
    bool finite = finiteGraph(graph) && std::isfinite(elevation) && std::isfinite(endStation) &&
                  std::isfinite(topElevation);
    // One bad number in a single item refuses the whole record, not just that item.
    for (const PnLandGraphItem& item : items)
      finite = finite && finiteGraph(item.graph) && std::isfinite(item.startStation) &&
               std::isfinite(item.endStation) && std::isfinite(item.minElevation) && std::isfinite(item.maxElevation);
    if (!finite) {
      filer->setError(Oxad::eFilerError, L"a profile view with a number that is not finite");
      return filer->filerStatus();
    }
  }
  // Nothing below returns early, so the members change together. An older record arrives here with
  // the defaults, which clears whatever the object held before.
  m_name = std::move(name);
  m_alignmentId = alignment;
  m_graph = graph;
  m_elevation = elevation;
  m_endStation = endStation;
  m_topElevation = topElevation;
  m_openStations = openStations;
  m_openElevations = openElevations;
  m_rejectOutside = rejectOutside;
  m_items = std::move(items);
  m_overrides = std::move(overrides);
  m_parts.replaceIds(partIds);
  m_styleId = style;
  m_bandEntries = std::move(bands);
  return Oxad::eOk;
}

// HostSampleParts.cpp — the command module's sample parts: a pipe and a structure of catalog sizes, and their report.
//
// Like a layout command it takes a family and size from the current part catalog and
// places a part sized by the part manager, which makes the part definition with the
// body or cross-section of the family's content; the report reads the parts back the
// way labels and property sheets do, by attribute name through the part's attribute bin.
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "HostContentWithRecipes.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnDataSortedSizeTable.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnPartMgr.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeBaseHelper.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeRegistry.h"
#include "structure/PnDbStructure.h"
#include "win/WinNumberText.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winGeneralWText(value); }

// One size of the domain's first family: its family id, its size row and a label of
// family and size name. False when the catalog has none.
bool sampleSize(std::int32_t domain, std::size_t sizeIndex, PnDataRecord& record, EvRmCString& label,
                EvRmCString& familyId) {
  PnPartCatalogId id;
  PnPartCatalog* catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
  if (catalog == nullptr) return false;
  PnDataQuery query;
  query.setDomain(domain);
  PnDataPartsList families;
  if (!catalog->runQuery(&query, &families) || families.getCount() == 0) return false;
  PnDataPartLookup family;
  if (!catalog->findPartFamily(domain, families.getAt(0)->getPartFamilyId(), family)) return false;
  familyId = family.getPartFamilyId();
  PnDataPartFamily loaded;
  if (!catalog->loadPartFamily(family.getTableUrl(), catalog->getCatalogFileForDomain(domain), loaded)) return false;
  int status = 0;
  PnDataSortedSizeTable* sizes = nullptr;
  loaded.getSizeList(status, sizes, true, false);
  if (sizes == nullptr || sizes->rows().empty()) return false;
  const PnDataRecordDfExt* row = sizes->rows()[std::min(sizeIndex, sizes->rows().size() - 1)];
  for (const PnDataField* field : row->fields()) {
    if (field == nullptr) continue;
    auto* copy = new PnDataField;
    field->copyTo(copy);
    record.appendField(copy);
  }
  PnDataField* name = nullptr;
  label = family.getName();
  if (record.findFieldByTypeAndIndex(PnContextId::ePartSizeName, 0, name)) label += L", " + name->getStringValue();
  return true;
}

// The size's table and list values, as a parts-list size filter keeps them: what a size
// search of the family finds that size by.
std::vector<const PnDataField*> sizeChoices(const PnDataRecord& size) {
  std::vector<const PnDataField*> choices;
  for (const PnDataField* field : size.fields()) {
    if (field == nullptr || field->getHeader() == nullptr) continue;
    const std::uint32_t source = field->getHeader()->getDataSource();
    if (source == PnDataSource::eBasicTable || source == PnDataSource::eFixedList) choices.push_back(field);
  }
  return choices;
}

// Appends the part and sizes it through the part manager as a layout command does: the
// family, a size search by the size's choices, then the manager's part definition of
// that size. Its id, or null.
OxDbObjectId place(OxDbDatabase& db, PnDbNetworkPartBase* part, std::int32_t domain, const EvRmCString& familyId,
                   const PnDataRecord& size) {
  OxDbObjectId id;
  if (oxdbAppendToModelSpace(&db, part, id) != Oxad::eOk) {
    delete part;
    return OxDbObjectId::kNull;
  }
  part->close();
  PnPartMgr manager;
  manager.setDatabase(&db);
  int status = -1;
  if (domain == PnDomain::ePipe) {
    PnDataQuery query;
    for (const PnDataField* field : sizeChoices(size)) query.addSearchField(field);
    if (!manager.setPipeFamily(familyId) || !manager.findPipeSizes(query)) return OxDbObjectId::kNull;
    EvWriteScope<PnDbPipe> pipe(id);
    if (pipe.isOpen()) manager.createPipe(status, &db, pipe.get());
  } else {
    if (!manager.setStructureFamily(familyId)) return OxDbObjectId::kNull;
    for (const PnDataField* field : sizeChoices(size)) {
      int searched = 0;
      manager.setSearchField(searched, field);
    }
    EvWriteScope<PnDbStructure> structure(id);
    if (structure.isOpen()) manager.createStructure(status, &db, structure.get());
  }
  return status == 0 ? id : OxDbObjectId::kNull;
}

// The pipes and structures of the drawing's model space, in model-space order.
std::vector<OxDbObjectId> placedParts(OxDbDatabase& db) {
  std::vector<OxDbObjectId> parts;
  EvReadScope<OxDbBlockTableRecord> space(db.modelSpaceId());
  if (!space.isOpen()) return parts;
  for (const OxDbObjectId& id : space->entityIds())
    if (id.objectClass() == PnDbPipe::desc() || id.objectClass() == PnDbStructure::desc()) parts.push_back(id);
  return parts;
}

// One attribute of the part found by its registered name: its value as a user reads it.
std::wstring attributeByName(const PnDbNetworkPart& part, const EvRmCString& name, bool asText) {
  const std::uint32_t id = PnvAttributeRegistry::instance().findId(name);
  if (id == 0) return L"(no attribute of that name)";
  PnAttribute attribute = PnAttribute::forKind(asText ? PnAttribute::eString : PnAttribute::eReal);
  attribute.setId(id);
  if (!part.getAttribute(attribute, nullptr)) return L"(not answered)";
  return asText ? std::wstring(attribute.text()) : number(attribute.realValue());
}

// The registered name of the part data attribute of a context of the part; empty when
// the part has no such field.
EvRmCString partDataAttributeName(const PnDbNetworkPart& part, int contextId) {
  const PnDataField* field = part.getPartDataFieldValue(contextId, 0);
  if (field == nullptr) return EvRmCString();
  return PnvAttributeRegistry::instance().getName(field->getAttributeId());
}

std::wstring point(const OxGePoint3d& p) { return L"(" + number(p.x) + L", " + number(p.y) + L", " + number(p.z) + L")"; }

// Each pipe's centreline as the drawing holds it: kind, ends, bulge and grade segments.
void describePipes(OxDbDatabase& db, const wchar_t* heading) {
  std::vector<OxDbObjectId> ids;
  if (!PnDbPipe::collectPipeIds(ids, &db)) return;
  say(heading);
  for (const OxDbObjectId& id : ids) {
    EvReadScope<PnDbPipe> pipe(id);
    if (!pipe.isOpen()) continue;
    const bool curved = pipe->getEntityType() == PnPipeBaseHelper::kCurvedPipe;
    OxGePoint3d start;
    OxGePoint3d end;
    pipe->getStartPoint(start);
    pipe->getEndPoint(end);
    double bulge = 0.0;
    pipe->getBulge(bulge);
    say(L"  Pipe " + id.handle().toString() + L": " + (curved ? L"curved" : L"straight") + L", " + point(start) +
        L" to " + point(end) + L", bulge " + number(bulge));
    for (int i = 0; i < pipe->numSegments(); ++i) {
      PnPipeProfileSegment segment;
      if (!pipe->getSegment(i, segment)) continue;
      say(L"    grade " + number(segment.startDistance) + L" to " + number(segment.endDistance) + L" m along the chord, elevation " +
          number(segment.startElevation) + L" to " + number(segment.endElevation));
    }
  }
}

void reportPart(const OxDbObjectId& id) {
  EvReadScope<PnDbNetworkPart> part(id);
  if (!part.isOpen()) return;
  const bool pipe = PnDbPipe::cast(part.get()) != nullptr;
  say(L"  " + std::wstring(pipe ? L"Pipe " : L"Structure ") + id.handle().toString() + L" of " +
      part->getCatalogPartName() + L":");
  say(L"    NetworkPartSizeName = " + attributeByName(*part.get(), L"NetworkPartSizeName", true));
  const int innerContext = pipe ? PnContextId::ePipeInnerDiameter : PnContextId::eStructInnerDiameter;
  const EvRmCString innerName = partDataAttributeName(*part.get(), innerContext);
  if (innerName.isEmpty()) return;
  const std::uint32_t innerId = PnvAttributeRegistry::instance().findId(innerName);
  EvRmCString description = PnvAttributeRegistry::instance().getDisplayName(innerId);
  say(L"    " + innerName + L" (" + description.trimRight() + L") = " + attributeByName(*part.get(), innerName, false) +
      L" in the drawing's metres");
}

}  // namespace

// Adds two pipes of the second size of the first pipe family and a structure of the second
// size of the first structure family to the drawing: the structure at the start of the
// first pipe, which falls straight towards the next manhole, where a curved pipe goes on.
// 0 when all were placed.
extern "C" int pnHostPlaceSampleParts(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  // The part manager builds bodies and cross-sections from the families' content.
  const HostContentWithRecipes content;
  PnDataRecord pipeSize;
  PnDataRecord structureSize;
  EvRmCString pipeLabel;
  EvRmCString structureLabel;
  EvRmCString pipeFamily;
  EvRmCString structureFamily;
  if (!content.ready() || !sampleSize(PnDomain::ePipe, 1, pipeSize, pipeLabel, pipeFamily) ||
      !sampleSize(PnDomain::eStructure, 1, structureSize, structureLabel, structureFamily)) {
    say(L"parts: the catalog has no pipe or structure sizes");
    return 1;
  }
  auto* structure = new PnDbStructure;
  // The rim is the location's z.
  structure->setLocation({0, 0, 100.0});
  structure->setSumpElevation(97.5);
  auto* pipe = new PnDbPipe;
  pipe->setEntityType(PnPipeBaseHelper::kStraightPipe);
  pipe->setLinePt1Pt2({0, 0, 98.0}, {45.5, 10, 97.4});
  // The next run bends round to the north-east through a point of its arc.
  auto* curved = new PnDbPipe;
  curved->setEntityType(PnPipeBaseHelper::kCurvedPipe);
  curved->setCurveThreePts({45.5, 10, 97.4}, {68, 14, 0}, {85, 30, 96.9});
  const OxDbObjectId structureId = place(*db, structure, PnDomain::eStructure, structureFamily, structureSize);
  const OxDbObjectId pipeId = place(*db, pipe, PnDomain::ePipe, pipeFamily, pipeSize);
  const OxDbObjectId curvedId = place(*db, curved, PnDomain::ePipe, pipeFamily, pipeSize);
  if (structureId.isNull() || pipeId.isNull() || curvedId.isNull()) {
    say(L"parts: a part could not be placed");
    return 1;
  }
  say(L"Placed a structure (" + structureLabel + L") and a straight and a curved pipe (" + pipeLabel + L")");
  describePipes(*db, L"Pipes as placed:");
  return 0;
}

// Lists the pipes' centrelines, then the pipes and structures of the drawing with their size
// name and inner diameter read by attribute name, and the elevation range they span. 0
// when there were parts.
extern "C" int pnHostReportSampleParts(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  const std::vector<OxDbObjectId> parts = placedParts(*db);
  if (parts.empty()) {
    say(L"parts: the drawing holds no pipes or structures");
    return 1;
  }
  describePipes(*db, L"Pipes after reopening:");
  say(L"Network parts, by attribute name:");
  for (const OxDbObjectId& id : parts) reportPart(id);
  double lowest = 0.0;
  double highest = 0.0;
  if (PnDbNetworkPart::getElevationRange(parts, lowest, highest) != Oxad::eOk) {
    say(L"  no elevation range");
    return 1;
  }
  say(L"  Elevation range of the " + std::to_wstring(parts.size()) + L" parts: " + number(lowest) + L" to " +
      number(highest));
  return 0;
}

// HostSectionNetworks.cpp — the command module's section pipe networks: one per network on the drawing's sample line,
// with their cut records listed before and after a save and reopening, then made ready to draw in the line's views.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "HostSectionLabels.h"

#include "land/PnDbSampleLine.h"
#include "land/PnDbSampleLineGroup.h"
#include "land/PnDbSectionView.h"
#include "ev/EvDisplayComponent.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"
#include "land/PnSectionSourceRecord.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnOpenedObject.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "win/WinNumberText.h"

namespace {

constexpr wchar_t kLabelledNetwork[] = L"Trunk Sewer";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winFixedWText(value, 3); }

// The cut records of every section pipe network of the drawing: part name, kind, low,
// high and the station of each cut point. The number of records listed.
int listCutRecords(OxDbDatabase& db) {
  std::vector<OxDbObjectId> ids;
  PnDbSectionPipeNetwork::getAllSectionPipeNetworkIds(ids, &db);
  int listed = 0;
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbSectionPipeNetwork> section(id, OxDb::kForRead);
    if (!section) continue;
    const auto* imp = PnImpSectionPipeNetwork::cast(section->implementation());
    say(L"  " + section->getName() + L": " + std::to_wstring(imp->partCuts().size()) + L" cut records");
    for (const auto& [partId, cut] : imp->partCuts()) {
      if (cut == nullptr) continue;
      std::wstring name = L"?";
      if (const PnOpenedObject<PnDbNetworkPartBase> part(partId, OxDb::kForRead); part) name = part->getName();
      std::wstring stations;
      for (const auto& point : cut->cutPoints)
        if (point != nullptr) stations += (stations.empty() ? L"" : L", ") + number(point->station);
      say(L"    " + name + L" (" + (cut->partKind == PnSectionPartCut::kPipe ? L"pipe" : L"structure") +
          L"): low " + number(cut->lowElevation) + L", high " + number(cut->highElevation) + L", station " +
          stations);
      ++listed;
    }
  }
  return listed;
}

OxDbObjectId lastSampleLine(OxDbDatabase& db) {
  std::vector<OxDbObjectId> ids;
  db.appendObjectIdsOfClass(PnDbSampleLine::desc(), ids);
  return ids.empty() ? OxDbObjectId() : ids.back();
}

// The section views of the drawing on the sample line, made known to the line (the views
// a section network draws into are the line's).
std::vector<OxDbObjectId> attachSectionViews(OxDbDatabase& db, const OxDbObjectId& lineId) {
  std::vector<OxDbObjectId> ids;
  db.appendObjectIdsOfClass(PnDbSectionView::desc(), ids);
  std::vector<OxDbObjectId> views;
  for (const OxDbObjectId& id : ids)
    if (const PnOpenedObject<PnDbSectionView> view(id, OxDb::kForRead); view && view->sampleLineId() == lineId)
      views.push_back(id);
  if (PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForWrite); line)
    for (const OxDbObjectId& id : views) line->addSectionViewId(id);
  return views;
}

// The cut parts' styles as the picture shows them: structures by their true-section faces
// (the style's default), pipes by their walls with the crossing hatch of the outer wall.
void styleCutParts(const PnImpSectionPipeNetwork& imp) {
  for (const auto& [partId, cut] : imp.partCuts()) {
    if (cut == nullptr) continue;
    OxDbObjectId styleId;
    if (const PnOpenedObject<PnDbStructure> structure(partId, OxDb::kForRead); structure) {
      styleId = structure->getStyleId();
      PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForWrite);
      if (style) PnStyleOptionTable::setInt(*style, PnStructureStyleOption::kSectionViewOptionsEx, 3);
    } else if (const PnOpenedObject<PnDbPipe> pipe(partId, OxDb::kForRead); pipe) {
      styleId = pipe->getStyleId();
      PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
      if (!style) continue;
      for (const int index : {6, 7, 8})
        if (EvDisplayComponent* component = style->getDisplayComponent(index, PnDbStyle::kSectionView))
          component->setVisible(true);
    }
  }
}

// The section pipe networks of the sample line drawn into the line's section views: the
// views made known to the line, the cut parts styled as the picture shows them and their
// true sections refreshed. The number of sections that hold cut parts.
int prepareForDrawing(OxDbDatabase& db, const OxDbObjectId& lineId) {
  if (attachSectionViews(db, lineId).empty()) return 0;
  std::vector<OxDbObjectId> ids;
  PnDbSectionPipeNetwork::getAllSectionPipeNetworkIds(ids, &db);
  int withCuts = 0;
  for (const OxDbObjectId& id : ids) {
    bool onLine = false;
    if (const PnOpenedObject<PnDbSectionPipeNetwork> section(id, OxDb::kForRead); section) {
      const auto* imp = PnImpSectionPipeNetwork::cast(section->implementation());
      onLine = imp->sampleLineId() == lineId;
      if (onLine) styleCutParts(*imp);
    }
    if (!onLine) continue;
    // Restyled parts refresh their true sections before the drawing.
    PnOpenedObject<PnDbSectionPipeNetwork> section(id, OxDb::kForWrite);
    if (!section) continue;
    if (const PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForRead); line) section->updateFromSampleLine(line.get());
    if (!PnImpSectionPipeNetwork::cast(section->implementation())->partCuts().empty()) ++withCuts;
  }
  return withCuts;
}

}  // namespace

// The entry, found by name by the host shell: 0 when every network got its section and
// the records read back as they were written.
extern "C" int pnHostSectionNetworks(OxDbDatabase* db, const wchar_t* path) {
  if (db == nullptr || path == nullptr || *path == L'\0') return 1;
  const OxDbObjectId lineId = lastSampleLine(*db);
  std::vector<OxDbObjectId> networks;
  PnDbNetwork::getNetworkIds(networks, db);
  if (lineId.isNull() || networks.empty()) {
    say(L"sections: no sample line or no network");
    return 1;
  }
  // A group of the drawing's networks, each sampled, for the sample line.
  auto* group = new PnDbSampleLineGroup;
  group->setName(L"Demo Group");
  for (const OxDbObjectId& networkId : networks) {
    PnSectionSourceRecord record;
    record.sourceId = networkId;
    record.layerName = L"C-SECT-*";
    group->addSource(record);
  }
  OxDbObjectId groupId;
  if (oxdbAppendToModelSpace(db, group, groupId) != Oxad::eOk) {
    delete group;
    say(L"sections: the sample line group was not added");
    return 1;
  }
  {
    const PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForWrite);
    const PnOpenedObject<PnDbSampleLineGroup> opened(groupId, OxDb::kForRead);
    if (!line || !opened) return 1;
    if (line->getName().empty()) line->setName(L"SL 1");
    line->setGroupId(groupId);
    bool computeNow = true;
    PnDbSectionPipeNetwork::createForSampleLine(line.get(), opened.get(), computeNow);
  }
  // The cut parts of one network get section labels with their names.
  const int labelled = HostSectionLabels::add(*db, lineId, kLabelledNetwork);
  say(L"Section pipe networks of the sample line:");
  const int before = listCutRecords(*db);
  say(L"Section labels of the parts " + std::wstring(kLabelledNetwork) + L" shows cut:");
  const std::vector<std::wstring> labelsBefore = HostSectionLabels::report(*db);
  for (const std::wstring& line : labelsBefore) say(L"  " + line);
  const std::filesystem::path file(path);
  if (db->saveAs(file) != Oxad::eOk) {
    say(L"sections: saving failed");
    return 1;
  }
  int after = 0;
  std::vector<std::wstring> labelsAfter;
  {
    OxDbHostApplicationServices* services = oxdbHostApplicationServices();
    OxDbDatabase* working = services->workingDatabase();
    OxDbDatabase reopened(false);
    if (reopened.readVexFile(file) != Oxad::eOk) {
      say(L"sections: reopening failed");
      return 1;
    }
    services->setWorkingDatabase(&reopened);
    say(L"The same after saving and reopening " + file.filename().wstring() + L":");
    after = listCutRecords(reopened);
    say(L"Its section labels:");
    labelsAfter = HostSectionLabels::report(reopened);
    for (const std::wstring& line : labelsAfter) say(L"  " + line);
    services->setWorkingDatabase(working);
  }
  if (before != after || labelled == 0 || labelsBefore != labelsAfter) return 1;
  const int drawable = prepareForDrawing(*db, lineId);
  say(std::to_wstring(drawable) + L" section pipe network(s) with cut parts drawn in the line's section view");
  return drawable > 0 ? 0 : 1;
}

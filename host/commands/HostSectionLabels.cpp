// HostSectionLabels.cpp — section labels of the demo's cut parts.
#include "HostSectionLabels.h"

#include <set>

#include "HostPlanLabels.h"
#include "ev/EvOpenScope.h"
#include "labels/PnDbPipeSectionLabel.h"
#include "labels/PnDbStructureSectionLabel.h"
#include "labels/PnLabelIds.h"
#include "land/PnDbSectionView.h"
#include "land/PnDbViewLabeling.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "win/WinNumberText.h"

namespace {

// Makes, lists and draws the name labels of parts cut by a sample line's section pipe networks.
// Adding goes from the line to its first section view, then through the matching sections to their
// cut parts, with one label created for each part. Reporting and drawing keep no list of their
// own: both ask the drawing again for its labels through this helper, pipes first and structures
// after. That order carries into the report, whose lines the section network command compares one
// by one before and after reopening.
std::vector<OxDbObjectId> allSectionLabels(OxDbDatabase& db) {
  std::set<OxDbObjectId> pipes, structures;
  PnDbPipeSectionLabel::getLabelsOfPart(pipes, {}, {}, {}, &db, false);
  PnDbStructureSectionLabel::getLabelsOfPart(structures, {}, {}, {}, &db, false);
  std::vector<OxDbObjectId> all(pipes.begin(), pipes.end());
  all.insert(all.end(), structures.begin(), structures.end());
  return all;
}

}  // namespace

int HostSectionLabels::add(OxDbDatabase& db, const OxDbObjectId& lineId, const std::wstring& networkName) {
  OxDbObjectId viewId;
  std::vector<OxDbObjectId> views;
  db.appendObjectIdsOfClass(PnDbSectionView::desc(), views);
  for (const OxDbObjectId& id : views)
    if (const EvReadScope<PnDbSectionView> view(id); view.isOpen() && view->sampleLineId() == lineId) {
      viewId = id;
      break;
    }
  // Leaving here, before the styles are added, keeps a drawing without a view of this line
  // unchanged.
  if (viewId.isNull()) return 0;
  // The names stand a little up and right of the parts' anchors.
  const OxDbObjectId pipeStyle =
      HostPlanLabels::addTextStyle(db, PnLabelId::kPipeSectionLabelStyle, L"Section Pipe Name",
                                   HostPlanLabels::kPartName, 0, 0.4, 0.4, 0.6);
  const OxDbObjectId structureStyle =
      HostPlanLabels::addTextStyle(db, PnLabelId::kStructureLabelStyle, L"Section Structure Name",
                                   HostPlanLabels::kPartName, 0, 0.4, 0.4, 0.6);
  std::vector<OxDbObjectId> sections;
  PnDbSectionPipeNetwork::getAllSectionPipeNetworkIds(sections, &db);
  int made = 0;
  for (const OxDbObjectId& sectionId : sections) {
    // The part ids are copied out so that the section and its network are closed again before
    // labels are created against the same section id.
    std::vector<OxDbObjectId> parts;
    {
      const EvReadScope<PnDbSectionPipeNetwork> section(sectionId);
      if (!section.isOpen() || section->sampleLineId() != lineId) continue;
      const EvReadScope<PnDbNetwork> network(section->sourceId());
      if (!network.isOpen() || std::wstring(network->getName().c_str()) != networkName) continue;
      // A part can have an entry with a null cut record; such a part gets no label.
      for (const auto& [partId, cut] : PnImpSectionPipeNetwork::cast(section->implementation())->partCuts())
        if (cut != nullptr) parts.push_back(partId);
    }
    for (const OxDbObjectId& partId : parts) {
      PnSectionLabelCreation args;
      args.closeAfter = true;
      args.sectionId = sectionId;
      args.partId = partId;
      args.viewId = viewId;
      args.database = &db;
      // Whatever does not open as a pipe is labelled as a structure, so the style and the label
      // class are both chosen by this one test.
      const bool pipe = EvReadScope<PnDbPipe>(partId).isOpen();
      args.styleId = pipe ? pipeStyle : structureStyle;
      const bool labelled = pipe ? PnDbPipeSectionLabel::create(args) != nullptr
                                 : PnDbStructureSectionLabel::create(args) != nullptr;
      if (labelled) ++made;
    }
  }
  return made;
}

std::vector<std::wstring> HostSectionLabels::report(OxDbDatabase& db) {
  std::vector<std::wstring> lines;
  for (const OxDbObjectId& id : allSectionLabels(db)) {
    const EvReadScope<PnDbPartSectionLabel> label(id);
    if (!label.isOpen()) continue;
    PnFeatureAnchorDefinition anchor;
    // Stays at -1 when the label has no first anchor definition, so the report line then ends in
    // -1.00 instead of a ratio along the label line.
    double ratio = -1.0;
    if (label->getFirstAnchorDefinition(anchor)) anchor.getReal(PnLabelId::kAnchorPosition, ratio);
    const bool pipe = PnDbPipeSectionLabel::cast(label.get()) != nullptr;
    lines.push_back(std::wstring(pipe ? L"pipe" : L"structure") + L" section label \"" +
                    HostPlanLabels::firstText(*label.get()) + L"\": cut " + std::to_wstring(label->getCutIndex()) +
                    L", anchor at " + winFixedWText(ratio, 2));
  }
  return lines;
}

std::size_t HostSectionLabels::draw(OxDbDatabase& db, const OxDbObjectId& viewId, EvStreamOxad& stream) {
  std::size_t drawn = 0;
  for (const OxDbObjectId& id : allSectionLabels(db)) {
    const EvReadScope<PnDbPartSectionLabel> label(id);
    // Labels of other views are skipped. The sum counts what drawLabel returns, not labels, so one
    // label can add more or less than one.
    if (label.isOpen() && label->getViewReferenceId() == viewId)
      drawn += static_cast<std::size_t>(PnDbViewLabeling::drawLabel(*label.get(), stream));
  }
  return drawn;
}

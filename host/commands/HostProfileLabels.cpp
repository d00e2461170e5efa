// HostProfileLabels.cpp — the demo's profile labels: styles, one label per part of the profile view, their report and drawing.
#include "HostProfileLabels.h"

#include <set>
#include <string>

#include "HostPlanLabels.h"
#include "ev/EvOpenScope.h"
#include "labels/PnDbCrossingPipeProfileLabel.h"
#include "labels/PnDbPipeProfileLabel.h"
#include "labels/PnDbStructureProfileLabel.h"
#include "labels/PnLabelIds.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbLabelStyleComponent.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbViewLabeling.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxGiDisplayList.h"
#include "parts/PnDbNetworkPartBase.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"
#include "profileview/PnProfilePartDrawing.h"
#include "win/WinNumberText.h"

namespace {

// Must equal the name pnHostAddProfileView gives its view, since findView compares the names
// exactly.
constexpr wchar_t kViewName[] = L"Trunk Sewer";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winFixedWText(value, 2); }

// A style of the context with one text component, moved from the anchor by the offset.
OxDbObjectId addStyle(OxDbDatabase& db, std::uint32_t context, const wchar_t* name, std::uint32_t anchorPoint,
                      const wchar_t* contents, double offsetX, double offsetY) {
  PnDbLabelStyleComponent::Text text;
  text.anchorPoint = anchorPoint;
  text.contents = contents;
  // Smaller than the 2.0 that the other addTextStyle overload takes by default.
  text.height = 1.5;
  text.offsetX = offsetX;
  text.offsetY = offsetY;
  return HostPlanLabels::addTextStyle(db, context, name, text);
}

// Goes from the view's part to the network part it stands for, because the name is kept there;
// empty when either does not open.
std::wstring partName(const OxDbObjectId& profilePartId) {
  const EvReadScope<PnDbGraphProfileNetworkPart> part(profilePartId);
  if (!part.isOpen()) return {};
  const EvReadScope<PnDbNetworkPartBase> networkPart(part->getNetworkPartId());
  return networkPart.isOpen() ? std::wstring(networkPart->getName()) : std::wstring();
}

// Where the label's first component stands: its anchor position or crossing index, and
// its location in the view.
std::wstring placeOf(const PnDbFeatureLabel& label) {
  using Imp = PnImpGraphProfileNetworkPart;
  PnFeatureAnchorDefinition anchor;
  std::wstring place;
  if (label.getFirstAnchorDefinition(anchor)) {
    // Only a crossing label is asked for its index. When that cannot be read, or for pipe and
    // structure labels, the anchor's ratio along the part is used, so a pipe label anchored half
    // way reads "anchor at 0.50".
    std::int32_t index = -1;
    double position = 0.0;
    if (label.isKindOf(PnDbCrossingPipeProfileLabel::desc()) && anchor.getInt(Imp::kCrossingIndexId, index))
      place = L"crossing " + std::to_wstring(index);
    else if (anchor.getReal(Imp::kParameterId, position))
      place = L"anchor at " + number(position);
  }
  OxGePoint3d at;
  if (label.getComponentLocation(0, at) == Oxad::eOk)
    place += L", at (" + number(at.x) + L", " + number(at.y) + L")";
  else
    place += L", not placed";
  return place;
}

}  // namespace

std::vector<OxDbObjectId> HostProfileLabels::labels(OxDbDatabase& db, const OxDbObjectId& viewId) {
  // The sets put each class in id order and drop duplicates; joining them pipes first, then
  // structures, then crossings gives the order that the drawing and the listing both follow.
  std::set<OxDbObjectId> pipes;
  std::set<OxDbObjectId> structures;
  std::set<OxDbObjectId> crossings;
  // The null part id asks for the labels of the whole view; labelOf in the placement demo passes a
  // part here to get just that part's labels.
  PnDbPipeProfileLabel::collectPipeProfileLabels(pipes, {}, viewId, &db, false);
  PnDbStructureProfileLabel::collectStructureProfileLabels(structures, {}, viewId, &db, false);
  PnDbCrossingPipeProfileLabel::getLabelsOfPart(crossings, {}, viewId, &db, false);
  std::vector<OxDbObjectId> all(pipes.begin(), pipes.end());
  all.insert(all.end(), structures.begin(), structures.end());
  all.insert(all.end(), crossings.begin(), crossings.end());
  return all;
}

std::size_t HostProfileLabels::draw(OxDbDatabase& db, const OxDbObjectId& viewId, EvStreamOxad& stream) {
  std::size_t drawn = 0;
  for (const OxDbObjectId& id : labels(db, viewId)) {
    const EvReadScope<PnDbFeatureLabel> label(id);
    // drawLabel returns the number of texts it drew, so a label may add more or less than one to
    // the sum; one that does not open adds nothing.
    if (label.isOpen()) drawn += static_cast<std::size_t>(PnDbViewLabeling::drawLabel(*label.get(), stream));
  }
  return drawn;
}

OxDbObjectId HostProfileLabels::findView(OxDbDatabase& db, const std::wstring& name) {
  std::vector<OxDbObjectId> views;
  db.appendObjectIdsOfClass(PnDbProfileView::desc(), views);
  // The first view with exactly this name wins, in the order the database lists them.
  for (const OxDbObjectId& id : views)
    if (const EvReadScope<PnDbProfileView> view(id); view.isOpen() && view->getName() == name) return id;
  return OxDbObjectId::kNull;
}

OxDbObjectId HostProfileLabels::findPart(const OxDbObjectId& viewId, const std::wstring& name) {
  std::vector<OxDbObjectId> parts;
  // A view that does not open leaves the list empty, and the search then ends in the null id.
  if (const EvReadScope<PnDbProfileView> view(viewId); view.isOpen()) view->getPartIds(parts);
  // The names compared are those of the network parts, but the id returned is that of the view's
  // part, which is what the label classes take.
  for (const OxDbObjectId& id : parts)
    if (partName(id) == name) return id;
  return OxDbObjectId::kNull;
}

const wchar_t* HostProfileLabels::kindOf(const PnDbFeatureLabel& label) {
  // The specific classes are tested first; pipe is the answer for whatever is neither a crossing
  // nor a structure label.
  if (label.isKindOf(PnDbCrossingPipeProfileLabel::desc())) return L"crossing";
  if (label.isKindOf(PnDbStructureProfileLabel::desc())) return L"structure";
  return L"pipe";
}

// The demo's profile labels, found by name by the host shell: each pipe and structure of
// the "Trunk Sewer" view and the pipe crossing it get a label; one line per label. 0 when
// every label was made.
extern "C" int pnHostProfileLabels(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  const OxDbObjectId viewId = HostProfileLabels::findView(*db, kViewName);
  if (viewId.isNull()) {
    say(L"profile labels: no profile view named " + std::wstring(kViewName));
    return 1;
  }
  // The structures are placed in the view when its parts are drawn.
  OxGiDisplayList scratch;
  // Has to run before any label is created. The scratch list is never read: the call is made for
  // the placing it does, not for its primitives.
  PnProfilePartDrawing::drawViewParts(viewId, scratch);
  // The two fields are filled in for each label from its own part, and the text is raised 1.5 from
  // the anchor.
  const OxDbObjectId pipeStyle = addStyle(*db, PnLabelId::kPipeLabelStyle, L"Trunk Sewer Pipe Profile",
                                          PnLabelId::kDefaultAnchorCode, L"<[ObjectNameHandle]> <[PipeSlope]>", 0.0, 1.5);
  const OxDbObjectId structureStyle = addStyle(*db, PnLabelId::kStructureLabelStyle, L"Trunk Sewer Structure Profile",
                                               0, L"<[ObjectNameHandle]> <[StructureRimElevation]>", -4.0, 1.5);
  // The crossing label's style is kept with the pipe label styles: a label takes its style
  // by id, whichever collection holds it.
  const OxDbObjectId crossingStyle = addStyle(*db, PnLabelId::kPipeLabelStyle, L"Trunk Sewer Crossing Name",
                                              PnLabelId::kDefaultAnchorCode, L"<[ObjectNameHandle]>", -13.0, 1.0);
  // All three styles are required before the first label is made, so a refused style ends the run
  // with no labels rather than some of them.
  if (pipeStyle.isNull() || structureStyle.isNull() || crossingStyle.isNull()) return 1;
  std::vector<OxDbObjectId> parts;
  if (const EvReadScope<PnDbProfileView> view(viewId); view.isOpen()) view->getPartIds(parts);
  int failures = 0;
  for (const OxDbObjectId& partId : parts) {
    // Both flags are copied out so that the part is closed again before a label is created on it.
    bool pipe = false;
    bool crossing = false;
    {
      const EvReadScope<PnDbGraphProfileNetworkPart> part(partId);
      if (!part.isOpen()) continue;
      pipe = part->isPipe();
      // The crossing pipe is known by its name alone, the one addCrossingPipe gives it. Under
      // another name it would get the ordinary pipe label with name and slope.
      crossing = pipe && partName(partId) == L"Crossing Pipe";
    }
    if (crossing) {
      // This create returns a collection, as a pipe may cross more than once, so failure shows as
      // an empty result and not as a null id.
      if (PnDbCrossingPipeProfileLabel::create(crossingStyle, partId, {}, viewId, {}, 0.0, db, 1, 0.0, false).empty())
        ++failures;
    } else if (pipe) {
      // Half way along the pipe, on a scale from 0 to 1.
      double position = 0.5;
      if (PnDbPipeProfileLabel::create(pipeStyle, partId, {}, viewId, {}, position, db, 1, 0.0, false).isNull())
        ++failures;
    } else if (PnDbStructureProfileLabel::create(structureStyle, partId, {}, viewId, {}, 1.0, OxGeVector3d(0, 1, 0),
                                                 db, 1, 0.0, false)
                   .isNull()) {
      ++failures;
    }
  }
  // The labels are read back from the view instead of being remembered from the loop above, so the
  // listing shows what the view holds, including labels made earlier.
  for (const OxDbObjectId& id : HostProfileLabels::labels(*db, viewId)) {
    const EvReadScope<PnDbFeatureLabel> label(id);
    if (!label.isOpen()) continue;
    say(std::wstring(HostProfileLabels::kindOf(*label.get())) + L" label \"" + HostPlanLabels::firstText(*label.get()) +
        L"\": " + placeOf(*label.get()));
  }
  // A failed label does not stop the others: the loop goes on, the listing is still printed, and
  // the failure shows only in this result.
  return failures == 0 ? 0 : 1;
}

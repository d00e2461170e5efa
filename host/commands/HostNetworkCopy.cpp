// HostNetworkCopy.cpp — the demo's network copy: "Trunk Sewer" mirrored in a second drawing, copied again, audited.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ev/EvOpenScope.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbSurface.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnDbNetworkPart.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvTextConversion.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "win/WinNumberText.h"

namespace {

// Copies a network into a second, in-memory drawing, changes the source, copies again and then
// audits the copy after planting a wrong id in it. Parts are matched across the drawings by GUID,
// because object ids belong to one drawing only. The maps and label sets taken after the first
// copy are compared with those taken after the second to tell whether ids and labels were kept.
// The order matters: the target needs its styles before the first copy, and the planted id comes
// last so that it does not disturb the comparison.
constexpr wchar_t kNetworkName[] = L"Trunk Sewer";
constexpr std::uint32_t kPipeLabelContext = 0x0F00B43B;

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

// A part without a GUID gives empty text, which then serves as its key in partsByGuid.
std::wstring guidOf(const PnDbNetworkPart& part) {
  return part.getGuid() != nullptr ? PnvTextConversion::guidText(*part.getGuid()) : std::wstring();
}

// Collects the ids first and closes the network before opening its parts. A later part with the
// same GUID text replaces the earlier one, so the map's size counts distinct GUIDs. A network that
// does not open gives an empty map.
std::map<std::wstring, OxDbObjectId> partsByGuid(const OxDbObjectId& networkId) {
  std::map<std::wstring, OxDbObjectId> parts;
  std::vector<OxDbObjectId> ids;
  {
    EvReadScope<PnDbNetwork> network(networkId);
    if (network.isOpen()) network->getPartIds(ids);
  }
  for (const OxDbObjectId& id : ids) {
    EvReadScope<PnDbNetworkPart> part(id);
    if (part.isOpen()) parts[guidOf(*part.get())] = id;
  }
  return parts;
}

// The label lookups are function pointers that may be unset, and an unset one is skipped. The set
// counts a label once even if it is reached through several parts.
std::set<OxDbObjectId> planLabels(const std::map<std::wstring, OxDbObjectId>& parts, OxDbDatabase* db) {
  std::set<OxDbObjectId> labels;
  const auto pipeLabels = pnNetworkSlots().getPipeLabelsOfPart;
  const auto structureLabels = pnNetworkSlots().getStructureLabelsOfPart;
  for (const auto& [guid, id] : parts) {
    if (pipeLabels != nullptr) pipeLabels(labels, id, db, true);
    if (structureLabels != nullptr) structureLabels(labels, id, db, true);
  }
  return labels;
}

// Used both for the first copy into the new network and for the repeat into the filled one. Both
// scopes close on return, so the caller can open either network again at once.
Oxad::ErrorStatus copyNetwork(const OxDbObjectId& targetId, const OxDbObjectId& sourceId) {
  EvReadScope<PnDbNetwork> source(sourceId);
  EvWriteScope<PnDbNetwork> target(targetId);
  if (!source.isOpen() || !target.isOpen()) return Oxad::eInvalidInput;
  return target->implementation()->copyFrom(source->implementation());
}

}  // namespace

// "Trunk Sewer" of the drawing copied into a network of a second drawing and listed; one
// of its pipes lengthened and the network copied again (the copies keep their ids and
// labels); a structure's id planted in the copy's pipe list and the copy audited with
// fixing.
extern "C" int pnHostNetworkCopy(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  std::map<std::wstring, OxDbObjectId> networks;
  PnDbNetwork::getNetworkNameMap(networks, db);
  const auto found = networks.find(kNetworkName);
  if (found == networks.end()) {
    say(L"network copy: the drawing has no \"Trunk Sewer\"");
    return 1;
  }
  const OxDbObjectId sourceId = found->second;
  OxDbDatabase mirror;
  // Stays open after create so that the label style can be set on it below. It must be closed
  // before copyNetwork opens the same network for write.
  PnDbNetwork* created = nullptr;
  OxDbObjectId targetId;
  if (PnDbNetwork::create(&mirror, kNetworkName, created) != Oxad::eOk ||
      mirror.addOxDbObject(targetId, created, mirror.modelSpaceId()) != Oxad::eOk) {
    say(L"network copy: no network could be made in the second drawing");
    return 1;
  }
  // The second drawing has the surface and the part styles the source's parts name.
  auto* surface = new PnDbSurface;
  surface->setName(L"Finished Grade");
  // Only receives the ids that addOxDbObject hands back; nothing below reads it.
  OxDbObjectId id;
  mirror.addOxDbObject(id, surface, mirror.modelSpaceId());
  surface->close();
  for (auto [style, name] : {std::pair<PnDbStyle*, const wchar_t*>{new PnDbPipeStyle, L"Basic Pipe"},
                             std::pair<PnDbStyle*, const wchar_t*>{new PnDbStructureStyle, L"Basic Structure"}}) {
    style->setName(name);
    mirror.addOxDbObject(id, style, mirror.namedObjectsDictionaryId());
    style->close();
  }
  // The mirror labels its pipes in plan with a style of its own.
  PnAttribute labelStyle(PnNetworkAttribute::kPipePlanLabelStyle);
  // The style is added to the mirror, not the source drawing, because the attribute stores an
  // object id and the network needs one from its own drawing.
  labelStyle.setObjectIdValue(PnDbLabelStyle::addToCollection(&mirror, kPipeLabelContext, new PnDbLabelStyle));
  created->setAttribute(labelStyle, nullptr);
  created->close();

  if (const Oxad::ErrorStatus es = copyNetwork(targetId, sourceId); es != Oxad::eOk) {
    say(std::wstring(L"network copy: the copy failed (") + Oxad::errorStatusText(es) + L")");
    return 1;
  }
  {
    EvWriteScope<PnDbNetwork> target(targetId);
    // Run after the copy, when the network has parts to label.
    target->createDefaultPlanLabels();
  }
  const std::map<std::wstring, OxDbObjectId> sourceParts = partsByGuid(sourceId);
  const std::map<std::wstring, OxDbObjectId> copies = partsByGuid(targetId);
  std::size_t sameGuids = 0;
  for (const auto& [guid, id] : copies) {
    EvReadScope<PnDbNetworkPart> part(id);
    const bool same = sourceParts.count(guid) != 0;
    sameGuids += same ? 1 : 0;
    say(L"  " + std::wstring(part->getName()) + L"  " + guid + (same ? L"  = source" : L"  (not in the source)"));
  }
  const std::set<OxDbObjectId> labels = planLabels(copies, &mirror);
  say(std::to_wstring(copies.size()) + L" parts copied into the second drawing, " + std::to_wstring(sameGuids) +
      L" with the source's GUID, " + std::to_wstring(labels.size()) + L" plan labels");

  // A source pipe's end moves; the copy follows, its parts and labels stay.
  OxDbObjectId movedPipe;
  // Takes the first part in GUID order that opens as a pipe, and moves its end by 1 in x: an end
  // at 45.50 goes to 46.50. The break closes the pipe before the second copy reads it. Nothing
  // here moves it back, so the source drawing keeps the change.
  for (const auto& [guid, id] : sourceParts) {
    EvWriteScope<PnDbPipe> pipe(id);
    if (!pipe.isOpen()) continue;
    OxGePoint3d end;
    pipe->getEndPoint(end);
    pipe->setEndPoint(end + OxGeVector3d(1.0, 0.0, 0.0));
    movedPipe = id;
    break;
  }
  if (copyNetwork(targetId, sourceId) != Oxad::eOk) return 1;
  const std::map<std::wstring, OxDbObjectId> again = partsByGuid(targetId);
  const std::set<OxDbObjectId> labelsAgain = planLabels(again, &mirror);
  std::wstring lengths;
  // A list of one, so that `continue` can skip the text when no pipe was moved; `lengths` then
  // stays empty.
  for (const OxDbObjectId& id : {movedPipe}) {
    EvReadScope<PnDbNetworkPart> source(id);
    if (!source.isOpen()) continue;
    // The source pipe's id means nothing in the mirror, so its GUID is used to find the copy.
    EvReadScope<PnDbPipe> copy(again.at(guidOf(*source.get())));
    OxGePoint3d end;
    copy->getEndPoint(end);
    lengths = L"; the moved pipe's copy ends at x " + winFixedWText(end.x, 2);
  }
  // The map comparison covers GUIDs and object ids together, so a part made anew under the same
  // GUID would show as "ids changed".
  say(L"copied again after a pipe end moved: " + std::wstring(again == copies ? L"every part kept its id" : L"ids changed") +
      L", " + std::wstring(labelsAgain == labels ? L"every plan label kept" : L"labels changed") + lengths);

  // A structure's id in the copy's pipe list: the audit reports it and drops it.
  OxDbObjectId structure;
  // The class is read from the id without opening the part. With several parts that are not pipes,
  // the last in GUID order is taken.
  for (const auto& [guid, id] : again)
    if (id.objectClass() != nullptr && !id.objectClass()->isDerivedFrom(PnDbPipe::desc())) structure = id;
  OxDbAuditInfo info(true);
  Oxad::ErrorStatus audited = Oxad::eOk;
  {
    EvWriteScope<PnDbNetwork> target(targetId);
    auto* imp = PnImpNetwork::cast(target->implementation());
    // Goes to the implementation object to put the id straight into the pipe list, and audits
    // within the same write scope.
    imp->addPipeId(structure);
    audited = imp->audit(&info);
  }
  for (const std::wstring& line : info.reportLines()) say(L"  audit: " + line);
  say(L"audit with fixing: " + std::to_wstring(info.numErrors()) + L" found, " + std::to_wstring(info.numFixes()) +
      L" fixed, result " + std::to_wstring(static_cast<int>(audited)));
  // Success is eFixedAllErrors and not eOk: with a wrong id planted, an audit that found nothing
  // to fix has missed it.
  return audited == Oxad::eFixedAllErrors ? 0 : 1;
}

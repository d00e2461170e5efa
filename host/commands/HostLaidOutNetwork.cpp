// HostLaidOutNetwork.cpp — the command module's layout road: a network of three structures and two pipes from the parts list.
//
// Like the layout commands it creates a network for the drawing's parts list, places three
// structures of the list's structure family and joins them with two pipes of its pipe
// family, all inside one transaction. The report lists the network the way a network
// browser does: its name and counts, each pipe with its ends, size, slope and structures,
// each structure with its location, rim and sump.
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HostPlanLabels.h"
#include "HostRulesGrade.h"
#include "HostContentWithRecipes.h"
#include "HostSamplePartsList.h"
#include "catalog/PnPartCatalogMap.h"
#include "ev/EvOpenScope.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "network/PnNetworkCreationParams.h"
#include "network/PnNetworkPartPlacement.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUtil.h"
#include "ox/OxHostContentSetup.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnPartMgr.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvCreationContext.h"
#include "siblings/PnParamPartClasses.h"
#include "siblings/PnParamPartServices.h"
#include "structure/PnDbStructure.h"
#include "win/WinNoCase.h"
#include "win/WinRegistryStore.h"
#include "win/WinText.h"
#include "win/WinNumberText.h"

namespace {

// Lays out a small pipe network in a drawing, then lists it and runs its design rules through two
// further entries. The layout takes one pipe family and one structure family from the parts list,
// creates the network, gives it label styles, and adds structures before the pipes that join them.
// The entries share nothing but this name: the report and the rules look the network up again
// through findLaidOutNetwork, so a network of exactly this name must already be in the drawing.
// Each entry answers 0 for success and 1 for failure.
constexpr wchar_t kNetworkName[] = L"Trunk Sewer";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winGeneralWText(value, 4); }

std::wstring point(const OxGePoint3d& p) { return L"(" + number(p.x) + L", " + number(p.y) + L", " + number(p.z) + L")"; }

// The first family item of the domain that is not the null structure, with its first size filter.
bool firstFamily(const OxDbObjectId& listId, std::int32_t domain, std::wstring& familyId, OxDbObjectId& filterId) {
  EvReadScope<PnDbPartList> list(listId);
  if (!list.isOpen()) return false;
  for (int i = 0; i < list->getPartFamilyCount(); ++i) {
    EvReadScope<PnDbPartFamilyItem> item(list->getPartFamilyAt(i));
    // An item without size filters is passed over because its filter at index 0 is read below. The
    // null structure's id is compared without regard to case, so its spelling in the list does not
    // matter.
    if (!item.isOpen() || item->getDomain() != domain || item->getSizeFilterCount() == 0 ||
        WinNoCase::equals(item->getFamilyId(), PnPartMgr::kNullStructureFamilyId))
      continue;
    familyId = item->getFamilyId();
    filterId = item->getSizeFilterAt(0);
    return true;
  }
  // Both output arguments are still as the caller passed them when no item fits.
  return false;
}

std::wstring nameOf(const OxDbObjectId& id) {
  EvReadScope<PnDbNetworkPartBase> part(id);
  return part.isOpen() ? std::wstring(part->getName()) : std::wstring(L"(none)");
}

// The lookup is exact, case included, as the map compares plain wstrings. A missing name gives
// kNull, which the callers do not test: they hand the id to a read scope and rely on isOpen.
OxDbObjectId findLaidOutNetwork(OxDbDatabase& db) {
  std::map<std::wstring, OxDbObjectId> networks;
  PnDbNetwork::getNetworkNameMap(networks, &db);
  const auto it = networks.find(kNetworkName);
  return it == networks.end() ? OxDbObjectId::kNull : it->second;
}

}  // namespace

// Checks everything the layout depends on (parts list, both families, content, network, label
// styles) before the transaction starts, so those failures can return at once. From
// startTransaction on, a failure only sets `code`, and control still runs down to endTransaction.
extern "C" int pnHostLayOutNetwork(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  const OxDbObjectId list = HostSamplePartsList::find(db);
  if (list.isNull()) {
    say(L"layout: the drawing has no parts list \"" + std::wstring(HostSamplePartsList::kName) + L"\"");
    return 1;
  }
  std::wstring pipeFamily;
  std::wstring structureFamily;
  OxDbObjectId pipeFilter;
  OxDbObjectId structureFilter;
  if (!firstFamily(list, PnDomain::ePipe, pipeFamily, pipeFilter) ||
      !firstFamily(list, PnDomain::eStructure, structureFamily, structureFilter)) {
    say(L"layout: the parts list has no pipe or structure family");
    return 1;
  }
  // Held in a named local so that it lives until the function returns, and so outlasts the
  // addStructure and addPipe calls that draw on the sample families.
  const HostContentWithRecipes content;
  if (!content.ready()) {
    say(L"layout: no content drawings for the sample families");
    return 1;
  }
  PnNetworkCreationParams params;
  params.database = db;
  params.nameTemplate = kNetworkName;
  params.description = L"Laid out from the parts list";
  params.partsList = list;
  const PnvCreationContext context{kNetworkName};
  // The new network's id comes back in params.newNetwork, which is why the status and the id are
  // both tested.
  if (PnDbNetwork::createNetwork(&context, params) != Oxad::eOk || params.newNetwork.isNull()) {
    say(L"layout: the network could not be created");
    return 1;
  }
  // The network labels each part it lays out from label styles of its own.
  if (!HostPlanLabels::addStyles(*db, params.newNetwork)) {
    say(L"layout: the network's plan label styles could not be made");
    return 1;
  }
  OxDbTransactionManager* transactions = db->transactionManager();
  transactions->startTransaction();
  int code = 0;
  {
    // The inner block closes the network's write scope before endTransaction is called.
    EvWriteScope<PnDbNetwork> network(params.newNetwork);
    const bool opened = network.isOpen();
    // No early return here, as the transaction is already open. The loops below test `opened` or
    // `code` and do nothing when the network did not open.
    if (!opened) {
      say(L"layout: the new network does not open");
      code = 1;
    }
    // The name templates are set before the first part is added, so they are already in place when
    // addStructure and addPipe run.
    for (const auto& [id, text] : {std::pair{PnNetworkAttribute::kPipeNameTemplate, L"Pipe <[Next Counter]>"},
                                   std::pair{PnNetworkAttribute::kStructureNameTemplate, L"MH <[Next Counter]>"}}) {
      if (!opened) break;
      PnAttribute value(id);
      value.setText(text);
      network->setAttribute(value, nullptr);
    }
    // The z of each place is the structure's elevation, from which the pipe ends below are
    // measured downwards.
    const OxGePoint3d places[] = {{0, 0, 100.0}, {45.5, 10, 99.2}, {90, 12.5, 97.8}};
    OxDbObjectId structures[3];
    // A structure that fails does not stop the loop, so one run reports each one that could not be
    // added. Messages count from 1, the array from 0.
    for (int i = 0; opened && i < 3; ++i) {
      const Oxad::ErrorStatus es =
          network->addStructure(structureFamily, structureFilter, places[i], 0.0, structures[i], false);
      if (es != Oxad::eOk || structures[i].isNull()) {
        say(L"layout: structure " + std::to_wstring(i + 1) + L" not added: status " + std::to_wstring(es));
        code = 1;
      }
    }
    // Pipe i joins structures i and i + 1, so two pipes need all three ids; a single failed
    // structure leaves `code` at 1 and no pipe is tried. A failed pipe ends the loop in the same
    // way.
    for (int i = 0; code == 0 && i < 2; ++i) {
      OxDbObjectId pipe;
      // The start lies 2.0 below its structure's place and the end 2.1 below the next one's. For
      // the first pipe that is 100.0 - 2.0 = 98.0 down to 99.2 - 2.1 = 97.1, a fall of 0.9 over
      // about 46.6 in plan.
      const PnNetworkPartPlacement start =
          PnNetworkPartPlacement::atStructure(structures[i], {places[i].x, places[i].y, places[i].z - 2.0});
      const PnNetworkPartPlacement end =
          PnNetworkPartPlacement::atStructure(structures[i + 1], {places[i + 1].x, places[i + 1].y, places[i + 1].z - 2.1});
      const Oxad::ErrorStatus es = network->addPipe(pipeFamily, pipeFilter, start, end, true, pipe, false);
      // A structure that cannot be re-sized for its new pipe keeps its size; the pipe stays.
      if (pipe.isNull()) {
        say(L"layout: pipe " + std::to_wstring(i + 1) + L" not added: status " + std::to_wstring(es));
        code = 1;
      }
    }
  }
  transactions->endTransaction();
  return code;
}

// Reads the network from the drawing, not from anything the layout kept, so it can also report on
// a drawing that was saved and reopened. `heading` must point to text, since it is turned into a
// wstring. Pipes or structures that do not open are left out of the list but still count in the
// totals.
extern "C" int pnHostReportLaidOutNetwork(OxDbDatabase* db, const wchar_t* heading) {
  if (db == nullptr) return 1;
  const OxDbObjectId id = findLaidOutNetwork(*db);
  EvReadScope<PnDbNetwork> network(id);
  if (!network.isOpen()) {
    say(L"layout: no network \"" + std::wstring(kNetworkName) + L"\"");
    return 1;
  }
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  network->getPipeIds(pipes);
  network->getStructureIds(structures);
  say(heading);
  say(L"  network \"" + std::wstring(network->getName()) + L"\": " + std::to_wstring(pipes.size()) + L" pipes, " +
      std::to_wstring(structures.size()) + L" structures");
  for (const OxDbObjectId& pipeId : pipes) {
    EvReadScope<PnDbPipe> pipe(pipeId);
    if (!pipe.isOpen()) continue;
    OxGePoint3d start;
    OxGePoint3d end;
    pipe->getStartPoint(start);
    pipe->getEndPoint(end);
    double slope = 0.0;
    pipe->getSlope(slope);
    // Index 1 is printed as the "from" part and 2 as the "to" part; nameOf writes "(none)" for an
    // end whose part does not open.
    say(L"    pipe " + std::wstring(pipe->getName()) + L": " + point(start) + L" to " + point(end) + L", inner " +
        number(pipe->getInnerDiameterOrWidth()) + L", slope " + number(slope) + L", from " +
        nameOf(pipe->getConnectedPartAt(1)) + L" to " + nameOf(pipe->getConnectedPartAt(2)));
  }
  for (const OxDbObjectId& structureId : structures) {
    EvReadScope<PnDbStructure> structure(structureId);
    if (!structure.isOpen()) continue;
    say(L"    structure " + std::wstring(structure->getName()) + L" at " + point(structure->getLocation()) +
        L", rim " + number(structure->getRimElevation()) + L", sump " + number(structure->getSumpElevation()));
  }
  return 0;
}

// The design rules of the laid-out network's parts: each part's rule pass, then its
// validation pass; the rules tell their changes and findings on the command line.
extern "C" int pnHostApplyLaidOutRules(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  // The ids are copied out, pipes first and then structures, so that the network's read scope is
  // closed before the parts are opened for write.
  std::vector<OxDbObjectId> parts;
  {
    EvReadScope<PnDbNetwork> network(findLaidOutNetwork(*db));
    if (!network.isOpen()) return 1;
    std::vector<OxDbObjectId> structures;
    network->getPipeIds(parts);
    network->getStructureIds(structures);
    parts.insert(parts.end(), structures.begin(), structures.end());
  }
  say(L"Design rules of the laid-out network:");
  // The grade is given before any rule runs. If that fails, the rules still run, but the entry
  // answers 1.
  int code = hostGiveRulesGrade(*db, parts) ? 0 : 1;
  for (const OxDbObjectId& id : parts) {
    EvWriteScope<PnDbNetworkPart> part(id);
    if (!part.isOpen()) continue;
    // Validation comes second so that it judges the part as the rules have left it. It runs even
    // when applyRules fails, and the message shows both statuses.
    const Oxad::ErrorStatus applied = part->applyRules();
    const Oxad::ErrorStatus validated = part->validateRules();
    if (applied != Oxad::eOk || validated != Oxad::eOk) {
      say(L"  rules of " + std::wstring(part->getName()) + L": status " + std::to_wstring(applied) + L" / " +
          std::to_wstring(validated));
      // One bad part marks the whole run as failed, yet the loop goes on to the remaining parts.
      code = 1;
    }
  }
  return code;
}

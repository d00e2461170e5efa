// HostPartOperations.cpp — the demo's part operations on the laid-out network: a lowered pipe end and its structure, a pipe swapped to the next size, each part's size filter.
#include <map>
#include <string>
#include <vector>

#include "catalog/PnDataRecord.h"
#include "ev/EvOpenScope.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnNetworkLayoutSupport.h"
#include "partslist/PnPartMgr.h"
#include "partslist/PnPipeMatcher.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeRegistry.h"
#include "structure/PnDbStructure.h"
#include "win/WinNumberText.h"

namespace {

constexpr wchar_t kNetworkName[] = L"Trunk Sewer";
// Subtracted from the end invert as the drawing stores it: 11.9 becomes 11.4.
constexpr double kLowering = 0.5;

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winFixedWText(value, 3); }

// The height is worked out here as rim minus sump: 13.6 and 10.1 print 3.500. An end that joins
// nothing gives "(no structure)".
std::wstring structureLine(const OxDbObjectId& id) {
  EvReadScope<PnDbStructure> structure(id);
  if (!structure.isOpen()) return L"(no structure)";
  return std::wstring(structure->getName()) + L": rim " + number(structure->getRimElevation()) + L", sump " +
         number(structure->getSumpElevation()) + L", height " +
         number(structure->getRimElevation() - structure->getSumpElevation());
}

std::wstring filterName(const OxDbObjectId& id) {
  EvReadScope<PnDbPartSizeFilter> filter(id);
  return filter.isOpen() ? std::wstring(filter->getName()) : std::wstring(L"(none)");
}

// The filter after the given one in its family item; null when it is the last.
OxDbObjectId nextFilter(const OxDbObjectId& filterId, EvRmCString& familyId) {
  // The family id is handed back even when no next size exists. Filter and item are opened one
  // after the other, with only the owner's id carried between them.
  OxDbObjectId itemId;
  {
    EvReadScope<PnDbPartSizeFilter> filter(filterId);
    if (!filter.isOpen()) return OxDbObjectId::kNull;
    itemId = filter->ownerId();
  }
  EvReadScope<PnDbPartFamilyItem> item(itemId);
  if (!item.isOpen()) return OxDbObjectId::kNull;
  familyId = item->getFamilyId();
  // Stopping one short keeps i + 1 in range. With three filters i takes 0 and 1, so the filter at
  // 2 finds no match and the answer is null, as it is for an item with no filters.
  for (int i = 0; i + 1 < item->getSizeFilterCount(); ++i)
    if (item->getSizeFilterAt(i) == filterId) return item->getSizeFilterAt(i + 1);
  return OxDbObjectId::kNull;
}

}  // namespace

// Lowers, swaps and re-matches the first pipe of the network, then lists the size of each part.
// The result is 0 only if the invert was set and the swap gave status 0; the match and the list
// are only reported.
extern "C" int pnHostPartOperations(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  std::map<std::wstring, OxDbObjectId> networks;
  PnDbNetwork::getNetworkNameMap(networks, db);
  const auto found = networks.find(kNetworkName);
  if (found == networks.end()) {
    say(L"part operations: no network \"" + std::wstring(kNetworkName) + L"\"");
    return 1;
  }
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  {
    EvReadScope<PnDbNetwork> network(found->second);
    network->getPipeIds(pipes);
    network->getStructureIds(structures);
  }
  if (pipes.empty()) return 1;
  const OxDbObjectId pipeId = pipes.front();

  // The first pipe's end goes down; its end structure follows it.
  OxDbObjectId endStructure;
  std::wstring pipeName;
  {
    EvReadScope<PnDbPipe> pipe(pipeId);
    if (!pipe.isOpen()) return 1;
    pipeName = pipe->getName();
    // Slot 2 is the pipe's end, the same end whose invert is lowered below.
    endStructure = pipe->getConnectedPartAt(2);
  }
  say(L"  before: " + structureLine(endStructure));
  int lowered = 0;
  {
    EvWriteScope<PnDbPipe> pipe(pipeId);
    PnAttribute invert(PnvAttributeRegistry::instance().findId(L"EndInvertElevation"));
    // The attribute is read first because the new value is relative to the old one, and the same
    // object then carries it back. If the read fails, lowered stays 0 and the line says
    // "(refused)".
    if (pipe->getAttribute(invert, nullptr) != 0) {
      invert.setRealValue(invert.realValue() - kLowering);
      lowered = pipe->setAttribute(invert, nullptr);
    }
  }
  say(L"  " + pipeName + L": end invert lowered by " + number(kLowering) + (lowered ? L"" : L" (refused)"));
  // Printed once the pipe is closed again, so that the two structure lines show what the lowering
  // did to the structure.
  say(L"  after:  " + structureLine(endStructure));

  // The pipe takes the next size of its family item.
  OxDbObjectId current;
  PnNetworkUtils::findPartSizeFilter(pipeId, current);
  EvRmCString familyId;
  const OxDbObjectId next = nextFilter(current, familyId);
  // Stays -1 when the pipe already has the last size of its item, which makes the whole step
  // answer 1.
  int swapped = -1;
  if (next.isValid()) PnNetworkUtils::swapPartSize(swapped, pipeId, familyId, next);
  say(L"  " + pipeName + L": swapped from " + filterName(current) + L" to " + filterName(next) + L" (status " +
      std::to_wstring(swapped) + L")");

  // A pipe described only by its shape and inner diameter finds the swapped pipe's size.
  {
    OxDbObjectId listId;
    {
      EvReadScope<PnDbNetwork> network(found->second);
      listId = PnNetworkLayout::networkObjectId(*network.get(), PnNetworkAttribute::kPartList);
    }
    // Sizes are described in the catalog's units.
    double diameter = 0.0;
    {
      EvReadScope<PnDbPipe> pipe(pipeId);
      PnDataField* field = nullptr;
      const PnDataRecord* sizes = pipe->getPartSizeRecord();
      // The field found here supplies the units for the scale. A drawing value of 0.3 with a scale
      // of 1000 gives 300; without such a field the diameter stays 0.
      if (sizes != nullptr && sizes->findFieldByType(PnContextId::ePipeInnerDiameter, field))
        diameter = pipe->getPartDataDouble(PnContextId::ePipeInnerDiameter, 0) *
                   PnNetworkUtils::getUnitsScaleFromDrawing(db, field);
    }
    PnPipeMatcher matcher(listId);
    PnPartMgr manager(matcher.getCatalog());
    OxDbObjectId matched;
    // Runs after the swap, so the diameter is that of the new size; a circular shape needs no
    // further dimension, hence the two zeros.
    matcher.findOrAddSizeFilter(matched, manager, PnPartTypeId::ePipe, PnSweptShape::eCircular, diameter, 0.0, 0.0,
                                L"", L"");
    say(L"  a circular pipe described by its inner diameter " + number(diameter) + L" matches " + filterName(matched));
  }

  std::vector<OxDbObjectId> parts = pipes;
  parts.insert(parts.end(), structures.begin(), structures.end());
  for (const OxDbObjectId& id : parts) {
    OxDbObjectId filter;
    // The filter is printed whatever the answer; the flag only tells an exact match from a
    // proposed one.
    const bool exact = PnNetworkUtils::findPartSizeFilter(id, filter);
    EvReadScope<PnDbNetworkPartBase> part(id);
    if (!part.isOpen()) continue;
    say(L"  " + std::wstring(part->getName()) + L": " + filterName(filter) + (exact ? L" (exact)" : L" (proposed)"));
  }
  return lowered != 0 && swapped == 0 ? 0 : 1;
}

// PnDbNetworkPartRepair.cpp — the network's repair pass: pipe records from their size filters, structure blocks and bodies, the report.
#include <string>
#include <vector>

#include "frame/PnResourceModule.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnPartRecordRefresh.h"
#include "pnv/PnvDrawingService.h"
#include "pnv/PnvFrameworkLink.h"
#include "pnv/PnvTextConversion.h"

namespace {

// Repairs the parts of a network and prints the outcome on the command line. checkAndRebuildParts,
// at the end, drives the pass: pipes are refreshed from the size filter they refer to, then the
// structures take one of two routes. In an unmarked network they are named or rebuilt in place and
// sorted into lists for a report; in a marked one their blocks are copied from the source drawing,
// matched by guid. The steps hand each other part ids rather than open objects, and the helpers
// open what they need for a short scope.
constexpr int kRepairedMessage = 2543;
constexpr int kUnchangedMessage = 2544;
constexpr int kNoSizeFilterMessage = 2542;
constexpr wchar_t kAnonymousBlockName[] = L"*U";
constexpr wchar_t kNameSeparator[] = L", ";
// The drawing service's mode for a drawing read for reference.
constexpr int kReferenceMode = 1;

// The resource text with each "%s" replaced by the next argument in turn.
std::wstring formatMessage(int id, std::initializer_list<std::wstring> arguments) {
  std::wstring text = loadModuleString(id);
  std::size_t from = 0;
  for (const std::wstring& argument : arguments) {
    const std::size_t at = text.find(L"%s", from);
    // Surplus arguments are dropped, and placeholders beyond the last argument stay in the text.
    if (at == std::wstring::npos) break;
    text.replace(at, 2, argument);
    // The search resumes behind the inserted text, so a "%s" inside a part name is not taken for a
    // placeholder. With "%s in %s" and the arguments "A%s" and "B", the first replacement gives
    // "A%s in %s" and sets from to 3; the second then finds the "%s" at 7 and gives "A%s in B".
    from = at + argument.size();
  }
  return text;
}

void printPartName(const OxDbObjectId& id) {
  const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForRead);
  if (part) OxEdCommandLine::print(std::wstring(part->getName()) + L"\n");
}

std::wstring joinPartNames(const std::vector<OxDbObjectId>& ids) {
  std::wstring joined;
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForRead);
    if (!part) continue;
    if (!joined.empty()) joined += kNameSeparator;
    joined += part->getName();
  }
  return joined;
}

void buildPartReport(const std::vector<OxDbObjectId>& repaired, const std::vector<OxDbObjectId>& unchanged,
                     const std::vector<OxDbObjectId>& noSizeFilter) {
  // The test is on the joined names, not on the list: parts that cannot be opened add no name, so
  // a list of such parts prints no message.
  if (const std::wstring names = joinPartNames(repaired); !names.empty())
    OxEdCommandLine::print(formatMessage(kRepairedMessage, {names}) + L"\n");
  if (const std::wstring names = joinPartNames(unchanged); !names.empty())
    OxEdCommandLine::print(formatMessage(kUnchangedMessage, {names}) + L"\n");
  if (const std::wstring names = joinPartNames(noSizeFilter); !names.empty()) {
    std::wstring contexts;
    for (const int context : PnNetworkUtils::getFrameGrateCoverContextIds()) {
      if (!contexts.empty()) contexts += kNameSeparator;
      contexts += PnNetworkPartEnumMapMgr::getContextDisplayName(context);
    }
    OxEdCommandLine::print(formatMessage(kNoSizeFilterMessage, {names, contexts}) + L"\n");
  }
}

// Gives an unnamed definition block of a structure (not a null structure) the anonymous
// name; whether it was named.
bool renamePartSymbolRecord(const OxDbObjectId& partId) {
  OxDbObjectId definitionId;
  {
    // Part, definition and block are opened one after the other, each in its own scope, so the
    // read of the block has ended before it is opened for write below.
    const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    if (!part || part->getPartType() == PnPartTypeId::eStructNull) return false;
    definitionId = part->getPartDefId();
  }
  OxDbObjectId blockId;
  {
    const PnOpenedObject<PnDbNetworkPartDef> definition(definitionId, OxDb::kForRead);
    if (!definition) return false;
    blockId = definition->getBlockId();
  }
  {
    const PnOpenedObject<OxDbBlockTableRecord> block(blockId, OxDb::kForRead);
    if (!block || !block->getName().empty()) return false;
  }
  const PnOpenedObject<OxDbBlockTableRecord> block(blockId, OxDb::kForWrite);
  return block && block->setName(kAnonymousBlockName) == Oxad::eOk;
}

void rebuildStructureParts(const std::vector<OxDbObjectId>& structures) {
  std::vector<OxDbObjectId> repaired;
  std::vector<OxDbObjectId> unchanged;
  std::vector<OxDbObjectId> noSizeFilter;
  for (const OxDbObjectId& id : structures) {
    PnNetworkUtils::StructureRepairEntry entry;
    entry.structureId = id;
    // A successful rename counts as the repair, and the body is then not rebuilt in this pass,
    // because || stops at the first true.
    if (renamePartSymbolRecord(id) || PnNetworkUtils::rebuildStructureBody(entry)) {
      repaired.push_back(id);
      continue;
    }
    unchanged.push_back(id);
    // The rename has failed by now, so rebuildStructureBody has run with this entry before
    // sizeFilterFound is read. Such a structure is in both lists and is named in two messages.
    if (entry.sizeFilterFound == 0) noSizeFilter.push_back(id);
  }
  buildPartReport(repaired, unchanged, noSizeFilter);
}

std::wstring partGuidText(const PnDbNetworkPart& part) {
  const WinGuid* guid = part.getGuid();
  return guid != nullptr ? PnvTextConversion::guidText(*guid) : std::wstring();
}

// The blocks of the local structures that mirror the source network's, rebuilt from them.
void rebuildStructureBlocksFromSource(const PnImpNetwork& network) {
  std::wstring path;
  OxDbHandle handle;
  OxDbDatabase* source = nullptr;
  // The steps build on each other: path, then database, then the network's id from its handle. A
  // failure in one of them ends the pass without a message and leaves the local blocks as they
  // are.
  if (!PnvFrameworkLink::getSourcePath(&network, path) ||
      PnvDrawingService::provideDatabase(path, kReferenceMode, source) != Oxad::eOk || source == nullptr)
    return;
  OxDbObjectId sourceNetworkId;
  if (!PnvFrameworkLink::getSourceHandle(&network, handle) ||
      source->getOxDbObjectId(sourceNetworkId, false, handle) != Oxad::eOk)
    return;
  std::vector<OxDbObjectId> sourceStructures;
  {
    const PnOpenedObject<PnDbNetwork> sourceNetwork(sourceNetworkId, OxDb::kForRead);
    if (!sourceNetwork) return;
    sourceNetwork->getStructureIds(sourceStructures);
  }
  const auto& prior = network.workingMaps().priorPartByGuid;
  for (const OxDbObjectId& sourceId : sourceStructures) {
    std::wstring guid;
    {
      const PnOpenedObject<PnDbNetworkPart> part(sourceId, OxDb::kForRead);
      if (!part) continue;
      guid = partGuidText(*part);
    }
    const auto local = prior.find(guid);
    // A source structure whose guid has no entry in the network's working map has no local
    // counterpart and is passed over.
    if (local == prior.end()) continue;
    PnNetworkUtils::StructureRepairEntry entry;
    entry.structureId = local->second;
    if (PnNetworkUtils::copyStructureDefBlock(entry, sourceId)) printPartName(local->second);
  }
}

}  // namespace

bool PnDbNetwork::checkAndRebuildParts() {
  const PnImpNetwork* imp = readable();
  // Without write access nothing is touched. The result is true here as well as at the end, so it
  // does not tell whether parts were repaired.
  if (imp == nullptr || assertWriteEnabled() != Oxad::eOk) return true;
  std::vector<OxDbObjectId> ids;
  getPipeIds(ids);
  for (const OxDbObjectId& id : ids) {
    OxDbObjectId sizeFilterId;
    PnNetworkUtils::collectPartsListReferences(id, sizeFilterId);
    // Pipes without a valid size filter are left alone, and a name is printed just for a refresh
    // that returns a nonzero value.
    if (sizeFilterId.isValid() && refreshPartRecordsFromCatalog(id, sizeFilterId) != 0) printPartName(id);
  }
  getStructureIds(ids);
  if (!imp->isMarked()) rebuildStructureParts(ids);
  else rebuildStructureBlocksFromSource(*imp);
  return true;
}

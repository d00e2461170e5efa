// PnSlotCensusTest.cpp — every slot of every slots header, as the module fills them when it loads.
//
// A lower subsystem reaches a higher one only through its slots, and the higher one
// fills them at load. This program runs with the module loaded the way the host loads
// it, and no test fills a production slot itself (one that tests an empty slot's answer
// puts the slot back), so what the census sees is what the host gets.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "catalog/PnCatalogContentSlots.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "frame/PnFrameCallbacks.h"
#include "network/PnNetworkSlots.h"
#include "parts/PnPartModelSlots.h"
#include "partslist/PnPartsListSlots.h"
#include "pipe/PnPipeSlots.h"
#include "profileview/PnProfileViewSlots.h"
#include "sectionview/PnSectionLabelSlots.h"
#include "structure/PnStructureSlots.h"

namespace {

// One census row: two strings that identify the slot and a function that looks at it. The strings
// serve for matching against the other tables and for failure messages; only the function touches
// the live slot.
struct Slot {
  const char* slots;  // the slots header's accessor
  // Not unique by itself. getDefaultCatalogIds, for instance, exists in both pnFrameCallbacks and
  // pnCatalogServiceSlots, so a slot is identified by accessor and name together.
  const char* name;
  // Reads the slot at the moment of the call and not when the table is built. A stored bool would
  // freeze the state at static initialization, which may come before the module has filled
  // anything.
  bool (*filled)();
};

// Makes the strings and the check from the same two tokens, so a row cannot name one slot and test
// another, and a misspelled or removed member fails to compile. The lambda captures nothing, which
// is what lets it convert to a plain function pointer.
#define PN_SLOT(ACCESSOR, MEMBER) \
  Slot { #ACCESSOR, #MEMBER, [] { return ACCESSOR().MEMBER != nullptr; } }

// Every slot, header by header in the order of building, each in the order of its header.
const Slot kSlots[] = {
    PN_SLOT(pnFrameCallbacks, clearCatalogRegistry),
    PN_SLOT(pnFrameCallbacks, createPartConfigurationReader),
    PN_SLOT(pnFrameCallbacks, registerLabelClasses),
    PN_SLOT(pnFrameCallbacks, projectStoreNetworkClass),
    PN_SLOT(pnFrameCallbacks, storeNetworkFingerprints),
    PN_SLOT(pnFrameCallbacks, getNetworkIds),
    PN_SLOT(pnFrameCallbacks, createSectionNetworkForSection),
    PN_SLOT(pnFrameCallbacks, createSectionNetworksForSampleLine),
    PN_SLOT(pnFrameCallbacks, sectionNetworkEmptyHook),
    PN_SLOT(pnFrameCallbacks, structureApplicationEvent),
    PN_SLOT(pnFrameCallbacks, structureCopyIdList),
    PN_SLOT(pnFrameCallbacks, pipeClassContextEvent),
    PN_SLOT(pnFrameCallbacks, pipeContextAttributeIds),
    PN_SLOT(pnFrameCallbacks, profilePartOpenAndNotify),
    PN_SLOT(pnFrameCallbacks, profilePartElevationRange),
    PN_SLOT(pnFrameCallbacks, pipeClassDefaultAttributes),
    PN_SLOT(pnFrameCallbacks, structureAllFilterAttributes),
    PN_SLOT(pnFrameCallbacks, bandDefaultLabelStyle),
    PN_SLOT(pnFrameCallbacks, createPipeAndStructureTable),
    PN_SLOT(pnFrameCallbacks, callPipeById),
    PN_SLOT(pnFrameCallbacks, getNetworkPartIds),
    PN_SLOT(pnFrameCallbacks, getNetworkName),
    PN_SLOT(pnFrameCallbacks, profileNetworkPartIds),
    PN_SLOT(pnFrameCallbacks, getPartOnAlignment),
    PN_SLOT(pnFrameCallbacks, getPartElevation),
    PN_SLOT(pnFrameCallbacks, highlightNetworkPipes),
    PN_SLOT(pnFrameCallbacks, ensurePipeNetworkBandStyleForGraph),
    PN_SLOT(pnFrameCallbacks, ensurePipeNetworkBandStyleForCommand),
    PN_SLOT(pnFrameCallbacks, getDefaultPipeStyleId),
    PN_SLOT(pnFrameCallbacks, getDefaultStructureStyleId),
    PN_SLOT(pnFrameCallbacks, getDefaultPipeRulesId),
    PN_SLOT(pnFrameCallbacks, getDefaultStructureRulesId),
    PN_SLOT(pnFrameCallbacks, getDefaultInterferenceStyleId),
    PN_SLOT(pnFrameCallbacks, getImportStormSewerDefaultsId),
    PN_SLOT(pnFrameCallbacks, getDefaultPartsListId),
    PN_SLOT(pnFrameCallbacks, getPropertyMappingsId),
    PN_SLOT(pnFrameCallbacks, fillPartsListFromCatalog),
    PN_SLOT(pnFrameCallbacks, getDefaultCatalogIds),
    PN_SLOT(pnFrameCallbacks, pipeStyleBaseSchema),
    PN_SLOT(pnFrameCallbacks, importStormSewerDefaultsSchema),
    PN_SLOT(pnFrameCallbacks, networkSchema),
    PN_SLOT(pnFrameCallbacks, networkPartSchema),
    PN_SLOT(pnFrameCallbacks, pipeSchema),
    PN_SLOT(pnFrameCallbacks, pipeStyleSchema),
    PN_SLOT(pnFrameCallbacks, structureSchema),
    PN_SLOT(pnFrameCallbacks, structureStyleSchema),
    PN_SLOT(pnFrameCallbacks, sectionProjectionPartSchema),
    PN_SLOT(pnFrameCallbacks, interferenceCheckSchema),
    PN_SLOT(pnFrameCallbacks, interferenceSchema),
    PN_SLOT(pnFrameCallbacks, interferenceStyleSchema),
    PN_SLOT(pnFrameCallbacks, profileNetworkPartSchema),
    PN_SLOT(pnFrameCallbacks, pipeNetworkBandStyleSchema),
    PN_SLOT(pnFrameCallbacks, newCrossingPipeProfileLabeling),
    PN_SLOT(pnFrameCallbacks, newPipeBaseProtocols),
    PN_SLOT(pnFrameCallbacks, newStructureBaseProtocols),
    PN_SLOT(pnFrameCallbacks, newStructureProfileLabeling),
    PN_SLOT(pnFrameCallbacks, newPipeProfileLabeling),
    PN_SLOT(pnFrameCallbacks, newPipeLabeling),
    PN_SLOT(pnFrameCallbacks, newStructureLabeling),
    PN_SLOT(pnFrameCallbacks, newPipeSectionLabeling),
    PN_SLOT(pnFrameCallbacks, newStructureSectionLabeling),
    PN_SLOT(pnFrameCallbacks, newSpanningPipeLabeling),
    PN_SLOT(pnFrameCallbacks, newSpanningPipeProfileLabeling),
    PN_SLOT(pnFrameCallbacks, notifyProfileNetworkParts),
    PN_SLOT(pnFrameCallbacks, updateProfileNetworkPartsOnEvent),
    PN_SLOT(pnFrameCallbacks, repairOldStructureBodies),
    PN_SLOT(pnFrameCallbacks, updateSectionPipeNetworksOnEvent),
    PN_SLOT(pnFrameCallbacks, getPartDefId),
    PN_SLOT(pnFrameCallbacks, getConnectionCount),
    PN_SLOT(pnFrameCallbacks, isSlotLinkMutual),
    PN_SLOT(pnFrameCallbacks, replaceSlotConnector),
    PN_SLOT(pnFrameCallbacks, getNetworkId),
    PN_SLOT(pnFrameCallbacks, setNetworkId),
    PN_SLOT(pnFrameCallbacks, getDomain),
    PN_SLOT(pnFrameCallbacks, getStyleId),
    PN_SLOT(pnFrameCallbacks, setReferenceSurfaceName),
    PN_SLOT(pnFrameCallbacks, setReferenceAlignmentName),
    PN_SLOT(pnFrameCallbacks, lastReadVersion),
    PN_SLOT(pnFrameCallbacks, getNetworkIdsOfDrawing),
    PN_SLOT(pnFrameCallbacks, setName),
    PN_SLOT(pnFrameCallbacks, convertLegacyItems),
    PN_SLOT(pnFrameCallbacks, addPipeToNetwork),
    PN_SLOT(pnFrameCallbacks, attachPipeReactor),
    PN_SLOT(pnFrameCallbacks, createQueuedLabels),
    PN_SLOT(pnFrameCallbacks, addStructureToNetwork),
    PN_SLOT(pnFrameCallbacks, attachStructureReactor),
    PN_SLOT(pnFrameCallbacks, copyFirstOutline),
    PN_SLOT(pnFrameCallbacks, copySecondOutline),
    PN_SLOT(pnFrameCallbacks, captureOutlines),
    PN_SLOT(pnFrameCallbacks, planStyleOf),
    PN_SLOT(pnFrameCallbacks, getCatalogDefId),
    PN_SLOT(pnFrameCallbacks, syncWithCatalog),
    PN_SLOT(pnFrameCallbacks, findMappingsId),
    PN_SLOT(pnFrameCallbacks, upgradeAllRuleSets),
    PN_SLOT(pnFrameCallbacks, clearProfileViewPartIds),

    PN_SLOT(pnCatalogServiceSlots, getDefaultCatalogIds),
    PN_SLOT(pnCatalogServiceSlots, readPartTable),
    PN_SLOT(pnCatalogServiceSlots, findPartsInTable),
    PN_SLOT(pnCatalogServiceSlots, expandPartTable),
    PN_SLOT(pnCatalogServiceSlots, writePartTableFromTemplate),
    PN_SLOT(pnCatalogServiceSlots, writePartFamilyTableXml),
    PN_SLOT(pnCatalogServiceSlots, withPartAndSizeFilter),
    PN_SLOT(pnCatalogServiceSlots, makePartFamilyRules),

    PN_SLOT(pnCatalogContentSlots, loadChapterDescriptions),
    PN_SLOT(pnCatalogContentSlots, addPartToCatalogFile),
    PN_SLOT(pnCatalogContentSlots, writeCatalogHeader),

    PN_SLOT(pnPartModelSlots, getSolidHiddenLineEdges),
    PN_SLOT(pnPartModelSlots, partSizeRecordDiffersFromFilter),
    PN_SLOT(pnPartModelSlots, queryPartRecord),
    PN_SLOT(pnPartModelSlots, convertLegacyRuleSet),
    PN_SLOT(pnPartModelSlots, convertLegacyParameters),
    PN_SLOT(pnPartModelSlots, makeRuleParameterKey),
    PN_SLOT(pnPartModelSlots, getRuleSetRuleIds),
    PN_SLOT(pnPartModelSlots, getStandardRuleSetId),
    PN_SLOT(pnPartModelSlots, runRules),
    PN_SLOT(pnPartModelSlots, copyRule),
    PN_SLOT(pnPartModelSlots, eraseRule),
    PN_SLOT(pnPartModelSlots, queueUpdatedPart),
    PN_SLOT(pnPartModelSlots, structureAttributeListHasEntries),
    PN_SLOT(pnPartModelSlots, newProfileViewPart),
    PN_SLOT(pnPartModelSlots, newSectionProjectionPart),
    PN_SLOT(pnPartModelSlots, buildStructurePlanBody),
    PN_SLOT(pnPartModelSlots, standardStyleId),

    PN_SLOT(pnNetworkSlots, auditNetwork),
    PN_SLOT(pnNetworkSlots, copyNetwork),
    PN_SLOT(pnNetworkSlots, setPartLayerTemplates),
    PN_SLOT(pnNetworkSlots, rematchPartsToCatalog),
    PN_SLOT(pnNetworkSlots, applyPartPropertyMappingsToStructures),
    PN_SLOT(pnNetworkSlots, updateInterference),
    PN_SLOT(pnNetworkSlots, catalogUnitFlag),
    PN_SLOT(pnNetworkSlots, transferPipeLabels),
    PN_SLOT(pnNetworkSlots, transferStructureLabels),
    PN_SLOT(pnNetworkSlots, transferSpanningPipeLabels),
    PN_SLOT(pnNetworkSlots, getSpanningPipeLabelsOfPart),
    PN_SLOT(pnNetworkSlots, getSpanningPipeLabelRun),
    PN_SLOT(pnNetworkSlots, setSpanningPipeLabelRun),
    PN_SLOT(pnNetworkSlots, updateSpanningPipeLabelForPart),
    PN_SLOT(pnNetworkSlots, getPipeLabelsOfPart),
    PN_SLOT(pnNetworkSlots, getStructureLabelsOfPart),
    PN_SLOT(pnNetworkSlots, getSectionLabelsOfPart),
    PN_SLOT(pnNetworkSlots, getProfileLabelsOfPart),
    PN_SLOT(pnNetworkSlots, indexProfileLabels),
    PN_SLOT(pnNetworkSlots, fillLandXmlPipe),
    PN_SLOT(pnNetworkSlots, fillLandXmlStructure),

    PN_SLOT(pnPipeSlots, getCatalogDefId),
    PN_SLOT(pnPipeSlots, getFileInterpreterSettings),
    PN_SLOT(pnPipeSlots, setFileInterpreterSettings),
    PN_SLOT(pnPipeSlots, isNullStructure),
    PN_SLOT(pnPipeSlots, withEndStructure),
    PN_SLOT(pnPipeSlots, createPipeLabel),
    PN_SLOT(pnPipeSlots, setLabelReferenceAlignment),

    PN_SLOT(pnStructureSlots, createStructureLabel),
    PN_SLOT(pnStructureSlots, resizeStructure),
    PN_SLOT(pnStructureSlots, getPlanStyle),
    PN_SLOT(pnStructureSlots, getPartPropertyMappings),

    PN_SLOT(pnPartsListSlots, defaultPipeStyleId),
    PN_SLOT(pnPartsListSlots, defaultPipeRulesId),
    PN_SLOT(pnPartsListSlots, defaultStructureStyleId),
    PN_SLOT(pnPartsListSlots, defaultStructureRulesId),
    PN_SLOT(pnPartsListSlots, ensureNullStructure),
    PN_SLOT(pnPartsListSlots, collectUsedContextIds),
    PN_SLOT(pnPartsListSlots, copyRuleInto),

    PN_SLOT(pnProfileViewSlots, createPipeProfileLabel),
    PN_SLOT(pnProfileViewSlots, createStructureProfileLabel),
    PN_SLOT(pnProfileViewSlots, setReferenceAlignment),

    PN_SLOT(pnSectionLabelSlots, createPipeSectionLabel),
    PN_SLOT(pnSectionLabelSlots, createStructureSectionLabel),
    PN_SLOT(pnSectionLabelSlots, setReferenceAlignment),
};

#undef PN_SLOT

// The slots that nothing fills yet, each with the work that will fill it. When that work
// lands it fills the slot at load and takes its row out of this table.
struct EmptySlot {
  // Must be spelled exactly like the accessor given to PN_SLOT, without parentheses, because rows
  // are matched by comparing text.
  const char* slots;
  const char* name;
  // Used only in the failure message, where it tells the reader which work has filled the slot and
  // so made the row obsolete.
  const char* filledBy;
};
// (A vector, so that the table may be empty.)
const std::vector<EmptySlot> kEmptySlots = {};

// Every slot is a function pointer: the table lists a header's slots completely when they
// fill the whole struct.
struct HeaderSize {
  // The accessor's name as PN_SLOT turns it into a string. With any other spelling no census row
  // would match, and the count for this header would be 0.
  const char* slots;
  // Size of the whole struct in bytes. It grows as soon as a member is added to the header, which
  // is how a slot without a census row gets noticed.
  std::size_t size;
};
// Needs one entry for each accessor used in the census. The size test walks this table, so rows
// whose accessor is absent here would get no completeness check; a new slots header therefore
// needs an entry here as well as its slot rows.
const HeaderSize kHeaderSizes[] = {
    {"pnFrameCallbacks", sizeof(PnFrameCallbacks)},     {"pnCatalogServiceSlots", sizeof(PnCatalogServiceSlots)},
    {"pnCatalogContentSlots", sizeof(PnCatalogContentSlots)}, {"pnPartModelSlots", sizeof(PnPartModelSlots)},
    {"pnNetworkSlots", sizeof(PnNetworkSlots)},         {"pnPipeSlots", sizeof(PnPipeSlots)},
    {"pnStructureSlots", sizeof(PnStructureSlots)},     {"pnPartsListSlots", sizeof(PnPartsListSlots)},
    {"pnProfileViewSlots", sizeof(PnProfileViewSlots)}, {"pnSectionLabelSlots", sizeof(PnSectionLabelSlots)},
};

// Returns the row that excuses a slot from being filled, or nullptr when the slot must be filled.
// The pointer refers to the element inside kEmptySlots itself, so the caller can use its address
// to record which rows have been used.
const EmptySlot* emptyRow(const Slot& slot) {
  // While the table is empty this loop never runs and every slot gets nullptr, which means that
  // every slot is required to be filled.
  for (const EmptySlot& row : kEmptySlots)
    if (std::string(row.slots) == slot.slots && std::string(row.name) == slot.name) return &row;
  return nullptr;
}

// Checks the census itself, without looking at what the slots contain. The size comparison finds
// missing rows and the name set finds repeated ones. Both are needed, because a repeated row could
// make up the count for a missing one.
TEST(PnSlotCensus, TheCensusListsEverySlotOfEverySlotsHeader) {
  for (const HeaderSize& header : kHeaderSizes) {
    std::size_t listed = 0;
    for (const Slot& slot : kSlots) listed += std::string(slot.slots) == header.slots ? 1 : 0;
    // Works because the structs hold nothing but function pointers. Three rows for
    // pnCatalogContentSlots at 8 bytes each, for example, must equal a struct of 24 bytes. A
    // member of another type or size added to a slots struct would break this arithmetic even with
    // a complete census.
    EXPECT_EQ(listed * sizeof(void (*)()), header.size) << header.slots << ": a slot is missing from the census";
  }
  std::set<std::string> names;
  // Inserting reports false when the key is already there, so a repeated row fails. The accessor
  // is part of the key because setReferenceAlignment, among others, is a legitimate member of two
  // headers.
  for (const Slot& slot : kSlots) EXPECT_TRUE(names.insert(std::string(slot.slots) + "." + slot.name).second) << slot.name;
}

// Holds the live slots against the table of exceptions in both directions: a slot without an
// exception must be filled, and one with an exception must still be empty. Excuses therefore
// cannot outlive the work they were waiting for.
TEST(PnSlotCensus, TheLoadedModuleFillsEverySlotButThoseOfWorkNotBuiltYet) {
  // Remembers by address which exception rows belonged to a real slot, for the final check after
  // the loop.
  std::set<const EmptySlot*> matched;
  for (const Slot& slot : kSlots) {
    const EmptySlot* row = emptyRow(slot);
    if (row == nullptr) {
      EXPECT_TRUE(slot.filled()) << slot.slots << "()." << slot.name << " is empty once the module is loaded";
      // An ordinary slot is finished here. The lines below dereference the exception row and may
      // run only when there is one.
      continue;
    }
    // Recorded before the slot's state is checked, so a row whose slot has since been filled gives
    // one failure, about being obsolete, and not a second one about naming no slot.
    matched.insert(row);
    EXPECT_FALSE(slot.filled()) << slot.slots << "()." << slot.name << " is filled now (" << row->filledBy
                                << "): take it out of the table of empty slots";
  }
  // Catches exception rows that match nothing in the census, for instance after a slot was
  // renamed. Without this they would stay in the table unnoticed, since the loop above starts from
  // the slots and never visits an unmatched row.
  for (const EmptySlot& row : kEmptySlots)
    EXPECT_EQ(matched.count(&row), 1u) << row.slots << "()." << row.name << " names no slot";
}

}  // namespace

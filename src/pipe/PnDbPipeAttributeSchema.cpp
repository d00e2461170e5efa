// PnDbPipeAttributeSchema.cpp — the pipe's attribute vocabulary: names, type information, the class's id lists and its land-module callbacks.
#include "frame/PnFrameCallbacks.h"
#include "land/PnDbLandCollection.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxRxClass.h"
#include "parts/PnAttributeSchemaTable.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvEntityServices.h"

namespace {

namespace Attr = PnPipeAttributeId;
namespace Code = PnPipeContextCode;

using Table = PnAttributeSchemaTable;
using TI = Table::Kind;
using enum Table::ReadOnly;
using enum Table::Flag;
using EnumValue = Table::EnumValue;
using Row = Table::Row;

// The last six rows of the table name this module, and their numbers run from 1001 to 1012. The
// other rows leave the field at its default and take their numbers from the runs that begin at
// 2600 and 2682, so a row moved between modules needs new numbers too.
constexpr wchar_t kPressurePipesModule[] = L"PnPressurePipes130";
// The numbering service's class of pipes, and the standard reference of defaults.
constexpr std::uint32_t kPipeNumberingClass = 294;
// Goes together with the numbering class into the single ClassSettings of registerAttributeTypes,
// so the whole table is registered with the same pair and a row cannot carry its own.
constexpr int kDefaultsReference = 31;

// The values begin at 257, while the other lists here include 0, so an entity type cannot serve as
// an index into its list.
constexpr EnumValue kEntityTypeValues[] = {{257, 2770}, {258, 2771}, {259, 2772}, {260, 2773}};
// Four methods stand against three directions in the next list: the pairs for 0 to 2 are the same
// in both, and 3 exists just as a method.
constexpr EnumValue kFlowDirectionMethodValues[] = {{0, 2774}, {1, 2775}, {2, 2776}, {3, 2777}};
// Reuses the numbers 2774 to 2776 of the method list, so changing what stands behind one of them
// affects both attributes.
constexpr EnumValue kFlowDirectionValues[] = {{0, 2774}, {1, 2775}, {2, 2776}};
// Offered in this order, the usual attachment first.
constexpr EnumValue kLeaderAttachmentValues[] = {{2, 2780}, {3, 2781}, {4, 2782}, {5, 2783}, {1, 2779}, {0, 2778}};
constexpr EnumValue kHoldOnResizeValues[] = {{0, 2784}, {1, 2785}, {2, 2786}};

// The attributes in the order their names are registered.
// clang-format off
constexpr Row kRows[] = {
    {0x0405A160, L"PipeName", TI::name, 0x0C01, kUnset, 2600, 0, kRegisteredAsClone, {}},
    {0x0405A176, L"PipeDescription", TI::text, 0x0C01, kUnset, 2601, 0, kRegisteredAsClone, {}},
    {0x0D05A100, L"PipeEntityType", TI::enumeration, 0x0C01, kUnset, 2602, 2682, kNamed | kDescribed | kDefaultModuleName, kEntityTypeValues},
    {0x0405A101, L"PipeCatalogDesc", TI::text, 0x0C01, kUnset, 2603, 2683, kNamed | kDescribed, {}},
    {0x0105A102, L"PipeEntityBefore", TI::integer, 0x0C01, kUnset, 2604, 2684, kNamed | kDescribed, {}},
    {0x0105A103, L"PipeEntityAfter", TI::integer, 0x0C01, kUnset, 2605, 2685, kNamed | kDescribed, {}},
    {0x0205A104, L"PipeEntityLength", TI::distance, 0x0C02, kReadOnly, 2606, 2686, kNamed | kDescribed, {}},
    {0x0205A105, L"PipeBearing", TI::direction, 0x0C02, kReadOnly, 2607, 2687, kNamed | kDescribed, {}},
    {0x0205A106, L"PipeStartStation", TI::station, 0x0C02, kReadOnly, 2608, 2688, kNamed | kDescribed | kFullRange, {}},
    {0x0205A107, L"PipeEndStation", TI::station, 0x0C02, kReadOnly, 2609, 2689, kNamed | kDescribed | kFullRange, {}},
    {0x0805A108, L"PipeStartPoint", TI::point, 0x0C02, kUnset, 2610, 2690, kNamed | kDescribed, {}},
    {0x0805A109, L"PipeEndPoint", TI::point, 0x0C02, kUnset, 2611, 0, kNamed, {}},
    {0x0205A10A, L"PipeOuterDiameterOrWidth", TI::dimension, 0x0C01, kUnset, 2612, 2692, kNamed | kDescribed, {}},
    {0x0205A10B, L"PipeInnerDiameterOrWidth", TI::dimension, 0x0C01, kUnset, 2613, 2693, kNamed | kDescribed, {}},
    {0x0F05A114, L"PipeDefaultStyle", TI::reference, 0x0D40, kUnset, 2614, 2694, kNamed | kDescribed | kDefaultReference, {}},
    {0x0F05A115, L"PipeDefaultRules", TI::reference, 0x0123, kUnset, 2615, 2695, kNamed | kDescribed | kDefaultReference, {}},
    {0x0405A116, L"PipeNameTemplate", TI::nameTemplate, 0x0D41, kUnset, 2616, 2696, kDescribed | kSecondEntry | kNumberedTemplate, {}},
    {0x0F05A175, L"PipeStyle", TI::reference, 0x0C1F, kUnset, 2617, 2697, kNamed | kDescribed | kNoNameFlag, {}},
    {0x0205A117, L"PipeStartDir", TI::direction, 0x0C02, kReadOnly, 2618, 2698, kNamed | kDescribed, {}},
    {0x0205A118, L"PipeEndDir", TI::direction, 0x0C02, kReadOnly, 2619, 2699, kNamed | kDescribed, {}},
    {0x0205A119, L"PipeSlope", TI::slope, 0x0C02, kReadOnly, 2620, 2700, kNamed | kDescribed, {}},
    {0x0205A130, L"PipeStartX", TI::coordinate, 0x0C02, kUnset, 2621, 2701, kNamed | kDescribed, {}},
    {0x0205A131, L"PipeStartY", TI::coordinate, 0x0C02, kUnset, 2622, 2702, kNamed | kDescribed, {}},
    {0x0205A132, L"PipeEndX", TI::coordinate, 0x0C02, kUnset, 2623, 2703, kNamed | kDescribed, {}},
    {0x0205A133, L"PipeEndY", TI::coordinate, 0x0C02, kUnset, 2624, 2704, kNamed | kDescribed, {}},
    {0x0205A135, L"PipeStartElevation", TI::elevation, 0x0C02, kUnset, 2625, 2705, kNamed | kDescribed, {}},
    {0x0205A136, L"PipeEndElevation", TI::elevation, 0x0C02, kUnset, 2626, 2706, kNamed | kDescribed, {}},
    {0x0205A134, L"PipePlanLength", TI::distance, 0x0C02, kReadOnly, 2627, 2707, kNamed | kDescribed, {}},
    {0x0205A178, L"Pipe2dLengthC2C", TI::distance, 0x0C02, kReadOnly, 2628, 2708, kNamed | kDescribed, {}},
    {0x0205A177, L"Pipe3dLengthC2C", TI::distance, 0x0C02, kReadOnly, 2629, 2709, kNamed | kDescribed, {}},
    {0x0D05A137, L"PipeFlowDirectionMethod", TI::enumeration, 0x0C01, kUnset, 2630, 2710, kNamed | kDescribed | kDefaultModuleName, kFlowDirectionMethodValues},
    {0x0D05A138, L"PipeFlowDirection", TI::enumeration, 0x0C01, kReadOnly, 2631, 2711, kNamed | kDescribed | kDefaultModuleName, kFlowDirectionValues},
    {0x0205A139, L"PipeStartOffset", TI::distance, 0x0C02, kReadOnly, 2632, 2712, kNamed | kDescribed, {}},
    {0x1805A14A, L"PipeStartOffsetSide", TI::side, 0x0C01, kReadOnly, 2633, 2713, kNamed | kDescribed | kSecondEntry, {}},
    {0x0205A13A, L"PipeEndOffset", TI::distance, 0x0C02, kReadOnly, 2634, 2714, kNamed | kDescribed, {}},
    {0x1805A14B, L"PipeEndOffsetSide", TI::side, 0x0C01, kReadOnly, 2635, 2715, kNamed | kDescribed | kSecondEntry, {}},
    {0x0205A13B, L"PipeRadius", TI::distance, 0x0C02, kReadOnly, 2636, 2716, kNamed | kDescribed, {}},
    {0x0205A13C, L"PipeMinimumCover", TI::distance, 0x0C02, kReadOnly, 2637, 2717, kNamed | kDescribed, {}},
    {0x0205A13D, L"PipeMaximumCover", TI::distance, 0x0C02, kReadOnly, 2638, 2718, kNamed | kDescribed, {}},
    {0x0205A13E, L"PipeChordLength", TI::distance, 0x0C02, kReadOnly, 2639, 2719, kNamed | kDescribed, {}},
    {0x0205A13F, L"CenterPointNorthing", TI::coordinate, 0x0C02, kReadOnly, 2640, 2720, kNamed | kDescribed, {}},
    {0x0205A140, L"CenterPointEasting", TI::coordinate, 0x0C02, kReadOnly, 2641, 2721, kNamed | kDescribed, {}},
    {0x0205A141, L"StartCrownElevation", TI::elevation, 0x0C02, kUnset, 2642, 2722, kNamed | kDescribed, {}},
    {0x0205A142, L"StartInvertElevation", TI::elevation, 0x0C02, kUnset, 2643, 2723, kNamed | kDescribed, {}},
    {0x0205A143, L"EndCrownElevation", TI::elevation, 0x0C02, kUnset, 2644, 2724, kNamed | kDescribed, {}},
    {0x0205A144, L"EndInvertElevation", TI::elevation, 0x0C02, kUnset, 2645, 2725, kNamed | kDescribed, {}},
    {0x0205A145, L"Pipe3DLength", TI::distance, 0x0C02, kReadOnly, 2646, 2726, kNamed | kDescribed, {}},
    {0x0205A146, L"PipeSlopeHoldStart", TI::slope, 0x0C02, kUnset, 2647, 2727, kNamed | kDescribed, {}},
    {0x0205A147, L"PipeSlopeHoldEnd", TI::slope, 0x0C02, kUnset, 2648, 2728, kNamed | kDescribed, {}},
    {0x0405A148, L"PipeStartStructureName", TI::text, 0x0C02, kReadOnly, 2649, 2729, kNamed | kDescribed, {}},
    {0x0405A149, L"PipeEndStructureName", TI::text, 0x0C02, kReadOnly, 2650, 2730, kNamed | kDescribed, {}},
    {0x0205A151, L"PipeSectionElevInnerWallTop", TI::elevation, 0, kUnset, 2651, 0, 0, {}},
    {0x0205A152, L"PipeSectionElevOuterWallTop", TI::elevation, 0, kUnset, 2652, 0, 0, {}},
    {0x0205A153, L"PipeSectionElevCenter", TI::elevation, 0, kUnset, 2653, 0, 0, {}},
    {0x0205A154, L"PipeSectionElevInnerWallBot", TI::elevation, 0, kUnset, 2654, 0, 0, {}},
    {0x0205A155, L"PipeSectionElevOuterWallBot", TI::elevation, 0, kUnset, 2655, 0, 0, {}},
    {0x0D05A156, L"PipeSectionLabelLeaderAttachmentOption", TI::enumeration, 0, kUnset, 2656, 0, kNamed | kNoNameFlag, kLeaderAttachmentValues},
    {0x0205A157, L"Pipe2DTrueLength", TI::distance, 0x0C02, kReadOnly, 2657, 2737, kNamed | kDescribed, {}},
    {0x0205A158, L"Pipe3DTrueLength", TI::distance, 0x0C02, kReadOnly, 2658, 2738, kNamed | kDescribed, {}},
    {0x0D05A159, L"PipeHoldOnResize", TI::enumeration, 0x0F01, kUnset, 2659, 2739, kNamed | kDescribed | kDefaultModuleName, kHoldOnResizeValues},
    {0x0205A161, L"PipeDropAcrossSpan", TI::distance, 0x0C02, kUnset, 2660, 2740, kNamed | kDescribed, {}},
    {0x0205A162, L"PipeSlopeAcrossSpan", TI::slope, 0x0C02, kUnset, 2661, 2741, kNamed | kDescribed, {}},
    {0x0105A163, L"NumberOfPipesInSpan", TI::count, 0x0C02, kUnset, 2662, 2742, kNamed | kDescribed, {}},
    {0x0205A164, L"PipeStartCover", TI::distance, 0x0C02, kReadOnly, 2663, 2743, kNamed | kDescribed, {}},
    {0x0205A165, L"PipeEndCover", TI::distance, 0x0C02, kReadOnly, 2664, 2744, kNamed | kDescribed, {}},
    {0x0405A166, L"SpanStartPipeName", TI::text, 0x0C02, kReadOnly, 2665, 2745, kNamed | kDescribed, {}},
    {0x0405A167, L"SpanEndPipeName", TI::text, 0x0C02, kReadOnly, 2666, 2746, kNamed | kDescribed, {}},
    {0x0205A168, L"PipeHGLUp", TI::distance, 0x0FE8, kWritable, 2667, 2747, kNamed | kDescribed, {}},
    {0x0205A169, L"PipeHGLDown", TI::distance, 0x0FE8, kWritable, 2668, 2748, kNamed | kDescribed, {}},
    {0x0205A170, L"PipeEGLUp", TI::distance, 0x0FE8, kWritable, 2669, 2749, kNamed | kDescribed, {}},
    {0x0205A171, L"PipeEGLDown", TI::distance, 0x0FE8, kWritable, 2670, 2750, kNamed | kDescribed, {}},
    {0x0205A172, L"PipeFlowRate", TI::flow, 0x0FE8, kWritable, 2671, 2751, kNamed | kDescribed, {}},
    {0x0205A173, L"PipeJunctionLossCoefficient", TI::plainReal, 0x0FE8, kWritable, 2672, 2752, kNamed | kDescribed, {}},
    {0x0105A174, L"PipeReturnPeriod", TI::integerPlain, 0x0FE8, kWritable, 2673, 2753, kNamed | kDescribed, {}},
    {0x0205A10D, L"PipeCrossingStation", TI::station, 0x0C02, kReadOnly, 1001, 1002, kNamed | kDescribed, {}, kPressurePipesModule},
    {0x0205A10E, L"PipeCrossingOutsideTopElevation", TI::elevation, 0x0C02, kUnset, 1003, 1004, kNamed | kDescribed, {}, kPressurePipesModule},
    {0x0205A10F, L"PipeCrossingCrownElevation", TI::elevation, 0x0C02, kUnset, 1005, 1006, kNamed | kDescribed, {}, kPressurePipesModule},
    {0x0205A110, L"PipeCrossingCenterlineElevation", TI::elevation, 0x0C02, kUnset, 1007, 1008, kNamed | kDescribed, {}, kPressurePipesModule},
    {0x0205A111, L"PipeCrossingInvertElevation", TI::elevation, 0x0C02, kUnset, 1009, 1010, kNamed | kDescribed, {}, kPressurePipesModule},
    {0x0205A112, L"PipeCrossingOutsideBottomElevation", TI::elevation, 0x0C02, kUnset, 1011, 1012, kNamed | kDescribed, {}, kPressurePipesModule},
};
// clang-format on
static_assert(std::size(kRows) == 80);

// The ids of the property display, in order.
constexpr std::uint32_t kExposedIds[] = {
    Attr::kObjectNameHandle, Attr::kFrameworkTextAttribute, Attr::kPipeNetworkName, Attr::kNetworkPartSizeName,
    Attr::kReferenceAlignmentName, Attr::kPipeStartStation, Attr::kPipeStartOffset, Attr::kPipeStartOffsetSide,
    Attr::kPipeEndStation, Attr::kPipeEndOffset, Attr::kPipeEndOffsetSide, Attr::kReferenceSurfaceName,
    Attr::kPipeSlope, Attr::kPipeStartStructureName, Attr::kPipeStartY, Attr::kPipeStartX,
    Attr::kStartInvertElevation, Attr::kPipeStartElevation, Attr::kStartCrownElevation, Attr::kPipeEndStructureName,
    Attr::kPipeEndY, Attr::kPipeEndX, Attr::kEndInvertElevation, Attr::kPipeEndElevation, Attr::kEndCrownElevation,
    Attr::kPipePlanLength, Attr::kPipeEntityLength, Attr::kPipe2dLengthC2C, Attr::kPipe3dLengthC2C,
    Attr::kPipe2DTrueLength, Attr::kPipe3DTrueLength, Attr::kPipeBearing, Attr::kPipeStartDir, Attr::kPipeEndDir,
    Attr::kPipeRadius, Attr::kPipeChordLength, Attr::kCenterPointNorthing, Attr::kCenterPointEasting,
    Attr::kPipeMinimumCover, Attr::kPipeMaximumCover, Attr::kPipeOuterDiameterOrWidth,
    Attr::kPipeInnerDiameterOrWidth, Attr::kPipeDropAcrossSpan, Attr::kPipeSlopeAcrossSpan,
    Attr::kNumberOfPipesInSpan, Attr::kPipeStartCover, Attr::kPipeEndCover, Attr::kSpanStartPipeName,
    Attr::kSpanEndPipeName, Attr::kPipeHGLUp, Attr::kPipeHGLDown, Attr::kPipeEGLUp, Attr::kPipeEGLDown,
    Attr::kPipeFlowRate, Attr::kPipeJunctionLossCoefficient, Attr::kPipeReturnPeriod,
};
// Stops the build when an id is added or dropped without a matching change of the count. It does
// not notice a repeated id or a changed order, and the order is what getExposedAttributeIds hands
// out.
static_assert(std::size(kExposedIds) == 56);

// The label anchors: the generic codes, those of both ends, then the label's own place.
constexpr std::uint32_t kLabelOwnPlace = 0x0800B179;
// Offered for the section view part alone, where it takes the place of the generic anchors and
// comes before the label's own place.
constexpr std::uint32_t kSectionPartPlace = 0x0800B200;

// The class of a collection a context code names, found by name: the view-part classes
// belong to subsystems above the pipe's.
const OxRxClass* contextClass(std::uint32_t code) {
  // A code outside these three gives null, as does a name lookup that finds no class, and
  // handleClassContextEvent then leaves without touching the drawing. A new context therefore
  // needs a case here before it can have an effect there.
  switch (code) {
    case Code::kPipeClass: return PnDbPipe::desc();
    // The lookup goes by string, so renaming the class elsewhere still compiles here and shows up
    // just as a null result at run time.
    case Code::kSectionViewPart: return oxrxFindOxRxClass(L"PnDbSectionPipeNetwork");
    case Code::kProfileViewPart: return oxrxFindOxRxClass(L"PnDbGraphProfileNetworkPart");
    default: return nullptr;
  }
}

// The collection of a land-module class is found by its class-name attribute.
constexpr std::uint32_t kCollectionClassNameAttr = 0x0400101A;

// The frame's attribute initializer and the land module reach the class through these slots.
const bool g_slotsFilled = [] {
  // Runs while this file's statics are initialised. The order of that between source files is not
  // fixed by the language, so code that reads these slots from another file's static initialiser
  // may find them still empty.
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.pipeSchema = &PnDbPipe::registerAttributeSchema;
  // The cast to the hook type makes the compiler compare the signatures before pnLandCallback
  // takes the pointer, so a changed parameter list fails here instead of at the call.
  slots.pipeClassContextEvent =
      pnLandCallback(static_cast<PnLandClassContextEventHook>(&PnDbPipe::handleClassContextEvent));
  // This hook returns a list allocated with new, unlike the next one, which adds to a list the
  // caller supplies.
  slots.pipeContextAttributeIds =
      pnLandCallback(static_cast<PnLandContextIdListHook>(&PnDbPipe::getContextAttributeIds));
  // The default attributes of the class are the ids its record yields with both pipe filters set
  // to "<All>", not the fixed list of the property display.
  slots.pipeClassDefaultAttributes =
      pnLandCallback(static_cast<PnLandClassAttributeIdsHook>(&PnDbPipe::collectAllAttributeIds));
  // The value carries no information; it gives the lambda an object to initialise, which is what
  // makes it run at load.
  return true;
}();

}  // namespace

// Reached through the pipeSchema slot. Names and types both come from the same table, so a row
// added there is registered in both passes without a change here.
void PnDbPipe::registerAttributeSchema() {
  registerAttributeNames();
  registerAttributeTypes();
  // Ties the class block to the same class descriptor by which getAttributeIdList and
  // collectAllAttributeIds later ask for the class's record.
  PnvClassRecords::registerClassBlock(desc(), Attr::kClassBlock);
}

// Needs no class settings: the names are registered from the rows alone, in table order.
void PnDbPipe::registerAttributeNames() { Table::registerNames(kRows); }

void PnDbPipe::registerAttributeTypes() {
  // The class descriptor, numbering class and defaults reference travel beside the rows, because
  // they hold for the class as a whole and not for one attribute.
  Table::registerTypes(kRows, Table::ClassSettings{desc(), kPipeNumberingClass, kDefaultsReference});
}

// Appends to the list without clearing it, so ids already there stay in front, and a second call
// on the same list would add the 56 ids again.
void PnDbPipe::getExposedAttributeIds(PnvUInt32List& ids) {
  for (const std::uint32_t id : kExposedIds) ids.add_tail(id);
}

// Chooses the anchor ids a label may attach to in the given context. The result is a new list that
// the caller owns. It is not null even for an unknown code: such a code gives an empty list.
PnvUInt32List* PnDbPipe::getContextAttributeIds(const std::uint32_t* contextCode) {
  auto* ids = new PnvUInt32List;
  // A missing code is read as 0 so that the comparisons below need no null check of their own.
  const std::uint32_t code = contextCode != nullptr ? *contextCode : 0;
  // The profile label style is asked for by its attribute id instead of a class context code, and
  // gets the same anchors as the pipe class.
  if (code == Code::kPipeClass || code == Attr::kPipeProfileLabelStyle) {
    // Five consecutive codes, from kGenericAnchor through kGenericAnchor + 4.
    for (std::uint32_t id = kGenericAnchor; id < kGenericAnchor + 5; ++id) ids->add_tail(id);
    // One loop serves both ends: it runs from kStartAnchor through kEndAnchor + 4 and takes
    // whatever lies between. It yields just the two blocks of five as long as the end block
    // follows the start block directly; if the constants move apart, this must become two loops.
    for (std::uint32_t id = kStartAnchor; id < kEndAnchor + 5; ++id) ids->add_tail(id);
    ids->add_tail(kLabelOwnPlace);
  } else if (code == Code::kSectionViewPart) {
    ids->add_tail(kSectionPartPlace);
    ids->add_tail(kLabelOwnPlace);
  } else if (code == Code::kProfileViewPart) {
    // The generic anchors are offered here without those of the two ends, which is the difference
    // from the pipe class list.
    for (std::uint32_t id = kGenericAnchor; id < kGenericAnchor + 5; ++id) ids->add_tail(id);
    ids->add_tail(kLabelOwnPlace);
  }
  return ids;
}

// Reads the ids that the class record holds for a context and puts them into the value as one id
// list. On each false return the value is still untouched, because it is changed after the last
// check.
bool PnDbPipe::getAttributeIdList(const std::uint32_t& contextCode, PnAttribute& value, OxDbDatabase* db,
                                  const PnvAttributeFilterMap* filters) {
  // A null database means the working one; the second test covers the case that there is no
  // working database either.
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  const PnvClassRecord* record = PnvClassRecords::obtain(db, desc());
  if (record == nullptr) return false;
  std::vector<std::uint32_t> ids;
  // The caller's filters are passed on as they come and may be null, whereas
  // collectAllAttributeIds builds its own.
  record->appendAttributeIds(ids, PnvClassQuery{contextCode, false, true}, filters);
  // The old contents go before the new id is set, so that nothing of the value's former kind is
  // left under kAttributeIdList. A record that yields no ids still gives true, with an empty list.
  value.freeContents();
  value.setId(Attr::kAttributeIdList);
  value.setIdList(std::move(ids));
  return true;
}

// Fills the caller's list with the ids for the pipe class, using the working database since the
// hook passes none. Without a list or a record it returns with nothing added.
void PnDbPipe::collectAllAttributeIds(PnvUInt32List* ids) {
  if (ids == nullptr) return;
  PnvAttributeFilterMap filters;
  // Both the type filter and the shape filter are given the text "<All>", so the query carries an
  // explicit choice for the two and does not depend on one made elsewhere.
  for (const std::uint32_t filter : {Attr::kNetworkPipeTypeFilter, Attr::kNetworkPipeShapeFilter}) {
    PnAttribute all(filter);
    all.setText(L"<All>");
    filters.emplace(filter, all);
  }
  const PnvClassRecord* record = PnvClassRecords::find(oxdbHostApplicationServices()->workingDatabase(), desc());
  if (record == nullptr) return;
  std::vector<std::uint32_t> found;
  record->appendAttributeIds(found, PnvClassQuery{Code::kPipeClass, false, true}, &filters);
  // The record fills a vector while the hook uses the module's own list type, so the ids are
  // copied over one by one, in order, behind whatever the list already held.
  for (const std::uint32_t id : found) ids->add_tail(id);
}

// Answers the event by finding the collection that belongs to the context's class and filling it.
// The first parameter is unused, and a null or unknown code ends the call before the database is
// asked for.
void PnDbPipe::handleClassContextEvent(void*, const std::uint32_t* contextCode) {
  if (contextCode == nullptr) return;
  const OxRxClass* cls = contextClass(*contextCode);
  if (cls == nullptr) return;
  try {
    OxDbDatabase* db = oxdbHostApplicationServices()->workingDatabase();
    // The collection is matched by the class's own name as text, so the name given to contextClass
    // and the one stored in the collection's attribute have to agree.
    const OxDbObjectId collection =
        PnvEntityServices::findObjectByAttribute(db, PnDbLandCollection::desc(), kCollectionClassNameAttr, cls->name());
    // Since contextClass gave a class, the code is one of three here, and default stands for the
    // profile view part. A fourth context added there would fall into this branch unless it gets a
    // case.
    switch (*contextCode) {
      case Code::kPipeClass: fillPipeCollection(collection, contextCode); break;
      case Code::kSectionViewPart: fillViewPartCollection(collection, contextCode, false); break;
      default: fillViewPartCollection(collection, contextCode, true); break;
    }
  } catch (...) {
    // The land module's callback never lets an exception through.
  }
}

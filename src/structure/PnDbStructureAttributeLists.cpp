// PnDbStructureAttributeLists.cpp — the id lists, type information, change notification, filter values and command events of the structure's attribute bin.
#include <algorithm>
#include <cmath>

#include "ox/OxEditor.h"
#include "ox/OxGeTol.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnEnumItemList.h"
#include "pnv/PnvClassRecords.h"
#include "structure/PnDbGravityPressureConstraintBase.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureAttributeIds.h"
#include "structure/PnStructureSlots.h"

namespace {

namespace Attr = PnStructureAttributeId;
namespace Code = PnStructureContextCode;
using Imp = PnImpStructure;

// The structure's own part of its "<All>" list, after the network part's.
constexpr std::uint32_t kListedIds[] = {
    Attr::kStructureInsertPoint, Attr::kStructureXSize, Attr::kStructureYSize, Attr::kStructureZSize,
    Attr::kStructureDefaultStyle, Attr::kStructureDefaultRules, Attr::kNetworkStructureAllPipes,
    Attr::kStructureRotation, Attr::kReferenceAlignmentName, Attr::kReferenceSurfaceName,
    Attr::kStructureStationOffset, Attr::kStructureStation, Attr::kStructureNorthing, Attr::kStructureEasting,
    Attr::kStructureRimElevation, Attr::kStructureSurfaceAdjustmentValue, Attr::kStructureAutomaticRimSurfaceAdjustment,
    Attr::kStructureSumpElevation, Attr::kStructureSumpDepth, Attr::kStructureControlSumpBy,
    Attr::kStructureConnectedPipes, 0x1905B10C, 0x1905B10E, 0x1905B110, 0x1905B112, 0x1905B114, 0x1905B116,
    0x1905B118, 0x1905B11A, 0x1905B11C, 0x1905B11E, 0x1905B120, 0x1905B122, 0x1905B124, 0x1905B126, 0x1905B128,
    Attr::kPipeNetworkName, Attr::kStructureSurfaceElevationAtInsertionPoint, Attr::kNetworkPartSizeName,
    Attr::kStructureHGLJunction, Attr::kStructureEGLJunction, Attr::kStructureKnownCapacity,
    Attr::kNetworkPartKnownFlow, Attr::kStructureBypassTargetName,
};
// Pins the length, so an id added or lost by accident fails the build until this number is changed
// with it.
static_assert(std::size(kListedIds) == 44);

// Used twice: listAttributeIds appends these ids, and getAttributeTypeInfo locks the same three
// once the structure has catchments.
constexpr std::uint32_t kCatchmentIds[] = {Attr::kStructureCatchmentArea, Attr::kStructureCatchmentTimeOfConcentration,
                                           Attr::kStructureCatchmentRunoffCoefficient};

// The values a request about the pipes of a list asks for, in this order.
constexpr std::uint32_t kConnectedPipeValueIds[] = {
    Attr::kStructurePipeConnectedPipeName, Attr::kStructurePipeConnectedPipeDescription,
    Attr::kStructurePipeOuterBottomElevation, Attr::kStructurePipeInvertElevation, Attr::kStructurePipeCenterElevation,
    Attr::kStructurePipeCrownElevation, Attr::kStructurePipeOuterTopElevation, Attr::kStructurePipeInnerWidth,
    Attr::kStructurePipeInnerHeight, Attr::kStructurePipeOuterWidth, Attr::kStructurePipeOuterHeight,
    Attr::kStructurePipeFlowDirection, Attr::kStructurePipeDirection, Attr::kStructurePipeShape,
    Attr::kStructurePipeWallThickness, Attr::kStructurePipeMaterial, Attr::kStructurePipeOppositeStructureName,
    Attr::kConnectedPipe2DLengthC2C, Attr::kConnectedPipe3DLengthC2C, Attr::kConnectedPipe2DLengthToInsightEdges,
    Attr::kConnectedPipe3DLengthToInsightEdges, Attr::kPipeSlope,
};

// Each of these is also a request code that getClassAttributeIds answers: the first three with the
// connected-pipe values, the last with the ids of PnDbGravityPressureConstraintBase. A list added
// here needs a case there too.
constexpr std::uint32_t kContextListIds[] = {Attr::kNetworkStructureAllPipes, Attr::kNetworkStructureInFlowPipes,
                                             Attr::kNetworkStructureOutFlowPipes, Attr::kAllConnectedPressurePipes};

// The catalog fields the "<All>" list takes from the part data, in this order.
constexpr int kCatalogFieldContexts[] = {PnContextId::eCatalogPartType, PnContextId::eCatalogSubType,
                                         PnContextId::eCatalogPartDesc, PnContextId::ePartSizeName};

// The inlet sizes a geometry-engine part drives, with the inlet type.
constexpr std::uint32_t kPartDrivenInletIds[] = {PnStructureAttr::kInletType, PnStructureAttr::kCurbLength,
                                                 PnStructureAttr::kCurbHeight, PnStructureAttr::kGrateWidth,
                                                 PnStructureAttr::kGrateLength};

// Bit 12, that is 0x1000. A request code without it is not looked up in the module-wide list.
constexpr std::uint32_t kListBit = 1u << 12;

// The id held in the field's header wins. A missing header or a header id of 0 counts as not set,
// and the field itself is asked instead.
std::uint32_t fieldAttributeId(const PnDataField& field) {
  const PnDataFieldHeader* header = field.getHeader();
  const std::uint32_t cached = header != nullptr ? header->getAttributeId() : 0;
  return cached != 0 ? cached : field.getAttributeId();
}

// Builds a filter map that sets both the type and the shape filter to the text "<All>", for a
// request that should not be narrowed to one kind of structure.
std::map<std::uint32_t, PnAttribute> allFilters() {
  std::map<std::uint32_t, PnAttribute> filters;
  for (const std::uint32_t filter : {Attr::kNetworkStructureTypeFilter, Attr::kNetworkStructureShapeFilter}) {
    PnAttribute all(filter);
    all.setText(L"<All>");
    filters.emplace(filter, all);
  }
  return filters;
}

// The own bin's answer of an integer-like value; false when it does not answer.
bool ownInteger(const PnDbStructure& structure, std::uint32_t id, std::int32_t& value) {
  PnAttribute attribute(id);
  if (structure.getAttribute(attribute, PnAttributeRequest{}) == 0) return false;
  // Written only on success. On failure the caller's variable keeps its old value, so callers set
  // a default first.
  value = attribute.intValue();
  return true;
}

// Returns the name of the first entry with this id, or an empty string when none matches.
EvRmCString displayNameOf(const PnEnumItemList& entries, int id) {
  for (const PnEnumItem& entry : entries)
    if (entry.id == id) return entry.displayName;
  return EvRmCString();
}

}  // namespace

// Appends to ids without clearing it, and the order is part of the result: the network part's ids,
// the structure's own, two inlet groups, the catchment ids, then whatever the part definition
// adds. Without an implementation object nothing is appended, not even the base class's ids.
void PnDbStructure::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return;
  PnDbNetworkPart::listAttributeIds(ids);
  ids.insert(ids.end(), std::begin(kListedIds), std::end(kListedIds));
  imp->appendInletAttributeIds(ids, 2);
  imp->appendInletAttributeIds(ids, 4);
  ids.insert(ids.end(), std::begin(kCatchmentIds), std::end(kCatchmentIds));
  // What follows depends on the part definition, so a structure without a valid one ends its list
  // with the catchment ids.
  if (!imp->getPartDefId().isValid()) return;
  for (const int context : kCatalogFieldContexts) {
    const PnNetworkPartDataField* field = imp->findPartDataField(context, 0);
    // A catalog field the part data lacks, or one with no data field behind it, is skipped, so the
    // list can be shorter than kCatalogFieldContexts.
    if (field != nullptr && field->getDataField() != nullptr) ids.push_back(fieldAttributeId(*field->getDataField()));
  }
  imp->appendInletAttributeIds(ids, 1);
  PnInletAttributes::appendUniqueId(Attr::kStructureBenchType, ids);
  const int partType = imp->getPartType();
  const auto shape = static_cast<int>(imp->getBoundingShape());
  // One non-zero value is enough. Only when part type and shape are both 0 are the part data ids
  // left out.
  if (partType != 0 || shape != 0) getPartDataAttributeIds(ids, partType, shape);
}

// Answers from the class record of the structure's own database when there is one. Otherwise the
// request code picks the source: pipe values for a pipe list, the constraint class for pressure
// pipes, class records and part data for drawing fields, exposed ids for the structure class.
// Other codes fall through to the module-wide list. Results are appended to ids.
void PnDbStructure::getClassAttributeIds(std::vector<std::uint32_t>& ids, const PnAttributeRequest& request,
                                         const std::map<std::uint32_t, PnAttribute>* filters) const {
  // A record found here answers alone: the function returns whatever the record appended, and the
  // switch below is not reached.
  if (const PnvClassRecord* record = PnvClassRecords::find(database(), desc())) {
    record->appendAttributeIds(ids, PnvClassQuery{request.code, false, true}, filters);
    return;
  }
  // Without a class record, a request that carries no code gets no ids.
  if (!request.isCoded()) return;
  switch (request.code) {
    case Attr::kNetworkStructureAllPipes:
    case Attr::kNetworkStructureInFlowPipes:
    case Attr::kNetworkStructureOutFlowPipes:
      ids.insert(ids.end(), std::begin(kConnectedPipeValueIds), std::end(kConnectedPipeValueIds));
      return;
    case Attr::kAllConnectedPressurePipes:
      for (const std::uint32_t id : PnDbGravityPressureConstraintBase::getListAttributeIds(request.code)) ids.push_back(id);
      return;
    case Code::kDrawingFields: {
      // The request can name a database other than the structure's own. That one's class record is
      // asked here, with the caller's filters.
      if (request.database != nullptr)
        if (const PnvClassRecord* record = PnvClassRecords::find(request.database, desc()))
          record->appendAttributeIds(ids, PnvClassQuery{Code::kStructureClass, false, true}, filters);
      // The part data is collected with both filters at "<All>", whatever filters the caller
      // passed.
      collectFilteredPartDataIds(*this, ids, allFilters());
      return;
    }
    case Code::kStructureClass: {
      PnvUInt32List exposed;
      getExposedAttributeIds(exposed);
      ids.insert(ids.end(), exposed.begin(), exposed.end());
      // Here the caller's filters apply, and a null map leaves the part data ids out altogether.
      if (filters != nullptr) collectFilteredPartDataIds(*this, ids, *filters);
      return;
    }
    default:
      break;
  }
  // A code of the module-wide list's attributes lists that whole list.
  if ((request.code & kListBit) != 0 && PnNetworkUtils::hasAttributeIndexInListA(request.code & PnNetworkUtils::kAttributeIndexMask))
    for (const std::uint32_t id : PnNetworkUtils::attributeIdListA()) ids.push_back(id);
}

void PnDbStructure::getContextListAttributeIds(std::vector<std::uint32_t>& ids, const PnAttributeRequest& request,
                                               const std::map<std::uint32_t, PnAttribute>*) const {
  // The class record's context lists are the base module's; it keeps none for structures.
  if (PnvClassRecords::find(database(), desc()) != nullptr) return;
  // Only a request for the structure class itself gets the context lists; another code, or none,
  // adds nothing.
  if (request.isCoded() && request.code == Code::kStructureClass)
    ids.insert(ids.end(), std::begin(kContextListIds), std::end(kContextListIds));
}

// The base class builds the description, and this method then adjusts it to the structure's
// present state, mostly the read-only flag. The answer can change when the inlet, rim, sump or
// catchment state does, so it should be asked for again after an edit. Ids not named below keep
// what the base class set, and a null description is passed back as it is.
std::unique_ptr<PnAttributeTypeInfo> PnDbStructure::getAttributeTypeInfo(std::uint32_t id) const {
  std::unique_ptr<PnAttributeTypeInfo> info = PnDbNetworkPart::getAttributeTypeInfo(id);
  if (info == nullptr) return info;
  const Imp* imp = Imp::cast(implementation());
  if (imp == nullptr) return info;
  if (std::find(std::begin(kPartDrivenInletIds), std::end(kPartDrivenInletIds), id) != std::end(kPartDrivenInletIds)) {
    info->setReadOnly(imp->inletAttributes() != nullptr && imp->inletAttributes()->isGeometryEnginePart());
  } else if (id == Attr::kStructureBenchType) {
    // When the part data supplies a bench type field, that field decides the value and the
    // attribute is locked.
    info->setReadOnly(imp->findPartDataField(PnContextId::eStructBenchType, 0) != nullptr);
  } else if (id == Attr::kStructureRimElevation || id == Attr::kStructureSurfaceAdjustmentValue) {
    std::int32_t automatic = 0;
    const bool answered = ownInteger(*this, Attr::kStructureAutomaticRimSurfaceAdjustment, automatic);
    const bool answeredFalse = answered && automatic == 0;
    // Rim and adjustment are locked in opposition. If automatic adjustment answers 0, the rim is
    // editable and the adjustment value read-only. If it answers 1, or does not answer, the rim is
    // read-only and the adjustment editable.
    info->setReadOnly(id == Attr::kStructureRimElevation ? !answeredFalse : answeredFalse);
  } else if (id == Attr::kStructureSumpDepth || id == Attr::kStructureSumpElevation) {
    std::int32_t control = 0;
    // No answer counts as control by depth. With control 0 the depth gets false == true-style
    // mismatch and stays editable while the elevation is locked; with control 1 the two swap.
    if (!ownInteger(*this, Attr::kStructureControlSumpBy, control)) control = 0;
    // By depth (0) the depth is edited, by elevation (1) the elevation; other values leave it.
    if (control == 0 || control == 1)
      info->setReadOnly((id == Attr::kStructureSumpDepth) == (control == 1));
  } else if (id == Attr::kStructureStation) {
    // The cast gives null when the description is not of the derived station kind. The reference
    // line is then not set, and likewise when the structure does not answer its reference
    // alignment.
    if (auto* station = PnAttributeTypeInfoDerivedStation::cast(info.get())) {
      PnAttribute reference(Attr::kReferenceAlignment);
      if (getAttribute(reference, PnAttributeRequest{})) station->setReferenceLine(reference.objectIdValue());
    }
  } else if (std::find(std::begin(kCatchmentIds), std::end(kCatchmentIds), id) != std::end(kCatchmentIds)) {
    // With catchments present the three catchment values cannot be edited by hand.
    info->setReadOnly(imp->hasCatchments());
  }
  return info;
}

// Reacts to the outline capture setting alone. Both values are compared as reals, and a difference
// within the point tolerance counts as no change, so rounding noise does not capture the outlines
// again.
void PnDbStructure::onAttributeChanged(std::uint32_t id, const PnAttribute& oldValue, const PnAttribute& newValue) {
  if (id != Attr::kOutlineCaptureSetting) return;
  if (std::fabs(oldValue.realValue() - newValue.realValue()) <= OxGeContext::gTol.equalPoint()) return;
  // Write access comes before the capture; if it is refused, the outlines stay as they are.
  if (assertWriteEnabled() != Oxad::eOk) return;
  captureOutlines();
}

// Gives the type and shape filter values that match this structure. Both keys are put in the map
// even when a lookup fails; the failed one then has no text set. The return value is the type
// lookup's status if non-zero, otherwise the shape lookup's: 0 and 3 give 3, 2 and 3 give 2.
int PnDbStructure::getPropertyFilterAttributes(std::map<std::uint32_t, PnAttribute>& values) const {
  values.clear();
  int status = 0;
  PnEnumItemList types;
  PnNetworkUtils::getPartConfigEntries(status, PnDomain::eStructure, types);
  PnAttribute type(Attr::kNetworkStructureTypeFilter);
  // A part type missing from the configuration entries gives an empty text, not an error status.
  if (status == 0) type.setText(displayNameOf(types, getPartType()));
  int shapeStatus = 0;
  PnEnumItemList shapes;
  PnNetworkUtils::getPartConfigEntriesEx(shapeStatus, PnDomain::eStructure, shapes);
  PnAttribute shape(Attr::kNetworkStructureShapeFilter);
  if (shapeStatus == 0) shape.setText(displayNameOf(shapes, static_cast<int>(getBoundingShape())));
  values.emplace(Attr::kNetworkStructureTypeFilter, type);
  values.emplace(Attr::kNetworkStructureShapeFilter, shape);
  return status != 0 ? status : shapeStatus;
}

// Forwards the action as an event code together with the active command's name, or an empty name
// when there is no editor.
void PnDbStructure::doAttributeAction(int action) {
  onCommandEvent(oxedEditor() != nullptr ? oxedEditor()->activeCommandName() : std::wstring(), action);
}

// Sorts an event by its code. A modified event only updates the part, and a layer change only
// refreshes the connected parts. Other codes capture the outlines and refresh the connected parts,
// and a surface change on a junction structure goes on to move the rim.
void PnDbStructure::onCommandEvent(const std::wstring& commandName, std::int64_t eventCode) {
  // The base class sees the event first, even during CLOSE or QUIT. The qualified call matters:
  // the structure's own doAttributeAction calls back into this method and would recurse without
  // end.
  PnDbNetworkPart::doAttributeAction(static_cast<int>(eventCode));
  if (commandName == L"CLOSE" || commandName == L"QUIT") return;
  Oxad::ErrorStatus status = Oxad::eOk;
  if (eventCode == kModifiedEvent) {
    updatePart(status);
    return;
  }
  if (eventCode == kLayerChangedEvent) {
    refreshConnectedParts();
    return;
  }
  // Reached by the codes not handled above, surface changes included, so the outlines are captured
  // before the rim is moved below.
  captureOutlines();
  refreshConnectedParts();
  if (eventCode != kSurfaceChangedEvent || getPartType() != PnPartTypeId::eStructJunction) return;
  // The rim follows the reference surface, but never below the first pipe's top plus the
  // family's barrel height.
  std::int32_t automatic = 0;
  // No answer leaves the rim alone here, whereas getAttributeTypeInfo treats no answer like
  // automatic adjustment.
  if (!ownInteger(*this, Attr::kStructureAutomaticRimSurfaceAdjustment, automatic) || automatic == 0) return;
  PnAttribute surface(Attr::kStructureSurfaceElevationAtInsertionPoint);
  if (getAttribute(surface, PnAttributeRequest{}) == 0) return;
  // For example, a surface at 100.0 with an adjustment of -0.5 gives a rim of 99.5. If the pipe
  // top is 98.2 and the barrel height 1.6, the lower limit is 99.8 and the rim is raised to that.
  double rim = surface.realValue() + getSurfaceAdjustmentValue();
  setRimElevation(rim);
  // The rim from the surface is already set at this point, so it stands when no pipe is connected
  // or the pipe top is not answered.
  if (getConnectedCount() >= 1) {
    PnAttribute top(Attr::kStructurePipeOuterTopElevation);
    if (getAttribute(top, PnAttributeRequest{}) != 0) {
      const double lowest = top.realValue() + PnNetworkUtils::getStructureBarrelHeight(objectId());
      if (rim < lowest) setRimElevation(rim = lowest);
    }
  }
  // The slot may be empty, in which case the resize is skipped. Resize and update come last
  // because they follow the final rim, after the lower limit has been applied.
  if (const auto resize = pnStructureSlots().resizeStructure) resize(this, true);
  updatePart(status);
}

// PnDbPipeAttributeLists.cpp — the id lists, type information, filter values and command events of the pipe's attribute bin.
#include <array>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbTransactionManager.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pipe/PnPipeEndStructure.h"
#include "pipe/PnPipeSlots.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnEnumItemList.h"
#include "pnv/PnvNameTemplates.h"
#include "win/WinNoCase.h"

namespace {

namespace Attr = PnPipeAttributeId;
namespace Code = PnPipeContextCode;
using Imp = PnImpPipe;

// The pipe's own part of its "<All>" list, after the network part's.
constexpr std::array<std::uint32_t, 62> kListedIds = {
    Attr::kPipeStartPoint, Attr::kPipeEndPoint, Attr::kPipeOuterDiameterOrWidth, Attr::kPipeInnerDiameterOrWidth,
    Attr::kPipeDefaultStyle, Attr::kPipeDefaultRules, Attr::kPipeFlowDirectionMethod, Attr::kPipeFlowDirection,
    Attr::kPipeStartStructureName, Attr::kPipeEndStructureName, Attr::kPipeBearing, Attr::kPipeStartStation,
    Attr::kPipeEndStation, Attr::kPipeStartOffset, Attr::kPipeEndOffset, Attr::kPipeSlopeHoldStart,
    Attr::kPipeSlopeHoldEnd, Attr::kPipeSlope, Attr::kStartInvertElevation, Attr::kEndInvertElevation,
    Attr::kStartCrownElevation, Attr::kEndCrownElevation, Attr::kReferenceAlignmentName, Attr::kReferenceSurfaceName,
    Attr::kPipeStartX, Attr::kPipeStartY, Attr::kPipeEndX, Attr::kPipeEndY, Attr::kPipeStartElevation,
    Attr::kPipeEndElevation, Attr::kPipe3DLength, Attr::kPipeStartDir, Attr::kPipeEndDir, Attr::kPipeRadius,
    Attr::kPipeMinimumCover, Attr::kPipeMaximumCover, Attr::kPipeChordLength, Attr::kCenterPointNorthing,
    Attr::kCenterPointEasting, Attr::kPipeNetworkName, Attr::kPipePlanLength, Attr::kPipeEntityLength,
    Attr::kPipe2dLengthC2C, Attr::kPipe3dLengthC2C, Attr::kPipe2DTrueLength, Attr::kPipe3DTrueLength,
    Attr::kPipeHoldOnResize, Attr::kPipeDropAcrossSpan, Attr::kPipeSlopeAcrossSpan, Attr::kNumberOfPipesInSpan,
    Attr::kPipeStartCover, Attr::kPipeEndCover, Attr::kSpanStartPipeName, Attr::kSpanEndPipeName,
    Attr::kNetworkPartSizeName, Attr::kPipeHGLUp, Attr::kPipeHGLDown, Attr::kPipeEGLUp, Attr::kPipeEGLDown,
    Attr::kPipeFlowRate, Attr::kPipeJunctionLossCoefficient, Attr::kPipeReturnPeriod,
};

// The extended list: the framework's value, the pipe's values and three part-data fields
// (material and shape as texts, wall thickness as a real; none writable).
const std::array<std::uint32_t, 62>& extendedIds() {
  // Built on the first call, because the three part-data ids come from function calls at run time;
  // later calls return the same array. The size is fixed at 62, so adding an id means raising it
  // here and in the return type. Raising it too far would leave zero ids at the end.
  static const std::array<std::uint32_t, 62> ids = {
      Attr::kFrameworkListValue, Attr::kPipeStartPoint, Attr::kPipeEndPoint, Attr::kPipeOuterDiameterOrWidth,
      Attr::kPipeInnerDiameterOrWidth, Attr::kPipeFlowDirectionMethod, Attr::kPipeFlowDirection,
      Attr::kPipeStartStructureName, Attr::kPipeEndStructureName, Attr::kPipeBearing, Attr::kPipeStartStation,
      Attr::kPipeEndStation, Attr::kPipeStartOffset, Attr::kPipeEndOffset, Attr::kPipeSlopeHoldStart,
      Attr::kPipeSlopeHoldEnd, Attr::kPipeSlope, Attr::kStartInvertElevation, Attr::kEndInvertElevation,
      Attr::kStartCrownElevation, Attr::kEndCrownElevation, Attr::kReferenceAlignmentName,
      Attr::kReferenceSurfaceName, Attr::kPipeStartX, Attr::kPipeStartY, Attr::kPipeEndX, Attr::kPipeEndY,
      Attr::kPipeStartElevation, Attr::kPipeEndElevation, Attr::kPipe3DLength, Attr::kPipeStartDir,
      Attr::kPipeEndDir, Attr::kPipeRadius, Attr::kPipeMinimumCover, Attr::kPipeMaximumCover,
      Attr::kPipeChordLength, Attr::kCenterPointNorthing, Attr::kCenterPointEasting, Attr::kPipeNetworkName,
      Attr::kPipePlanLength, Attr::kPipeEntityLength, Attr::kPipe2DTrueLength, Attr::kPipe3DTrueLength,
      Attr::kPipeHoldOnResize, Attr::kPipeDropAcrossSpan, Attr::kPipeSlopeAcrossSpan, Attr::kNumberOfPipesInSpan,
      Attr::kPipeStartCover, Attr::kPipeEndCover, Attr::kSpanStartPipeName, Attr::kSpanEndPipeName,
      Attr::kNetworkPartSizeName, Attr::kPipeHGLUp, Attr::kPipeHGLDown, Attr::kPipeEGLUp, Attr::kPipeEGLDown,
      Attr::kPipeFlowRate, Attr::kPipeJunctionLossCoefficient, Attr::kPipeReturnPeriod,
      PnNetworkUtils::makePartDataAttributeId(PnContextId::eMaterialType, 0, PnDataType::eString),
      PnNetworkUtils::makePartDataAttributeId(PnContextId::eSweptShape, 0, PnDataType::eString),
      PnNetworkUtils::makePartDataAttributeId(PnContextId::eWallThickness, 0, PnDataType::eDouble),
  };
  return ids;
}

// The catalog fields the "<All>" list takes from the part data, in this order.
constexpr int kCatalogFieldContexts[] = {PnContextId::eCatalogPartType, PnContextId::eCatalogSubType,
                                         PnContextId::eCatalogPartDesc, PnContextId::ePartSizeName};

constexpr wchar_t kAllFilter[] = L"<All>";
// The part type and shapes of pipes whose fields a filter at "<All>" takes.
constexpr int kPipePartType = PnPartTypeId::ePipe;
constexpr int kAllPipeShapes[] = {PnSweptShape::eCircular, PnSweptShape::eRectangular};

// The filter text of one of the two pipe filters; null when the map has no entry.
const EvRmCString* filterText(const PnvAttributeFilterMap* filters, std::uint32_t id) {
  // The returned pointer refers to text belonging to the map's entry, so it must not be used after
  // the map changes or goes away.
  if (filters == nullptr) return nullptr;
  const auto found = filters->find(id);
  return found != filters->end() ? &found->second.text() : nullptr;
}

std::uint32_t fieldAttributeId(const PnDataField& field) {
  // The id kept in the header is preferred. Zero there means none is recorded, and the field is
  // then asked for its own.
  const PnDataFieldHeader* header = field.getHeader();
  const std::uint32_t cached = header != nullptr ? header->getAttributeId() : 0;
  return cached != 0 ? cached : field.getAttributeId();
}

}  // namespace

// Appends from four sources in order: the network part's ids, the fixed pipe list, the catalog
// fields, and the part-data fields for this pipe's type and shape. Nothing removes duplicates, so
// an id supplied by two sources appears twice.
void PnDbPipe::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  const Imp* imp = unchecked();
  if (imp == nullptr || assertReadEnabled() != Oxad::eOk) return;
  PnDbNetworkPart::listAttributeIds(ids);
  ids.insert(ids.end(), kListedIds.begin(), kListedIds.end());
  // Catalog fields are looked up only for a pipe with a valid part definition, and a field the
  // part does not have is passed over.
  if (imp->getPartDefId().isValid()) {
    for (const int context : kCatalogFieldContexts) {
      const PnNetworkPartDataField* field = imp->findPartDataField(context, 0);
      if (field != nullptr && field->getDataField() != nullptr) ids.push_back(fieldAttributeId(*field->getDataField()));
    }
  }
  // Zero means no type or no shape. One of the two is enough, as appendPartDataAttributeIds skips
  // whichever is zero.
  const int partType = imp->getPartType();
  const int shape = imp->getCrossSectionShape();
  if (partType != 0 || shape != 0) appendPartDataAttributeIds(ids, partType, shape);
}

// The context code and flags matter only to the base class; the extended list is added for any
// context.
void PnDbPipe::appendAttributeIds(std::vector<std::uint32_t>& ids, std::uint32_t contextCode,
                                  std::uint32_t flags) const {
  PnDbNetworkPart::appendAttributeIds(ids, contextCode, flags);
  ids.insert(ids.end(), extendedIds().begin(), extendedIds().end());
}

// Looks for ids in three stages. A class record in the pipe's own database settles the matter
// alone. Otherwise the type and shape filters add their part-data fields, and then the request's
// code adds its own set. The last two stages both run, so filtered fields and coded ids can end up
// in one list.
void PnDbPipe::getClassAttributeIds(std::vector<std::uint32_t>& ids, const PnAttributeRequest& request,
                                    const PnvAttributeFilterMap* filters) const {
  if (const PnvClassRecord* record = PnvClassRecords::find(database(), desc())) {
    // The filters are handed to the record, and nothing is added here beyond what it appends.
    record->appendAttributeIds(ids, PnvClassQuery{request.code, false, true}, filters);
    return;
  }
  // The filters name a part type and a shape by name; a name the vocabulary does not hold
  // (-100) is handed on like any other id.
  if (const EvRmCString* type = filterText(filters, Attr::kNetworkPipeTypeFilter); type != nullptr && !type->empty()) {
    // The match with "<All>" ignores case. Any other text is looked up as a part type name, and an
    // id of 0 adds nothing.
    if (WinNoCase::equals(*type, kAllFilter)) {
      appendPartDataAttributeIds(ids, kPipePartType, 0);
    } else if (const int id = PnNetworkPartEnumMapMgr::getPartTypeId(*type); id != 0) {
      appendPartDataAttributeIds(ids, id, 0);
    }
  }
  if (const EvRmCString* shape = filterText(filters, Attr::kNetworkPipeShapeFilter); shape != nullptr && !shape->empty()) {
    if (WinNoCase::equals(*shape, kAllFilter)) {
      // Part type 0 limits each call to the fields of one shape, so the type's fields are not
      // repeated.
      for (const int id : kAllPipeShapes) appendPartDataAttributeIds(ids, 0, id);
    } else if (const int id = PnNetworkPartEnumMapMgr::getSweptShapeId(*shape); id != 0) {
      appendPartDataAttributeIds(ids, 0, id);
    }
  }
  // Minimal answer, used both for a request without a code and for a code that has no case below.
  const auto nameAndDescription = [&] {
    ids.push_back(Attr::kObjectNameHandle);
    ids.push_back(Attr::kFrameworkTextAttribute);
  };
  if (!request.isCoded()) {
    nameAndDescription();
    return;
  }
  switch (request.code) {
    case Code::kDrawingFields:
      // This looks in the request's database, whereas the lookup at the top used the pipe's own
      // and found nothing. The record is queried under the pipe class code, not the drawing-fields
      // code that came in.
      if (const PnvClassRecord* record = PnvClassRecords::find(request.database, desc()))
        record->appendAttributeIds(ids, PnvClassQuery{Code::kPipeClass, false, true}, filters);
      // The part type's fields and those of both shapes are added whether or not a record was
      // found.
      appendPartDataAttributeIds(ids, kPipePartType, 0);
      for (const int id : kAllPipeShapes) appendPartDataAttributeIds(ids, 0, id);
      break;
    case Code::kPipeClass:
    case Code::kProfileViewPart: {
      // The list returned here is owned by the caller; the unique_ptr frees it once the ids are
      // copied.
      const std::unique_ptr<PnvUInt32List> anchors(getContextAttributeIds(&request.code));
      for (const std::uint32_t id : *anchors) ids.push_back(id);
      break;
    }
    default:
      nameAndDescription();
      break;
  }
}

// Only the two station attributes need more than the base information: a station is measured along
// an alignment, so the pipe's reference alignment is attached. If the information is of another
// type, or the alignment cannot be read, the base result is returned as it is.
std::unique_ptr<PnAttributeTypeInfo> PnDbPipe::getAttributeTypeInfo(std::uint32_t id) const {
  std::unique_ptr<PnAttributeTypeInfo> info = PnDbNetworkPart::getAttributeTypeInfo(id);
  if (info == nullptr || (id != Attr::kPipeStartStation && id != Attr::kPipeEndStation)) return info;
  // This pointer looks into the object that info still owns, so it must not be deleted or kept.
  if (auto* station = PnAttributeTypeInfoDerivedStation::cast(info.get())) {
    PnAttribute reference(Attr::kReferenceAlignment);
    if (getAttribute(reference, PnAttributeRequest{})) station->setReferenceLine(reference.objectIdValue());
  }
  return info;
}

void PnDbPipe::listTemplateFields(const PnvNameTemplateContext& context, std::vector<std::uint32_t>& ids) const {
  PnDbNetworkPart::listTemplateFields(context, ids);
  ids.push_back(Attr::kPipeNetworkName);
  ids.push_back(Attr::kNameCounterText);
  ids.push_back(Attr::kNetworkPartSizeName);
}

// Gives the starting values of the two filters that getClassAttributeIds reads: the display name
// of the pipe's current part type, and a shape filter with no text set. Both entries are present
// even after a failure. The type status takes precedence: 0 and 5 return 5, while 7 and 5 return
// 7.
int PnDbPipe::getPropertyFilterAttributes(PnvAttributeFilterMap& values) const {
  values.clear();
  int status = 0;
  PnEnumItemList entries;
  PnNetworkUtils::getPartConfigEntries(status, PnDomain::ePipe, entries);
  EvRmCString typeText;
  // After a failed lookup, or when no entry has this pipe's type, the text stays empty, and
  // getClassAttributeIds treats an empty filter as no filter.
  if (status == 0) {
    const int partType = getPartType();
    for (const PnEnumItem& entry : entries)
      if (entry.id == partType) {
        typeText = entry.displayName;
        break;
      }
  }
  int shapeStatus = 0;
  PnEnumItemList shapes;
  PnNetworkUtils::getPartConfigEntriesEx(shapeStatus, PnDomain::ePipe, shapes);
  PnAttribute type(Attr::kNetworkPipeTypeFilter);
  type.setText(typeText);
  values.emplace(Attr::kNetworkPipeTypeFilter, type);
  values.emplace(Attr::kNetworkPipeShapeFilter, PnAttribute(Attr::kNetworkPipeShapeFilter));
  return status != 0 ? status : shapeStatus;
}

// The base class handles the action first. A modification then updates the part, a transform
// checks both joins, and any other action ends here.
void PnDbPipe::doAttributeAction(int action) {
  PnDbNetworkPart::doAttributeAction(action);
  if (action == kModifiedAction) {
    Oxad::ErrorStatus status = Oxad::eOk;
    OxDbTransactionManager* transactions = database() != nullptr ? database()->transactionManager() : nullptr;
    // An update inside a running transaction belongs to that transaction, so none is opened.
    // Without a transaction manager the part is updated directly.
    if (transactions == nullptr || transactions->numActiveTransactions() > 0) {
      updatePart(status);
      return;
    }
    // No transaction is active, so one is opened just for this update. It is ended whatever status
    // updatePart reports.
    transactions->startTransaction();
    updatePart(status);
    transactions->endTransaction();
    return;
  }
  if (action != kTransformAction) return;
  // An end that left its structure's outline is no longer joined to it; the other stays.
  for (const int slot : {1, 2}) {
    // Slot 1 is the start and slot 2 the end. An end with no part, or whose point cannot be read,
    // is passed over and its join is left alone.
    const OxDbObjectId partId = getConnectedPartAt(slot);
    if (partId.isNull()) continue;
    OxGePoint3d end;
    if ((slot == 1 ? getStartPoint(end) : getEndPoint(end)) != Oxad::eOk) continue;
    // Structures are reached through the pipe slot: an end whose structure cannot be asked
    // keeps its join.
    if (pnPipeSlots().withEndStructure == nullptr) continue;
    // Written by the callback while the structure is open for reading. The loop goes on to the
    // next end if the call fails, so only a real answer can break a join.
    bool inside = true;
    if (pnPipeSlots().withEndStructure(partId, OxDb::kForRead, [&](PnPipeEndStructure& structure) {
          inside = structure.outlineHolds(end);
        }) != Oxad::eOk)
      continue;
    // The join is removed only after the callback has finished, not from inside it while the
    // structure is being read.
    if (!inside) disconnectFrom(partId);
  }
}

// Appends the fields of a part type, of a shape, or of both; zero skips that half. The result is
// true when each record asked for exists, and so also when both arguments are zero. A false result
// does not mean that nothing was added: an unknown shape still leaves the type's ids in the list.
bool PnDbPipe::appendPartDataAttributeIds(std::vector<std::uint32_t>& ids, int partType, int shape) {
  bool found = true;
  if (partType != 0) {
    if (const PnDataRecord* record = PnNetworkUtils::findDomainRecord(PnDomain::ePipe, partType)) {
      // From the part type, only fields with a visible header are taken. The shape's fields
      // further down are taken regardless of visibility.
      for (const PnDataField* field : record->fields())
        if (field != nullptr && field->getHeader() != nullptr && field->getHeader()->isVisible())
          ids.push_back(fieldAttributeId(*field));
    } else {
      // A missing type record does not end the search; the shape's fields are still added, and the
      // result stays false.
      found = false;
    }
  }
  if (shape == 0) return found;
  const PnDataRecord* record = PnNetworkUtils::findPipeOrStructureRecord(PnDomain::ePipe, shape);
  if (record == nullptr) return false;
  for (const PnDataField* field : record->fields()) {
    if (field == nullptr) continue;
    // A shape field without a header adds 0 instead of being left out, so the list can contain 0
    // as an id.
    ids.push_back(field->getHeader() != nullptr ? fieldAttributeId(*field) : 0);
  }
  return found;
}

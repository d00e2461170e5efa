// PnPlanLabelValues.cpp — the plan labels' shared attribute steps.
#include "labels/PnPlanLabelValues.h"

#include <algorithm>
#include <cmath>

#include "ev/EvOpenScope.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelReferenceAlignment.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnLandModuleLoad.h"
#include "land/PnImpFeatureLabel.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxGeTol.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnAttributeTypeInfoEntityId.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnvSideText.h"

// The read's result is dropped on purpose of a single return: when entry 0 gives nothing, the
// reference stays as default-constructed, so a caller tells the cases apart only by asking the
// reference itself, as stationAlignment does with isExternalAndUnavailable, isNull and isBroken.
PnvObjectReference PnPlanLabelValues::ownAlignment(const PnImpFeatureLabel& label) {
  PnvObjectReference reference;
  PnLabelReferenceAlignment::getReferenceAlignmentAttribute(label, 0, reference);
  return reference;
}

// A value object takes precedence over the stored real. A value of the real kind that carries one
// is read through getReal, and if that fails the result is -1e20 rather than the real stored
// beside it.
double PnPlanLabelValues::realOf(const PnAttribute& value) {
  if (value.kind() == PnAttribute::eReal && !value.hasValueObject()) return value.realValue();
  double real = 0.0;
  if (value.hasValueObject() && value.valueObject()->getReal(real)) return real;
  return kUnreadableReal;
}

// The empty text is stored too, so an offset within tolerance clears whatever side text the value
// held. With a tolerance well below 2.5, an offset of 2.5 gives the right side's text, -2.5 the
// left side's, and 0.0 an empty string.
void PnPlanLabelValues::storeSide(PnAttribute& value, double offset, const OxDbDatabase* db) {
  std::wstring text;
  if (std::fabs(offset) > OxGeContext::gTol.equalPoint())
    text = pnvSideText(offset >= 0.0 ? PnLabelId::kRightSide : PnLabelId::kLeftSide, db);
  if (PnAttribute::isTextKind(value.kind())) value.setText(text);
}

// The result tells whether the alignment gave its equations, not whether the value changed: a
// value that is not of the real kind is left alone and still answers true. The scope keeps the
// alignment open for read until the return.
bool PnPlanLabelValues::convertEquationStation(const OxDbObjectId& alignmentId, PnAttribute& value) {
  const EvReadScope<PnDbAlignment> alignment(alignmentId);
  if (!alignment.isOpen()) return false;
  std::vector<PnDbAlignment::StationEquation> equations;
  if (alignment->getStationEquations(equations) != Oxad::eOk) return false;
  // Reading through realOf lets a station computed by a value object be converted as well as a
  // stored one.
  const double converted = PnDbAlignment::applyStationEquations(equations, realOf(value));
  if (value.kind() == PnAttribute::eReal) value.setRealValue(converted);
  return true;
}

bool PnPlanLabelValues::storeAlignmentName(const OxDbObjectId& alignmentId, PnAttribute& value) {
  // The kind is tested first, so an alignment is not opened for a value that could not take its
  // name. Unlike convertEquationStation, a value of the wrong kind answers false here.
  if (!PnAttribute::isTextKind(value.kind())) return false;
  const EvReadScope<PnDbAlignment> alignment(alignmentId);
  if (!alignment.isOpen()) return false;
  value.setText(alignment->getName());
  return true;
}

OxDbObjectId PnPlanLabelValues::findStyle(OxDbDatabase* db, std::uint32_t styleContext, const std::wstring& name) {
  // The collection stays open only for this lookup; what leaves the function is an id, which
  // remains usable after the scope has closed it.
  const EvReadScope<PnDbLabelStyleNode> collection(PnDbLabelStyle::getCollectionId(db, styleContext, false));
  return collection.isOpen() ? collection->findStyle(name, false) : OxDbObjectId::kNull;
}

// A value of another kind is left as it came and the caller is not told, so callers that must know
// have to test the kind themselves.
void PnPlanLabelValues::storeId(PnAttribute& value, const OxDbObjectId& id) {
  const std::uint32_t kind = value.kind();
  if (PnAttribute::isObjectIdKind(kind)) value.setObjectIdValue(id);
}

// Appends to the list without clearing it or looking for duplicates, so ids a caller put there
// earlier stay in front. A pipe label adds seven ids, a structure label six, and each one more
// when the label shows a dimension value.
void PnPlanLabelValues::listOwnIds(const PnImpFeatureLabel& label, std::uint32_t styleContext, bool pipe,
                                   std::vector<std::uint32_t>& ids) {
  ids.push_back(PnLabelId::kLabelledPart);
  ids.push_back(styleContext);
  if (pipe) ids.push_back(PnLabelId::kPipeLabelOption);
  for (const std::uint32_t id : {PnLabelId::kDragged, PnLabelId::kFirstLabelOption, PnLabelId::kSecondLabelOption,
                                 PnLabelId::kReferenceAlignmentXref})
    ids.push_back(id);
  if (label.option(PnImpFeatureLabel::kShowsDimensionValue)) ids.push_back(PnLabelId::kDimensionValue);
}

// Differs from listOwnIds in order as well as content: the dragged state comes before the pipe
// option, and neither the labelled part nor the dimension value is listed. That makes six ids for
// a pipe label and five for a structure label, appended to what is there.
void PnPlanLabelValues::listImplementationIds(std::uint32_t styleContext, bool pipe, std::vector<std::uint32_t>& ids) {
  ids.push_back(styleContext);
  ids.push_back(PnLabelId::kDragged);
  if (pipe) ids.push_back(PnLabelId::kPipeLabelOption);
  for (const std::uint32_t id : {PnLabelId::kFirstLabelOption, PnLabelId::kSecondLabelOption,
                                 PnLabelId::kReferenceAlignmentXref})
    ids.push_back(id);
}

// The dragged state and the label options are listed by the functions above but answer false here,
// so a caller has to combine this result with the label base's own answer.
bool PnPlanLabelValues::acceptsOwnId(std::uint32_t id, std::uint32_t styleContext,
                                     const std::vector<std::uint32_t>& stationIds) {
  return id == styleContext || id == PnLabelId::kLabelledPart || id == PnLabelId::kReferenceAlignmentXref ||
         std::find(stationIds.begin(), stationIds.end(), id) != stationIds.end();
}

void PnPlanLabelValues::describeView(PnAttributeTypeInfo& info, int displayName, const OxRxClass* viewClass,
                                     const std::vector<std::pair<std::wstring, OxDbObjectId>>& views) {
  // The display name is looked up under the land module's name, while the category text below
  // comes from this module's resources; the two must not be swapped.
  info.setDisplayName(displayName, kPnLandAppName);
  info.setClassFilter(viewClass);
  info.setExtraFlag(true);
  info.setCategory(EvResMgr::loadString(getResourceModuleName(), PnLabelId::kLabelCategory));
  auto* entity = dynamic_cast<PnAttributeTypeInfoEntityId*>(&info);
  // A description of another type has no choices to set and keeps the four settings made above.
  if (entity == nullptr) return;
  std::vector<PnAttributeTypeInfoEntityId::Choice> choices;
  // The pairs arrive as name and id, but a Choice is built as id and name, so the order is turned
  // round here.
  for (const auto& [name, id] : views)
    if (!id.isNull()) choices.emplace_back(id, name);
  if (!choices.empty()) entity->setChoices(std::move(choices));
}

// Takes ownership of the base's description, changes it in place and hands the same object back.
// The branches exclude each other, stations being tested first, and an id that matches none of
// them is returned unchanged.
std::unique_ptr<PnAttributeTypeInfo> PnPlanLabelValues::describe(std::unique_ptr<PnAttributeTypeInfo> base,
                                                                  std::uint32_t id, std::uint32_t styleContext,
                                                                  int partName,
                                                                  const std::vector<std::uint32_t>& stationIds,
                                                                  bool stationAlignmentKnown,
                                                                  const OxDbObjectId& stationAlignment,
                                                                  OxDbDatabase* db) {
  if (!base) return base;
  const std::wstring category = EvResMgr::loadString(getResourceModuleName(), PnLabelId::kLabelCategory);
  if (std::find(stationIds.begin(), stationIds.end(), id) != stationIds.end()) {
    // Two conditions must hold: the description is a derived-station one, and the alignment is
    // known. Otherwise the reference line stays as the base set it. A null alignment that counts
    // as known is still passed on.
    if (auto* station = dynamic_cast<PnAttributeTypeInfoDerivedStation*>(base.get());
        station != nullptr && stationAlignmentKnown)
      station->setReferenceLine(stationAlignment);
  } else if (id == styleContext) {
    base->setCategory(category);
  } else if (id == PnLabelId::kLabelledPart) {
    base->setCategory(category);
    base->setDisplayName(partName, getResourceModuleName());
  } else if (id == PnLabelId::kReferenceAlignmentXref) {
    base->setCategory(category);
    base->setClassFilter(PnDbAlignment::desc());
    if (auto* entity = dynamic_cast<PnAttributeTypeInfoEntityId*>(base.get())) {
      entity->setOptions(1, 2);
      std::vector<PnAttributeTypeInfoEntityId::Choice> choices;
      std::vector<OxDbObjectId> ids;
      // Without a database the id list stays empty, so no choices are set, though the category and
      // class filter still apply.
      if (db != nullptr) db->appendObjectIdsOfClass(PnDbAlignment::desc(), ids);
      // Each alignment is open only for its own turn of the loop, long enough to copy its name;
      // one that does not open is missing from the choices.
      for (const OxDbObjectId& alignmentId : ids)
        if (const EvReadScope<PnDbAlignment> alignment(alignmentId); alignment.isOpen())
          choices.emplace_back(alignmentId, alignment->getName());
      if (!choices.empty()) entity->setChoices(std::move(choices));
    }
  }
  return base;
}

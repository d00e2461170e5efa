// PnDbStructureAttributes.cpp — the structure's attribute bin: what it answers and takes for each of its ids.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <unordered_map>

#include "ev/EvOpenScope.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbSurface.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeTol.h"
#include "parts/PnImpObjectHelpers.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartAttributeAnswers.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnTypedObjectHolder.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnFeatureAnchor.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnvDrawingSettings.h"
#include "structure/PnDbGravityPressureConstraintBase.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureAttributeIds.h"

namespace Attr = PnStructureAttributeId;
using Imp = PnImpStructure;

// One call of the bin: the request (mode 0 for the host's form) and the host's context
// pointer, which is handed on unchanged to the network part.
struct PnDbStructure::AttributeCall {
  // Held by reference, so the request must outlive the call object. The entry points keep to this:
  // the request is either the caller's argument or a local that lives until the dispatch returns.
  const PnAttributeRequest& request;
  void* context;
  // Sizes and elevations set by a label's edit go through the resizing setters.
  bool editFlag() const { return request.isCoded() && request.code != 0; }
  // A request without an index means pipe 1, so a plain question for a pipe value is answered for
  // that pipe and not refused.
  int pipeIndex() const { return request.hasIndex ? static_cast<int>(request.pipeIndex) : 1; }
};

namespace {

// What a row's handler answers besides 1 (answered or applied) and 0 (not): the request
// goes on, to the fall-through of a get or to the network part's set.
constexpr int kFallThrough = -1;
// The structures' numbering class for counter texts.
constexpr int kStructureNumberingClass = 293;
// Names the settings node from which getDefaultStyle reads the drawing's default style.
constexpr wchar_t kStructureSettingsNode[] = L"PnPipeStructure";

// The anchor a label's record describes: its kind, its owner as the feature and its values.
PnFeatureAnchor anchorOf(const PnFeatureAnchorDefinition& definition) {
  PnFeatureAnchor anchor;
  std::uint32_t kind = 0;
  // The kind is set when the definition has one; otherwise the anchor keeps the kind it was
  // constructed with.
  if (definition.getKind(kind)) anchor.setKind(kind);
  anchor.setFeatureId(definition.owner());
  for (const PnAttribute& value : definition.values()) {
    // The parameter is declared under its id first and then given its value, so the anchor knows
    // the id by the time the value arrives.
    anchor.declareParameter(value.id());
    anchor.setParameter(value);
  }
  return anchor;
}

using Answers = PnPartAttributeAnswers;
// These short forms pass on to the answers shared by the network parts, so a value is written into
// the attribute in one place for each type and the handlers below stay one-liners.
void putReal(PnAttribute& value, double number) { Answers::putReal(value, number); }
void putInt(PnAttribute& value, std::int32_t number) { Answers::putInt(value, number); }
void putId(PnAttribute& value, const OxDbObjectId& id) { Answers::putId(value, id); }
void putText(PnAttribute& value, const std::wstring& text) { Answers::putText(value, text); }

// Turns a status into the bin's answer. A failure becomes 0 and not kFallThrough, so a value the
// structure has refused is not offered to the network part afterwards.
int applied(Oxad::ErrorStatus es) { return es == Oxad::eOk ? 1 : 0; }

// A structure that is not in a database yet has none to name, so the host's working database
// stands in. The settings and the counter texts asked through here are then still found.
OxDbDatabase* drawingOf(const PnDbStructure& structure) {
  return structure.database() != nullptr ? structure.database() : oxdbHostApplicationServices()->workingDatabase();
}

// A value of the structure's own bin, asked with the default context.
bool ownValue(const PnDbStructure& structure, PnAttribute& value) {
  // Goes through the public bin, so the value is found by the same path as for an outside caller,
  // fall-through included. A handler must not ask for its own id this way, as that would recurse
  // without end; the two uses below ask for other ids, whose answers do not lead back to them.
  return structure.getAttribute(value, PnAttributeRequest{}) != 0;
}

}  // namespace

// The rows of the structure's ids: a getter and a setter each (null getter: the
// fall-through answers; null setter: refused). Built once; the bin finds a row by its id.
struct PnStructureAttributeRows {
  using Call = PnDbStructure::AttributeCall;
  using Getter = int (*)(const PnDbStructure& structure, Imp& imp, PnAttribute& value, const Call& call);
  using Setter = int (*)(PnDbStructure& structure, Imp& imp, const PnAttribute& value, const Call& call);
  // Marks an id the structure has no setter of its own for but does not refuse: the answer makes
  // dispatchSet go on to PnDbNetworkPart. A null setter in its place would end the call with 0.
  static int networkPartSet(PnDbStructure&, Imp&, const PnAttribute&, const Call&) { return kFallThrough; }
  // Not answered at all: the result is 0 and nothing else is asked.
  static int notAnswered(const PnDbStructure&, Imp&, PnAttribute&, const Call&) { return 0; }
  struct Row {
    Getter get = nullptr;
    Setter set = nullptr;
  };

  static const std::unordered_map<std::uint32_t, Row>& rows();

  // --- Location, elevations and sizes. ------------------------------------------------------
  static int getXSize(const PnDbStructure&, Imp&, PnAttribute& value, const Call&) {
    putReal(value, 48.0);
    return 1;
  }
  static int getRotation(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    putReal(value, imp.rotation());
    return 1;
  }
  static int setRotation(PnDbStructure& structure, Imp& imp, const PnAttribute& value, const Call& call) {
    // An edit goes through the structure, which also updates the pipes; otherwise the rotation is
    // set on the implementation object alone. Either status decides the answer.
    if (call.editFlag()) return applied(structure.setRotationAndUpdatePipes(value.realValue()));
    return applied(imp.setRotation(value.realValue()));
  }
  template <int Axis>
  static int getCoordinate(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    // The rows use axis 1 for the northing and axis 0 for the easting, so northing is y and
    // easting is x.
    const OxGePoint3d at = imp.location();
    putReal(value, Axis == 0 ? at.x : at.y);
    return 1;
  }
  // Only the one coordinate changes; the setter's status for either.
  template <int Axis>
  static int setCoordinate(PnDbStructure& structure, Imp& imp, const PnAttribute& value, const Call& call) {
    // Starts from the present location so that the other plan coordinate and the elevation are
    // written back as they were. Setting the northing to 250 on a structure at (100, 200, 5) hands
    // over (100, 250, 5).
    OxGePoint3d at = imp.location();
    (Axis == 0 ? at.x : at.y) = value.realValue();
    return applied(call.editFlag() ? structure.setLocationAndResize(at) : structure.setLocation(at));
  }
  static int getRim(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    putReal(value, imp.getRimElevation());
    return 1;
  }
  static int setRim(PnDbStructure& structure, Imp&, const PnAttribute& value, const Call& call) {
    // Both setters belong to the structure and not to the implementation object; the edit flag
    // chooses whether the resizing one is used.
    call.editFlag() ? structure.setRimElevationAndResize(value.realValue()) : structure.setRimElevation(value.realValue());
    return 1;
  }
  // Only junctions keep a sump elevation of their own.
  static int getSump(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    // For other part types the question goes on to the rest of the bin and may still be answered
    // there, whereas setSump ends with 0 for them.
    if (imp.getPartType() != PnPartTypeId::eStructJunction) return kFallThrough;
    putReal(value, imp.getSumpElevation());
    return 1;
  }
  static int setSump(PnDbStructure& structure, Imp& imp, const PnAttribute& value, const Call& call) {
    // Refused before either setter runs, so a structure that is not a junction keeps its state.
    // The 0 also keeps the network part from being asked to take the value.
    if (imp.getPartType() != PnPartTypeId::eStructJunction) return 0;
    call.editFlag() ? structure.setSumpElevationAndResize(value.realValue())
                    : structure.setSumpElevation(value.realValue());
    return 1;
  }
  static int getSumpDepth(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    // Unlike the sump elevation, the depth is answered for each part type without a test.
    putReal(value, imp.getSumpDepth());
    return 1;
  }
  static int setSumpDepth(PnDbStructure& structure, Imp&, const PnAttribute& value, const Call& call) {
    call.editFlag() ? structure.setSumpDepthAndResize(value.realValue()) : structure.setSumpDepth(value.realValue());
    return 1;
  }
  static int getAdjustment(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    putReal(value, imp.getSurfaceAdjustmentValue());
    return 1;
  }
  static int setAdjustment(PnDbStructure& structure, Imp&, const PnAttribute& value, const Call& call) {
    call.editFlag() ? structure.setSurfaceAdjustmentValueAndResize(value.realValue())
                    : structure.setSurfaceAdjustmentValue(value.realValue());
    return 1;
  }
  static int getAutomaticRim(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    putInt(value, imp.getAutomaticRimSurfaceAdjustment() ? 1 : 0);
    return 1;
  }
  static int setAutomaticRim(PnDbStructure& structure, Imp&, const PnAttribute& value, const Call& call) {
    // A nonzero integer switches the adjustment on; the getter answers with 1 or 0.
    const bool on = value.intValue() != 0;
    call.editFlag() ? structure.setAutomaticRimSurfaceAdjustmentAndResize(on)
                    : structure.setAutomaticRimSurfaceAdjustment(on);
    return 1;
  }
  static int getControlSumpBy(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    putInt(value, static_cast<std::int32_t>(imp.getControlSumpBy()));
    return 1;
  }
  static int setControlSumpBy(PnDbStructure& structure, Imp&, const PnAttribute& value, const Call& call) {
    // The structure's setters take the code as an unsigned number, while an attribute carries a
    // signed one; the schema offers 0 and 1 for it.
    const auto control = static_cast<std::uint32_t>(value.intValue());
    call.editFlag() ? structure.setControlSumpByAndResize(control) : structure.setControlSumpBy(control);
    return 1;
  }
  static int getInnerSize(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    putReal(value, imp.getInnerDiameterOrWidth());
    return 1;
  }
  static int getPartDepth(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    // The part's depth is the height the implementation object reports. Its row passes a set on to
    // the network part, so this source has no setter to match.
    putReal(value, imp.getHeight());
    return 1;
  }
  template <bool Station>
  static int getStationOffset(const PnDbStructure& structure, Imp&, PnAttribute& value, const Call&) {
    double station = 0.0;
    double offset = 0.0;
    OxDbObjectId alignment;
    // Without a station and offset the value is left as it came in and the rest of the bin is
    // asked. One call yields both numbers, and the template argument picks the one to answer.
    if (!structure.getStationOffset(station, offset, alignment)) return kFallThrough;
    putReal(value, Station ? station : offset);
    return 1;
  }
  // None at an offset of 0, else the drawing's text of the left (negative) or right side.
  static int getOffsetSide(const PnDbStructure& structure, Imp&, PnAttribute& value, const Call&) {
    PnAttribute offset(Attr::kStructureStationOffset);
    // The offset is asked through the bin and not computed here, so the side agrees with what
    // StructureStationOffset answers, also when that answer comes from the fall-through.
    if (!ownValue(structure, offset)) return kFallThrough;
    Answers::offsetSide(offset.realValue(), structure.database(), value);
    return 1;
  }
  // The elevation of the structure's reference surface at its plan position.
  static int getSurfaceElevation(const PnDbStructure& structure, Imp& imp, PnAttribute& value, const Call&) {
    const OxGePoint3d at = imp.location();
    PnAttribute surface(Attr::kReferenceSurface);
    // The reference surface has no row in this table, so its id comes from the fall-through. The
    // location is read beforehand and supplies just x and y; the structure's own elevation plays
    // no part.
    if (!ownValue(structure, surface)) return kFallThrough;
    const PnOpenedObject<PnDbSurface> opened(surface.objectIdValue(), OxDb::kForRead);
    double z = 0.0;
    // The surface is tested before it is used. A surface that does not open and a position for
    // which it has no elevation are treated alike: the question goes on and z is not written.
    if (!opened || !opened->findElevationAtXY(at.x, at.y, z)) return kFallThrough;
    putReal(value, z);
    return 1;
  }
  // The station along the reference alignment, through its equations, to the settings'
  // precision.
  static int getStationText(const PnDbStructure& structure, Imp&, PnAttribute& value, const Call&) {
    double station = 0.0;
    double offset = 0.0;
    OxDbObjectId alignmentId;
    if (!structure.getStationOffset(station, offset, alignmentId)) return kFallThrough;
    // Remains 0 when the settings node does not open or has no precision, which gives a step of
    // 1.0, that is, whole stations.
    int places = 0;
    {
      // The inner block ends the read scope on the settings node before the alignment is opened.
      const EvReadScope<PnDbSettingsNode> node(PnDbStructure::getSettingsNodeForDatabase(drawingOf(structure)));
      PnAttribute precision(Attr::kStationPrecision);
      if (node.isOpen() && node->getAttribute(precision, nullptr) != 0) places = precision.intValue();
    }
    // One step of 0.1 per decimal place; a precision outside what a double shows is held
    // to 0 to 15 places.
    places = std::clamp(places, 0, 15);
    // Two places take the step from 1.0 over 0.1 to 0.01, and 0 places leave it at 1.0. The clamp
    // above bounds the loop, so a negative precision acts like 0 and a huge one does not run the
    // step down to nothing.
    double increment = 1.0;
    for (int i = 0; i < places; ++i) increment *= 0.1;
    // Uses the alignment the station was measured along, as returned by getStationOffset, so the
    // station and its equations belong together.
    const PnOpenedObject<PnDbAlignment> alignment(alignmentId, OxDb::kForRead);
    std::vector<PnDbAlignment::StationEquation> equations;
    // The open test comes first because the equations are read through the opened alignment. An
    // alignment whose equations cannot be read leads to the fall-through, not to a text without
    // them.
    if (!alignment || alignment->getStationEquations(equations) != Oxad::eOk) return kFallThrough;
    std::wstring text;
    if (!PnDbAlignment::formatStation(equations, station, increment, text)) return kFallThrough;
    putText(value, text);
    return 1;
  }
  // The station the caller put in, through the reference alignment's station equations.
  static int getEquationStation(const PnDbStructure& structure, Imp&, PnAttribute& value, const Call&) {
    Answers::equationStation(structure, value);
    return 1;
  }

  // --- Names, references and styles. ---------------------------------------------------------
  static int getName(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    // A structure without a name gives a null pointer, from which a std::wstring must not be
    // built, so it is answered as an empty text.
    putText(value, imp.getName() != nullptr ? std::wstring(imp.getName()) : std::wstring());
    return 1;
  }
  static int getDescription(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    putText(value, std::wstring(imp.getDescription()));
    return 1;
  }
  static int getNetworkName(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    putText(value, std::wstring(imp.getNetworkName()));
    return 1;
  }
  // The name of the object a reference names; 0 (no fall-through) when it does not open.
  template <bool Surface>
  static int getReferenceName(const PnDbStructure& structure, Imp&, PnAttribute& value, const Call&) {
    return Answers::referenceName(structure, Surface, value) ? 1 : 0;
  }
  static int getStyle(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    putId(value, imp.getStyleId());
    return 1;
  }
  static int setStyle(PnDbStructure& structure, Imp&, const PnAttribute& value, const Call&) {
    // Set through the structure and not through the implementation object that the getter reads;
    // its status becomes the answer.
    return applied(structure.setStyleId(value.objectIdValue()));
  }
  static int getDefaultStyle(const PnDbStructure& structure, Imp&, PnAttribute& value, const Call&) {
    OxDbObjectId style;
    // Read from the settings of the drawing, not from this structure, so its present style has no
    // influence. The row has no setter: the default cannot be changed through a single structure.
    if (!PnvDrawingSettings::getObjectId(structure.database(), kStructureSettingsNode, Attr::kStructureDefaultStyle,
                                         style))
      return kFallThrough;
    putId(value, style);
    return 1;
  }
  static int getRuleSet(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    // Serves the row of StructureDefaultRules. In contrast to the default style, the answer is the
    // rule set of this very structure and not a drawing setting.
    putId(value, imp.getRuleSetId());
    return 1;
  }
  static int getNameHandle(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    // A missing name is passed as an empty text, and a handle that cannot be given sends the
    // question on to the rest of the bin.
    return Answers::nameHandle(imp.getName() != nullptr ? imp.getName() : L"", value) ? 1 : kFallThrough;
  }
  static int setNameHandle(PnDbStructure& structure, Imp&, const PnAttribute& value, const Call&) {
    // The helper's result is returned as it is, so it is read by the bin's convention: 1 or 0 ends
    // the call, and -1 would pass it to the network part.
    return Answers::renameByHandle(structure, value);
  }
  static int getCounterText(const PnDbStructure& structure, Imp&, PnAttribute& value, const Call& call) {
    // The text to work on comes with the request and not with the attribute, so this id needs a
    // caller that uses the request form.
    return Answers::counterText(drawingOf(structure), call.request.text, kStructureNumberingClass, value) ? 1
                                                                                                        : kFallThrough;
  }
  static int getBypassTargetName(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    EvRmCString name;
    // A failure ends the question with 0, so neither the inlet attributes nor the network part are
    // asked for a target name.
    if (imp.getBypassTargetName(name) != Oxad::eOk) return 0;
    putText(value, std::wstring(name));
    return 1;
  }

  // --- Connected pipes, hydraulics and stored values. ------------------------------------------
  static int getConnectedPipes(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    int count = 0;
    imp.getConnectedPipeCount(0, count);
    putInt(value, count);
    return 1;
  }
  // The value of the connected pipe the request names (pipe 1 without an index).
  static int getPipeValue(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call& call) {
    // A pipe number with no value here is not yet refused: dispatchGet goes on, and an index past
    // the connection slots can be answered by the gravity-pressure constraint.
    return imp.getConnectedPipeValue(value, call.pipeIndex()) ? 1 : kFallThrough;
  }
  template <bool Hgl>
  static int getGradeLine(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    putReal(value, Hgl ? imp.getHGLJunction() : imp.getEGLJunction());
    return 1;
  }
  template <bool Hgl>
  static int setGradeLine(PnDbStructure&, Imp& imp, const PnAttribute& value, const Call&) {
    // Grade lines go straight to the implementation object and ignore the edit flag, as do the
    // capacity and the bench type.
    return applied(Hgl ? imp.setHGLJunction(value.realValue()) : imp.setEGLJunction(value.realValue()));
  }
  static int getCapacity(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    double capacity = 0.0;
    // An unknown capacity is answered with 0 as the result, which tells it apart from a known
    // capacity of 0.0.
    if (imp.getKnownCapacity(capacity) != Oxad::eOk) return 0;
    putReal(value, capacity);
    return 1;
  }
  static int setCapacity(PnDbStructure&, Imp& imp, const PnAttribute& value, const Call&) {
    return applied(imp.setKnownCapacity(value.realValue()));
  }
  static int getBenchType(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    putInt(value, imp.getBenchType());
    return 1;
  }
  static int setBenchType(PnDbStructure&, Imp& imp, const PnAttribute& value, const Call&) {
    return applied(imp.setBenchType(value.intValue()));
  }
  // The catchments' value when catchments drain here; else the stored one; else 0.0.
  template <int Which>
  static int getCatchment(const PnDbStructure&, Imp& imp, PnAttribute& value, const Call&) {
    double number = 0.0;
    // Which follows the rows: 0 is the area, 1 the time of concentration, 2 the runoff
    // coefficient. The number is used when the chosen getter reports true.
    const bool fromCatchments = Which == 0   ? imp.getCatchmentArea(number)
                                : Which == 1 ? imp.getCatchmentTimeOfConcentration(number)
                                             : imp.getCatchmentRunoffCoefficient(number);
    if (fromCatchments) {
      putReal(value, number);
      return 1;
    }
    // Looks up the stored value in a fresh attribute with the same id, so the caller's attribute
    // is not touched until the answer is known. As 0.0 closes the chain, these ids are answered
    // here and do not reach the fall-through.
    PnAttribute stored(value.id());
    putReal(value, imp.getStoredAttribute(stored) ? stored.realValue() : 0.0);
    return 1;
  }
  // Refused while catchments drive the value; the same value again changes nothing.
  static int setCatchment(PnDbStructure&, Imp& imp, const PnAttribute& value, const Call&) {
    // Tested before the bin is fetched, so a refused value leaves no trace. getCatchment prefers
    // the catchments, and a stored number would be hidden behind them.
    if (imp.hasCatchments()) return 0;
    PnAttributeBin* bin = PnAttributeBin::obtain(&imp);
    if (bin == nullptr) return 0;
    PnAttribute current(value.id());
    // Remembers whether there was a value at all; this decides below both the comparison and what
    // is handed over as the old value.
    const bool held = bin->getAttribute(current);
    // Reports success before write access is asked for, so storing 0.5 over 0.5 causes no
    // modification of the object.
    if (held && current.hasSameValue(value)) return 1;
    // The old value is read before this call and handed over with it, or null when none was held.
    // It must stand ahead of the setAttribute below, because afterwards the bin holds the new
    // value and the old one is gone.
    if (assertWriteEnabledThroughImp(&imp, 11, 2, held ? &current : nullptr) != Oxad::eOk) return 0;
    return applied(bin->setAttribute(value));
  }
};

const std::unordered_map<std::uint32_t, PnStructureAttributeRows::Row>& PnStructureAttributeRows::rows() {
  using R = PnStructureAttributeRows;
  // A short name for the rows whose set belongs to the network part, to keep the table readable.
  constexpr Setter np = &R::networkPartSet;
  // A local static, built by the first call and shared by all structures. Since C++11 its
  // initialization is guarded against several threads entering at once, and as the table is const
  // it needs no lock afterwards.
  static const std::unordered_map<std::uint32_t, Row> table = [] {
    std::unordered_map<std::uint32_t, Row> t = {
        {Attr::kStructureXSize, {&R::getXSize, np}},
        {Attr::kStructureYSize, {nullptr, np}},
        {Attr::kStructureZSize, {nullptr, np}},
        {Attr::kStructureInsertPoint, {nullptr, np}},
        {Attr::kStructureRotation, {&R::getRotation, &R::setRotation}},
        {Attr::kStructureNorthing, {&R::getCoordinate<1>, &R::setCoordinate<1>}},
        {Attr::kStructureEasting, {&R::getCoordinate<0>, &R::setCoordinate<0>}},
        {Attr::kStructureRimElevation, {&R::getRim, &R::setRim}},
        {Attr::kStructureSumpElevation, {&R::getSump, &R::setSump}},
        {Attr::kStructureSumpDepth, {&R::getSumpDepth, &R::setSumpDepth}},
        {Attr::kStructureSurfaceAdjustmentValue, {&R::getAdjustment, &R::setAdjustment}},
        {Attr::kStructureAutomaticRimSurfaceAdjustment, {&R::getAutomaticRim, &R::setAutomaticRim}},
        {Attr::kStructureControlSumpBy, {&R::getControlSumpBy, &R::setControlSumpBy}},
        {Attr::kStructureInnerDiameterOrWidth, {&R::getInnerSize, np}},
        {Attr::kPartDepth, {&R::getPartDepth, np}},
        {Attr::kStructureStation, {&R::getStationOffset<true>, nullptr}},
        {Attr::kStructureStationOffset, {&R::getStationOffset<false>, nullptr}},
        {Attr::kStructureStationOffsetSide, {&R::getOffsetSide, nullptr}},
        {Attr::kStructureSurfaceElevationAtInsertionPoint, {&R::getSurfaceElevation, nullptr}},
        {Attr::kStationText, {&R::getStationText, np}},
        {Attr::kStationEquationValue, {&R::getEquationStation, np}},
        {Attr::kStructureName, {&R::getName, nullptr}},
        {Attr::kStructureDescription, {&R::getDescription, nullptr}},
        {Attr::kPipeNetworkName, {&R::getNetworkName, nullptr}},
        {Attr::kNetworkPartSizeName, {nullptr, nullptr}},
        {Attr::kReferenceAlignmentName, {&R::getReferenceName<false>, np}},
        {Attr::kReferenceSurfaceName, {&R::getReferenceName<true>, np}},
        {Attr::kStructureStyle, {&R::getStyle, &R::setStyle}},
        {Attr::kStructureDefaultStyle, {&R::getDefaultStyle, nullptr}},
        {Attr::kStructureDefaultRules, {&R::getRuleSet, nullptr}},
        {Attr::kObjectNameHandle, {&R::getNameHandle, &R::setNameHandle}},
        {Attr::kNameCounterText, {&R::getCounterText, np}},
        {Attr::kStructureBypassTargetName, {&R::getBypassTargetName, nullptr}},
        {Attr::kStructureConnectedPipes, {&R::getConnectedPipes, nullptr}},
        {Attr::kNetworkStructureAllPipes, {&R::notAnswered, nullptr}},
        {Attr::kNetworkStructureInFlowPipes, {&R::notAnswered, nullptr}},
        {Attr::kNetworkStructureOutFlowPipes, {&R::notAnswered, nullptr}},
        {Attr::kAllConnectedPressurePipes, {&R::notAnswered, nullptr}},
        {Attr::kNetworkStructureBidirectionalFlowPipes, {nullptr, np}},
        {Attr::kStructureHGLJunction, {&R::getGradeLine<true>, &R::setGradeLine<true>}},
        {Attr::kStructureEGLJunction, {&R::getGradeLine<false>, &R::setGradeLine<false>}},
        {Attr::kStructureKnownCapacity, {&R::getCapacity, &R::setCapacity}},
        {Attr::kStructureBenchType, {&R::getBenchType, &R::setBenchType}},
        {Attr::kStructureCatchmentArea, {&R::getCatchment<0>, &R::setCatchment}},
        {Attr::kStructureCatchmentTimeOfConcentration, {&R::getCatchment<1>, &R::setCatchment}},
        {Attr::kStructureCatchmentRunoffCoefficient, {&R::getCatchment<2>, &R::setCatchment}},
    };
    // The values of the pipe at a slot, and the lists of them (answered entry by entry).
    for (const std::uint32_t id :
         {Attr::kStructurePipeConnectedPipeName, Attr::kStructurePipeConnectedPipeDescription,
          Attr::kStructurePipeOuterBottomElevation, Attr::kStructurePipeInvertElevation,
          Attr::kStructurePipeCenterElevation, Attr::kStructurePipeCrownElevation,
          Attr::kStructurePipeOuterTopElevation, Attr::kStructurePipeInnerWidth, Attr::kStructurePipeInnerHeight,
          Attr::kStructurePipeOuterWidth, Attr::kStructurePipeOuterHeight, Attr::kStructurePipeFlowDirection,
          Attr::kStructurePipeDirection, Attr::kStructurePipeShape, Attr::kStructurePipeWallThickness,
          Attr::kStructurePipeMaterial, Attr::kStructurePipeOppositeStructureName, Attr::kConnectedPipe2DLengthC2C,
          Attr::kConnectedPipe3DLengthC2C, Attr::kConnectedPipe2DLengthToInsightEdges,
          Attr::kConnectedPipe3DLengthToInsightEdges, Attr::kPipeSlope})
      t.emplace(id, Row{&R::getPipeValue, np});
    // The list ids lie two apart, with the low bits of the single values in between: the schema
    // has 0x1905B10C for the first list, 0x0205B10D for its value and 0x1905B10E for the next
    // list. Fifteen lists are reached this way up to 0x1905B128. A list added outside this run
    // needs a row of its own.
    for (std::uint32_t id = Attr::kStructurePipeOuterBottomElevationList;
         id <= Attr::kStructurePipeOppositeStructureNameList; id += 2)
      t.emplace(id, Row{nullptr, np});
    return t;
  }();
  return table;
}

int PnDbStructure::getAttribute(PnAttribute& attribute, void* context) const {
  // The default request must be a named local, since AttributeCall keeps a reference to it until
  // dispatchGet returns.
  const PnAttributeRequest plain{};
  return dispatchGet(attribute, AttributeCall{plain, context});
}

int PnDbStructure::getAttribute(PnAttribute& attribute, const PnAttributeRequest& request) const {
  // A label's request brings a definition instead of a direct question. It is turned into an
  // anchor first and answered by getAttributeAtAnchor, so it does not pass through the rows here;
  // a request in this mode without a definition gets 0.
  if (request.mode == PnAttributeRequest::kAnchorMode) {
    if (request.anchor == nullptr) return 0;
    return getAttributeAtAnchor(attribute, anchorOf(*request.anchor));
  }
  // The request form has no host context, so the network part receives null in its place.
  return dispatchGet(attribute, AttributeCall{request, nullptr});
}

int PnDbStructure::dispatchGet(PnAttribute& attribute, const AttributeCall& call) const {
  // Read access is checked before the implementation object is touched; without it the attribute
  // stays as the caller passed it.
  if (assertReadEnabled() != Oxad::eOk) return 0;
  Imp* imp = Imp::cast(implementation());
  if (imp == nullptr) return 0;
  const auto& rows = PnStructureAttributeRows::rows();
  // A missing row and a row with a null getter lead to the same place, the fall-through.
  if (const auto row = rows.find(attribute.id()); row != rows.end() && row->second.get != nullptr) {
    const int answered = row->second.get(*this, *imp, attribute, call);
    // Both 1 and 0 are final; just -1 goes on. A handler that returns kFallThrough should not have
    // written to the attribute, since the next one to answer gets the same object.
    if (answered != kFallThrough) return answered;
  }
  // The fall-through: the inlet attributes answer their own ids; an index after the slots
  // asks the gravity-pressure constraint; the network part answers the rest.
  if (imp->isInletAttribute(attribute.id())) return imp->getInletAttribute(attribute) == Oxad::eOk ? 1 : 0;
  const int slots = imp->getConnectionCount();
  // With 4 slots, the indexes up to 4 go to the network part, while 5 becomes index 0 of the
  // constraint and 6 becomes index 1. A request without an index skips the block, whatever its
  // pipeIndex holds.
  if (call.request.hasIndex && static_cast<int>(call.request.pipeIndex) >= slots + 1) {
    PnTypedObjectHolder<PnDbGravityPressureConstraintBase> constraint;
    openGravityPressureConstraint(constraint, imp->getGravityPressureConstraintId(), OxDb::kForRead, false, false);
    // The holder is tested first, as a structure need not have a constraint to open. When the
    // constraint has no answer, the question still goes on to the network part.
    if (constraint &&
        constraint->getIndexedAttribute(attribute, static_cast<int>(call.request.pipeIndex) - (slots + 1)))
      return 1;
  }
  // Here the host's context pointer is used at last; the handlers above do not look at it.
  return PnDbNetworkPart::getAttribute(attribute, call.context);
}

int PnDbStructure::setAttribute(const PnAttribute& attribute, void* context) {
  const PnAttributeRequest plain{};
  return dispatchSet(attribute, AttributeCall{plain, context});
}

int PnDbStructure::setAttribute(const PnAttribute& attribute, const PnAttributeRequest& request) {
  // There is no anchor case as in the get: a request of any mode goes to the rows.
  return dispatchSet(attribute, AttributeCall{request, nullptr});
}

int PnDbStructure::dispatchSet(const PnAttribute& attribute, const AttributeCall& call) {
  // Write access comes before the row is looked up, so it is also asked for when the id turns out
  // to be refused.
  if (assertWriteEnabled() != Oxad::eOk) return 0;
  Imp* imp = Imp::cast(implementation());
  if (imp == nullptr) return 0;
  const auto& rows = PnStructureAttributeRows::rows();
  // Here the presence of the row counts, not just its function: an id with a row does not reach
  // the inlet test below, whereas a get tries the inlet attributes after a row has passed the
  // question on.
  if (const auto row = rows.find(attribute.id()); row != rows.end()) {
    // A null setter makes the id read-only in this bin. The network part is not asked, so it
    // cannot accept a value such as the station or the name in the structure's stead.
    if (row->second.set == nullptr) return 0;
    const int done = row->second.set(*this, *imp, attribute, call);
    if (done != kFallThrough) return done;
  } else if (imp->isInletAttribute(attribute.id())) {
    return imp->setInletAttribute(attribute) == Oxad::eOk ? 1 : 0;
  }
  // Reached by rows whose setter is networkPartSet and by ids that have no row and are no inlet
  // attributes.
  return PnDbNetworkPart::setAttribute(attribute, call.context);
}

// PnPlanLabelValues.h — what the pipe and structure plan labels compute alike when their bins are asked.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ev/EvOpenScope.h"
#include "ox/OxDbObjectId.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvObjectReference.h"

class OxRxClass;

class OxDbDatabase;
class PnAttributeTypeInfo;
class PnDbFeatureLabel;
class PnImpFeatureLabel;

// The steps of the plan labels' attribute access that do not depend on the part kind:
// the label's own reference alignment (entry 0), the side text of an offset, a station
// through an alignment's equations, an alignment's name, a style found by name, the ids
// the labels list and accept, and the adjustments of their type descriptions.
class PnPlanLabelValues {
public:
  static constexpr std::uint32_t kPartReferenceAlignment = 0x1005C10D;
  // What a real that cannot be read stands as.
  static constexpr double kUnreadableReal = -1e20;

  // The label's own ReferenceAlignment_Xref (the null reference without entry 0 or value).
  static PnvObjectReference ownAlignment(const PnImpFeatureLabel& label);

  // A real as the label reads one: the value's own real, else what its value object
  // computes, else -1e20.
  static double realOf(const PnAttribute& value);
  // The side text of an offset: empty within the host's tolerance of 0, else the text of
  // 0x18001048 (0 or more) or 0x18001047 (negative) for the drawing; stored when the
  // value's kind is a text kind.
  static void storeSide(PnAttribute& value, double offset, const OxDbDatabase* db);
  // The value (a station) converted through the alignment's station equations when the
  // alignment opens and gives them; stored only into a value of the real kind. False when
  // nothing was converted.
  static bool convertEquationStation(const OxDbObjectId& alignmentId, PnAttribute& value);
  // The alignment's name into a value of a text kind; false when the alignment does not open
  // or the value is of another kind.
  static bool storeAlignmentName(const OxDbObjectId& alignmentId, PnAttribute& value);
  // The label style of that name in the drawing's collection of the style context; null
  // when the collection does not open or has no such style.
  static OxDbObjectId findStyle(OxDbDatabase* db, std::uint32_t styleContext, const std::wstring& name);
  // Stores an id into a value of an id-like kind (0x05, 0x0F, 0x10, 0x11, 0x12).
  static void storeId(PnAttribute& value, const OxDbObjectId& id);

  // The labelled part's own bin with the framework's default request (the part opened for
  // read as a Part); false when it does not open so or does not answer.
  template <class Part>
  static bool askPart(const OxDbObjectId& partId, PnAttribute& attribute) {
    const EvReadScope<Part> part(partId);
    return part.isOpen() && part->getAttribute(attribute, nullptr) != 0;
  }
  // The part's ReferenceAlignment (0x1005C10D) as its bin answers it; null without one.
  template <class Part>
  static OxDbObjectId partReferenceAlignment(const OxDbObjectId& partId) {
    PnAttribute reference(kPartReferenceAlignment);
    return askPart<Part>(partId, reference) ? reference.objectIdValue() : OxDbObjectId::kNull;
  }

  // The alignment a station of the label is shown along: the label's own one when it is
  // usable, else the part's; an own one of an external drawing that is not there gives
  // none, with `known` false.
  template <class Part>
  static OxDbObjectId stationAlignment(const PnImpFeatureLabel& label, const OxDbObjectId& partId, bool& known) {
    const PnvObjectReference own = ownAlignment(label);
    known = !own.isExternalAndUnavailable();
    if (!known) return OxDbObjectId::kNull;
    if (!own.isNull() && !own.isBroken()) return own.id();
    return partReferenceAlignment<Part>(partId);
  }

  // The first list of own ids: the labelled part, the style context, (pipe labels: the
  // label option 0x03066003), the dragged state, the two label options, ReferenceAlignment_Xref
  // and, when the label base holds it, the dimension value.
  static void listOwnIds(const PnImpFeatureLabel& label, std::uint32_t styleContext, bool pipe,
                         std::vector<std::uint32_t>& ids);
  // The second list (the implementation's): the style context, the dragged state, (pipe
  // labels: 0x03066003), the two label options and ReferenceAlignment_Xref.
  static void listImplementationIds(std::uint32_t styleContext, bool pipe, std::vector<std::uint32_t>& ids);
  // Whether the label accepts the id beyond what the label base accepts: the label's
  // station ids, its style context, the labelled part and ReferenceAlignment_Xref.
  static bool acceptsOwnId(std::uint32_t id, std::uint32_t styleContext, const std::vector<std::uint32_t>& stationIds);

  // The label's changes of the base's type description of `id` (null stays null):
  // stations are formatted against `stationAlignment` (derived-station descriptions; none
  // when `stationAlignmentKnown` is false), the style and the labelled part are shown in the
  // labels' category, the labelled part under `partName`, and ReferenceAlignment_Xref
  // offers the drawing's alignments.
  // The description of the view a label is shown in: the land module's display name, the
  // view class as the filter, the extra flag, the labels' category and, for an entity-id
  // description, the views listed (name, id) to choose from (a null id left out; no list
  // when none is left).
  static void describeView(PnAttributeTypeInfo& info, int displayName, const OxRxClass* viewClass,
                           const std::vector<std::pair<std::wstring, OxDbObjectId>>& views);
  static std::unique_ptr<PnAttributeTypeInfo> describe(std::unique_ptr<PnAttributeTypeInfo> base, std::uint32_t id,
                                                       std::uint32_t styleContext, int partName,
                                                       const std::vector<std::uint32_t>& stationIds,
                                                       bool stationAlignmentKnown,
                                                       const OxDbObjectId& stationAlignment, OxDbDatabase* db);
};

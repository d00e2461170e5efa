// PnDbGraphProfileNetworkPartAnchors.cpp — label anchors and the attribute bin of PnDbGraphProfileNetworkPart.
#include "land/PnDbProfileView.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvClassRecords.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "structure/PnDbStructure.h"

namespace {

// Answers what labels ask of a profile-view part: anchor definitions and positions, attribute
// values, the ids a label may print, and the style behind a marker. Anchor calls check read access
// and pass on to the implementation. Attribute values are looked up in a fixed order, from special
// ids through the part's own bin to the pipe or structure it shows. getAnchorAttribute sits on top
// of that lookup and answers by itself only for the view id and the crossing values.
constexpr std::uint32_t kCrossingFirst = 0x0205A10D;
// The ids are compared as a range and listed by counting up, so they must stay consecutive:
// 0x0205A10D to 0x0205A112, both ends included, makes six.
constexpr std::uint32_t kCrossingLast = 0x0205A112;
constexpr std::uint32_t kPipeStartPointId = 0x0800B20B;
constexpr std::uint32_t kPipeEndPointId = 0x0800B20C;
constexpr std::uint32_t kCrossingListExtraId = 0x0428012C;

// The context kinds whose labels list the part's class ids.
bool isLabelContext(std::uint8_t kind) { return kind == 1 || kind == 10; }

}  // namespace

// Expands to several statements, among them a declaration of imp and a bare return, so it fits
// only void methods, once per scope, and never under an if without braces.
#define PN_PROFILE_ANCHOR_READ(call)        \
  const Imp* imp = impForRead<Imp>();       \
  if (imp == nullptr) return;               \
  imp->call

// eOk tells that the part could be read and the implementation was asked; nothing about the
// definition's content is reported.
Oxad::ErrorStatus PnDbGraphProfileNetworkPart::getPipeAnchorDefinition(std::uint32_t code, double parameter,
                                                                       const OxDbObjectId& viewId,
                                                                       PnFeatureAnchorDefinition& definition) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  imp->getPipeAnchorDefinition(code, parameter, viewId, definition);
  return Oxad::eOk;
}

// direction is handed on by reference, so the caller should expect that it may be changed.
Oxad::ErrorStatus PnDbGraphProfileNetworkPart::getStructureAnchorDefinition(double parameter, OxGeVector3d& direction,
                                                                            const OxDbObjectId& viewId,
                                                                            PnFeatureAnchorDefinition& definition) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  imp->getStructureAnchorDefinition(parameter, direction, viewId, definition);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPart::getCrossingPipeAnchorDefinition(std::uint32_t code, std::int32_t index,
                                                                               const OxDbObjectId& viewId,
                                                                               PnFeatureAnchorDefinition& definition) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  imp->getCrossingPipeAnchorDefinition(code, index, viewId, definition);
  return Oxad::eOk;
}

bool PnDbGraphProfileNetworkPart::isProfileAnchorKind(std::uint32_t kind, std::uint32_t& out) {
  // The range test holds only while the anchor kinds are numbered without gaps, from kPipeAnchor
  // as the lowest to kCrossingPipeAnchor as the highest.
  const bool profile = kind >= Imp::kPipeAnchor && kind <= Imp::kCrossingPipeAnchor;
  out = profile ? kind : 0;
  return profile;
}

// With no read access the position is left as it came and nothing is reported, so the caller has
// to initialize it.
void PnDbGraphProfileNetworkPart::getAnchorPosition(const PnFeatureAnchorDefinition& definition,
                                                    AnchorPosition& position) const {
  PN_PROFILE_ANCHOR_READ(getAnchorPosition(definition, position));
}

void PnDbGraphProfileNetworkPart::getPipeAnchorPosition(std::uint32_t code, const PnFeatureAnchorDefinition& definition,
                                                        AnchorPosition& position) const {
  PN_PROFILE_ANCHOR_READ(getPipeAnchorPosition(code, definition, position));
}

void PnDbGraphProfileNetworkPart::getStructurePlacementInView(const PnFeatureAnchorDefinition& definition,
                                                              std::uint32_t whichEnd, AnchorPosition& position) const {
  PN_PROFILE_ANCHOR_READ(getStructurePlacementInView(definition, whichEnd, position));
}

void PnDbGraphProfileNetworkPart::setAnchorFromPoint(const OxGePoint3d& point,
                                                     PnFeatureAnchorDefinition& definition) const {
  PN_PROFILE_ANCHOR_READ(setAnchorFromPoint(point, definition));
}

void PnDbGraphProfileNetworkPart::getCrossingPoints(const OxDbObjectId& viewId,
                                                    std::vector<OxGePoint3d>& crossings) const {
  // Cleared ahead of the access check, so that a refused access gives an empty list and not the
  // points of an earlier call.
  crossings.clear();
  PN_PROFILE_ANCHOR_READ(getCrossingPoints(viewId, crossings));
}

#undef PN_PROFILE_ANCHOR_READ

bool PnDbGraphProfileNetworkPart::getAnchorAttribute(PnAttribute& attribute,
                                                     const PnFeatureAnchorDefinition& definition) const {
  // An anchor with a null owner is treated as this part's own; only a set and different owner
  // takes the plain lookup.
  if (!definition.owner().isNull() && definition.owner() != objectId()) return getAttribute(attribute, nullptr) != 0;
  std::uint32_t kind = 0;
  if (!definition.getKind(kind)) return false;
  // The view comes from the anchor, since one part can be placed in several views and has no
  // single view to answer with.
  if (attribute.id() == Imp::kViewId) {
    OxDbObjectId viewId;
    if (!definition.getObjectId(Imp::kViewId, viewId)) return false;
    attribute.setObjectIdValue(viewId);
    return true;
  }
  if (kind == Imp::kCrossingPipeAnchor && attribute.id() >= kCrossingFirst && attribute.id() <= kCrossingLast) {
    const Imp* imp = impForRead<Imp>();
    if (imp == nullptr) return false;
    // The two reads below are not tested: -1 and a null id are what getCrossingValue gets to judge
    // if a read leaves them as they are.
    std::int32_t index = -1;
    OxDbObjectId viewId;
    definition.getInt(Imp::kCrossingIndexId, index);
    definition.getObjectId(Imp::kViewId, viewId);
    double value = 0.0;
    // The kind is tested first, so a crossing is looked up only for an attribute that can hold a
    // real.
    if (attribute.kind() == PnAttribute::eReal && imp->getCrossingValue(attribute.id(), index, viewId, value))
      attribute.setRealValue(value);
    // Answered even when the crossing is not there: the label prints nothing for it.
    return true;
  }
  return getAttribute(attribute, nullptr) != 0;
}

int PnDbGraphProfileNetworkPart::getAttribute(PnAttribute& attribute, void* context) const {
  const std::uint32_t id = attribute.id();
  // Refused ahead of every other step, so that neither the part's bin nor the pipe's gets to
  // answer them.
  if (id == kPipeStartPointId || id == kPipeEndPointId) return 0;
  const OxDbObjectId networkPartId = getNetworkPartId();
  // Counts as answered for an attribute of any kind, but the value is set only when the kind can
  // hold an object id.
  if (id == kNetworkPartReferenceId) {
    if (PnAttribute::isObjectIdKind(attribute.kind()) || attribute.kind() == PnAttribute::eObject)
      attribute.setObjectIdValue(networkPartId);
    return 1;
  }
  // The network part goes first, so a label shows its name and description and not the profile
  // part's; if it does not open or does not answer, the lookup goes on below.
  if (id == PnCommonAttribute::kDescription || id == PnCommonAttribute::kName) {
    const PnOpenedObject<PnDbNetworkPartBase> networkPart(networkPartId, OxDb::kForRead);
    if (networkPart && networkPart->getAttribute(attribute, context) != 0) return 1;
  }
  // Asked before the pipe or structure, so an id that both know gets this part's value.
  if (PnAttributeBinBase::getAttribute(attribute, context) != 0) return 1;
  // Everything else is the pipe's or the structure's own value.
  if (isPipe()) {
    const PnOpenedObject<PnDbPipe> pipe(networkPartId, OxDb::kForRead);
    return pipe ? pipe->getAttribute(attribute, context) : 0;
  }
  const PnOpenedObject<PnDbStructure> structure(networkPartId, OxDb::kForRead);
  return structure ? structure->getAttribute(attribute, context) : 0;
}

// Appends to ids and never clears them. A class record overrides everything else: once one is
// found, the context kind and code no longer matter.
void PnDbGraphProfileNetworkPart::getAttributeIds(std::vector<std::uint32_t>& ids, std::uint8_t contextKind,
                                                  std::uint32_t contextCode) const {
  // Once the base module holds the class's record in the drawing, the record answers.
  if (const PnvClassRecord* record = PnvClassRecords::find(database(), desc())) {
    const std::vector<std::uint32_t> recorded = record->attributeIds(0);
    ids.insert(ids.end(), recorded.begin(), recorded.end());
    return;
  }
  if (contextKind == 0) {
    ids.push_back(PnCommonAttribute::kName);
    return;
  }
  // Both have to match: kind 1 or 10 with another context code adds nothing.
  if (!isLabelContext(contextKind) || contextCode != kProfilePartContextCode) return;
  for (std::uint32_t id = kCrossingFirst; id <= kCrossingLast; ++id) ids.push_back(id);
  ids.push_back(kCrossingListExtraId);
  const PnOpenedObject<PnDbPipe> pipe(getNetworkPartId(), OxDb::kForRead);
  // A structure ends here with seven ids, the six crossing values and the extra one.
  if (!pipe) return;
  std::vector<std::uint32_t> pipeIds;
  pipe->listAttributeIds(pipeIds);
  // The kind is worked out from the id itself, so no value has to be fetched to sort the list.
  for (const std::uint32_t id : pipeIds)
    if (PnAttribute::kindOf(id) != PnAttribute::eValueObject) ids.push_back(id);
}

// Only read access is asserted although the implementation changes, in keeping with a migration
// that records no undo. The result 0 can mean no access, no implementation or nothing converted.
int PnDbGraphProfileNetworkPart::convertLegacyLabels() {
  if (assertReadEnabled() != Oxad::eOk) return 0;
  Imp* imp = Imp::cast(implementation());
  return imp != nullptr ? imp->convertLegacyLabels() : 0;
}

// Starts from the network part's own style and replaces it only if every step up to the view's
// override succeeds. If neither source supplies a style, styleId keeps the caller's value and the
// result is still eOk.
Oxad::ErrorStatus PnDbGraphProfileNetworkPart::getStyleIdForMarker(std::uint64_t marker, OxDbObjectId& styleId) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  const OxDbObjectId networkPartId = getNetworkPartId();
  {
    const PnOpenedObject<PnDbNetworkPart> networkPart(networkPartId, OxDb::kForRead);
    if (networkPart) styleId = networkPart->getStyleId();
  }
  OxDbObjectId viewId;
  // A marker that is not known is no error; the style found so far stands.
  if (!imp->getViewForMarker(marker, viewId)) return Oxad::eOk;
  const PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
  PnLandPartStyleOverride override;
  // An override that exists but is not in use must not win, hence the separate test of its flag.
  if (view && view->getStyleOverride(networkPartId, override) && override.use) styleId = override.styleId;
  return Oxad::eOk;
}

// The structure's class is the fallback: it is also the answer when isPipe is false because the
// part could not be read.
OxRxClass* PnDbGraphProfileNetworkPart::getAttributeClass() const {
  return isPipe() ? PnDbPipe::desc() : PnDbStructure::desc();
}

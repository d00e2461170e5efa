// PnDbSectionPipeNetworkAnchors.cpp — section labels on cut parts: the anchor point of a definition, a definition from a dragged label, the values a label reads through its anchor.
#include <cmath>

#include "land/PnDbAlignment.h"
#include "ox/OxGeTol.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvSideText.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "structure/PnDbStructure.h"

namespace {

// The values of a section anchor.
constexpr std::uint32_t kRatio = 0x02001026;
constexpr std::uint32_t kDirection = 0x09001055;
constexpr std::uint32_t kSectionViewRef = 0x1A001063;
constexpr std::uint32_t kPartRef = 0x1A001064;
constexpr std::uint32_t kCutIndex = 0x01001025;
// Used when the definition stores no ratio, which puts the anchor halfway between the outline's
// centre (0) and the outline (1).
constexpr double kDefaultRatio = 0.5;

// What labels read through a section anchor.
constexpr std::uint32_t kIsNetworkObject = 0x0305C117;
// Answered by the section's own bin, not by the part; the station, offset and name values are all
// derived from it.
constexpr std::uint32_t kReferenceAlignment = 0x1005C10D;
constexpr std::uint32_t kReferenceAlignmentName = 0x0405C111;
constexpr std::uint32_t kPipeStartStation = 0x0205A106;
constexpr std::uint32_t kPipeStartOffset = 0x0205A139;
constexpr std::uint32_t kPipeEndStation = 0x0205A107;
constexpr std::uint32_t kPipeEndOffset = 0x0205A13A;
constexpr std::uint32_t kStructureStation = 0x0205B12E;
constexpr std::uint32_t kStructureStationOffset = 0x0205B12F;
constexpr std::uint32_t kPipeSectionElevCenter = 0x0205A153;
// The side ids are answered as text taken from the sign of the matching offset, so each one first
// needs its offset to be readable.
constexpr std::uint32_t kPipeStartOffsetSide = 0x1805A14A;
constexpr std::uint32_t kPipeEndOffsetSide = 0x1805A14B;
constexpr std::uint32_t kStructureStationOffsetSide = 0x1805B133;
constexpr std::uint32_t kAnchoredPart = 0x0F05D130;
// The wall elevations and the section elevation kind each adds to the centre.
constexpr struct {
  std::uint32_t id;
  int kind;
} kWallElevations[] = {{0x0205A151, 3}, {0x0205A152, 2}, {0x0205A154, 5}, {0x0205A155, 4}};
constexpr std::uint32_t kSideLeft = 0x18001047;
constexpr std::uint32_t kSideRight = 0x18001048;

// The attribute kinds that can take an object id; kAnchoredPart stores the part id only in one of
// these.
bool isIdKind(std::uint32_t kind) {
  return kind == PnAttribute::eObjectReference || kind == PnAttribute::eStyleReference ||
         kind == PnAttribute::eObjectId || kind == PnAttribute::eObjectReference2 || kind == PnAttribute::eObject;
}

// An object reference value back into its path: the block references, then the object.
PnvObjectPath referenceOf(const PnFeatureAnchorDefinition& definition, std::uint32_t id) {
  PnvObjectPath path;
  const PnAttribute* value = definition.findValue(id);
  // A missing value gives an empty path, which objectOf turns into a null id, so callers need no
  // separate test.
  if (value == nullptr) return path;
  for (const PnAttribute& member : value->members()) path.ids.push_back(member.objectIdValue());
  // The object has to go last, because objectOf takes the final id as the object. Two block
  // references and a part give three ids, the part third.
  path.ids.push_back(value->objectIdValue());
  return path;
}

// The empty test comes first because back() on an empty container is undefined.
OxDbObjectId objectOf(const PnvObjectPath& path) { return path.ids.empty() ? OxDbObjectId() : path.ids.back(); }

bool isSectionAnchor(const PnFeatureAnchorDefinition& definition) {
  std::uint32_t kind = 0;
  // A definition without a kind is no section anchor either; the comparison runs only after the
  // kind has been read.
  return definition.getKind(kind) && kind == PnDbSectionPipeNetwork::kSectionAnchorKind;
}

std::uint32_t cutIndexOf(const PnFeatureAnchorDefinition& definition) {
  std::int32_t index = 0;
  definition.getInt(kCutIndex, index);
  // The index is stored signed but used unsigned: -1 becomes 0 here, where a plain cast would give
  // 4294967295.
  return index < 0 ? 0U : static_cast<std::uint32_t>(index);
}

// A real of the value: as stored, else through its value object, else unreadable.
double realOf(const PnAttribute& value) {
  double real = PnFeatureAnchorDefinition::kUnreadableReal;
  if (value.hasValueObject()) {
    // Reset on failure, so that whatever a failed read left in the variable is not taken for a
    // value.
    if (!value.valueObject()->getReal(real)) real = PnFeatureAnchorDefinition::kUnreadableReal;
  } else if (value.kind() == PnAttribute::eReal) {
    real = value.realValue();
  }
  return real;
}

}  // namespace

// Reads ratio, direction, view, part and cut index out of the definition and lets the
// implementation turn them into a point on the drawn outline. The direction's z is dropped, since
// the outline lies in the plane of the view.
Oxad::ErrorStatus PnDbSectionPipeNetwork::getAnchorLocation(const PnFeatureAnchorDefinition& definition,
                                                            AnchorLocation& location) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  if (!isSectionAnchor(definition)) return Oxad::eInvalidInput;
  double ratio = kDefaultRatio;
  definition.getReal(kRatio, ratio);
  OxGeVector3d direction = OxGeVector3d::kXAxis;
  definition.getVector(kDirection, direction);
  const OxDbObjectId viewId = objectOf(referenceOf(definition, kSectionViewRef));
  const OxDbObjectId partId = objectOf(referenceOf(definition, kPartRef));
  OxGePoint3d point;
  es = imp->getPartAnchorPoint(partId, cutIndexOf(definition), viewId, direction.convert2d(), ratio, point);
  if (es != Oxad::eOk) return es;
  // The location is filled only after the last possible failure, so on an error the caller's
  // record is unchanged.
  location.point = point;
  // The stored direction only decides where the anchor lies; the direction handed out is +X
  // whatever was stored.
  location.direction = OxGeVector3d::kXAxis;
  location.state = 1;
  return Oxad::eOk;
}

// The reverse of getAnchorLocation: measures the dragged point against the outline, then rewrites
// the definition with the ratio and direction that lead back to it. Part, view and cut index are
// read out first, because the definition is both source and target.
Oxad::ErrorStatus PnDbSectionPipeNetwork::updateAnchorFromLocation(const OxGePoint3d& point,
                                                                   PnFeatureAnchorDefinition& definition) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  // A copy, not a reference: the definition is rewritten below and this path is then put back.
  const PnvObjectPath referenced = definition.reference();
  if (!isSectionAnchor(definition)) return Oxad::eInvalidInput;
  const PnvObjectPath viewRef = referenceOf(definition, kSectionViewRef);
  const PnvObjectPath partRef = referenceOf(definition, kPartRef);
  const std::uint32_t cutIndex = cutIndexOf(definition);
  Imp::LabelGeometry geometry;
  es = imp->getPartLabelGeometry(objectOf(partRef), cutIndex, objectOf(viewRef), point.convert2d(), geometry);
  if (es != Oxad::eOk) return es;
  double ratio = 1.0;
  // Outside the outline the ratio stays 1. Inside, a label 2 from the centre where the outline is
  // 5 away gives 2 / 5 = 0.4. At the centre, or with an outline distance of 0, it is 0, which also
  // avoids dividing by zero.
  if (geometry.inside)
    ratio = geometry.direction.isZeroLength() || geometry.outlineDistance == 0.0
                ? 0.0
                : geometry.labelDistance / geometry.outlineDistance;
  es = getPartAnchorDefinition(ratio, geometry.direction, partRef, cutIndex, viewRef, definition);
  // Restores what the definition referred to before the rewrite; on failure nothing is put back.
  if (es == Oxad::eOk) definition.setReference(referenced);
  return es;
}

// Answers in stages whose order matters: ids that need no part, then definitions that are not this
// section's or no section anchor, then the values of the cut part, the wall elevations, the part's
// own bin and last the section's. It calls itself where one value rests on another, such as a side
// on its offset or the name on the alignment.
bool PnDbSectionPipeNetwork::getAnchorAttribute(PnAttribute& attribute,
                                                const PnFeatureAnchorDefinition& definition) const {
  const std::uint32_t id = attribute.id();
  if (id == kIsNetworkObject) {
    attribute.setBoolValue(true);
    return true;
  }
  // Handled before the definition is looked at, so the nested calls that ask for the alignment end
  // here.
  if (id == kReferenceAlignment) return getAttribute(attribute, nullptr) != 0;
  if (id == kReferenceAlignmentName) {
    PnAttribute reference = PnAttribute::forKind(PnAttribute::eObjectId);
    reference.setId(kReferenceAlignment);
    // A reference that was produced but is null counts as no alignment, so no name is given.
    if (!getAnchorAttribute(reference, definition) || reference.objectIdValue().isNull()) return false;
    const PnOpenedObject<PnDbAlignment> alignment(reference.objectIdValue(), OxDb::kForRead);
    if (!alignment) return false;
    if (!PnAttribute::isTextKind(attribute.kind())) return false;
    attribute.setText(alignment->getName());
    return true;
  }
  const auto fallback = [&] { return getAttribute(attribute, nullptr) != 0; };
  // Value objects go to the section's own bin even for ids the switch below knows.
  if (attribute.kind() == PnAttribute::eValueObject) return fallback();
  // A definition of another object's, or without a kind, is answered as the section's own.
  const PnvObjectPath& referenced = definition.reference();
  std::uint32_t kind = 0;
  // An empty reference is accepted as this section's; testing it first also keeps front() off an
  // empty path.
  if ((!referenced.isEmpty() && referenced.ids.front() != objectId()) || !definition.getKind(kind)) return fallback();
  if (id == kSectionViewRef && definition.findValue(id) != nullptr) {
    // The whole stored value replaces the caller's attribute, block references included. This
    // comes before the kind test, so it also works for anchors of other kinds.
    attribute = *definition.findValue(id);
    return true;
  }
  if (kind != kSectionAnchorKind) return fallback();
  const OxDbObjectId partId = objectOf(referenceOf(definition, kPartRef));
  // Failure comes back as a null id, which the station cases test before they measure.
  const auto alignmentId = [&] {
    PnAttribute reference = PnAttribute::forKind(PnAttribute::eObjectId);
    reference.setId(kReferenceAlignment);
    return getAnchorAttribute(reference, definition) ? reference.objectIdValue() : OxDbObjectId();
  };
  const auto storeReal = [&](double value) {
    attribute.setRealValue(value);
    return true;
  };
  switch (id) {
    case kPipeStartStation:
    case kPipeStartOffset:
    case kPipeEndStation:
    case kPipeEndOffset: {
      const OxDbObjectId alignment = alignmentId();
      const PnOpenedObject<PnDbPipe> pipe(partId, OxDb::kForRead, PnOpenedObject<PnDbPipe>::Typed{});
      if (alignment.isNull() || !pipe) return false;
      double station = 0.0, offset = 0.0;
      // One call yields both station and offset, so the id is split twice: kPipeEndOffset picks
      // the pipe's end here and the offset in the final choice.
      const bool start = id == kPipeStartStation || id == kPipeStartOffset;
      if (!(start ? pipe->getStartStationOffset(station, offset, alignment)
                  : pipe->getEndStationOffset(station, offset, alignment)))
        return false;
      return storeReal(id == kPipeStartStation || id == kPipeEndStation ? station : offset);
    }
    case kStructureStation:
    case kStructureStationOffset: {
      OxDbObjectId alignment = alignmentId();
      const PnOpenedObject<PnDbStructure> structure(partId, OxDb::kForRead, PnOpenedObject<PnDbStructure>::Typed{});
      if (alignment.isNull() || !structure) return false;
      double station = 0.0, offset = 0.0;
      if (!structure->getStationOffset(station, offset, alignment)) return false;
      return storeReal(id == kStructureStation ? station : offset);
    }
    case kPipeSectionElevCenter: {
      std::uint32_t kind = 0;
      OxGePoint3d position;
      double station = 0.0;
      OxGeVector3d direction;
      // The elevation is the z of the cut point; the other outputs are only there because the call
      // demands them.
      if (getCutPoint(cutIndexOf(definition), partId, kind, position, station, direction) != Oxad::eOk) return false;
      return storeReal(position.z);
    }
    case kAnchoredPart:
      // The answer is true whenever the anchor names a part; the id itself is stored only where
      // the attribute's kind can hold one.
      if (partId.isNull()) return false;
      if (isIdKind(attribute.kind())) attribute.setObjectIdValue(partId);
      return true;
    case kPipeStartOffsetSide:
    case kPipeEndOffsetSide:
    case kStructureStationOffsetSide: {
      // The side is not stored anywhere: the matching offset is fetched through this same method
      // and its sign decides.
      PnAttribute offset(id == kPipeStartOffsetSide ? kPipeStartOffset
                         : id == kPipeEndOffsetSide ? kPipeEndOffset
                                                    : kStructureStationOffset);
      if (!getAnchorAttribute(offset, definition)) return false;
      const double value = realOf(offset);
      std::wstring text;
      // An offset within the point tolerance has no side, so the text stays empty while the answer
      // is still true. An offset of -3.2 gives the left text, 3.2 the right one.
      if (std::fabs(value) > OxGeContext::gTol.equalPoint())
        text = pnvSideText(value < 0.0 ? kSideLeft : kSideRight, database());
      if (PnAttribute::isTextKind(attribute.kind())) attribute.setText(text);
      return true;
    }
    default:
      break;
  }
  // The ids of the table are not in the switch, so they arrive here through its default; an id
  // that matches no row goes on to the part's own bin.
  for (const auto& wall : kWallElevations) {
    if (id != wall.id) continue;
    const PnOpenedObject<PnDbPipe> pipe(partId, OxDb::kForRead, PnOpenedObject<PnDbPipe>::Typed{});
    // A pipe without a part definition is refused before its wall offset is asked for.
    if (!pipe || pipe->getPartDefId().isNull()) return false;
    std::uint32_t kind = 0;
    OxGePoint3d position;
    double station = 0.0;
    OxGeVector3d direction;
    if (getCutPoint(cutIndexOf(definition), partId, kind, position, station, direction) != Oxad::eOk) return false;
    double offset = 0.0;
    pipe->getSectionElevationOffset(wall.kind, OxGeVector3d::kXAxis, offset);
    // The wall's elevation is the centre's plus its offset: a cut point at z 100.0 and an offset
    // of 0.3 give 100.3. An attribute that is not a real keeps its value.
    if (attribute.kind() == PnAttribute::eReal) attribute.setRealValue(position.z + offset);
    return true;
  }
  // Any other value is the part's, else the section's own.
  if (const PnOpenedObject<PnDbPipe> pipe(partId, OxDb::kForRead, PnOpenedObject<PnDbPipe>::Typed{}); pipe) {
    // An answer of 0 means that the pipe does not know the id, so control goes on to the section's
    // own bin.
    if (pipe->getAttribute(attribute, nullptr) != 0) return true;
  } else if (const PnOpenedObject<PnDbStructure> structure(partId, OxDb::kForRead,
                                                           PnOpenedObject<PnDbStructure>::Typed{});
             structure) {
    if (structure->getAttribute(attribute, nullptr) != 0) return true;
  }
  // Reached when the part opens as neither class or has no answer for the id.
  return fallback();
}

// PnPipeNetworkBandLabelStyles.cpp — the default label styles of the pipe-network band's three label groups.
#include <functional>
#include <memory>
#include <new>
#include <numbers>

#include "ev/EvOpenScope.h"
#include "frame/PnResourceModule.h"
#include "land/PnDbBandLabelStyle.h"
#include "land/PnDbLabelStyleNode.h"
#include "network/PnNetworkAttributeIds.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvFieldReference.h"
#include "pnv/PnvNameRegistry.h"
#include "pnv/PnvObjectTypeContext.h"
#include "profileview/PnDbGraphProfileStylePipeNetworkBand.h"
#include "structure/PnDbStructure.h"

namespace {

using Band = PnDbGraphProfileStylePipeNetworkBand;
using Label = PnDbBandLabelStyle;

// The attributes the label texts show.
constexpr std::uint32_t kStationAttr = 0x0200D020;
constexpr std::uint32_t kPipeSlopeAttr = 0x0205A119;
constexpr std::uint32_t kPipe3DLengthAttr = 0x0205A145;
constexpr std::uint32_t kPipeStartElevationAttr = 0x0205A135;
constexpr std::uint32_t kPipeEndElevationAttr = 0x0205A136;

// The label-style kinds the styles are filed under, and the title's anchor reference.
constexpr std::uint32_t kStructureLabelKind = 0x0800B141;
constexpr std::uint32_t kPipeLabelKind = 0x0800B51C;
constexpr std::uint32_t kTitleLabelKind = 0x0800B109;
constexpr std::int32_t kTitleAnchorReference = 0x0800B108;

constexpr int kUnnamedStationText = 6563;
constexpr int kSlopeAndLengthName = 2204;
constexpr int kElevationsName = 2202;
constexpr int kEndElevationPrefix = 2203;
constexpr int kStartElevationPrefix = 2205;
constexpr int kTitleName = 2143;
constexpr int kTitleText = 1008;

constexpr wchar_t kProfileViewContext[] = L"PnProfileView";

// Values are written only where the identifier's value kind takes them.
bool takesInteger(std::uint32_t kind) {
  switch (kind) {
    case 0x01: case 0x0A: case 0x03: case 0x0D: case 0x05: case 0x0F: case 0x10: case 0x11: case 0x12: return true;
    default: return false;
  }
}

void writeInt(Label& style, std::uint32_t id, std::int32_t value) {
  if (!takesInteger(PnAttribute::kindOf(id))) return;
  PnAttribute attribute(id);
  attribute.setIntValue(value);
  style.setAttribute(attribute, nullptr);
}

void writeReal(Label& style, std::uint32_t id, double value) {
  if (PnAttribute::kindOf(id) != PnAttribute::eReal) return;
  PnAttribute attribute(id);
  attribute.setRealValue(value);
  style.setAttribute(attribute, nullptr);
}

void writeText(Label& style, std::uint32_t id, const EvRmCString& text) {
  if (!PnAttribute::isTextKind(PnAttribute::kindOf(id))) return;
  PnAttribute attribute(id);
  // Field references and plain words are both brought into the form label texts are stored in, so
  // callers can pass them joined together.
  attribute.setText(PnvFieldReference::toLabelTextForm(text));
  style.setAttribute(attribute, nullptr);
}

// Names the style by the key of a text; an empty text gives the fallback key instead.
void nameStyle(Label& style, const EvRmCString& text, std::int32_t fallbackKey) {
  // The callers pass an attribute id as the fallback key, so a style gets a name id even when its
  // text resource is missing.
  style.setNameId(text.empty() ? fallbackKey : PnvNameRegistry::instance().idOf(text));
}

// What one maker shares with the next: the drawing, d and the profile-view context.
struct MakerContext {
  OxDbDatabase* db = nullptr;
  OxDbObjectId collectionId;
  double textHeight = 0.0;
  // The distance of the label texts from their anchor; the makers use it with either sign to set
  // two texts apart.
  double d = 0.0;
  // Read by the structure maker only; the pipe and title makers build their field references for a
  // drawing.
  const PnvObjectTypeContext* profileView = nullptr;
};

// The outcome of offering one label style to the collection.
enum class Offer { kAdded, kNotMade, kCollectionClosed, kRefused };

struct OfferResult {
  // openStatus carries a real status only with kCollectionClosed; for the other outcomes it stays
  // eOk and must not be read as success.
  Offer outcome;
  Oxad::ErrorStatus openStatus = Oxad::eOk;
};

// Makes a label style, lets `fill` name it and write its values, and adds it under the
// kind; whatever is not added is deleted.
OfferResult offer(const MakerContext& maker, std::uint32_t kind, const std::function<void(Label&)>& fill) {
  // The nothrow form gives null when memory runs out, which becomes kNotMade where an exception
  // would otherwise leave the maker.
  Label* style = new (std::nothrow) Label(0);
  if (style == nullptr) return {Offer::kNotMade};
  // The style is named and filled before the collection opens, so it goes in complete and the
  // collection is held for write only while adding.
  fill(*style);
  const EvWriteScope<PnDbLabelStyleNode> collection(maker.collectionId);
  if (!collection.isOpen()) {
    delete style;
    return {Offer::kCollectionClosed, collection.status()};
  }
  // A null id means the style was not taken, so it is still owned here and is deleted. After a
  // successful add the collection has it, and it must not be deleted.
  if (collection->addLabelStyle(kind, style).isNull()) {
    delete style;
    return {Offer::kRefused};
  }
  return {Offer::kAdded};
}

// What a maker answers for the label style it reports on: 0 once added; the open's status
// when the collection did not open; eOutOfMemory when it was not made or was refused.
Oxad::ErrorStatus statusOf(const OfferResult& result) {
  switch (result.outcome) {
    case Offer::kAdded: return Oxad::eOk;
    case Offer::kCollectionClosed: return result.openStatus;
    // Covers both kNotMade and kRefused.
    default: return Oxad::eOutOfMemory;
  }
}

void writeLocationValues(Label& style, const MakerContext& maker, std::int32_t first, std::int32_t second,
                         double firstOffset, double secondOffset, double angle) {
  writeReal(style, Label::kTextHeightAttr, maker.textHeight);
  writeInt(style, Label::kFirstPlacementAttr, first);
  writeInt(style, Label::kSecondPlacementAttr, second);
  writeReal(style, Label::kFirstOffsetAttr, firstOffset);
  writeReal(style, Label::kSecondOffsetAttr, secondOffset);
  writeReal(style, Label::kAngleAttr, angle);
}

// The structure maker names its styles by the attribute's display name in the drawing.
EvRmCString structureStyleName(std::uint32_t attributeId) {
  const EvRmCString name = PnvAttributeRegistry::instance().getDisplayName(attributeId);
  // The module string steps in for an attribute without a display name, so the fallback key in
  // nameStyle is reached only when that string is empty too.
  return name.empty() ? loadModuleString(kUnnamedStationText) : name;
}

// Offers a station style and a rim elevation style under the same kind. Only a failure to make the
// first stops the work; if the collection refuses it, the second is still offered. The answer is
// that of the second style, or of the first when the second could not be made.
Oxad::ErrorStatus createStructureLocationLabelStyles(const MakerContext& maker) {
  const auto station = [&](Label& style) {
    nameStyle(style, structureStyleName(kStationAttr), static_cast<std::int32_t>(kStationAttr));
    writeText(style, Label::kTextAttr, PnvFieldReference::forContext(kStationAttr, maker.profileView));
    // Both structure texts are turned by a quarter circle. The station gets a first offset of -d
    // and the rim elevation below gets +d, which keeps the two apart.
    writeLocationValues(style, maker, 7, 5, -maker.d, 0.0, std::numbers::pi / 2.0);
  };
  const OfferResult first = offer(maker, kStructureLabelKind, station);
  if (first.outcome == Offer::kNotMade) return Oxad::eOutOfMemory;
  const std::uint32_t rim = PnDbStructure::kRimElevationAttr;
  const auto rimElevation = [&](Label& style) {
    nameStyle(style, structureStyleName(rim), static_cast<std::int32_t>(rim));
    writeText(style, Label::kTextAttr, PnvFieldReference::forContext(rim, maker.profileView));
    writeLocationValues(style, maker, 1, 5, maker.d, 0.0, std::numbers::pi / 2.0);
  };
  const OfferResult second = offer(maker, kStructureLabelKind, rimElevation);
  if (second.outcome == Offer::kNotMade) return statusOf(first);
  return statusOf(second);
}

// Offers two styles under the pipe kind and answers for the second alone: the result of the first
// is dropped, and any failure of the second, a closed collection included, comes back as
// eOutOfMemory.
Oxad::ErrorStatus createPipeLocationLabelStyles(const MakerContext& maker) {
  const auto slopeAndLength = [&](Label& style) {
    const EvRmCString name = loadModuleString(kSlopeAndLengthName);
    nameStyle(style, name, static_cast<std::int32_t>(kPipeSlopeAttr));
    // Shows two fields in one text, slope and then 3D length, parted by a space.
    writeText(style, Label::kTextAttr,
              PnvFieldReference::forDrawing(kPipeSlopeAttr, maker.db) + L" " +
                  PnvFieldReference::forDrawing(kPipe3DLengthAttr, maker.db));
    // The pipe texts run level, with an angle of 0, and are set apart by the second offset: +d
    // here and -d for the elevations.
    writeLocationValues(style, maker, 7, 5, 0.0, maker.d, 0.0);
  };
  offer(maker, kPipeLabelKind, slopeAndLength);
  const auto elevations = [&](Label& style) {
    const EvRmCString name = loadModuleString(kElevationsName);
    nameStyle(style, name, static_cast<std::int32_t>(kPipeStartElevationAttr));
    // Each elevation follows its own prefix from the module's strings, start first, so the order
    // of the joined pieces matters.
    writeText(style, Label::kTextAttr,
              loadModuleString(kStartElevationPrefix) + PnvFieldReference::forDrawing(kPipeStartElevationAttr, maker.db) +
                  L" " + loadModuleString(kEndElevationPrefix) +
                  PnvFieldReference::forDrawing(kPipeEndElevationAttr, maker.db));
    writeLocationValues(style, maker, 1, 5, 0.0, -maker.d, 0.0);
  };
  const OfferResult second = offer(maker, kPipeLabelKind, elevations);
  return second.outcome == Offer::kAdded ? Oxad::eOk : Oxad::eOutOfMemory;
}

Oxad::ErrorStatus createPipeDataTitleLabelStyle(const MakerContext& maker) {
  OxDbDatabase* working = oxdbHostApplicationServices()->workingDatabase();
  const auto title = [&](Label& style) {
    nameStyle(style, loadModuleString(kTitleName), static_cast<std::int32_t>(Band::kTitleLabelStyleAttr));
    // The title writes only its placements, its anchor reference and its text. Height, offsets and
    // angle stay as the new style has them, since writeLocationValues is not used here.
    writeInt(style, Label::kFirstPlacementAttr, 5);
    writeInt(style, Label::kAnchorReferenceAttr, kTitleAnchorReference);
    writeInt(style, Label::kSecondPlacementAttr, 6);
    writeText(style, Label::kTextAttr,
              PnvFieldReference::forDrawing(PnNetworkAttribute::kNetworkName, working) + L" " +
                  loadModuleString(kTitleText));
  };
  return statusOf(offer(maker, kTitleLabelKind, title));
}

}  // namespace

// Picks the maker for the attribute, gathers what the makers share and runs it. A null collection
// or an attribute other than the three label-style ones is turned away before anything in the
// drawing is touched.
Oxad::ErrorStatus PnDbGraphProfileStylePipeNetworkBand::createDefaultLabelStyle(const OxDbObjectId& collectionId,
                                                                                std::uint32_t attributeId) {
  if (collectionId.isNull()) return Oxad::eInvalidInput;
  using Maker = Oxad::ErrorStatus (*)(const MakerContext&);
  Maker make = nullptr;
  if (attributeId == kStructureLabelStyleAttr) make = &createStructureLocationLabelStyles;
  else if (attributeId == kPipeLabelStyleAttr) make = &createPipeLocationLabelStyles;
  else if (attributeId == kTitleLabelStyleAttr) make = &createPipeDataTitleLabelStyle;
  if (make == nullptr) return Oxad::eInvalidInput;

  MakerContext maker;
  maker.collectionId = collectionId;
  // The collection's own drawing comes first and the working one serves only when the id names
  // none, so the defaults fit the drawing that receives the styles.
  maker.db = collectionId.database() != nullptr ? collectionId.database() : oxdbHostApplicationServices()->workingDatabase();
  if (maker.db == nullptr) return Oxad::eNoDatabase;
  maker.textHeight = defaultTextHeight();
  maker.d = PnvDrawingUnits::unitDefault(maker.db, 0.75, 0.025);
  // Must come before the maker runs, as each offer opens this collection for write and adds to it.
  PnDbBandLabelStyle::prepareCollection(collectionId);
  maker.profileView = PnvObjectTypeContext::get(maker.db, kProfileViewContext, true);
  return make(maker);
}

// Works on a temporary band that goes away on return. The status of the creation is not passed on,
// so a caller who needs to know whether it worked has to use createDefaultLabelStyle.
void PnDbGraphProfileStylePipeNetworkBand::getDefaultLabelStyle(const OxDbObjectId& collectionId,
                                                                std::uint32_t attributeId) {
  const auto style = std::make_unique<PnDbGraphProfileStylePipeNetworkBand>();
  // Comes before the styles are made because the maker context takes its text height from this
  // band.
  style->prepare();
  style->createDefaultLabelStyle(collectionId, attributeId);
}

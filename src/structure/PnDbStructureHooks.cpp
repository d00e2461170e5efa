// PnDbStructureHooks.cpp — the structure's framework hooks and small module exports: settings, class id, style, related objects, old defaults, property lists, listing, choices and draw callbacks.
#include <algorithm>
#include <optional>

#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "frame/PnServiceLookup.h"
#include "land/PnDbLandReference.h"
#include "land/PnDbSurface.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxRxClass.h"
#include "parts/PnComClassId.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvClassObjects.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvLegacyFrameworkRecord.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvValueFormatter.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureAttributeIds.h"

namespace {

namespace Attr = PnStructureAttributeId;
using Imp = PnImpStructure;

// Used twice: to find the settings node of a drawing, and by getListText to format coordinates.
// Both must name the same node, or the listing would format by settings other than those the
// structure hands out.
constexpr wchar_t kStructureSettingsNode[] = L"PnPipeStructure";
constexpr int kClassIdResource = 1173;

// Reasons the structure is queued for an update with.
constexpr int kStyleChangedReason = 0;

// The framework's values old records lacked.
constexpr std::uint32_t kLegacyText = 0x04028004;
// This id and its neighbours are filled in by setLegacyAttributeDefaults, and only for records
// below kLegacyDefaultsVersion.
constexpr std::uint32_t kLegacyNumber = 0x01028005;
constexpr std::uint32_t kLegacyName = 0x04028006;
constexpr std::uint32_t kLegacyFlag = 0x03028007;

// The listing's line templates (%1.. the values) and the class line's two forms.
enum ListingText : int {
  // The values are string resource ids which text() loads from the module, so a number here must
  // change together with the module's string table.
  kObjectLine = 1245,
  kNameLine = 1246,
  kLockedClassLine = 1248,
  kClassLine = 1249,
  kLocationLine = 1251,
  kNetworkLine = 1255,
  kDescriptionLine = 1256,
  kPipesLine = 2220,
  kObjectText = 2142,
};

// The categories of property ids.
constexpr int kReferenceCategory = 3105;
constexpr int kElevationCategory = 3074;
constexpr int kStyleCategory = 3103;

// getPropertyIds hands these out in this order. The style and the inner diameter or width are
// missing here and appear only in the custom list below.
constexpr std::uint32_t kPropertyIds[] = {
    Attr::kFrameworkListValue, Attr::kStructureInsertPoint, Attr::kStructureXSize, Attr::kStructureYSize,
    Attr::kStructureZSize, Attr::kStructureRotation, Attr::kReferenceAlignmentName, Attr::kReferenceSurfaceName,
    Attr::kStructureStationOffset, Attr::kStructureStation, Attr::kStructureNorthing, Attr::kStructureEasting,
    Attr::kStructureRimElevation, Attr::kStructureSurfaceAdjustmentValue, Attr::kStructureAutomaticRimSurfaceAdjustment,
    Attr::kStructureSumpElevation, Attr::kStructureSumpDepth, Attr::kStructureControlSumpBy,
    Attr::kStructureConnectedPipes, Attr::kStructurePipeOuterBottomElevation, Attr::kStructurePipeInvertElevation,
    Attr::kStructurePipeCenterElevation, Attr::kStructurePipeCrownElevation, Attr::kStructurePipeOuterTopElevation,
    Attr::kStructurePipeInnerWidth, Attr::kStructurePipeInnerHeight, Attr::kStructurePipeOuterWidth,
    Attr::kStructurePipeOuterHeight, Attr::kStructurePipeFlowDirection, Attr::kStructurePipeDirection,
    Attr::kStructurePipeShape, Attr::kStructurePipeWallThickness, Attr::kStructurePipeMaterial,
    Attr::kStructurePipeOppositeStructureName, Attr::kPipeNetworkName, Attr::kStructureSurfaceElevationAtInsertionPoint,
    Attr::kNetworkPartSizeName, Attr::kMaterialText, Attr::kStructureHGLJunction, Attr::kStructureEGLJunction,
    Attr::kStructureKnownCapacity, Attr::kStructureBypassTargetName, PnStructureAttr::kInletLocation,
};

// Apart from the style and the inner diameter or width, these ids also stand in kPropertyIds, so a
// caller that gathers both lists into one vector gets them twice. getPropertyResourceId knows a
// category for each of them except the inner diameter or width.
constexpr std::uint32_t kCustomPropertyIds[] = {
    Attr::kStructureStyle, Attr::kReferenceSurfaceName, Attr::kReferenceAlignmentName, Attr::kStructureConnectedPipes,
    Attr::kStructureSurfaceAdjustmentValue, Attr::kStructureAutomaticRimSurfaceAdjustment,
    Attr::kStructureControlSumpBy, Attr::kStructureInnerDiameterOrWidth, Attr::kStructureRimElevation,
    Attr::kStructureSumpElevation,
};

std::wstring text(int id) { return std::wstring(loadModuleString(id)); }

// The drawing-callback registry: created empty with the module, kept by name.
std::map<std::wstring, PnDbStructure::DrawCallback>& callbackRegistry() {
  // A function-local static is built on the first call, so a callback registered while other
  // static objects are still being set up finds a finished map.
  static std::map<std::wstring, PnDbStructure::DrawCallback> registry;
  return registry;
}

// The drawing's object of the structure class, the one the base module keeps the
// attributes' choices with.
constexpr std::uint32_t kChoicesListId = 0x0B00201A;

}  // namespace

OxDbObjectId PnDbStructure::getSettingsNodeForDatabase(OxDbDatabase* db) {
  // A null database means the host's current working database, so callers without a drawing at
  // hand still get a node.
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  return PnvDrawingSettings::nodeId(db, kStructureSettingsNode, true);
}

OxDbObjectId PnDbStructure::getSettingsNode() const {
  // An object that cannot be read answers with the null id, as the return type leaves no room for
  // the error status.
  if (assertReadEnabled() != Oxad::eOk) return OxDbObjectId::kNull;
  return getSettingsNodeForDatabase(database());
}

Oxad::ErrorStatus PnDbStructure::subGetClassID(WinGuid& classId) const {
  // Made once per process; a failed conversion leaves it to be tried again.
  static std::optional<WinGuid> cached;
  // The static cache is passed by reference and shared by all structures, so the class id does not
  // depend on the object asked.
  return pnResolveComClassId(kClassIdResource, cached, classId);
}

Oxad::ErrorStatus PnDbStructure::setStyleId(const OxDbObjectId& styleId) {
  // Write access is checked first, so a refused call neither queues an update nor reaches the
  // implementation.
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  Imp* imp = Imp::cast(implementation());
  if (imp == nullptr) return Oxad::eNotApplicable;
  // The update queue hears of the attempted change before the style is checked.
  if (styleId != imp->getStyleId())
    if (PnBaseServices* services = getBaseServices()) services->queueAction(objectId(), kStyleChangedReason);
  return imp->setStyleId(styleId);
}

// Sorts the change by the kind of the related object, and the first match ends the call. Style
// changes and layer changes of kind 1 are only queued here and never reach the network part;
// surface changes of kind 1 go to both; everything else goes to the network part alone.
void PnDbStructure::handleRelatedObject(const OxDbObject* related, int changeKind, std::uint32_t description,
                                        const void* data) {
  PnBaseServices* services = getBaseServices();
  const OxRxClass* styleClass = oxrxFindOxRxClass(L"PnDbStructureStyle");
  // The class is looked up by name and may be absent. The null test then skips this branch, and
  // the object goes on to the tests below.
  if (related != nullptr && styleClass != nullptr && related->isKindOf(styleClass)) {
    if (services != nullptr) services->queueAction(objectId(), kStyleChangedReason);
    return;
  }
  // Only change kind 1 counts here. A layer reported with kind 2, for example, passes this test
  // and the next one and ends in the network part's handler.
  if (OxDbLayerTableRecord::cast(related) != nullptr && changeKind == 1) {
    if (services != nullptr) services->queueAction(objectId(), kLayerChangedEvent);
    return;
  }
  if (PnDbSurface::cast(related) != nullptr && changeKind == 1) {
    // The network part keeps the cached surface name; the structure's rim may follow.
    PnDbNetworkPart::handleRelatedObject(related, changeKind, description, data);
    if (services != nullptr) services->queueAction(objectId(), kSurfaceChangedEvent);
    return;
  }
  PnDbNetworkPart::handleRelatedObject(related, changeKind, description, data);
}

void PnDbStructure::handleRelatedObjectEx(const OxDbObject* related, int changeKind, std::uint32_t description) {
  // Two cases take the plain handler above: a description of 0, and a surface whose description
  // has the data-changed bit set. A layer with a nonzero description goes to the network part's
  // extended handler instead, so it queues no layer event here.
  if (description == 0 || (PnDbSurface::cast(related) != nullptr && (description & PnLandChange::kDataChanged) != 0)) {
    handleRelatedObject(related, changeKind, description, nullptr);
    return;
  }
  PnDbNetworkPart::handleRelatedObjectEx(related, changeKind, description);
}

void PnDbStructure::clearReferenceAttributes() {
  // Each reference is cleared by setting an attribute that holds the null id. The change runs
  // through setAttribute, as any other attribute change does.
  PnAttribute network(Attr::kNetworkPartNetwork);
  network.setObjectIdValue(OxDbObjectId::kNull);
  setAttribute(network, nullptr);
  for (const std::uint32_t id : {Attr::kReferenceSurface, Attr::kReferenceAlignment}) {
    PnAttribute reference(id);
    reference.setObjectIdValue(OxDbObjectId::kNull);
    setAttribute(reference, nullptr);
  }
}

int PnDbStructure::setLegacyAttributeDefaults(PnvLegacyFrameworkRecord& record, std::int16_t version) {
  // Runs before the version test, so records of every version are filled for this class, and the
  // old defaults below are written over that result.
  record.fillForClass(desc());
  // Records at or above the limit need no defaults, and the limit itself is returned, not the
  // record's version. Older records get the four values and return 1.
  if (version >= kLegacyDefaultsVersion) return kLegacyDefaultsVersion;
  // This value is the character "0" held as text, unlike the integer 0 on the next line; the
  // setter has to match the kind of value.
  record.value(kLegacyText).setText(L"0");
  record.value(kLegacyNumber).setIntValue(0);
  record.value(kLegacyName).setText(L"");
  record.value(kLegacyFlag).setBoolValue(false);
  return 1;
}

void PnDbStructure::getPropertyIds(std::vector<std::uint32_t>& ids) {
  // Appends at the end and leaves what the vector already holds, so a caller that wants only these
  // ids must pass an empty one.
  ids.insert(ids.end(), std::begin(kPropertyIds), std::end(kPropertyIds));
}

void PnDbStructure::getCustomPropertyIds(std::vector<std::uint32_t>& ids) {
  ids.insert(ids.end(), std::begin(kCustomPropertyIds), std::end(kCustomPropertyIds));
}

// On false, resourceId keeps the value the caller gave it, so the return value must be checked
// before the id is used.
bool PnDbStructure::getPropertyResourceId(std::uint32_t id, int& resourceId) {
  switch (id) {
    case Attr::kStructureAutomaticRimSurfaceAdjustment:
    case Attr::kStructureConnectedPipes:
    case Attr::kStructureSurfaceAdjustmentValue:
    case Attr::kReferenceAlignmentName:
    case Attr::kReferenceSurfaceName:
    case Attr::kStructureControlSumpBy:
      resourceId = kReferenceCategory;
      return true;
    case Attr::kStructureRimElevation:
    case Attr::kStructureSumpElevation:
      resourceId = kElevationCategory;
      return true;
    case Attr::kStructureStyle:
      resourceId = kStyleCategory;
      return true;
    default:
      return false;
  }
}

EvRmCString& PnDbStructure::getListText(EvRmCString& out) const {
  // Cleared before the implementation is asked for, so an unreadable structure gives an empty text
  // and not the caller's old one.
  out = EvRmCString();
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return out;
  std::wstring lines;
  // Templates with "%1" take their values in place; the texts that other listings use as
  // a prefix ("Name: ") take theirs after it.
  const auto line = [&](int templateId, std::initializer_list<std::wstring> values) {
    const std::wstring format = text(templateId);
    // With the template "Name: " and the value "A" there is no "%1", so the line becomes "Name:
    // A". A template such as "X %1 Y %2" is filled in place instead.
    if (format.find(L"%1") != std::wstring::npos) {
      lines += PnvValueFormatter::fillTemplate(format, values);
    } else {
      lines += format;
      // Several values are joined without a separator, so a template that takes more than one
      // needs its own placeholders.
      for (const std::wstring& value : values) lines += value;
    }
    lines += L"\n";
  };
  const auto shown = [&](std::uint32_t attribute, double value) {
    // Formats by the attribute as well as the value, so each coordinate follows the drawing's
    // settings for its own attribute.
    return PnvValueFormatter::format(database(), kStructureSettingsNode, attribute, value);
  };
  const std::wstring network(imp->getNetworkName());
  // The network line is the only one left out when its value is empty; the others are written with
  // a blank value.
  if (!network.empty()) line(kNetworkLine, {network});
  // The name may be a null pointer, and building a std::wstring from one is undefined behaviour,
  // hence the test.
  line(kNameLine, {imp->getName() != nullptr ? std::wstring(imp->getName()) : std::wstring()});
  line(kObjectLine, {text(kObjectText)});
  line(kDescriptionLine, {std::wstring(imp->getDescription())});
  // The class line goes straight to the command line.
  OxEdCommandLine::print(text(PnvReferenceLock::isLocked(this) ? kLockedClassLine : kClassLine) + L"PnDbStructure\n");
  const OxGePoint3d at = imp->location();
  line(kLocationLine, {shown(Attr::kStructureNorthing, at.x), shown(Attr::kStructureEasting, at.y),
                       shown(Attr::kStructureRimElevation, at.z)});
  line(kPipesLine, {std::wstring(imp->getConnectedPipesText())});
  out = lines;
  return out;
}

void PnDbStructure::list() const {
  // The network part's own listing comes first, and the structure's lines follow it.
  PnDbNetworkPart::list();
  OxEdCommandLine::print(L"\n");
  EvRmCString lines;
  // This call also prints the class line itself, so that line appears ahead of the collected lines
  // printed below.
  getListText(lines);
  // The text is empty when the implementation could not be read, and then no blank frame is
  // printed.
  if (!lines.empty()) OxEdCommandLine::print(L"\n" + std::wstring(lines) + L"\n");
}

bool PnDbStructure::getAttributeChoices(std::uint32_t attributeId, PnAttribute& value, OxDbDatabase* db, bool flag) {
  try {
    if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
    // Leaves before value is touched, so a drawing without the class object returns false with the
    // caller's attribute unchanged.
    if (PnvClassObjects::obtain(db, desc()->name()).isNull()) return false;
    value.freeContents();
    // The answer carries the id of the choices list, not attributeId, which only selects what is
    // collected.
    value.setId(kChoicesListId);
    // By now value has been emptied and given its new id, so an exception here returns false with
    // value already changed.
    value.setIdList(PnvClassObjects::collectChoices(db, desc()->name(), attributeId, flag));
    return true;
  } catch (...) {
    // The framework's collection may throw; the answer is what was reached.
    return false;
  }
}

void PnDbStructure::registerStructureDrawCallback(const std::wstring& name, DrawCallback callback) {
  // Registering a name again replaces its callback, so the last registration wins.
  callbackRegistry().insert_or_assign(name, callback);
}

// Returns the live map, not a copy, so callbacks registered later show up through a reference
// taken earlier.
const std::map<std::wstring, PnDbStructure::DrawCallback>& PnDbStructure::drawCallbacks() { return callbackRegistry(); }

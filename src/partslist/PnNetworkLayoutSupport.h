// PnNetworkLayoutSupport.h — what the network's pipe and structure layout workers share.
#pragma once
#include <map>
#include <string>
#include <string>
#include <vector>

#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"
#include "siblings/PnPayItemId.h"

class OxDbDatabase;
class OxRxClass;
class OxDbEntity;
class PnDbNetwork;
class PnDbNetworkPart;
class PnDbPartSizeFilter;

namespace PnNetworkLayout {

// The module's statuses of laying out.
inline constexpr Oxad::ErrorStatus eFamilyNotLoadable = static_cast<Oxad::ErrorStatus>(-213);
inline constexpr Oxad::ErrorStatus eNoStructureSize = static_cast<Oxad::ErrorStatus>(-207);
inline constexpr Oxad::ErrorStatus eUnknownGeometryKind = static_cast<Oxad::ErrorStatus>(337);

// What a new part takes from its size filter: style, rule set, material (each null when
// the filter names none or an erased one), pay items and description.
struct SizeFilterChoices {
  bool opened = false;
  OxDbObjectId styleId;
  OxDbObjectId ruleSetId;
  OxDbObjectId materialId;
  std::vector<PnPayItemId> payItems;
  EvRmCString description;
};
SizeFilterChoices readSizeFilter(const OxDbObjectId& sizeFilterId);

// Gives the part the style, rule set and material of the filter, or the drawing's
// standard ones of its kind (made when missing) and the current material. A filter that
// did not open gives only the standard style.
void applySizeFilterChoices(PnDbNetworkPart& part, const SizeFilterChoices& choices, bool isPipe, OxDbDatabase* db);

// Copies the network's reference surface and alignment onto the part.
void copyNetworkReferences(const PnDbNetwork& network, PnDbNetworkPart& part);

// The network's object-id attribute; null when it has none.
OxDbObjectId networkObjectId(const PnDbNetwork& network, std::uint32_t attributeId);

// Name -> id of the drawing's objects of the class (and derived classes) that have a
// name, in the order they joined the drawing; the first of a name wins.
std::map<std::wstring, OxDbObjectId> objectsByName(OxDbDatabase* db, const OxRxClass* cls);

// Whether the id names an object that exists and is not erased.
bool isLive(const OxDbObjectId& id);

// Sets the part's name attribute (the common name every bin answers) beside its name.
void setPartName(PnDbNetworkPart& part, const EvRmCString& name);

}  // namespace PnNetworkLayout

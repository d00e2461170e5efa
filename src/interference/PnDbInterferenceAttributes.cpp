// PnDbInterferenceAttributes.cpp — the interference's attribute schema, its bin and the framework's attribute hooks.
#include <memory>

#include "frame/PnResourceModule.h"
#include "interference/PnDbInterference.h"
#include "interference/PnDbInterferenceCheck.h"
#include "interference/PnImpInterference.h"
#include "interference/PnInterferenceAttributeIds.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvClassRecords.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameTemplates.h"

namespace {

namespace Attr = PnInterferenceAttribute;
using Kind = PnAttributeTypeInfo::Kind;
using Imp = PnImpInterference;

// Registers the interference's attributes and answers reads and writes of their values. One table,
// kSchema, drives registration: its entries give first the names, then the type definitions, and
// the class block is registered last. A read finds the attribute's id in a switch and takes the
// value from the implementation, from the opened parts or check, or from the drawing settings;
// what the switch does not settle goes on to the base bin. Writes pass through the class's own
// setters, so their checks hold for attribute edits too.
constexpr wchar_t kResourceModule[] = L"PnNetwork130";

// One attribute of the schema: its name registration, then its definition.
struct SchemaEntry {
  std::uint32_t id;
  const wchar_t* name;
  // The string behind this number is loaded when the name is registered, while displayResource is
  // handed on as a number. The two may differ: kStyle has 1321 here and 1739 there.
  int nameResource;
  // Handed unchanged to registerName; of the entries below only kStyle passes false.
  bool registrationFlag;
  // With false an entry would get its name but no definition; every entry below has true.
  bool defined;
  Kind kind;
  int displayResource;      // of the definition; 0 none
  int descriptionResource;  // 0 none
  bool readOnly;
  std::uint32_t category;
};
// clang-format off
constexpr SchemaEntry kSchema[] = {
    {Attr::kDefaultStyle, L"InterferenceDefaultStyle", 1316, true, true, Kind::eStyleReference, 0, 0, false, 3392},
    {Attr::kNameTemplate, L"InterferenceNameTemplate", 1317, true, true, Kind::eNameTemplate, 0, 1884, false, 3393},
    {Attr::kSourceNetworkPartName, L"InterferenceSourceNetworkPartName", 1548, true, true, Kind::eStringGeneral, 1548, 1549, true, 3073},
    {Attr::kTargetNetworkPartName, L"InterferenceTargetNetworkPartName", 1723, true, true, Kind::eStringGeneral, 1723, 1724, true, 3073},
    {Attr::kLocation, L"InterferenceLocation", 1313, true, true, Kind::ePoint, 1313, 1314, true, 3073},
    {Attr::kCheckName, L"InterferenceInterferenceSetName", 1319, true, true, Kind::eStringGeneral, 1319, 0, true, 3073},
    {Attr::kRenderMaterialStyle, L"InterferenceRenderMaterialStyle", 1315, true, true, Kind::eStyleReference, 1315, 1883, false, 3392},
    {Attr::kPartOneName, L"InterferenceNetworkPartOneName", 1329, true, true, Kind::eStringGeneral, 1329, 0, true, 3073},
    {Attr::kPartTwoName, L"InterferenceNetworkPartTwoName", 1330, true, true, Kind::eStringGeneral, 1330, 0, true, 3073},
    {Attr::kStyle, L"InterferenceStyle", 1321, false, true, Kind::eStyleReference, 1739, 2057, false, 3103},
};
// clang-format on

bool isIdKind(std::uint32_t kind) { return PnAttribute::isObjectIdKind(kind); }

// "<part name>/ <network name>" with the network, or the part's name alone; empty for a
// part that does not open.
std::wstring partText(const OxDbObjectId& partId, bool withNetwork) {
  if (!partId.isValid()) return std::wstring();
  const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
  if (!part) return std::wstring();
  const std::wstring name = part->getName();
  // A part P1 in network N gives "P1/ N" with the network and "P1" without it.
  return withNetwork ? name + L"/ " + std::wstring(part->getNetworkName()) : name;
}

}  // namespace

void PnDbInterference::registerAttributeSchema() {
  registerAttributeNames();
  registerAttributeDefinitions();
  PnvClassRecords::registerClassBlock(desc(), Attr::kClassBlock);
}

void PnDbInterference::registerAttributeNames() {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const SchemaEntry& entry : kSchema)
    registry.registerName(entry.id, entry.name, loadModuleString(entry.nameResource), entry.registrationFlag);
}

void PnDbInterference::registerAttributeDefinitions() {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const SchemaEntry& entry : kSchema) {
    if (!entry.defined) continue;
    auto info = std::make_unique<PnAttributeTypeInfo>(entry.kind);
    info->setGroupCode(entry.category);
    info->setResourceIds(entry.displayResource, entry.descriptionResource);
    info->setResourceModule(kResourceModule);
    info->setReadOnly(entry.readOnly);
    // Only a name template carries a naming context and a class. The context is the one
    // getAttribute passes when it expands the naming counter, so the two must stay the same.
    if (entry.kind == Kind::eNameTemplate) {
      info->setParameter(Attr::kNamingContext);
      info->setDescriptorClass(kClassName);
    }
    // The registry takes ownership of the definition, so each entry needs an object of its own and
    // info must not be used after this.
    registry.registerTypeInfo(entry.id, std::move(info));
  }
}

const std::vector<std::uint32_t>& PnDbInterference::shownAttributeIds() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The order of the ids is part of the answer.
  static const std::vector<std::uint32_t> ids = {Attr::kCheckName, Attr::kStyle, Attr::kPartOneName, Attr::kPartTwoName,
                                                 Attr::kLocation};
  return ids;
}

int PnDbInterference::attributeContextCode(std::uint32_t id) {
  switch (id) {
    case Attr::kCheckName: return 287;
    case Attr::kPartOneName: return 321;
    case Attr::kPartTwoName: return 322;
    default: return 0;
  }
}

int PnDbInterference::attributeDisplayCode(std::uint32_t id) {
  switch (id) {
    case Attr::kSourceNetworkPartName:
    case Attr::kTargetNetworkPartName:
    case Attr::kCheckName:
    case Attr::kPartOneName:
    case Attr::kPartTwoName:
      return 3105;
    case Attr::kLocation:
      return 3074;
    default:
      return 0;
  }
}

// Returns 1 when the attribute was filled. A case that breaks out of the switch leaves the answer
// to the base bin, while a case that returns 0 ends the request here.
int PnDbInterference::getAttribute(PnAttribute& attribute, void* context) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return 0;
  const std::uint32_t kind = attribute.kind();
  const bool text = PnAttribute::isTextKind(kind);
  const auto answerText = [&](const std::wstring& value) {
    // A request of a kind other than text is refused at once and does not reach the base bin. An
    // empty text still counts as an answer, so a part that does not open gives an empty name and
    // 1.
    if (!text) return 0;
    attribute.setText(EvRmCString(value));
    return 1;
  };
  switch (attribute.id()) {
    case Attr::kSourceNetworkPartName: return answerText(partText(imp->partOneId(), true));
    case Attr::kTargetNetworkPartName: return answerText(partText(imp->partTwoId(), true));
    case Attr::kPartOneName: return answerText(partText(imp->partOneId(), false));
    case Attr::kPartTwoName: return answerText(partText(imp->partTwoId(), false));
    case Attr::kCheckName: {
      const PnOpenedObject<PnDbInterferenceCheck> check(imp->checkId(), OxDb::kForRead);
      // Without a check that opens, the base bin decides; this differs from the part names, which
      // answer with an empty text.
      if (!check) break;
      return answerText(check->getName());
    }
    case Attr::kLocation:
      attribute.setPointValue(imp->location());
      return 1;
    case Attr::kDefaultStyle: {
      // The default style belongs to the drawing's settings and not to this interference, so an
      // object outside a drawing reads it from the working drawing.
      OxDbDatabase* db = database() ? database() : oxdbHostApplicationServices()->workingDatabase();
      OxDbObjectId style;
      if (!isIdKind(kind) || !PnvDrawingSettings::getObjectId(db, kSettingsNode, Attr::kDefaultStyle, style)) break;
      attribute.setObjectIdValue(style);
      return 1;
    }
    case Attr::kStyle:
      if (!isIdKind(kind)) break;
      attribute.setObjectIdValue(imp->styleId());
      return 1;
    case PnCommonAttribute::kName: return answerText(imp->name());
    case PnCommonAttribute::kDescription: return answerText(imp->description());
    case PnInterferenceFrameworkAttribute::kNamingCounter: {
      // For this id the untyped context must point to a PnvNameTemplateContext, since the cast
      // cannot check it. A null context or a failed expansion falls through to the base bin.
      const auto* request = static_cast<const PnvNameTemplateContext*>(context);
      OxDbDatabase* db = database() ? database() : oxdbHostApplicationServices()->workingDatabase();
      std::wstring counter;
      if (request == nullptr || !PnvNameTemplates::expand(db, request->text, Attr::kNamingContext, this, counter)) break;
      return answerText(counter);
    }
    default:
      break;
  }
  return PnAttributeBinBase::getAttribute(attribute, context);
}

int PnDbInterference::setAttribute(const PnAttribute& attribute, void* context) {
  switch (attribute.id()) {
    case PnCommonAttribute::kName:
      // A name that setName refuses, such as one already taken in the drawing, is still offered to
      // the base bin, and so is a refused style. A refused description returns 0 directly.
      if (setName(attribute.text()) == Oxad::eOk) return 1;
      break;
    case PnCommonAttribute::kDescription:
      return setDescription(attribute.text()) == Oxad::eOk ? 1 : 0;
    case Attr::kStyle:
      if (setStyleId(attribute.objectIdValue()) == Oxad::eOk) return 1;
      break;
    default:
      break;
  }
  return PnAttributeBinBase::setAttribute(attribute, context);
}

void PnDbInterference::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  PnAttributeBinBase::listAttributeIds(ids);
  // These follow the ids the base bin lists. kNameTemplate and kStyle are in the schema but are
  // not added here.
  for (const std::uint32_t id : {Attr::kDefaultStyle, Attr::kSourceNetworkPartName, Attr::kTargetNetworkPartName,
                                 Attr::kLocation, Attr::kCheckName, Attr::kRenderMaterialStyle, Attr::kPartOneName,
                                 Attr::kPartTwoName})
    ids.push_back(id);
}

void PnDbInterference::listTemplateFields(const PnvNameTemplateContext& context, std::vector<std::uint32_t>& ids) const {
  PnAttributeBinBase::listTemplateFields(context, ids);
  // getAttribute can answer this id only when its context holds the template request; the two part
  // names need no context.
  ids.push_back(PnInterferenceFrameworkAttribute::kNamingCounter);
  ids.push_back(Attr::kPartOneName);
  ids.push_back(Attr::kPartTwoName);
}

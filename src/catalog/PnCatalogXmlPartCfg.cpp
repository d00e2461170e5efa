// PnCatalogXmlPartCfg.cpp — the part configuration reader: parameter declarations and field-context fields.
#include "catalog/PnCatalogXmlPartCfg.h"

#include <memory>
#include <optional>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnDataField.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/PnPartConfigCache.h"
#include "com/ComError.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlElement.h"
#include "com/ComXmlNodeList.h"
#include "ev/EvMessage.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "parts/PnFieldHeaderXmlReader.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnEnumItemList.h"
#include "win/WinNoCase.h"

namespace {

constexpr wchar_t kDeclarationPattern[] = L"//PnParamDeclaration";
constexpr wchar_t kSortGroupElement[] = L"PnDfSortGroup";
constexpr wchar_t kParameterElement[] = L"PnDfParameter";
constexpr wchar_t kSortByContext[] = L"context";
// The one text, in any case, that readBoolAttribute takes as false.
constexpr wchar_t kFalseText[] = L"false";

// Resource texts of the messages and of starting values.
constexpr int kUnusableEntryTextId = 1243;
constexpr int kParameterNameTextId = 1217;
constexpr int kStandardFieldTextId = 1239;
constexpr int kOtherCodeTextId = 1240;
constexpr int kOtherTypeTextId = 1237;
constexpr int kNewTextValueTextId = 1150;
constexpr int kMaterialValueTextId = 1030;

// Starting values of a new definition by data type.
constexpr double kNewDoubleValue = 10.0;
constexpr int kNewIntegerValue = 1;
// The value a calculated field of a number type starts from.
constexpr wchar_t kCalculatedNumberText[] = L"10";
constexpr wchar_t kCalculatedBooleanText[] = L"true";
constexpr wchar_t kDataVersionText[] = L"3.0";

// The attributes of one "PnDfParameter" element as read.
struct Declaration {
  // Optional, so that a missing attribute differs from an empty one: hasRequiredAttributes tests
  // presence, while empty texts of data type and usage are refused separately.
  std::optional<std::wstring> name, desc, context, index, dataType, usage, unit, visible, internal, defaultValue;
  bool shared = false;
  // These two flags keep their starting values when the attribute is missing, since
  // readBoolAttribute then leaves them alone.
  bool visibleFlag = true;
};

std::optional<std::wstring> attribute(const ComXmlNode& element, const wchar_t* name) {
  return element.getAttribute(name);
}

// Nothing is judged here; absent attributes simply stay unset for readParameterDefinition to
// decide on.
Declaration readDeclaration(const ComXmlNode& element) {
  Declaration d;
  d.name = attribute(element, L"name");
  d.desc = attribute(element, L"desc");
  d.context = attribute(element, L"context");
  d.index = attribute(element, L"index");
  d.dataType = attribute(element, L"datatype");
  d.usage = attribute(element, L"usage");
  PnCatalogXmlPartCfg::readBoolAttribute(element, L"managelist", d.shared);
  d.unit = attribute(element, L"unit");
  // "visible" is read twice on purpose: this text proves that the attribute is there, the flag
  // below holds its meaning.
  d.visible = attribute(element, L"visible");
  PnCatalogXmlPartCfg::readBoolAttribute(element, L"visible", d.visibleFlag);
  d.defaultValue = attribute(element, L"defaultvalue");
  d.internal = attribute(element, L"internal");
  return d;
}

// "managelist" and "defaultvalue" are left out of the test, so an entry without them is still
// usable.
bool hasRequiredAttributes(const Declaration& d) {
  return d.name && d.desc && d.context && d.index && d.dataType && d.usage && d.unit && d.visible && d.internal;
}

// Only "0" (in any case) makes a single field; any other text a numbered one.
int parsedIndex(const std::wstring& text) { return text == L"0" ? 0 : 1; }

// Whether the standard field of a known context stores values of the declared type.
bool hasDeclaredType(const PnDataFieldHeader& header, std::uint32_t type) {
  // makeFieldContextField moves the real type of a calculated field to the calculated value type
  // and stores its value as a string. A calculated double therefore has calculated type eDouble
  // and data type eString, and both are compared.
  if (header.getDataSource() == PnDataSource::eCalculated)
    return header.getCalcValueType() == type && header.getDataType() == PnDataType::eString;
  return header.getDataType() == type;
}

// The value a declared "defaultvalue" gives, read by the declared type.
void applyDefaultValue(PnDataField& field, std::uint32_t type, const std::wstring& text) {
  switch (type) {
    case PnDataType::eDouble: {
      double value = 0.0;
      // The value is preset, so a text from which the scan reads no number stores 0.
      scanLeadingDouble(text, value);
      field.setDoubleValue(value);
      break;
    }
    case PnDataType::eInteger: {
      int value = 0;
      scanLeadingInt(text, value);
      field.setIntValue(value);
      break;
    }
    case PnDataType::eBoolean:
      // Any text but exactly "0" stores true; this differs from the boolean attributes, where
      // "false" is the text tested.
      field.setBoolValue(text != L"0");
      break;
    default:
      field.setStringValue(text);
      break;
  }
  field.getHeader()->setDataType(type);
}

// A new definition for a context without a standard field; false for a data type outside
// 1 to 4 (the field stays in the pointer).
bool makeNewDefinition(const Declaration& d, std::uint32_t type, PnDataField*& field) {
  // The field is handed out before the type is checked, so the caller owns it even when the answer
  // is false.
  field = new PnDataField;
  PnDataFieldHeader* header = field->getHeader();
  header->setCode(*d.name);
  switch (type) {
    case PnDataType::eDouble: field->setDoubleValue(kNewDoubleValue); break;
    case PnDataType::eInteger: field->setIntValue(kNewIntegerValue); break;
    case PnDataType::eBoolean: field->setBoolValue(true); break;
    case PnDataType::eString: field->setStringValue(loadModuleString(kNewTextValueTextId)); break;
    default: return false;
  }
  header->setDataType(type);
  // An unknown context has to be registered before its id is asked for below. Its description is
  // that of the first declaration that names it.
  if (!PnNetworkPartEnumMapMgr::hasContextName(*d.context))
    PnNetworkPartExtensibleDataMgr::addContext(*d.context, *d.desc);
  header->setContextName(*d.context);
  header->setContextId(PnNetworkPartEnumMapMgr::getContextId(*d.context));
  header->setSystem(PnSystem::eGravity);
  return true;
}

// The starting text of a field-context field: the undefined entry of the context's own
// vocabulary where it names one.
EvRmCString startingText(int contextId) {
  switch (contextId) {
    case PnContextId::eDataVersion: return kDataVersionText;
    case PnContextId::eMaterialType: return loadModuleString(kMaterialValueTextId);
    case PnContextId::eCatalogDomain:
    case PnContextId::ePressurePartDomain: return PnNetworkPartEnumMapMgr::getDomainName(0);
    case PnContextId::eCatalogPartType:
    case PnContextId::ePressurePartType: return PnNetworkPartEnumMapMgr::getPartTypeName(0);
    case PnContextId::eSweptShape: return PnNetworkPartEnumMapMgr::getSweptShapeName(0);
    case PnContextId::eConnectionType: return PnNetworkPartEnumMapMgr::getConnectionTypeName(0);
    case PnContextId::eStructBoundingShape: return PnNetworkPartEnumMapMgr::getBoundingShapeName(0);
    default: return loadModuleString(kNewTextValueTextId);
  }
}

// The field that makeFieldContextField makes, owned by the caller; null when none is made.
std::unique_ptr<PnDataField> fieldContextField(int contextId, int index) {
  int status = eCatOk;
  PnDataField* field = nullptr;
  PnCatalogXmlPartCfg::makeFieldContextField(status, contextId, index, field);
  // Ownership is taken before the status is looked at, because makeFieldContextField can hand out
  // a field together with a bad status; the reset then frees it.
  std::unique_ptr<PnDataField> owned(field);
  if (status != eCatOk) owned.reset();
  return owned;
}

// The start-up reader, made only while nothing has filled the part-type caches: a second
// start-up in one process would otherwise append a second set of every part type.
PnPartConfigurationReader* makePartConfigurationReader() {
  for (std::uint32_t domain : {PnDomain::ePipe, PnDomain::eStructure, PnDomain::eFitting, PnDomain::eAppurtenance}) {
    const PnEnumItemList* types = PnPartConfigCache::getPartTypeList(domain);
    const PnPartConfigCache::RecordCache* records = PnPartConfigCache::getPartTypeRecords(domain);
    // One non-empty list or record cache in one of the four domains is enough to answer null; a
    // cache that does not exist counts as empty.
    if ((types != nullptr && !types->isEmpty()) || (records != nullptr && !records->empty())) return nullptr;
  }
  return new PnCatalogXmlPartCfg;
}

// The variable exists for its initializer, which puts the factory into the callback slot during
// static initialization, without a call from elsewhere.
const bool g_readerSlotFilled = [] {
  pnFrameCallbacks().createPartConfigurationReader = &makePartConfigurationReader;
  return true;
}();

}  // namespace

PnCatalogXmlPartCfg::PnCatalogXmlPartCfg() = default;

PnCatalogXmlPartCfg::~PnCatalogXmlPartCfg() = default;

// Each accepted "PnDfParameter" goes through readParameterDefinition, gets its sort data, is added
// to the network definitions and, if needed, is registered as an attribute. A refused entry is
// skipped and the run goes on.
bool PnCatalogXmlPartCfg::read() {
  ComXmlDocument document;
  PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (!loadPartParamConfigDocument(document) || definitions == nullptr) return false;
  ComXmlNode declarations;
  try {
    declarations = document.selectSingleNode(kDeclarationPattern);
  } catch (const ComError&) {
    return false;
  }
  if (declarations.isNull()) return false;

  // The answer is that of the last parameter read in the last sort group, or true if that group
  // has none. With a refused entry followed by a good one the result is true.
  bool answer = true;
  int order = 0;  // one counter over the whole file
  for (const ComXmlNode& group : declarations.childElements()) {
    if (group.nodeName() != kSortGroupElement) continue;
    answer = true;
    const EvRmCString groupName = group.getAttribute(L"name").value_or(L"");
    const bool byContext = WinNoCase::equals(group.getAttribute(L"sortPriority").value_or(L""), kSortByContext);
    for (const ComXmlNode& element : group.childElements()) {
      if (element.nodeName() != kParameterElement) continue;
      PnDataField* field = nullptr;
      answer = readParameterDefinition(element, field);
      // Taken over before the answer is tested, since a refused entry may leave a field behind
      // that must be freed.
      std::unique_ptr<PnDataField> owned(field);
      if (!answer || !owned) continue;
      // Counted after the refusals, so they leave no gaps: of three entries with the second
      // refused, the others get 1 and 2.
      ++order;
      owned->getHeader()->setSortInfo(order, groupName, byContext);
      // The definitions keep their own copy, so `owned` still frees this field at the end of the
      // pass.
      if (definitions->addField(owned.get(), true)) {
        // A deep copy keeps no sort data: the definition takes the field's own.
        definitions->getDefinitions().fields().back()->getHeader()->setSortInfo(order, groupName, byContext);
      }
      const PnDataFieldHeader* header = owned->getHeader();
      // This runs whether or not addField accepted the field. Registration is left out when an
      // attribute for the same context, index and data type already has a name.
      if (!PnNetworkUtils::isPartDataAttributeNamed(header->getContextId(), header->getIndex(), header->getDataType())) {
        int status = eCatOk;
        PnNetworkUtils::registerFieldAttribute(status, owned.get());
      }
    }
  }
  return answer;
}

// A known context starts from its standard field, which must agree with the declared name and
// type; otherwise a new definition is made. The declared texts and flags are then laid over it.
// `field` must be null on entry, and after a refusal it may hold a field that the caller has to
// free.
bool PnCatalogXmlPartCfg::readParameterDefinition(const ComXmlNode& element, PnDataField*& field) {
  if (element.isNull() || field != nullptr) return false;
  EvRmCString message = loadModuleString(kUnusableEntryTextId);
  const Declaration d = readDeclaration(element);
  if (d.name) message += loadModuleString(kParameterNameTextId) + *d.name + L"\n\n";
  // The message is captured by reference, so reasons added further down are shown too.
  auto refuse = [&message] {
    EvMessage::show(message);
    return false;
  };

  // A missing attribute is given the id 0, which the test below refuses like an undefined name.
  const int typeId = d.dataType ? PnNetworkPartEnumMapMgr::getDataTypeId(*d.dataType) : 0;
  const int usageId = d.usage ? PnNetworkPartEnumMapMgr::getUsageId(*d.usage) : 0;
  // A usage the vocabulary lacks (-100) is as unusable as the undefined one.
  if (!hasRequiredAttributes(d) || d.dataType->empty() || d.usage->empty() || typeId == 0 || usageId <= 0)
    return refuse();
  const auto type = static_cast<std::uint32_t>(typeId);
  // "0" gives 0, while "1" and "7" both give 1.
  const int index = parsedIndex(*d.index);

  if (PnNetworkPartEnumMapMgr::hasContextName(*d.context)) {
    const int contextId = PnNetworkPartEnumMapMgr::getContextId(*d.context);
    int status = eCatOk;
    // Index 0 is passed even for a numbered field, because a higher one would be appended to the
    // code: "D" would become "D1" and no longer match the declared name. The real index is set
    // afterwards.
    makeFieldContextField(status, contextId, 0, field);
    // The network definitions are the second source, asked when the field-context dictionary
    // cannot supply the field.
    if (status != eCatOk) PnNetworkCatDef::instance()->createField(status, contextId, 0, field);
    if (field != nullptr) {
      PnDataFieldHeader* header = field->getHeader();
      header->setIndex(index);
      if (!WinNoCase::equals(header->getCode(), *d.name)) {
        message += loadModuleString(kStandardFieldTextId) + loadModuleString(kOtherCodeTextId);
        return refuse();
      }
      if (!hasDeclaredType(*header, type)) {
        message += loadModuleString(kStandardFieldTextId) + loadModuleString(kOtherTypeTextId);
        return refuse();
      }
    }
  }
  // Reached without a field for an unknown context, and also for a known one that neither source
  // could supply.
  if (field == nullptr && !makeNewDefinition(d, type, field)) return refuse();

  PnDataFieldHeader* header = field->getHeader();
  // The declaration wins over the standard field for everything set from here on; the code and the
  // context stay as they were.
  header->setDescription(*d.desc);
  header->setIndex(index);
  header->setUsage(static_cast<std::uint32_t>(usageId));
  header->setUnits(*d.unit);
  header->setVisible(d.visibleFlag);
  header->setShared(d.shared);
  // An empty default counts as none, so the starting value stays.
  if (d.defaultValue && !d.defaultValue->empty()) applyDefaultValue(*field, type, *d.defaultValue);
  return true;
}

bool PnCatalogXmlPartCfg::readBoolAttribute(const ComXmlNode& element, const EvRmCString& name, bool& flag) {
  EvRmCString text;
  if (!getXmlAttributeText(element, name, text)) return false;
  // Any text other than "false" gives true, the empty text and "0" included.
  flag = !text.equalsNoCase(kFalseText);
  return true;
}

void PnCatalogXmlPartCfg::clearParameterRecords() { PnPartConfigCache::clearParameterRecords(); }

void PnCatalogXmlPartCfg::makeFieldContextField(int& status, int contextId, int index, PnDataField*& field) {
  // A pointer already in use is refused, so the caller's field is neither overwritten nor lost.
  if (field != nullptr) {
    status = eCatBadArguments;
    return;
  }
  // The dictionary is built on first use, so callers need no set-up step.
  if (!isFieldContextDictionaryBuilt()) buildFieldContextDictionary();
  const PnDataFieldHeader* entry = findFieldContextEntry(contextId);
  if (entry == nullptr) {
    status = eCatMissingObject;
    return;
  }
  // The dictionary entry is shared between calls; the changes below go into a copy of its header.
  auto* header = new PnDataFieldHeader;
  entry->copyTo(header);
  // Saved while the data type is still the real one; for a calculated field the last line of this
  // method replaces that by eString.
  header->setCalcValueType(entry->getDataType());
  // With index 2, code "D" and description "Size" become "D2" and "Size 2"; index 0 keeps both
  // plain.
  if (index >= 1) {
    header->setCode(EvRmCString::format(L"%ls%d", entry->getCode().c_str(), index));
    header->setDescription(EvRmCString::format(L"%ls %d", entry->getDescription().c_str(), index));
  }
  header->setIndex(index);
  field = new PnDataField(header);

  status = eCatOk;
  switch (header->getDataType()) {
    case PnDataType::eDouble: field->setDoubleValue(0.0); break;
    case PnDataType::eInteger: field->setIntValue(0); break;
    case PnDataType::eBoolean: field->setBoolValue(true); break;
    case PnDataType::eString: field->setStringValue(startingText(contextId)); break;
    // The field is already handed out at this point, so a caller that sees this status still has
    // to free it.
    default: status = eCatBadArguments; break;
  }
  if (header->getDataSource() != PnDataSource::eCalculated) return;
  // A calculated field holds its value as text, which replaces the value set above: a calculated
  // double first gets 0.0, then "10", and ends with the data type eString.
  switch (header->getCalcValueType()) {
    case PnDataType::eDouble:
    case PnDataType::eInteger: field->setStringValue(kCalculatedNumberText); break;
    case PnDataType::eBoolean: field->setStringValue(kCalculatedBooleanText); break;
    default: field->setStringValue(loadModuleString(kNewTextValueTextId)); break;
  }
  header->setDataType(PnDataType::eString);
}

EvRmCString PnCatalogXmlPartCfg::getFieldContextDescription(int contextId, int index) {
  // A whole field is built to read one text and is freed on return; with no entry for the context
  // the answer is empty.
  const std::unique_ptr<PnDataField> field = fieldContextField(contextId, index);
  return field ? field->getHeader()->getDescription() : EvRmCString();
}

EvRmCString PnCatalogXmlPartCfg::getFieldContextCode(int contextId, int index) {
  const std::unique_ptr<PnDataField> field = fieldContextField(contextId, index);
  return field ? field->getHeader()->getCode() : EvRmCString();
}

bool PnCatalogXmlPartCfg::findDomainPartConfigNode(const ComXmlDocument& document, const EvRmCString& domainName,
                                                   ComXmlElement& element) {
  // Cleared first, so no element of an earlier search survives a false answer.
  element = ComXmlElement();
  if (document.isNull()) return false;
  try {
    const ComXmlNode set = document.selectSingleNode(L"//PnPartCfgSet");
    // The set is just a condition here: a pattern that begins with "//" searches from the
    // document's root, not from the set.
    if (set.isNull()) return false;
    // The first "PnPartCfg" with a "PnDomainEnum" child of exactly this text is taken, case
    // included. As a bound variable the name may contain quotes without changing the pattern.
    element = ComXmlElement(
        set.selectSingleNode(L"//PnPartCfg[./PnDomainEnum/text()={domain}]", ComXmlPatternVars{{L"domain", domainName}}));
  } catch (const ComError&) {
    element = ComXmlElement();
  }
  return !element.isNull();
}

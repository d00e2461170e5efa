// PnDbNetworkCatalogDef.cpp — the catalog definition's field record, attribute field names, storm-sewer settings and filing.
#include "partslist/PnDbNetworkCatalogDef.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "ev/EvAttributeWrite.h"
#include "ev/EvClassReadScope.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnPartsListConstants.h"
#include "partslist/PnPartsListNode.h"
#include "partslist/PnPartsListSlots.h"
#include "partslist/PnStormSewerLegacyBlock.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvNameRegistry.h"
#include "siblings/PnUtf16Text.h"
#include "siblings/PnVrkPlatform.h"

// Keeps a drawing's catalog field definitions, the names of its dynamic fields and its storm-sewer
// settings, and files them in a layout that depends on the record version. vexOutFields and
// vexInFields walk the same sequence: base class fields, field record, names, three counted lists,
// settings; a step added to one must be added to the other. On reading, retired fields are dropped
// before the remaining definitions join the process-wide catalog. syncWithDefinitions replaces the
// field record with the definitions the drawing uses, but leaves m_fieldNames alone. The names
// written are derived from the record, while lookups use the names last read.
PN_DEFINE_DB_CLASS(PnDbNetworkCatalogDef, PnDbTreeNode, L"PN_NETWORK_PART_CATALOG_DEF_NODE", PnProxy::kObject, 25, -1, -1)

namespace {

// Dynamic field contexts (defined at run time) are numbered above this.
constexpr int kLastFixedContextId = 999;

// Field codes that records of versions 1016 to 1026 may hold but that are no catalog
// fields of network parts; compared exactly.
constexpr std::array<const wchar_t*, 29> kRetiredFieldCodes = {
    L"PartFamilyID", L"PartSizeID",       L"PartFamilyName",     L"ConnectionPointCount", L"CompatibleStandard",
    L"Manufacturer", L"MaximumPressure",  L"SDR",                L"PressureClass",        L"Class",
    L"Schedule",     L"Series",           L"InsideLiningMaterial", L"OuterDiameter",      L"NominalDiameter",
    L"Deflection",   L"JointEndType",     L"EngagementLength",   L"CutLength",            L"OutsideDiameter",
    L"MinFlexRadius", L"Angle",           L"CutBackAngle",       L"CurveRadius",          L"Length",
    L"BranchAngle1", L"BranchAngle2",     L"PumpCurves",         L"ValveType",
};

// The name is reserved when the module is mapped, so drawings read later find the node.
const bool g_nameReserved = PnvNameRegistry::instance().reserve(PnDbNetworkCatalogDef::kNameId, L"PnNetworkCatalogDef");

// A field without a data field or header counts as not retired, so removeRetiredFields keeps it.
bool isRetired(const PnNetworkPartDataField* field) {
  const PnDataField* value = field != nullptr ? field->getDataField() : nullptr;
  if (value == nullptr || value->getHeader() == nullptr) return false;
  const EvRmCString& code = value->getHeader()->getCode();
  return std::any_of(kRetiredFieldCodes.begin(), kRetiredFieldCodes.end(),
                     [&code](const wchar_t* retired) { return code == retired; });
}

// A 16-bit count as records carry it: negative counts count as none.
std::int16_t readCount(OxDbDwgFiler* filer) {
  std::int16_t count = 0;
  filer->readInt16(&count);
  return count < 0 ? std::int16_t{0} : count;
}

// Smallest size of one filed name: two strings and a 32-bit id, as writeFieldNames puts them out.
// readFieldNames checks the count against it before looping, so it has to follow a change of the
// entry's layout.
std::size_t fieldNameBytes() {
  return 2 * oxdbMinItemBytes(OxDbItem::kString) + oxdbMinItemBytes(OxDbItem::kUInt32);
}

}  // namespace

PnDbNetworkCatalogDef::PnDbNetworkCatalogDef() : m_record(std::make_unique<PnNetworkPartRecord>()) {
  (void)g_nameReserved;
  // The record is told which object it belongs to as soon as both exist.
  m_record->setOwner(this);
}

// Defined here because the header only forward-declares PnNetworkPartRecord, and destroying the
// unique_ptr needs the complete type.
PnDbNetworkCatalogDef::~PnDbNetworkCatalogDef() = default;

OxDbObjectId PnDbNetworkCatalogDef::getCatalogDefId(OxDbDatabase* db, bool create) {
  OxDbObjectId id;
  // The create flag also applies to the root container. The root is opened for reading and
  // upgraded only when a definition has to be added.
  const EvReadScope<PnDbTreeNode> root(PnDbTreeNode::getRootId(db, create));
  if (!root.isOpen()) return id;
  id = root->findChild(kNameId);
  if (!id.isNull() || !create || root->upgradeOpen() != Oxad::eOk) return id;
  auto* definition = new PnDbNetworkCatalogDef;
  // A definition that was not added has no other owner, so it is deleted here.
  if (root->addChild(id, definition, kNameId) != Oxad::eOk) delete definition;
  return id;
}

std::uint8_t PnDbNetworkCatalogDef::getSettingsFlag() const {
  // A result of 0 can mean a stored 0 or missing read access, and callers cannot tell the two
  // apart.
  return assertReadEnabled() == Oxad::eOk ? m_settings.getFlag() : std::uint8_t{0};
}

Oxad::ErrorStatus PnDbNetworkCatalogDef::getFileInterpreterSettings(PnStormSewerSettings& settings) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  settings = m_settings;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkCatalogDef::setFileInterpreterSettings(const PnStormSewerSettings& settings) {
  if (const Oxad::ErrorStatus es = evAssertAttributeWriteEnabled(*this, kEvAllAttributes); es != Oxad::eOk) return es;
  m_settings = settings;
  return Oxad::eOk;
}

// Relies on findStringPair leaving the name untouched when the key is missing, so the result is
// then empty.
EvRmCString PnDbNetworkCatalogDef::getFieldNameForAttribute(std::uint32_t attributeId) const {
  EvRmCString name;
  findStringPair(attributeId, name);
  return name;
}

bool PnDbNetworkCatalogDef::findStringPair(std::uint32_t key, EvRmCString& contextName) const {
  // Searches the names read from the drawing. Fields added by syncWithDefinitions do not show up
  // here until the definition has been written and read again.
  const auto it = std::find_if(m_fieldNames.begin(), m_fieldNames.end(),
                               [key](const FieldName& entry) { return entry.attributeId == key; });
  if (it == m_fieldNames.end()) return false;
  contextName = it->name;
  return true;
}

bool PnDbNetworkCatalogDef::syncWithCatalog() { return syncWithDefinitions(PnNetworkCatDef::instance()->getDefinitions()); }

bool PnDbNetworkCatalogDef::syncWithDefinitions(const PnDataRecord& definitions) {
  // The collector is reached through a slot that may be unfilled. This and the other preconditions
  // are tested before the record is touched, so a false result means it is unchanged.
  const auto collect = pnPartsListSlots().collectUsedContextIds;
  if (database() == nullptr || collect == nullptr || assertWriteEnabled() != Oxad::eOk) return false;
  // What is used is learnt before anything is removed: a failed collection keeps the record.
  std::unordered_set<int> used;
  if (!collect(*this, used)) return false;
  m_record->removeAllFields();
  // No used contexts is a valid answer, not a failure: the record stays empty and the sync
  // succeeds.
  if (used.empty()) return true;
  // The order comes from the definitions, not from the set. With contexts 5 and 1200 used and
  // definitions of contexts 1200, 7 and 5, the record gets 1200 and then 5. Several definitions of
  // one used context are all added.
  for (const PnDataField* definition : definitions.fields())
    if (definition != nullptr && used.count(definition->getContextId()) != 0) m_record->addDataField(*definition);
  return true;
}

// Earlier contents of names are dropped first. Null fields and fields without a header are passed
// over, so the list can be shorter than fields.
bool PnDbNetworkCatalogDef::fillFieldNames(const std::vector<const PnDataField*>& fields, FieldNames& names) {
  names.clear();
  for (const PnDataField* field : fields) {
    const PnDataFieldHeader* header = field != nullptr ? field->getHeader() : nullptr;
    if (header == nullptr) continue;
    // The key here is the context id, while writeFieldNames puts a composed attribute id into the
    // same member. Lists from the two sources must not be searched with each other's keys.
    names.push_back({static_cast<std::uint32_t>(header->getContextId()), header->getCode(), header->getDescription()});
  }
  return !names.empty();
}

// The field changes only after its text has parsed, so a false result leaves the old value in
// place. A field without a header is handled as type 0.
bool PnDbNetworkCatalogDef::setFieldValueFromText(PnDataField& field, const EvRmCString& text, EvRmCString& message) {
  const PnDataFieldHeader* header = field.getHeader();
  const std::uint32_t type = header != nullptr ? header->getDataType() : 0;
  // Parses through a temporary attribute of the wanted kind and writes the message only on
  // failure. For the text abc and a real field the message reads "abc" is not a number.
  const auto parse = [&](std::uint32_t kind, const wchar_t* expected) {
    PnAttribute value = PnAttribute::forKind(kind);
    if (value.setFromText(text)) return std::optional<PnAttribute>(value);
    message = L"\"" + text + L"\" is not " + expected;
    return std::optional<PnAttribute>();
  };
  switch (type) {
    case PnDataType::eDouble:
      if (const auto value = parse(PnAttribute::eReal, L"a number")) {
        field.setDoubleValue(value->realValue());
        return true;
      }
      return false;
    case PnDataType::eInteger:
      if (const auto value = parse(PnAttribute::eInteger, L"a whole number")) {
        field.setIntValue(value->intValue());
        return true;
      }
      return false;
    case PnDataType::eBoolean:
      if (const auto value = parse(PnAttribute::eBoolean, L"true or false")) {
        field.setBoolValue(value->boolValue());
        return true;
      }
      return false;
    case PnDataType::eString:
      // Text fields take the input as it stands, so this case cannot fail.
      field.setStringValue(text);
      return true;
    default:
      message = L"the field's data type has no text form";
      return false;
  }
}

// --- Filing -------------------------------------------------------------------------------

void PnDbNetworkCatalogDef::writeFieldNames(OxDbDwgFiler* filer) const {
  // Rebuilt from the record: one name per field of a dynamic context that has a name.
  FieldNames names;
  // Builds the list from the record's current fields, so after a sync the filed names match the
  // new record and not the names read earlier.
  for (int i = 0; i < m_record->getFieldCount(); ++i) {
    const PnDataField* field = m_record->getFieldAt(i)->getDataField();
    const PnDataFieldHeader* header = field != nullptr ? field->getHeader() : nullptr;
    // Fixed contexts get no filed name: context 999 is skipped and 1000 is the first that can be
    // written.
    if (header == nullptr || header->getContextId() <= kLastFixedContextId) continue;
    const int context = header->getContextId();
    const EvRmCString name = PnNetworkPartEnumMapMgr::getContextName(context);
    if (name.empty()) continue;
    // The index is reduced to 0 or 1, so indexes 1 and 3 of the same context and data type pass
    // the same arguments. In a list with such duplicates findStringPair answers with the first.
    const std::uint32_t id =
        PnNetworkUtils::makePartDataAttributeId(context, header->getIndex() >= 1 ? 1 : 0, header->getDataType());
    names.push_back({id, name, PnNetworkPartEnumMapMgr::getContextDisplayName(context)});
  }
  // The count is filed in 16 signed bits, so at most 32767 names are written. The loop runs to the
  // same limit, which keeps the count and the entries in step; of 40000 names the last 7233 are
  // left out.
  const std::size_t count = std::min<std::size_t>(names.size(), INT16_MAX);
  filer->writeInt16(static_cast<std::int16_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    filer->writeString(names[i].name);
    filer->writeString(names[i].displayName);
    filer->writeUInt32(names[i].attributeId);
  }
}

void PnDbNetworkCatalogDef::readFieldNames(OxDbDwgFiler* filer) {
  // Old names go before the count is checked, so a rejected count leaves the list empty and a read
  // that breaks off leaves the entries completed so far.
  m_fieldNames.clear();
  const std::int16_t count = readCount(filer);
  if (!oxdbCheckCount(filer, static_cast<std::uint64_t>(count), fieldNameBytes())) return;
  for (std::int16_t i = 0; i < count; ++i) {
    FieldName entry;
    std::wstring name;
    std::wstring displayName;
    filer->readString(&name);
    filer->readString(&displayName);
    // The id is the last item of an entry. The entry joins the list only after this read succeeds,
    // so one cut off here is not kept.
    if (filer->readUInt32(&entry.attributeId) != Oxad::eOk) return;
    entry.name = std::move(name);
    entry.displayName = std::move(displayName);
    m_fieldNames.push_back(std::move(entry));
  }
}

void PnDbNetworkCatalogDef::removeRetiredFields() {
  // The index advances only when a field is kept. After a removal at 2 the former field 3 sits at
  // 2 and has to be tested there, otherwise the second of two adjacent retired fields would stay.
  for (int i = 0; i < m_record->getFieldCount();) {
    if (isRetired(m_record->getFieldAt(i)))
      m_record->removeFieldAt(i);
    else
      ++i;
  }
}

void PnDbNetworkCatalogDef::addToProcessDefinitions() const {
  PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  for (int i = 0; i < m_record->getFieldCount(); ++i) {
    const PnNetworkPartDataField* field = m_record->getFieldAt(i);
    PnAttribute value;
    // The conversion serves as a test, and its value is not used. Fields that cannot be turned
    // into an attribute do not reach the process-wide definitions.
    if (field != nullptr && field->getDataField() != nullptr && field->toAttribute(value))
      definitions->addField(field->getDataField(), true);
  }
}

void PnDbNetworkCatalogDef::writeSettings(OxDbDwgFiler* filer, std::int16_t version) const {
  // Up to version 799 the block is the whole settings part: no rainfall count or text follows it,
  // and readSettings expects none.
  if (version <= kLastLegacyVersion) {
    // The form readers of these versions read: the legacy block.
    const std::vector<std::uint8_t> block = PnStormSewerLegacyBlock::fromSettings(m_settings);
    filer->writeBytes(block.data(), block.size());
    return;
  }
  // Versions 800 to 825 carry the image and versions from 826 on the record. The rainfall text
  // follows in both cases.
  if (version < kFirstVersionWithRecord) {
    PnStormSewerSettings cleared = m_settings;
    cleared.clear();
    const PnStormSewerSettings::Image image = cleared.toImage();
    filer->writeBytes(image.data(), image.size());
  } else {
    const PnStormSewerSettings::Record record = m_settings.toRecord();
    filer->writeBytes(record.data(), record.size());
  }
  std::u16string units = PnUtf16Text::encode(m_settings.getRainfallText());
  // A text that is too long is replaced by the default text, not cut. The longest accepted one has
  // 32766 units; with the closing zero that makes 32767, the largest value the 16-bit count can
  // hold.
  if (units.size() >= kRainfallLimit) units = PnUtf16Text::encode(PnStormSewerSettings().getRainfallText());
  units.push_back(u'\0');
  // The count is in UTF-16 units and includes the closing zero, while the byte array after it is
  // twice as long.
  filer->writeInt16(static_cast<std::int16_t>(units.size()));
  const std::vector<std::uint8_t> bytes = PnUtf16Text::toBytes(units);
  filer->writeBytes(bytes.data(), bytes.size());
}

void PnDbNetworkCatalogDef::readSettings(OxDbDwgFiler* filer, std::int16_t version,
                                         PnStormSewerSettings& settings) const {
  if (version <= kLastLegacyVersion) {
    // The block starts from prefilled contents, which also fix how many bytes are read.
    std::vector<std::uint8_t> block = PnStormSewerLegacyBlock::prefilled();
    if (filer->readBytes(block.data(), block.size()) != Oxad::eOk) return;
    PnStormSewerLegacyBlock::toSettings(block.data(), settings);
    // In legacy records the node's own text supplies the rainfall text, passed through
    // keepEverySecondLine. An empty node text leaves what toSettings produced.
    const EvRmCString nodeText = getNodeText();
    if (!nodeText.empty()) settings.setRainfallText(PnStormSewerLegacyBlock::keepEverySecondLine(nodeText));
    return;
  }
  settings.clear();
  PnStormSewerSettings::Record record = PnStormSewerSettings().toRecord();
  if (version < kFirstVersionWithRecord) {
    std::array<std::uint8_t, PnStormSewerSettings::kImageSize> image{};
    // The image size depends on the platform: 936 bytes on 32-bit, the full array otherwise. Only
    // the leading part as long as a record is used, so with a 928-byte record the last 8 bytes of
    // a 936-byte image are ignored.
    const std::size_t size = PnVrkPlatform::is64BitPlatform() ? image.size() : kImageSize32;
    if (filer->readBytes(image.data(), size) != Oxad::eOk) return;
    std::copy(image.begin(), image.begin() + record.size(), record.begin());
  } else if (filer->readBytes(record.data(), record.size()) != Oxad::eOk) {
    return;
  }
  settings.fromRecord(record);
  readRainfallText(filer, settings);
}

void PnDbNetworkCatalogDef::readRainfallText(OxDbDwgFiler* filer, PnStormSewerSettings& settings) {
  const std::int16_t count = readCount(filer);
  // Tested before the count is looked at, because a failed read may also show as 0 and would then
  // be taken for a record with no text.
  if (filer->filerStatus() != Oxad::eOk) return;
  // A filed count of 0 stands for the default text. Negative counts end up here too, since
  // readCount turns them into 0.
  if (count == 0) {
    settings.resetRainfallText();
    return;
  }
  if (!oxdbCheckCount(filer, static_cast<std::uint64_t>(count), 2)) return;
  std::vector<std::uint8_t> bytes(2 * static_cast<std::size_t>(count));
  if (filer->readBytes(bytes.data(), bytes.size()) != Oxad::eOk) return;
  const std::u16string units = PnUtf16Text::fromBytes(bytes.data(), bytes.size());
  // This is the form writeSettings produces. The count is at least 1 here, so there is a last unit
  // to look at. For units A, B, 0, C, 0 the text is AB.
  if (units.back() == u'\0') {
    // A text ends at its first zero.
    const std::size_t end = units.find(u'\0');
    settings.setRainfallText(PnUtf16Text::decode(units.data(), end));
    return;
  }
  // Text without a closing zero is accepted only up to its end-of-file marker and the line break
  // after it. Anything behind that is dropped, and without a marker the default text is taken.
  const std::wstring text = PnUtf16Text::decode(units.data(), units.size());
  const std::wstring marker = std::wstring(PnPartsListText::kEndOfFileMarker) + L"\n";
  const std::size_t at = text.find(marker);
  if (at == std::wstring::npos)
    settings.resetRainfallText();
  else
    settings.setRainfallText(text.substr(0, at + marker.size()));
}

Oxad::ErrorStatus PnDbNetworkCatalogDef::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbTreeNode::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // Records of this version hold the names alone, and that is what they get.
  if (version <= kLastVersionWithNamesOnly) {
    writeFieldNames(filer);
    return filer->filerStatus();
  }
  if (const Oxad::ErrorStatus es = m_record->vexOutFields(filer, version); es != Oxad::eOk) return es;
  writeFieldNames(filer);
  // Three zero counts stand where vexInFields looks for its three lists of pairs. Without them it
  // would take the start of the settings for counts.
  for (int i = 0; i < 3; ++i) filer->writeInt16(0);
  if (version >= kFirstVersionWithSettings) writeSettings(filer, version);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbNetworkCatalogDef::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnDbTreeNode::vexInFields(filer, version); es != Oxad::eOk) return es;
  if (version <= kLastVersionWithNamesOnly) {
    readFieldNames(filer);
    return filer->filerStatus();
  }
  if (const Oxad::ErrorStatus es = m_record->vexInFields(filer, version); es != Oxad::eOk) return es;
  // This has to come before addToProcessDefinitions, or the retired fields of versions 1016 to
  // 1026 would be offered to the process-wide definitions as well.
  if (version >= kFirstVersionWithRetiredFields && version <= kLastVersionWithRetiredFields) removeRetiredFields();
  addToProcessDefinitions();
  readFieldNames(filer);
  // Three lists older drawings kept, each pairs of texts: read and dropped.
  for (int list = 0; list < 3 && filer->filerStatus() == Oxad::eOk; ++list) {
    const std::int16_t pairs = readCount(filer);
    if (!oxdbCheckCount(filer, static_cast<std::uint64_t>(pairs), 2 * oxdbMinItemBytes(OxDbItem::kString))) break;
    std::wstring discarded;
    // Each pair is two strings, hence the two reads here and the doubled minimum size in the count
    // check.
    for (std::int16_t i = 0; i < pairs && filer->filerStatus() == Oxad::eOk; ++i) {
      filer->readString(&discarded);
      filer->readString(&discarded);
    }
  }
  // Records before version 719 end here, and m_settings keeps the values it had.
  if (filer->filerStatus() != Oxad::eOk || version < kFirstVersionWithSettings) return filer->filerStatus();
  // A record that does not hold the settings whole leaves them as they were.
  PnStormSewerSettings settings = m_settings;
  readSettings(filer, version, settings);
  if (filer->filerStatus() == Oxad::eOk) m_settings = std::move(settings);
  return filer->filerStatus();
}

// Hands over the tree node's fields and the class name. The field record, names and settings are
// not passed on here; they are filed by vexOutFields.
Oxad::ErrorStatus PnDbNetworkCatalogDef::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  return PnPartsListNode::zexOut(
      filer, [&] { return PnDbTreeNode::zexOutFields(filer, version); }, kClassName);
}

// Mirror of zexOutFields, so it too reads only the tree node's fields and leaves the record, names
// and settings as they are.
Oxad::ErrorStatus PnDbNetworkCatalogDef::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return PnPartsListNode::zexIn(
      filer, [&] { return PnDbTreeNode::zexInFields(filer, version); }, kClassName);
}

// PnvPropertyMapping.cpp — mapping entries by class, filed, and their base application to an object's attributes.
#include "pnv/PnvPropertyMapping.h"

#include <cerrno>
#include <cwchar>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxRxClass.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvBaseModuleLoad.h"
#include "pnv/PnvSourceValues.h"
#include "pnv/PnvUnitConverter.h"

OX_DEFINE_MEMBERS_EX(PnvPropertyMapping, OxDbObject, 0, 0, 0, &PnvPropertyMapping::create, L"PNV_PROPERTY_MAPPING",
                     kPnvBaseAppName)

namespace {

// The smallest filed entry: three empty texts, two units and an empty table.
constexpr std::size_t kMinEntryBytes = 20;

}  // namespace

Oxad::ErrorStatus PnvPropertyMapping::setDataSourceName(const std::wstring& name) {
  // Checked before the assignment, so a mapping that is not open for write keeps its old name.
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_dataSourceName = name;
  return Oxad::eOk;
}

bool PnvPropertyMapping::getEntries(const OxRxClass* cls, std::vector<PnvMappingEntry>& entries) const {
  if (cls == nullptr) return false;
  // The match is on the exact class name; entries filed for a base class are not found for a class
  // derived from it.
  const auto found = m_entries.find(cls->name());
  if (found == m_entries.end()) return false;
  entries = found->second;
  return true;
}

Oxad::ErrorStatus PnvPropertyMapping::setEntries(const OxRxClass* cls, std::vector<PnvMappingEntry> entries) {
  if (cls == nullptr) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // The whole list of the class is replaced. An empty list still leaves the class filed, so
  // getEntries then returns true with no entries.
  m_entries[cls->name()] = std::move(entries);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnvPropertyMapping::applyToObject(OxDbObject& object) const {
  if (!object.isWriteEnabled()) return Oxad::eNotOpenForWrite;
  IPnAttributeBin* bin = IPnAttributeBin::of(&object);
  std::vector<PnvMappingEntry> entries;
  // An object without an attribute bin and a class without entries give the same status as entries
  // that set nothing.
  if (bin == nullptr || !getEntries(object.isA(), entries)) return Oxad::eKeyNotFound;
  bool applied = false;
  for (const PnvMappingEntry& entry : entries) {
    // Id 0 stands for a name the registry does not know; such an entry is passed over and the rest
    // still apply.
    const std::uint32_t id = PnvAttributeRegistry::instance().findId(entry.targetProperty);
    if (id == 0) continue;
    PnAttribute source;
    // An entry without a source field is never looked up, so it can supply only its default.
    const bool stored = !entry.sourceField.empty() &&
                        PnvSourceValues::get(object.objectId(), PnvSourceValues::keyOf(m_dataSourceName, entry.sourceField), source);
    // A stored source value wins even when its text is empty; the default is used only when
    // nothing is stored.
    std::wstring text = stored ? std::wstring(source.text()) : entry.defaultValue;
    // With neither a stored value nor a default the attribute keeps what it has, rather than being
    // blanked or set to 0.
    if (!stored && text.empty()) continue;
    PnAttribute value(id);
    const std::uint32_t kind = PnAttribute::kindOf(id);
    if (PnAttribute::isTextKind(kind)) {
      value.setText(text);
    } else {
      // A stored value with empty text is read as a number directly; otherwise the text is parsed.
      // A default of "12.5 mm" gives 12.5, and one of "abc" gives 0, which is then written.
      const double number = stored && text.empty() ? source.realValue() : leadingNumber(text);
      // Units are converted before the cast, which drops the fraction: 25.8 with a factor of 0.5
      // becomes 12.9 and is stored as 12.
      if (PnAttribute::isIntegerKind(kind)) value.setIntValue(static_cast<std::int32_t>(convertToTarget(entry, number)));
      else value.setRealValue(convertToTarget(entry, number));
    }
    // A zero result does not stop the loop; one attribute that is set is enough for eOk, even when
    // other entries were skipped.
    if (bin->setAttribute(value, nullptr) != 0) applied = true;
  }
  return applied ? Oxad::eOk : Oxad::eKeyNotFound;
}

Oxad::ErrorStatus PnvPropertyMapping::dwgOutFields(OxDbDwgFiler* filer) const {
  // The base class's fields come first here and in dwgInFields; the nested counts that follow must
  // keep the same order in both.
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writeString(m_dataSourceName);
  filer->writeUInt32(static_cast<std::uint32_t>(m_entries.size()));
  // The map is walked in ascending class name, so the order of the classes in the record does not
  // depend on the order of the setEntries calls. Within a class the entries keep their list order.
  for (const auto& [className, entries] : m_entries) {
    filer->writeString(className);
    filer->writeUInt32(static_cast<std::uint32_t>(entries.size()));
    for (const PnvMappingEntry& entry : entries) {
      filer->writeString(entry.sourceField);
      filer->writeString(entry.targetProperty);
      filer->writeString(entry.defaultValue);
      filer->writeInt32(entry.sourceUnit);
      filer->writeInt32(entry.targetUnit);
      filer->writeUInt32(static_cast<std::uint32_t>(entry.translations.size()));
      for (const auto& [target, sources] : entry.translations) {
        filer->writeString(target);
        filer->writeString(sources);
      }
    }
  }
  // The writes above are not checked one by one; the filer's status at the end answers for all of
  // them.
  return filer->filerStatus();
}

Oxad::ErrorStatus PnvPropertyMapping::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(filer); es != Oxad::eOk) return es;
  std::wstring dataSource;
  std::uint32_t classCount = 0;
  if (const Oxad::ErrorStatus es = filer->readString(&dataSource); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&classCount); es != Oxad::eOk) return es;
  // Each count in the record is checked before its loop runs, so a damaged one is refused instead
  // of driving a huge read.
  if (!oxdbCheckCount(filer, classCount, 8)) return Oxad::eFilerError;
  // Everything is read into locals first; a failure at any depth returns with the data source name
  // and entries still as they were.
  std::map<std::wstring, std::vector<PnvMappingEntry>> read;
  for (std::uint32_t c = 0; c < classCount; ++c) {
    std::wstring className;
    std::uint32_t count = 0;
    if (const Oxad::ErrorStatus es = filer->readString(&className); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
    if (!oxdbCheckCount(filer, count, kMinEntryBytes)) return Oxad::eFilerError;
    // A class name that occurs twice in the record gets both runs of entries in one list, in
    // reading order.
    std::vector<PnvMappingEntry>& entries = read[className];
    for (std::uint32_t i = 0; i < count; ++i) {
      PnvMappingEntry entry;
      std::uint32_t rows = 0;
      for (std::wstring* text : {&entry.sourceField, &entry.targetProperty, &entry.defaultValue})
        if (const Oxad::ErrorStatus es = filer->readString(text); es != Oxad::eOk) return es;
      if (const Oxad::ErrorStatus es = filer->readInt32(&entry.sourceUnit); es != Oxad::eOk) return es;
      if (const Oxad::ErrorStatus es = filer->readInt32(&entry.targetUnit); es != Oxad::eOk) return es;
      if (const Oxad::ErrorStatus es = filer->readUInt32(&rows); es != Oxad::eOk) return es;
      if (!oxdbCheckCount(filer, rows, 8)) return Oxad::eFilerError;
      for (std::uint32_t r = 0; r < rows; ++r) {
        std::wstring target, sources;
        if (const Oxad::ErrorStatus es = filer->readString(&target); es != Oxad::eOk) return es;
        if (const Oxad::ErrorStatus es = filer->readString(&sources); es != Oxad::eOk) return es;
        // When a target value is repeated, the last row read wins.
        entry.translations[target] = sources;
      }
      entries.push_back(std::move(entry));
    }
  }
  m_dataSourceName = std::move(dataSource);
  m_entries = std::move(read);
  return Oxad::eOk;
}

double PnvPropertyMapping::convertToTarget(const PnvMappingEntry& entry, double value) {
  if (entry.sourceUnit == 0 || entry.targetUnit == 0) return value;
  const double factor = PnvUnitConverter::factor(entry.sourceUnit, entry.targetUnit);
  // A factor of 0 means the units do not convert, so the value passes through: 2 stays 2, whereas
  // a factor of 1000 makes it 2000.
  return factor != 0.0 ? value * factor : value;
}

double PnvPropertyMapping::leadingNumber(const std::wstring& text) {
  wchar_t* end = nullptr;
  // wcstod sets errno on a range error but does not clear it on success, so a stale ERANGE would
  // turn a good number into 0.
  errno = 0;
  // Leading white space is skipped and parsing stops at the first character that does not fit. The
  // decimal separator follows the C locale of the process.
  const double value = std::wcstod(text.c_str(), &end);
  // An end pointer still at the start means no number was found.
  if (end == text.c_str() || errno == ERANGE) return 0.0;
  return value;
}

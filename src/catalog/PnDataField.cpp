// PnDataField.cpp — one typed catalog value with its shared header.
#include "catalog/PnDataField.h"

#include <cmath>
#include <cwctype>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataSlotPool.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnGeUtils.h"
#include "win/WinNoCase.h"
#include "win/WinNumberText.h"

namespace {

// Keeps a typed value beside a reference-counted header that several fields may share, and copies,
// prints, compares and registers the value by the header's data type. attachHeader() and
// releaseHeader() are the pair that keeps the count right. The copy constructor shares the
// source's header, while makeCopy() and copyTo() duplicate it; ownHeader() and adoptSameHeader()
// move a field from a shared header to its own and back.
bool isConversionOf(wchar_t c, bool forDouble) {
  static constexpr std::wstring_view kDouble = L"fFeEgGaA";
  static constexpr std::wstring_view kInteger = L"diuxXo";
  return (forDouble ? kDouble : kInteger).find(c) != std::wstring_view::npos;
}

// True when the format holds exactly one conversion, of the value's type, with no
// argument taken from the list for width or precision; anything else would read
// arguments that are not there.
bool isSafeValueFormat(const wchar_t* format, bool forDouble) {
  // For a double, "%8.2f" counts one conversion and passes; "%d" has the wrong type, "%*f" stops
  // at the star, and "%f %f" counts two, so all three are refused.
  int conversions = 0;
  for (const wchar_t* p = format; *p != 0; ++p) {
    if (*p != L'%') continue;
    ++p;
    // A doubled percent sign prints itself and takes no argument, so it is not counted.
    if (*p == L'%') continue;
    while (*p != 0 && std::wstring_view(L"-+ #0").find(*p) != std::wstring_view::npos) ++p;
    while (std::iswdigit(static_cast<std::wint_t>(*p))) ++p;
    if (*p == L'.') {
      ++p;
      while (std::iswdigit(static_cast<std::wint_t>(*p))) ++p;
    }
    // The l changes nothing for a printed double; for integers it is not skipped, so "%ld" is
    // refused.
    if (forDouble && *p == L'l') ++p;
    // A format that ends inside a conversion leaves p on the terminating zero, which is no
    // conversion letter; returning here keeps the loop from stepping past the end.
    if (!isConversionOf(*p, forDouble)) return false;
    ++conversions;
  }
  return conversions == 1;
}

// An unfit format is replaced silently: "%s" given for a double prints as "%f".
const wchar_t* valueFormat(const wchar_t* given, bool forDouble) {
  if (given != nullptr && isSafeValueFormat(given, forDouble)) return given;
  return forDouble ? L"%f" : L"%d";
}

constexpr PnDataSlotPool kFieldSlots(sizeof(PnDataField));

}  // namespace

void* PnDataField::operator new(std::size_t size) { return kFieldSlots.allocate(size); }

void PnDataField::operator delete(void* memory, std::size_t size) noexcept { kFieldSlots.release(memory, size); }

void PnDataField::allocateMany(void** storage, std::size_t count) {
  kFieldSlots.allocateMany(sizeof(PnDataField), storage, count);
}

PnDataField::PnDataField() { attachHeader(new PnDataFieldHeader); }

PnDataFieldHeader* PnDataField::newHeader() { return new PnDataFieldHeader; }

PnDataField::PnDataField(const PnDataField& other) : m_parameterKind(other.m_parameterKind) {
  attachHeader(other.m_header);
  other.copyValueTo(this);
}

PnDataField* PnDataField::makeCopy(const PnDataField& source) {
  if (source.m_header == nullptr) {
    auto* copy = new PnDataField;
    source.copyTo(copy);
    return copy;
  }
  // Building the field directly on the copied header saves the default header that copyTo() would
  // have to throw away.
  auto* header = new PnDataFieldHeader;
  source.m_header->copyTo(header);
  auto* copy = new PnDataField(header);
  source.copyValueTo(copy);
  copy->m_parameterKind = source.m_parameterKind;
  return copy;
}

PnDataField::~PnDataField() { releaseHeader(); }

// Takes one reference and does not release a header already held, so callers that replace one call
// releaseHeader() first.
void PnDataField::attachHeader(PnDataFieldHeader* header) {
  m_header = header;
  m_header->addRef();
}

void PnDataField::releaseHeader() {
  if (m_header == nullptr) return;
  m_header->release();
  // The field that drops the last reference deletes the header; clearing the pointer afterwards
  // makes a second call harmless.
  if (m_header->getRefCount() == 0) delete m_header;
  m_header = nullptr;
}

void PnDataField::copyTo(PnDataField* destination) const {
  if (destination == nullptr || destination == this) return;
  if (m_header != nullptr) {
    auto* fresh = new PnDataFieldHeader;
    m_header->copyTo(fresh);
    if (destination->m_header != fresh) {
      destination->releaseHeader();
      destination->attachHeader(fresh);
      // The destination may sit in a record or table: its identity has changed.
      PnDataEditEpoch::bump();
    }
  }
  // The header has to be replaced first, because copyValueTo() writes the data type into the
  // destination's header, and the old one may be shared. If this field has no header, the
  // destination keeps its header and value and takes only the parameter kind.
  copyValueTo(destination);
  destination->m_parameterKind = m_parameterKind;
}

bool PnDataField::adoptSameHeader(const PnDataField& other) {
  if (m_header == other.m_header) return true;
  if (m_header == nullptr || other.m_header == nullptr || !m_header->hasSameContent(*other.m_header)) return false;
  // The two headers are different objects here and the other field still holds its own, so
  // releasing ours cannot delete the one about to be attached.
  releaseHeader();
  attachHeader(other.m_header);
  return true;
}

void PnDataField::ownHeader() {
  // A count of one means this field is already the only holder, so nothing needs copying.
  if (m_header == nullptr || m_header->getRefCount() <= 1) return;
  auto* own = new PnDataFieldHeader;
  m_header->copyTo(own);
  // The count was above one, so the old header lives on for its other holders.
  releaseHeader();
  attachHeader(own);
}

void PnDataField::copyValueTo(PnDataField* destination) const {
  if (destination == nullptr || m_header == nullptr) return;
  PnDataFieldHeader* target = destination->m_header;
  // Only the member chosen by the type is copied; the destination's other value members keep what
  // they held.
  switch (m_header->getDataType()) {
    case PnDataType::eDouble:
      destination->m_doubleValue = m_doubleValue;
      break;
    case PnDataType::eInteger:
      destination->m_intValue = m_intValue;
      break;
    case PnDataType::eBoolean:
      destination->m_boolValue = m_boolValue;
      break;
    case PnDataType::eString:
      destination->m_stringValue = m_stringValue;
      // A calculated field carries its result type along, since getAttributeId() relies on it.
      if (m_header->getDataSource() == PnDataSource::eCalculated) target->setCalcValueType(m_header->getCalcValueType());
      break;
    default:
      return;
  }
  // This changes the type for every field that shares the destination's header.
  target->setDataType(m_header->getDataType());
}

void PnDataField::getValueString(EvRmCString& out, const wchar_t* format) const {
  if (m_header == nullptr) {
    out.clear();
    return;
  }
  switch (m_header->getDataType()) {
    // Without a format, finite values get six decimals, as "%f" would give: 2.5 becomes 2.500000.
    // Infinities and NaN still go through the formatter.
    case PnDataType::eDouble:
      // The default form, which tables and reports print row by row, without a formatter.
      if (format == nullptr && std::isfinite(m_doubleValue)) out = winFixedWText(m_doubleValue, 6);
      else out = EvRmCString::format(valueFormat(format, true), m_doubleValue);
      break;
    case PnDataType::eInteger:
      if (format == nullptr) out = winDecimalWText(m_intValue);
      else out = EvRmCString::format(valueFormat(format, false), m_intValue);
      break;
    // Strings and booleans ignore the format.
    case PnDataType::eString:
      out = m_stringValue;
      break;
    case PnDataType::eBoolean:
      out = loadModuleString(m_boolValue ? kTrueTextId : kFalseTextId);
      break;
    // With an undefined type the caller's text stays as it was, whereas a missing header empties
    // it.
    default:
      break;
  }
}

void PnDataField::reset() {
  releaseHeader();
  // A new header is attached instead of clearing the old one, so fields that shared the old one
  // keep their identity.
  attachHeader(new PnDataFieldHeader);
  m_header->setCode(EvRmCString());
  m_header->setDescription(EvRmCString());
  m_header->setContextId(PnContextId::eUndefined);
  m_header->setContextName(PnNetworkPartEnumMapMgr::getContextName(PnContextId::eUndefined));
  m_header->setIndex(0);
  m_header->setUsage(PnUsage::eUndefined);
  m_header->setAttributeId(0);
  m_header->setVisible(true);
  m_header->setDataType(PnDataType::eUndefined);
  m_header->setCalcValueType(PnDataType::eUndefined);
  m_header->setMatchRequired(false);
  m_header->setMatchAny(false);
  m_doubleValue = 0.0;
  m_intValue = 0;
  m_stringValue.clear();
  m_boolValue = false;
  m_parameterKind = eNoParameter;
}

std::uint32_t PnDataField::getAttributeId() const {
  if (m_header == nullptr) return 0;
  std::uint32_t dataType = m_header->getDataType();
  const std::uint32_t resultType = m_header->getCalcValueType();
  // A string field whose result type is, say, double gets its id formed and registered as a
  // double.
  if (dataType == PnDataType::eString && resultType != PnDataType::eUndefined && resultType != PnDataType::eString)
    dataType = resultType;
  const std::uint32_t id =
      PnNetworkUtils::makePartDataAttributeId(m_header->getContextId(), m_header->getIndex(), dataType);
  // The part-data bits alone are what the layout gives when no id can be formed.
  if (id == PnNetworkUtils::kPartDataBlock) return 0;
  // The first request for an id registers the attribute; later ones find its name and skip this.
  // If registering fails, the result is 0 and the header's stored id is left alone.
  if (!PnNetworkUtils::hasAttributeName(id)) {
    int status = eCatOk;
    PnNetworkUtils::registerCatalogAttribute(status, m_header->getContextId(), m_header->getIndex(),
                                             m_header->getCode(), m_header->getDescription(), dataType,
                                             m_header->getUsage(), m_header->getSystem());
    if (status != eCatOk) return 0;
  }
  m_header->setAttributeId(id);
  return id;
}

bool PnDataField::isSameValue(const PnDataField* other) const {
  if (other == nullptr || m_header == nullptr) return false;
  const std::uint32_t otherType = other->m_header ? other->m_header->getDataType() : PnDataType::eUndefined;
  // Types must match before values count: integer 2 and double 2.0 are not the same value.
  if (m_header->getDataType() != otherType) return false;
  switch (otherType) {
    case PnDataType::eDouble:
      // Doubles are compared with a tolerance, so this equality does not suit exact lookup keys.
      return PnGeUtils::fuzzyEqual(m_doubleValue, other->m_doubleValue);
    case PnDataType::eString:
      // Case is ignored, so "Steel" equals "STEEL".
      return WinNoCase::equals(m_stringValue, other->m_stringValue);
    case PnDataType::eInteger:
      // Equal decimal texts are equal integers.
      return m_intValue == other->m_intValue;
    case PnDataType::eBoolean:
      return m_boolValue == other->m_boolValue;
    // Two undefined values are never the same, not even a field compared with itself.
    default:
      return false;
  }
}

bool PnDataField::isSameField(const PnDataField* other) const {
  if (other == nullptr) return false;
  // Equal values are not enough: the same text under another context id or index is a different
  // field.
  if (getContextId() != other->getContextId() || getIndex() != other->getIndex()) return false;
  return isSameValue(other);
}

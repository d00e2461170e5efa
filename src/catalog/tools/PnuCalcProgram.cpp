// PnuCalcProgram.cpp — calculated-column expressions parsed once, with a slot per reference.
#include "catalog/tools/PnuCalcProgram.h"

#include <bit>
#include <cmath>
#include <cwctype>

#include "catalog/PnCalcReferences.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuCatalogTableLookup.h"
#include "com/ComScriptExpression.h"
#include "parts/PnPartDataIds.h"

namespace {

__extension__ typedef unsigned __int128 Wide;

// The tokens written before a value: a sign, the degree factor, or both.
constexpr wchar_t kNegated[] = L"-";
constexpr wchar_t kScaled[] = L"0.017453292*";
constexpr wchar_t kScaledNegated[] = L"0.017453292*-";
// Shape bits of a slot.
constexpr std::uint64_t kNegatedBit = 1;
constexpr std::uint64_t kScaledBit = 2;
constexpr std::size_t kBitsPerSlot = 2;
constexpr std::size_t kMostSlots = 64 / kBitsPerSlot;
// Combinations parsed for one program at most; past them records go the text route.
constexpr std::size_t kMostForms = 64;
// The longest value text a slot stands for: the factor, a sign, ten digits, six decimals.
constexpr std::size_t kLongestValueText = 12 + 1 + 10 + 7;
// Below this a magnitude times 10^6 stays below 2^53, so its rounded scaled value is an
// exact double and dividing it by 10^6 gives what reading its six-decimal text gives.
constexpr double kExactLimit = 9.0e9;

// The magnitude as "%lf" writes it (six decimals, rounded half to even on an exact tie, as
// the C library rounds the exact binary value) and its literal reads back: the rounded
// value of magnitude x 10^6 is found in integers from the double's exact bits.
bool sixDecimals(double magnitude, double& rounded) {
  if (!(magnitude < kExactLimit)) return false;
  if (magnitude == 0.0) {
    rounded = 0.0;
    return true;
  }
  // magnitude = mantissa / 2^shift exactly, from the double's bits; the limit keeps shift
  // above 0.
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int shift = biased == 0 ? 1074 : 1075 - biased;
  const Wide scaled = static_cast<Wide>(mantissa) * 1000000u;  // below 2^73
  std::uint64_t units = 0;
  if (shift < 74) {
    const Wide one = static_cast<Wide>(1) << shift;
    const Wide half = one >> 1;
    Wide quotient = scaled >> shift;
    const Wide remainder = scaled & (one - 1);
    if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
    units = static_cast<std::uint64_t>(quotient);
  }
  // From shift 74 on the scaled value is below half a unit: it rounds to 0.
  rounded = static_cast<double>(units) / 1e6;
  return true;
}

// An integer literal's variant: Integer up to 32767, Long up to 2^31 - 1, else Double.
void setIntegerLiteral(std::uint64_t magnitude, ComVariant& value) {
  if (magnitude <= 32767)
    value.setI2(static_cast<std::int16_t>(magnitude));
  else if (magnitude <= 2147483647u)
    value.setI4(static_cast<std::int32_t>(magnitude));
  else
    value.setR8(static_cast<double>(magnitude));
}

}  // namespace

PnuCalcProgram::PnuCalcProgram(const EvRmCString& expression) {
  // An empty expression prepares to empty text; a "$" that starts no reference stays in
  // the prepared text, which is then never evaluated.
  std::vector<PnCalcReferenceSpan> spans;
  findCalcReferenceSpans(expression, spans);
  std::size_t marks = 0;
  for (const wchar_t c : expression) marks += c == L'$' ? 1 : 0;
  if (expression.isEmpty() || marks != spans.size() || spans.size() > kMostSlots) {
    m_usable = false;
    return;
  }
  // The prepared text loses its leading blanks once a reference has been replaced.
  const EvRmCString text = expression + L" ";
  std::size_t offset = 0;
  if (!spans.empty())
    while (offset < text.size() && std::iswspace(static_cast<std::wint_t>(text[offset]))) ++offset;
  m_text = text.substr(offset);
  std::size_t replaced = 0;
  for (const PnCalcReferenceSpan& span : spans) {
    m_slots.push_back({span.position - offset, span.length, {}});
    replaced += span.length;
  }
  // Whatever the values, the prepared text stays within what the host takes.
  if (m_text.size() - replaced + spans.size() * kLongestValueText > ComScriptParser::kMaxTextLength) {
    m_usable = false;
    return;
  }
  m_values.resize(spans.size());
  m_angles.resize(spans.size());
}

PnuCalcProgram::~PnuCalcProgram() = default;

bool PnuCalcProgram::slotValue(const PnDataRecord& references, const PnDataRecord& record, std::size_t slot,
                               bool degreeMode, std::uint64_t& shape) {
  const PnDataField* reference = references.fields()[slot];
  if (reference == nullptr || reference->getHeader() == nullptr) return false;
  const int index = reference->getHeader()->getMatchIndex();
  if (index < 0 || index >= record.getFieldCount()) return false;
  const PnDataField* field = record.fields()[static_cast<std::size_t>(index)];
  if (field == nullptr || field->getHeader() == nullptr) return false;
  ComVariant& value = m_values[slot];
  std::uint64_t bits = 0;
  switch (field->getHeader()->getDataType()) {
    case PnDataType::eDouble: {
      const double number = field->getDoubleValue();
      double rounded = 0.0;
      if (!sixDecimals(std::fabs(number), rounded)) return false;
      value.setR8(rounded);
      if (std::signbit(number)) bits |= kNegatedBit;
      if (degreeMode && isAngle(slot, field->getContextId())) bits |= kScaledBit;
      break;
    }
    case PnDataType::eInteger: {
      const auto number = static_cast<std::int64_t>(field->getIntValue());
      setIntegerLiteral(static_cast<std::uint64_t>(number < 0 ? -number : number), value);
      if (number < 0) bits |= kNegatedBit;
      break;
    }
    case PnDataType::eBoolean:
      value.setI2(field->getBoolValue() ? 1 : 0);
      break;
    default:
      // Texts, and fields of no known type.
      return false;
  }
  shape |= bits << (slot * kBitsPerSlot);
  return true;
}

bool PnuCalcProgram::isAngle(std::size_t slot, int contextId) {
  AngleMemo& memo = m_angles[slot];
  if (!memo.known || memo.contextId != contextId) memo = {true, contextId, isAngleField(contextId)};
  return memo.angle;
}

const ComScriptExpression* PnuCalcProgram::formFor(std::uint64_t shape) {
  for (const Form& form : m_forms)
    if (form.shape == shape) return form.program.get();
  if (m_forms.size() >= kMostForms) return nullptr;
  std::vector<ComScriptParser::Slot> slots = m_slots;
  for (std::size_t k = 0; k < slots.size(); ++k) {
    const std::uint64_t bits = (shape >> (k * kBitsPerSlot)) & (kNegatedBit | kScaledBit);
    slots[k].prefix = bits == (kNegatedBit | kScaledBit) ? kScaledNegated
                      : bits == kScaledBit               ? kScaled
                      : bits == kNegatedBit              ? kNegated
                                                         : L"";
  }
  Form form;
  form.shape = shape;
  form.program = std::make_unique<ComScriptExpression>();
  // A form that does not parse is left to the text route, which reports it as it should.
  if (ComScriptParser::parse(m_text, slots, *form.program) != ComScriptError::eNone) form.program.reset();
  m_forms.push_back(std::move(form));
  return m_forms.back().program.get();
}

PnuCalcProgram::Outcome PnuCalcProgram::evaluate(const PnuCatalogScriptEngine& engine, bool degreeMode,
                                                 const PnDataRecord& references, const PnDataRecord& record,
                                                 ComVariant& value) {
  if (!m_usable || static_cast<std::size_t>(references.getFieldCount()) != m_slots.size() ||
      PnNetworkCatDef::instance() == nullptr)
    return Outcome::eUseText;
  std::uint64_t shape = 0;
  for (std::size_t k = 0; k < m_slots.size(); ++k)
    if (!slotValue(references, record, k, degreeMode, shape)) return Outcome::eUseText;
  const ComScriptExpression* program = formFor(shape);
  if (program == nullptr) return Outcome::eUseText;
  return engine.evaluate(*program, m_values, value) ? Outcome::eEvaluated : Outcome::eNotEvaluated;
}

// PnuCalcExpression.cpp — the references of calculated-column expressions and their substitution.
#include "catalog/tools/PnuCalcExpression.h"

#include <cmath>
#include <cwctype>
#include <string>

#include "catalog/PnCalcReferences.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/tools/PnuCatalogTableLookup.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"
#include "win/WinNumberText.h"

namespace {

// Prepares calculated-column expressions for evaluation by replacing their "$" references with
// value text. One route parses the references into a record, binds each to a position in the size
// record, and then substitutes by position. The other scans the text and looks each name up as it
// meets it. Both append a blank, trim leading white space after each replacement and stop at the
// first reference they cannot replace. The "$" left behind then turns the whole result into empty
// text. The column helpers at the end decide on degree conversion and repair column names.
constexpr wchar_t kReferenceMark = L'$';
// Degrees to radians, as catalog expressions have always written it.
constexpr wchar_t kRadiansFormat[] = L"0.017453292*%lf";

bool isAlphanumeric(wchar_t c) { return std::iswalnum(static_cast<std::wint_t>(c)) != 0; }

// The end of the name that starts at `start`.
template <typename IsNameChar>
std::size_t nameEnd(const std::wstring& text, std::size_t start, IsNameChar isNameChar) {
  // Answers `start` itself when no name character stands there, so the name is then empty.
  std::size_t end = start;
  while (end < text.size() && isNameChar(text[end])) ++end;
  return end;
}

// The text a bound field enters the expression as; false for a field of no known type.
bool referenceValueText(const PnDataField& field, bool degreeMode, EvRmCString& text) {
  const PnDataFieldHeader* header = field.getHeader();
  if (header == nullptr) return false;
  // The type in the field's header decides which getter is read. Values enter without parentheses,
  // so a negative number brings its bare sign into the expression.
  switch (header->getDataType()) {
    case PnDataType::eString:
      text = field.getStringValue();
      return true;
    case PnDataType::eDouble: {
      const double value = field.getDoubleValue();
      // An angle of 90 enters as "0.017453292*90.000000", leaving the multiplication to the script
      // engine.
      if (degreeMode && isAngleField(field.getContextId())) text = EvRmCString::format(kRadiansFormat, value);
      // "%lf", without a formatter for every reference of every row.
      else if (std::isfinite(value)) text = winFixedWText(value, 6);
      else text = EvRmCString::format(L"%lf", value);
      return true;
    }
    case PnDataType::eInteger:
      text = winDecimalWText(field.getIntValue());
      return true;
    case PnDataType::eBoolean:
      text = field.getBoolValue() ? L"1" : L"0";
      return true;
    // The callers stop substituting on false, which leaves the "$" in place and so empties the
    // prepared text.
    default:
      return false;
  }
}

// Leading white space goes from the prepared text after each replacement; answers how
// much went, so positions after it can be moved back.
std::size_t trimLeading(EvRmCString& text) {
  // White space can reach the front when a text value is empty or itself begins with blanks, not
  // only from the expression.
  const std::size_t before = text.size();
  text.trimLeft();
  return before - text.size();
}

// The prepared text when no reference is left in it, else empty.
EvRmCString preparedOrEmpty(EvRmCString&& text) {
  // Looks at the finished text, so a "$" brought in by a text value counts too: a value "US$5"
  // makes the result empty.
  if (text.find(kReferenceMark) != std::wstring::npos) return {};
  return std::move(text);
}

// The position right after a replaced span, moved back by what the trim removed.
std::size_t positionAfter(std::size_t position, std::size_t length, std::size_t trimmed) {
  // For "  $A*2 " with A = 15, the span starts at 2 and its value is 2 long; the trim removes 2,
  // so the search resumes at 2, on the "*" of "15*2 ". The result stops at 0 when the trim removed
  // more than the replaced part, as with an empty value followed by blanks.
  const std::size_t end = position + length;
  return end > trimmed ? end - trimmed : 0;
}

}  // namespace

bool parseExpressionReferences(const EvRmCString& expression, PnDataRecord& references) {
  references.clear();
  std::vector<EvRmCString> names;
  parseCalcReferenceNames(expression, names);
  // Repeated names are not merged, because substituteReferences uses up one field per occurrence:
  // "$A*$A" needs two.
  for (const EvRmCString& name : names) {
    auto* reference = new PnDataField;
    reference->getHeader()->setCode(name);
    references.appendField(reference);
  }
  return references.getFieldCount() > 0;
}

bool resolveReferenceIndexes(const EvRmCString& expression, PnDataRecord& references, const PnDataRecord& sizeRecord) {
  if (!parseExpressionReferences(expression, references)) return false;
  // An unbound reference does not end the loop; the later ones still get their index.
  bool allBound = true;
  for (PnDataField* reference : references.fields()) {
    PnDataFieldHeader* header = reference->getHeader();
    const EvRmCString& code = header->getCode();
    int position = -1;
    const auto& fields = sizeRecord.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i] == nullptr || fields[i]->getHeader() == nullptr) continue;
      if (!WinNoCase::equals(fields[i]->getHeader()->getCode(), code)) continue;
      position = static_cast<int>(i);
      break;
    }
    // The index is a position, not a code, so it holds only for records with the same field order
    // as this size record.
    header->setMatchIndex(position);
    if (position < 0) allBound = false;
  }
  return allBound;
}

EvRmCString substituteReferences(const EvRmCString& expression, bool degreeMode, const PnDataRecord& references,
                                 const PnDataRecord* sizeRecord) {
  if (expression.isEmpty()) return {};
  EvRmCString text = expression + L" ";
  // The search runs on a lower-case twin, so references match codes in any case; both
  // texts are edited alike and keep one length.
  EvRmCString folded = WinNoCase::lower(text);
  // Without a record or a catalog definition nothing is replaced, and only an expression free of
  // "$" comes through.
  if (sizeRecord == nullptr || PnNetworkCatDef::instance() == nullptr) return preparedOrEmpty(std::move(text));

  std::size_t position = 0;
  for (const PnDataField* reference : references.fields()) {
    // Every break in this loop leaves the remaining references unreplaced for preparedOrEmpty to
    // notice.
    if (position >= text.size() || reference == nullptr || reference->getHeader() == nullptr) break;
    const int index = reference->getHeader()->getMatchIndex();
    if (index < 0 || index >= sizeRecord->getFieldCount()) break;
    const PnDataField* bound = sizeRecord->getFieldAt(index);
    const std::wstring token = L"$" + WinNoCase::lower(reference->getHeader()->getCode());
    // The token also matches the start of a longer name, so the order of the references matters.
    // In "$AB+$A" the first one replaces "$ab", and the search for "$a" starts behind its value.
    // Starting there also keeps inserted text from being taken for a reference.
    const std::size_t found = folded.find(token, position);
    EvRmCString value;
    if (found == std::wstring::npos || bound == nullptr || !referenceValueText(*bound, degreeMode, value)) break;
    text.replace(found, token.size(), value);
    folded.replace(found, token.size(), WinNoCase::lower(value));
    const std::size_t trimmed = trimLeading(text);
    // Erases the count taken from the other text, so a position found in this one stays valid in
    // both.
    folded.erase(0, trimmed);
    position = positionAfter(found, value.size(), trimmed);
  }
  return preparedOrEmpty(std::move(text));
}

EvRmCString substituteReferencesByName(const EvRmCString& expression, bool degreeMode,
                                       const PnDataRecordDfExt* sizeRecord, const PnDataRawTable* table) {
  if (expression.isEmpty()) return {};
  EvRmCString text = expression + L" ";
  if (sizeRecord == nullptr || PnNetworkCatDef::instance() == nullptr) return preparedOrEmpty(std::move(text));

  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t found = text.find(kReferenceMark, position);
    if (found == std::wstring::npos) break;
    const std::size_t end = nameEnd(text, found + 1, isAlphanumeric);
    // The appended blank ends a name standing last in the expression, so a complete reference
    // stops short of the text's end.
    if (end >= text.size()) break;
    const EvRmCString name(text.substr(found + 1, end - found - 1));
    PnDataField* bound = nullptr;
    // The size record goes first; the table is asked only for names the record lacks, and only a
    // constant column will do, since its value does not depend on the row.
    if (!findFieldByCode(*sizeRecord, name, bound)) {
      PnDataField* column = nullptr;
      if (table == nullptr || findColumnByCode(*table, name, column) != PnDataRawTable::eConstantColumn) break;
      bound = column;
    }
    EvRmCString value;
    if (!referenceValueText(*bound, degreeMode, value)) break;
    text.replace(found, end - found, value);
    position = positionAfter(found, value.size(), trimLeading(text));
  }
  return preparedOrEmpty(std::move(text));
}

bool isDegreeMode(const PnDataField& column) {
  const PnDataFieldHeader* header = column.getHeader();
  if (header == nullptr) return false;
  // Tests the type of the calculated result, not the header's data type.
  return header->getCalcValueType() == PnDataType::eDouble && !isAngleField(header->getContextId());
}

bool makeValidColumnName(const EvRmCString& name, EvRmCString& corrected) {
  corrected = name;
  bool unchanged = !name.isEmpty();
  // Characters are replaced, never inserted or removed, so the length stays the same: "2nd Size"
  // becomes "xnd_Size" and the answer is false. A leading "_" also becomes "x", and an empty name
  // stays empty and answers false.
  for (std::size_t i = 0; i < corrected.size(); ++i) {
    const auto c = static_cast<std::wint_t>(corrected[i]);
    const bool valid = i == 0 ? std::iswalpha(c) != 0 : (std::iswalnum(c) != 0 || c == L'_');
    if (valid) continue;
    corrected[i] = i == 0 ? L'x' : L'_';
    unchanged = false;
  }
  return unchanged;
}

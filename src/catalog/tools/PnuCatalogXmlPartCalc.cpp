// PnuCatalogXmlPartCalc.cpp — evaluating calculated columns for size records and storing results.
#include <cwctype>
#include <memory>

#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/tools/PnuCalcExpression.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuCatalogTableLookup.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "com/ComVariant.h"
#include "parts/PnFieldHeaderXmlReader.h"
#include "parts/PnPartDataIds.h"

namespace {

// Columns the catalog checks want as plain references to another column.
constexpr int kPathAngleContext = 101;
constexpr int kMaterialContext = 300;

// The variant is the caller's to reuse: it leaves every store empty.
class ClearOnExit {
public:
  explicit ClearOnExit(ComVariant& value) : m_value(value) {}
  ~ClearOnExit() { m_value.clear(); }
  ClearOnExit(const ClearOnExit&) = delete;
  ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
  ComVariant& m_value;
};

// A true result also guarantees a column and a header that are not null, which the callers rely on
// when they use getHeader() without a further test.
bool isTextColumn(const PnDataField* column) {
  return column != nullptr && column->getHeader() != nullptr &&
         column->getHeader()->getDataType() == PnDataType::eString;
}

// A field without a header counts as not calculated, so checkReferenceColumn lets it pass when
// only calculated columns are asked for.
bool isCalculated(const PnDataField& field) {
  return field.getHeader() != nullptr && field.getHeader()->getDataSource() == PnDataSource::eCalculated;
}

// Apart from the two words only a single digit is accepted: "0" gives false and "7" gives true,
// while "10" and "-1" are refused for their length. `value` is left alone on refusal.
bool textToBool(const EvRmCString& text, bool& value) {
  if (text.equalsNoCase(L"true")) {
    value = true;
    return true;
  }
  if (text.equalsNoCase(L"false")) {
    value = false;
    return true;
  }
  int digit = 0;
  if (text.size() != 1 || !scanLeadingInt(text, digit)) return false;
  value = digit != 0;
  return true;
}

// Texts and booleans are refused, not converted, so a script result holding the text "2.5" does
// not become a double.
bool variantToDouble(const ComVariant& value, double& number) {
  switch (value.type()) {
    case ComVariant::eR4:
    case ComVariant::eR8:
    case ComVariant::eI2:
    case ComVariant::eI4:
    case ComVariant::eInt:
      number = value.numberAsDouble();
      return true;
    default:
      return false;
  }
}

// Real types are refused even when they hold a whole number: 3.0 as eR8 is not stored in an
// integer column, so no fraction is dropped silently.
bool variantToInt(const ComVariant& value, int& number) {
  switch (value.type()) {
    case ComVariant::eI2:
      number = value.i2();
      return true;
    case ComVariant::eI4:
      number = value.i4();
      return true;
    case ComVariant::eInt:
      number = value.machineInt();
      return true;
    default:
      return false;
  }
}

}  // namespace

bool PnuCatalogXmlPart::storeTextValue(const EvRmCString& text, std::uint32_t resultType, PnDataField* target) {
  if (target == nullptr || target->getHeader() == nullptr) return false;
  switch (resultType) {
    case PnDataType::eString:
      if (text.isEmpty()) return false;
      target->setStringValue(text);
      break;
    case PnDataType::eDouble: {
      double value = 0.0;
      // Reads the number at the start of the text and ignores what follows: "12 mm" gives 12,
      // while "$A + 1" starts with no number and is refused.
      if (!scanLeadingDouble(text, value)) return false;
      target->setDoubleValue(value);
      break;
    }
    case PnDataType::eInteger: {
      int value = 0;
      if (!scanLeadingInt(text, value)) return false;
      target->setIntValue(value);
      break;
    }
    case PnDataType::eBoolean: {
      bool value = false;
      if (!textToBool(text, value)) return false;
      target->setBoolValue(value);
      break;
    }
    default:
      return false;
  }
  // The type is set last, once a value has been accepted, so a refused text leaves both the old
  // value and the old type of the target in place.
  target->getHeader()->setDataType(resultType);
  return true;
}

bool PnuCatalogXmlPart::storeVariantValue(ComVariant& value, std::uint32_t resultType, PnDataField* target) {
  // Declared before the first return, so the variant is emptied on every way out, refusals
  // included.
  const ClearOnExit clear(value);
  if (target == nullptr || target->getHeader() == nullptr) return false;
  switch (resultType) {
    case PnDataType::eString: {
      // The conversion goes into a second variant. Unlike storeTextValue, this branch also stores
      // an empty text.
      ComVariant text;
      if (!comSucceeded(value.convertTo(ComVariant::eText, text))) return false;
      target->setStringValue(text.text());
      break;
    }
    case PnDataType::eDouble: {
      double number = 0.0;
      if (!variantToDouble(value, number)) return false;
      target->setDoubleValue(number);
      break;
    }
    case PnDataType::eInteger: {
      int number = 0;
      if (!variantToInt(value, number)) return false;
      target->setIntValue(number);
      break;
    }
    case PnDataType::eBoolean: {
      // The value itself read as a truth value: numbers by being non-zero, texts by the
      // text conversion, so no bits of another type are read as a flag.
      bool truth = false;
      ComVariantStatus status = ComVariantStatus::eOk;
      if (!value.toBool(truth, status)) return false;
      target->setBoolValue(truth);
      break;
    }
    default:
      return false;
  }
  target->getHeader()->setDataType(resultType);
  return true;
}

bool PnuCatalogXmlPart::evaluateAndStore(const EvRmCString& prepared, std::uint32_t resultType,
                                         PnDataField* target) const {
  // Without an engine nothing is evaluated, and evaluateCalcForRecord falls back to storing the
  // expression as a literal.
  if (prepared.isEmpty() || m_scriptEngine == nullptr) return false;
  ComVariant value;
  if (!m_scriptEngine->evaluate(prepared, value)) {
    // storeVariantValue, which otherwise empties the variant, is not reached on this path.
    value.clear();
    return false;
  }
  return storeVariantValue(value, resultType, target);
}

bool PnuCatalogXmlPart::evaluateCalcIntoRecord(const PnDataField* column, PnDataRecord& sizeRecord) const {
  if (PnNetworkCatDef::instance() == nullptr || !isTextColumn(column)) return false;
  // The result gets its own copy of the header, because storing a value changes the data type
  // there. The column itself must stay a text column holding its expression, or the next
  // evaluation would be refused by isTextColumn.
  auto* header = new PnDataFieldHeader;
  column->getHeader()->copyTo(header);
  auto result = std::make_unique<PnDataField>(header);
  const std::uint32_t resultType = header->getCalcValueType();
  const EvRmCString& expression = column->getStringValue();

  // An expression without references is evaluated as it stands ("2.0 * 4.0" gives 8),
  // as it is when its references are bound by name.
  PnDataRecord references;
  const bool bound = resolveReferenceIndexes(expression, references, sizeRecord) || references.getFieldCount() == 0;
  // When references were found but could not all be resolved, `bound` is false and a null goes in
  // instead of the partial list.
  if (PnuCatalogPartTableExpander::evaluateExpression(m_scriptEngine, expression, isDegreeMode(*column),
                                                      bound ? &references : nullptr, sizeRecord, resultType,
                                                      result.get()) != eCatOk)
    return false;
  // The record takes over the field only after success; on the failure path above the unique_ptr
  // deletes it and the record is unchanged.
  sizeRecord.appendField(result.release());
  return true;
}

bool PnuCatalogXmlPart::evaluateCalcForRecord(const PnDataField* column, PnDataField* target,
                                              const PnDataRecordDfExt* sizeRecord, const PnDataRawTable* table) const {
  if (column == nullptr || target == nullptr || sizeRecord == nullptr || table == nullptr) return false;
  if (!isTextColumn(column)) return false;
  const std::uint32_t resultType = column->getHeader()->getCalcValueType();
  const EvRmCString& expression = column->getStringValue();
  const EvRmCString prepared = substituteReferencesByName(expression, isDegreeMode(*column), sizeRecord, table);
  // The fallback stores the original expression, not the substituted text. With result type
  // double, "12" still gives 12 without an engine, whereas "$A * 2" is refused and the call
  // returns false. With result type text, any expression that is not empty is accepted.
  if (evaluateAndStore(prepared, resultType, target)) return true;
  return storeTextValue(expression, resultType, target);
}

// Works in two stages: the text is searched for its one "$" name and that name looked up in the
// table, then, with `evaluate`, the column is calculated and compared. `name` is set once the
// column is found, so it may be filled although the evaluation then returns false.
bool PnuCatalogXmlPart::isSingleReferenceCalc(const PnDataField* column, const PnDataRawTable& table, EvRmCString& name,
                                              bool evaluate) const {
  if (!isTextColumn(column) || !isCalculated(*column)) return false;
  const EvRmCString& expression = column->getStringValue();
  const std::size_t mark = expression.find(L'$');
  if (mark == std::wstring::npos) return false;
  // The name runs up to the first character that is neither a letter nor a digit. For "$Len" the
  // mark is 0 and the end 4, which gives "Len"; in "$Len+$Gap" the search from 4 finds a second
  // mark and the column is refused.
  std::size_t end = mark + 1;
  while (end < expression.size() && std::iswalnum(static_cast<std::wint_t>(expression[end])) != 0) ++end;
  if (expression.find(L'$', end) != std::wstring::npos) return false;

  const EvRmCString candidate(expression.substr(mark + 1, end - mark - 1));
  PnDataField* referenced = nullptr;
  if (findColumnByCode(table, candidate, referenced) == PnDataRawTable::eAnyKind) {
    // Only an unknown name sets the last error; the refusals above leave it as it was.
    setCatalogLastError(eCatErrBadArgument);
    return false;
  }
  name = candidate;
  if (!evaluate) return true;

  // The column must give back the referenced value when it is evaluated against it.
  PnDataRecord record;
  // A copy is appended because the record takes over its fields, while `referenced` still belongs
  // to the table.
  record.appendField(new PnDataField(*referenced));
  if (!evaluateCalcIntoRecord(column, record)) return false;
  // evaluateCalcIntoRecord appends its result, so the last field is the calculated one, here index
  // 1 after the copy at 0. If Len is 4, "$Len" gives 4 and passes, while "$Len * 2" gives 8 and
  // fails.
  return record.getFieldAt(record.getFieldCount() - 1)->isSameValue(referenced);
}

bool PnuCatalogXmlPart::checkReferenceColumn(const PnDataField* field, const PnDataRawTable& table,
                                             bool calculatedOnly, bool evaluate) const {
  if (field == nullptr || field->getContextId() == PnContextId::eUndefined) return false;
  const bool referenceContext = field->getContextId() == kPathAngleContext || field->getContextId() == kMaterialContext;
  if (!calculatedOnly) return referenceContext;
  // A material column with a constant value passes here, whereas a calculated one with the
  // expression "2.5" goes on to isSingleReferenceCalc and fails for want of a reference.
  if (!isCalculated(*field) || !referenceContext) return true;
  EvRmCString name;
  return isSingleReferenceCalc(field, table, name, evaluate);
}

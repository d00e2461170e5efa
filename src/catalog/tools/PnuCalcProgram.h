// PnuCalcProgram.h — a calculated column's expression parsed once, then evaluated record by record.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "com/ComScriptExpression.h"
#include "com/ComScriptParser.h"
#include "com/ComVariant.h"
#include "ev/EvRmCString.h"

class PnDataRecord;
class PnuCatalogScriptEngine;

// The text route evaluates a calculated column for a record by writing the record's values
// into the expression (substituteReferences) and handing the text to the script host, which
// parses it. This is the same evaluation without the text: the expression is parsed once
// with a slot where each reference stands, and a record's values go into the slots.
//
// The values enter as their prepared texts would bring them in: a double rounded to six
// decimals as "%lf" writes it, an integer or truth value as the integer literal it becomes.
// A sign and the degree factor ("0.017453292*" before an angle in degree mode) are tokens
// of the prepared text that bind as tokens do ("-2^2" is -4), so they are parsed with the
// program: each combination of signs and factors the records bring is parsed once, on
// first use. A value that the slots cannot carry exactly (a text, which may read as
// anything; a number too large for exact rounding; a field of no known type), a reference
// that binds to no field, and a reference whose literal would run into the text beside it
// ("2$A", a reference inside a string) are left to the text route.
class PnuCalcProgram {
public:
  enum class Outcome {
    eEvaluated,     // `value` holds what the text route's evaluation gives
    eNotEvaluated,  // the text route's evaluation gives nothing (the host said why)
    eUseText,       // this record goes the text route
  };

  explicit PnuCalcProgram(const EvRmCString& expression);
  ~PnuCalcProgram();
  PnuCalcProgram(const PnuCalcProgram&) = delete;
  PnuCalcProgram& operator=(const PnuCalcProgram&) = delete;

  // Evaluates the expression for `record`, whose fields `references` binds as
  // resolveReferenceIndexes bound them (one reference per slot, in order), through the
  // engine's host as the text route would. A program serves one pass over records (an
  // expansion, a lookup), during which the catalog definition of angle fields stays as
  // it is: what it says of a context is asked once.
  Outcome evaluate(const PnuCatalogScriptEngine& engine, bool degreeMode, const PnDataRecord& references,
                   const PnDataRecord& record, ComVariant& value);

  // How many sign-and-factor combinations have been parsed (for measuring reuse).
  std::size_t parsedForms() const { return m_forms.size(); }

private:
  struct Form {
    std::uint64_t shape = 0;
    std::unique_ptr<ComScriptExpression> program;  // null: this form does not parse
  };
  // The program for a combination of signs and factors; null when it does not parse.
  const ComScriptExpression* formFor(std::uint64_t shape);
  // Whether the slot's field context is an angle field, asked once per context.
  bool isAngle(std::size_t slot, int contextId);
  // The value of the field as its prepared text would bring it in, with its shape bits.
  bool slotValue(const PnDataRecord& references, const PnDataRecord& record, std::size_t slot, bool degreeMode,
                 std::uint64_t& shape);

  // The prepared text's form: the expression and its trailing blank, without leading
  // blanks when a reference is replaced; each reference's place in it.
  EvRmCString m_text;
  std::vector<ComScriptParser::Slot> m_slots;
  // False when no record can take the slot route (see above).
  bool m_usable = true;
  std::vector<ComVariant> m_values;
  struct AngleMemo {
    bool known = false;
    int contextId = 0;
    bool angle = false;
  };
  std::vector<AngleMemo> m_angles;
  std::vector<Form> m_forms;
};

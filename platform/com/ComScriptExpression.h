// ComScriptExpression.h — a parsed expression, ready to evaluate any number of times.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "com/ComScriptError.h"
#include "com/ComScriptFunctions.h"
#include "com/ComScriptOperators.h"
#include "com/ComVariant.h"

// The expression as a postfix program over its constants and, when it was parsed with
// slots (ComScriptParser), over values handed in at each evaluation in their place.
// Evaluating it has no side effects and keeps no state, so one parsed form gives the same
// result every time, whoever evaluates it.
class ComScriptExpression {
public:
  ComScriptError evaluate(ComVariant& result) const { return evaluate(result, {}); }
  // slots[k] is the value of slot k; a program reaching a slot it is not given fails.
  ComScriptError evaluate(ComVariant& result, std::span<const ComVariant> slots) const;

  bool isEmpty() const { return m_code.empty(); }

  // Building, in postfix order; only the parser calls these.
  void pushConstant(ComVariant value);
  void pushSlot(std::uint32_t slot);
  void emitOperator(ComScriptOperator op, bool unary);
  void emitCall(ComScriptFunction function, std::uint8_t argumentCount);
  void clear();

private:

  enum class Code : std::uint8_t { ePushConstant, ePushSlot, eBinary, eUnary, eCall };
  struct Instruction {
    Code code;
    std::uint8_t argumentCount;  // eCall
    std::uint8_t which;          // the operator or the function
    std::uint32_t constant;      // ePushConstant: index into m_constants; ePushSlot: the slot
  };

  std::vector<Instruction> m_code;
  std::vector<ComVariant> m_constants;
  std::size_t m_depth = 0;     // stack height while emitting
  std::size_t m_maxDepth = 0;  // the most values ever on the stack
};

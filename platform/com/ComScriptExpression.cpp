// ComScriptExpression.cpp — evaluation of a parsed expression on a value stack.
#include "com/ComScriptExpression.h"

#include <algorithm>
#include <utility>

void ComScriptExpression::pushConstant(ComVariant value) {
  m_code.push_back({Code::ePushConstant, 0, 0, static_cast<std::uint32_t>(m_constants.size())});
  m_constants.push_back(std::move(value));
  m_maxDepth = std::max(m_maxDepth, ++m_depth);
}

void ComScriptExpression::emitOperator(ComScriptOperator op, bool unary) {
  m_code.push_back({unary ? Code::eUnary : Code::eBinary, 0, static_cast<std::uint8_t>(op), 0});
  if (!unary)
    --m_depth;
}

void ComScriptExpression::emitCall(ComScriptFunction function, std::uint8_t argumentCount) {
  m_code.push_back({Code::eCall, argumentCount, static_cast<std::uint8_t>(function), 0});
  m_depth = m_depth - argumentCount + 1;
}

void ComScriptExpression::clear() {
  m_code.clear();
  m_constants.clear();
  m_depth = 0;
  m_maxDepth = 0;
}

ComScriptError ComScriptExpression::evaluate(ComVariant& result) const {
  result.clear();
  if (m_code.empty())
    return ComScriptError::eSyntax;
  std::vector<ComVariant> stack;
  stack.reserve(m_maxDepth);
  ComVariant value;
  for (const Instruction& in : m_code) {
    ComScriptError error = ComScriptError::eNone;
    switch (in.code) {
    case Code::ePushConstant:
      stack.push_back(m_constants[in.constant]);
      break;
    case Code::eUnary:
      error = ComScriptOperators::applyUnary(static_cast<ComScriptOperator>(in.which), stack.back());
      break;
    case Code::eBinary: {
      ComVariant right = std::move(stack.back());
      stack.pop_back();
      error = ComScriptOperators::applyBinary(static_cast<ComScriptOperator>(in.which), stack.back(),
                                              right);
      break;
    }
    case Code::eCall: {
      const std::size_t first = stack.size() - in.argumentCount;
      error = ComScriptFunctions::call(static_cast<ComScriptFunction>(in.which),
                                       std::span<const ComVariant>(stack).subspan(first), value);
      stack.resize(first);
      stack.push_back(std::move(value));
      value.clear();
      break;
    }
    }
    if (error != ComScriptError::eNone)
      return error;
  }
  result = std::move(stack.back());
  return ComScriptError::eNone;
}

// ComScriptExpression.cpp — evaluation of a parsed expression on a value stack.
#include "com/ComScriptExpression.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace {

// The evaluation stack. Short expressions, nearly all of them, keep their values in place
// and allocate nothing; deeper ones use the heap.
class ValueStack {
public:
  // The depth must cover the tallest stack the program reaches, because push checks no bound;
  // evaluate passes m_maxDepth. Up to 16 values stay in place.
  explicit ValueStack(std::size_t depth) {
    if (depth > kInPlace) m_heap = std::make_unique<std::byte[]>(depth * sizeof(ComVariant));
    m_base = reinterpret_cast<ComVariant*>(m_heap ? m_heap.get() : m_inPlace);
  }
  // The storage is raw bytes, so values left behind by an early error return must be destroyed
  // here, before the heap block goes.
  ~ValueStack() {
    while (m_size > 0) pop();
  }
  ValueStack(const ValueStack&) = delete;
  ValueStack& operator=(const ValueStack&) = delete;

  void push(const ComVariant& value) { new (m_base + m_size++) ComVariant(value); }
  void push(ComVariant&& value) { new (m_base + m_size++) ComVariant(std::move(value)); }
  void pop() { m_base[--m_size].~ComVariant(); }
  ComVariant& top() { return m_base[m_size - 1]; }
  ComVariant& belowTop() { return m_base[m_size - 2]; }
  std::size_t size() const { return m_size; }
  // The view is valid only until the values it covers are popped.
  std::span<const ComVariant> from(std::size_t first) const { return {m_base + first, m_size - first}; }
  void dropTo(std::size_t size) {
    while (m_size > size) pop();
  }

private:
  static constexpr std::size_t kInPlace = 16;
  alignas(ComVariant) std::byte m_inPlace[kInPlace * sizeof(ComVariant)];
  std::unique_ptr<std::byte[]> m_heap;
  ComVariant* m_base = nullptr;
  std::size_t m_size = 0;
};

}  // namespace

void ComScriptExpression::pushConstant(ComVariant value) {
  // The index is the size before the constant is appended, so this must come before the push_back
  // below.
  m_code.push_back({Code::ePushConstant, 0, 0, static_cast<std::uint32_t>(m_constants.size())});
  m_constants.push_back(std::move(value));
  m_maxDepth = std::max(m_maxDepth, ++m_depth);
}

void ComScriptExpression::pushSlot(std::uint32_t slot) {
  m_code.push_back({Code::ePushSlot, 0, 0, slot});
  m_maxDepth = std::max(m_maxDepth, ++m_depth);
}

// A unary operator replaces its operand and leaves the height alone; a binary one turns two values
// into one. For 1 + 2 * 3 the three pushes reach height 3, then * leaves 2 and + leaves 1, so
// m_maxDepth is 3.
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

// Runs the instructions in order, without jumps. The result is cleared first, so each error return
// leaves it Empty; for the same reason it must not be one of the slots.
ComScriptError ComScriptExpression::evaluate(ComVariant& result, std::span<const ComVariant> slots) const {
  result.clear();
  if (m_code.empty())
    return ComScriptError::eSyntax;
  ValueStack stack(m_maxDepth);
  ComVariant value;
  for (const Instruction& in : m_code) {
    ComScriptError error = ComScriptError::eNone;
    switch (in.code) {
    case Code::ePushConstant:
      stack.push(m_constants[in.constant]);
      break;
    case Code::ePushSlot:
      if (in.constant >= slots.size())
        return ComScriptError::eInvalidArgument;
      stack.push(slots[in.constant]);
      break;
    case Code::eUnary:
      error = ComScriptOperators::applyUnary(static_cast<ComScriptOperator>(in.which), stack.top());
      break;
    case Code::eBinary:
      // The outcome is left in the lower operand, so popping the top leaves just that value.
      error = ComScriptOperators::applyBinary(static_cast<ComScriptOperator>(in.which), stack.belowTop(), stack.top());
      stack.pop();
      break;
    case Code::eCall: {
      const std::size_t first = stack.size() - in.argumentCount;
      // The arguments are read in place on the stack, so the outcome goes to a separate variable
      // and is pushed only after they are dropped.
      error = ComScriptFunctions::call(static_cast<ComScriptFunction>(in.which), stack.from(first), value);
      stack.dropTo(first);
      stack.push(std::move(value));
      value.clear();
      break;
    }
    }
    if (error != ComScriptError::eNone)
      return error;
  }
  result = std::move(stack.top());
  return ComScriptError::eNone;
}

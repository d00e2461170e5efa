// ComScriptEvaluator.h — evaluates expression texts, keeping parsed forms by text.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "com/ComScriptError.h"
#include "com/ComScriptExpression.h"
#include "com/ComVariant.h"

// Parses and evaluates texts. Parsed forms, refusals included, are cached by
// the exact text: a parsed expression is pure, so a cached form gives exactly
// what parsing the text again would. The cache holds at most `capacity`
// texts and is emptied when it is full (a capacity of 0 turns it off), so its
// memory stays bounded whatever texts arrive.
class ComScriptEvaluator {
public:
  static constexpr std::size_t kDefaultCacheCapacity = 1024;

  explicit ComScriptEvaluator(std::size_t cacheCapacity = kDefaultCacheCapacity)
      : m_capacity(cacheCapacity) {}

  // Evaluates `text` into `result`; on an error `result` is Empty.
  ComScriptError evaluate(const std::wstring& text, ComVariant& result);

  std::size_t cacheCapacity() const { return m_capacity; }
  std::size_t cacheSize() const { return m_cache.size(); }
  std::size_t cacheHits() const { return m_hits; }
  void clearCache() { m_cache.clear(); }

private:
  struct Parsed {
    ComScriptError error = ComScriptError::eNone;
    ComScriptExpression expression;
  };

  std::size_t m_capacity;
  std::size_t m_hits = 0;
  std::unordered_map<std::wstring, Parsed> m_cache;
};

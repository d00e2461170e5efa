// PnvNameRegistry.h — the base module's registry of node names: texts by numeric id.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "ev/EvRmCString.h"

// Tree nodes are named by a number that stands for a text of this registry. Modules
// reserve the fixed names of the nodes they look up (a module's catalog node, its
// defaults node) under ids below kFirstDynamicId; any other text gets the next free id
// above it the first time it is asked for, and keeps that id for the life of the
// process. Texts are exact (case matters). Ids of dynamic names differ from process to
// process, so nodes file their name's text beside its id and look the id up again when
// they are read.
class PnvNameRegistry {
public:
  static constexpr std::int32_t kNoName = 0;
  static constexpr std::int32_t kFirstDynamicId = 0x10000;

  static PnvNameRegistry& instance();

  // Reserves `id` for `text`. True when done or when the pair is reserved already;
  // false for id 0, an id at or above kFirstDynamicId, an empty text, or an id or text
  // that names something else.
  bool reserve(std::int32_t id, const EvRmCString& text);
  // The id of the text, registering it when it is new; kNoName for an empty text.
  std::int32_t idOf(const EvRmCString& text);
  // The id of a text known already; kNoName otherwise.
  std::int32_t findId(const EvRmCString& text) const;
  // The text of an id; empty for kNoName and ids never handed out.
  EvRmCString nameOf(std::int32_t id) const;

private:
  PnvNameRegistry() = default;

  mutable std::mutex m_mutex;
  std::unordered_map<std::int32_t, EvRmCString> m_names;
  std::unordered_map<std::wstring, std::int32_t> m_ids;
  std::int32_t m_nextDynamicId = kFirstDynamicId;
};

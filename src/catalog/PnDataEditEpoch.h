// PnDataEditEpoch.h — a process-wide count of edits to catalog data structure.
#pragma once
#include <cstdint>

// Headers are shared between fields, records and tables, so no single owner sees every
// change of a field's identity. Each such change (a header's context id or index, a
// field's header, the field arrays of records, lists and tables) moves this count on;
// an index built over catalog data stays valid only while the count is unchanged.
class PnDataEditEpoch {
public:
  static std::uint64_t current() { return s_epoch; }
  static void bump() { ++s_epoch; }

private:
  static inline std::uint64_t s_epoch = 1;
};

// PnIntegerListT.h — the base module's list of integer values (attribute ids and the like).
#pragma once
#include <cstdint>

#include "pnv/PnvListT.h"

// A list of integers whose append is the virtual add_tail, so derived lists can watch it.
template <typename T>
class PnIntegerListT : public PnvListT<T> {
public:
  virtual void add_tail(T value) { this->append(value); }
  bool contains(T value) const {
    for (T v : *this)
      if (v == value) return true;
    return false;
  }
};

// The base module's list of unsigned 32-bit values.
using PnvUInt32List = PnIntegerListT<std::uint32_t>;

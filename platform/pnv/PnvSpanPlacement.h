// PnvSpanPlacement.h — the base module's placement object of a label's span: two points and a flag word.
#pragma once
#include <cstdint>
#include <memory>
#include <new>

#include "ox/OxGePoint3d.h"

// What a label reports as the span of its feature (a pipe from its start to its end, as a
// view draws it), for the framework's context value that asked. The flag word is the
// framework's; a new placement starts with it cleared.
class PnvSpanPlacement {
public:
  PnvSpanPlacement(std::uintptr_t context, const OxGePoint3d& first, const OxGePoint3d& second)
      : m_context(context), m_first(first), m_second(second) {}

  // A new placement, or null when it cannot be allocated.
  static std::unique_ptr<PnvSpanPlacement> make(std::uintptr_t context, const OxGePoint3d& first,
                                                const OxGePoint3d& second) {
    return std::unique_ptr<PnvSpanPlacement>(new (std::nothrow) PnvSpanPlacement(context, first, second));
  }

  std::uintptr_t context() const { return m_context; }
  const OxGePoint3d& first() const { return m_first; }
  const OxGePoint3d& second() const { return m_second; }
  std::uint16_t flags() const { return m_flags; }
  void setFlags(std::uint16_t flags) { m_flags = flags; }

private:
  std::uintptr_t m_context = 0;
  OxGePoint3d m_first;
  OxGePoint3d m_second;
  std::uint16_t m_flags = 0;
};

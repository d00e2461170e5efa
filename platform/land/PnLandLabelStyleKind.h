// PnLandLabelStyleKind.h — the land module's label-style kind of a module's class.
#pragma once
#include <cstdint>
#include <vector>

#include "ev/EvRmCString.h"

// Made during a module's static initialization: pairs a class name with the kind of
// label style the land module offers for objects of that class. Destroying it withdraws
// the pair.
class PnLandLabelStyleKind {
public:
  PnLandLabelStyleKind(const EvRmCString& className, std::uint32_t styleKind);
  ~PnLandLabelStyleKind();
  PnLandLabelStyleKind(const PnLandLabelStyleKind&) = delete;
  PnLandLabelStyleKind& operator=(const PnLandLabelStyleKind&) = delete;

  const EvRmCString& className() const { return m_className; }
  std::uint32_t styleKind() const { return m_styleKind; }

  // The kind registered for a class name (without case), 0 when none.
  static std::uint32_t kindOf(const wchar_t* className);
  static const std::vector<const PnLandLabelStyleKind*>& all();

private:
  EvRmCString m_className;
  std::uint32_t m_styleKind;
};

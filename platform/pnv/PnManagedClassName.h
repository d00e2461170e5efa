// PnManagedClassName.h — the name of the class a manager of the base module serves.
#pragma once
#include <string>

#include "ox/OxRxClass.h"

// The class's own name constant when it has one; otherwise the name of its runtime class,
// empty while that class does not exist. The base module tells its managers apart by it.
template <class T>
std::wstring pnManagedClassName() {
  if constexpr (requires { T::kClassName; }) {
    return T::kClassName;
  } else if constexpr (requires { T::desc(); }) {
    const OxRxClass* cls = T::desc();
    return cls != nullptr ? cls->name() : std::wstring();
  } else {
    return std::wstring();
  }
}

// EvAppBinding.h — the binding of a registered class to its application's name.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "ev/EvRmCString.h"

class EvClassRecord;

// Made once per instantiable class during static initialization; making it is the
// binding. The framework keeps the bindings so it can tell which application a class
// belongs to; the object itself holds nothing the module reads.
class EvAppBinding {
public:
  EvAppBinding(const EvRmCString& appName, const EvClassRecord& record);
  ~EvAppBinding();
  EvAppBinding(const EvAppBinding&) = delete;
  EvAppBinding& operator=(const EvAppBinding&) = delete;

  const EvRmCString& appName() const { return m_appName; }
  const EvClassRecord& record() const { return *m_record; }

  // The records bound to `appName` (compared without case), in binding order.
  static std::vector<const EvClassRecord*> recordsBoundTo(const wchar_t* appName);

private:
  EvRmCString m_appName;
  const EvClassRecord* m_record;
};

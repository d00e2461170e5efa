// EvClassNumbers.cpp — class numbers handed out on first request.
#include "ev/EvClassNumbers.h"

#include <limits>
#include <map>
#include <string>

#include "ox/OxRxClass.h"

std::uint16_t EvClassNumbers::numberOf(const OxRxClass* cls) {
  if (cls == nullptr) return 0;
  // Keyed by name: a class removed at unload and registered again keeps its number.
  static std::map<std::wstring, std::uint16_t> numbers;
  const auto it = numbers.find(cls->name());
  if (it != numbers.end()) return it->second;
  if (numbers.size() >= std::numeric_limits<std::uint16_t>::max()) return 0;
  const auto number = static_cast<std::uint16_t>(numbers.size() + 1);
  numbers.emplace(cls->name(), number);
  return number;
}

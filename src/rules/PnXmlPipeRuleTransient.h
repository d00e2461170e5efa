// PnXmlPipeRuleTransient.h — one rule of the rule catalog, as read from the file.
#pragma once
#include <string>

#include "pnv/PnRuleParameterSet.h"

struct PnXmlPipeRuleTransient {
  static constexpr int kPipeDomain = 1;
  static constexpr int kStructureDomain = 2;

  std::wstring id;        // the item id, a braced GUID text
  std::wstring module;    // the script path, placeholder expanded
  std::wstring macro;     // the rule's class name
  std::wstring name;      // display name
  std::wstring category;  // display name of the category listing the rule
  int domain = 0;         // 1 pipe, 2 structure, 0 otherwise
  PnRuleParameterSet parameters;
};

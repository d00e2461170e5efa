// PnCorvelScriptParamStringMap.h — rule parameters that hold texts, by key.
#pragma once
#include <string>

#include "pnv/PnCorvelScriptParamMap.h"

// The typed map of text parameters (kind 4), with the text shortcuts its users need.
class PnCorvelScriptParamStringMap : public PnCorvelScriptParamMap {
public:
  PnCorvelScriptParamStringMap() : PnCorvelScriptParamMap(PnRuleParameterKind::eText) {}

  // The key's text; null when the key has no entry.
  const std::wstring* getText(const std::wstring& key) const;
  // Stores the text on the key's existing entry; false, storing nothing, when there is none.
  bool setText(const std::wstring& key, const std::wstring& text);
  // Stores the text under the key, making the entry (of the category) when it is new.
  void addText(const std::wstring& key, const std::wstring& text, int category);
};

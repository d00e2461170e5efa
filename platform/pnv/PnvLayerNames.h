// PnvLayerNames.h — the base module's layer-name composer and its layer get-or-create rule.
#pragma once
#include <string>

#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class OxDbObjectId;

// A layer template is a base layer name with a modifier: kind 0 none, 1 the modifier text
// goes before the base name, 2 after it. The placeholder in the modifier text stands for
// the name of the object the layer is for and is replaced by the caller.
class PnvLayerNames {
public:
  static constexpr int kNoModifier = 0;
  static constexpr int kPrefix = 1;
  static constexpr int kSuffix = 2;

  // The composed name; the placeholder is left in it. An unknown kind composes as none.
  static std::wstring compose(const std::wstring& baseLayer, int modifierKind, const std::wstring& modifierText,
                              const std::wstring& placeholder);
  // Every occurrence of the placeholder replaced by the name.
  static std::wstring replacePlaceholder(std::wstring text, const std::wstring& placeholder, const std::wstring& name);
  // The drawing's layer of the name, made when missing with the colour and states of the
  // base layer (layer "0" when the base layer is missing or empty). An empty name is
  // layer "0". The table's status when the layer can be neither found nor made.
  static Oxad::ErrorStatus getOrCreate(OxDbDatabase* db, const std::wstring& name, const std::wstring& baseLayer,
                                       OxDbObjectId& layerId);
};

// PnRuleParameterSet.h — the typed rule parameters an object carries: one map per kind.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ox/OxadErrorStatus.h"
#include "pnv/PnCorvelScriptParamMap.h"

class OxDbDwgFiler;

// Rule scripts read and write the parameters of the object they run for through this
// set (parts, rules and the network runtime state hold one). A parameter is found by
// key and kind; kinds outside 1 to 8 find nothing and add nothing. The set files itself
// with its owner's object version: the eight maps in kind order. Most owners never get a
// parameter: the maps are made with the first one (or a write access to a map), and an
// empty set answers as eight empty maps.
class PnRuleParameterSet {
public:
  PnRuleParameterSet() = default;
  PnRuleParameterSet(const PnRuleParameterSet& other);
  PnRuleParameterSet& operator=(const PnRuleParameterSet& other);
  PnRuleParameterSet(PnRuleParameterSet&&) noexcept = default;
  PnRuleParameterSet& operator=(PnRuleParameterSet&& other) noexcept;

  const PnRuleParameter* findParameter(const std::wstring& key, int kind) const;
  PnRuleParameter* findParameterForWrite(const std::wstring& key, int kind);
  // The entry of key and kind, made when absent; null for a kind outside the set.
  PnRuleParameter* addParameter(const std::wstring& key, int kind);

  // The map of a kind; null for a kind outside the set.
  const PnCorvelScriptParamMap* map(int kind) const;
  PnCorvelScriptParamMap* map(int kind);
  // The typed list query: copies the map of the kind into `out` (true), or false for a
  // kind outside the set, `out` untouched.
  bool getParameterMap(int kind, PnCorvelScriptParamMap& out) const;
  // The eight typed list queries, one per kind in kind order: the parameters of the kind.
  const PnCorvelScriptParamMap& booleanParameters() const { return maps()[slotOf(PnRuleParameterKind::eBoolean)]; }
  const PnCorvelScriptParamMap& integerParameters() const { return maps()[slotOf(PnRuleParameterKind::eInteger)]; }
  const PnCorvelScriptParamMap& realParameters() const { return maps()[slotOf(PnRuleParameterKind::eReal)]; }
  const PnCorvelScriptParamMap& textParameters() const { return maps()[slotOf(PnRuleParameterKind::eText)]; }
  const PnCorvelScriptParamMap& pointParameters() const { return maps()[slotOf(PnRuleParameterKind::ePoint)]; }
  const PnCorvelScriptParamMap& kind6Parameters() const { return maps()[slotOf(PnRuleParameterKind::eKind6)]; }
  const PnCorvelScriptParamMap& kind7Parameters() const { return maps()[slotOf(PnRuleParameterKind::eKind7)]; }
  const PnCorvelScriptParamMap& kind8Parameters() const { return maps()[slotOf(PnRuleParameterKind::eKind8)]; }

  std::size_t count() const;
  bool isEmpty() const { return count() == 0; }
  void clear();
  // Removes the entries of the category from every map; answers how many went.
  std::size_t clearCategory(int category);
  // Copies the entries of the category from every map of `other`.
  void copyCategory(const PnRuleParameterSet& other, int category);

  bool operator==(const PnRuleParameterSet& other) const { return maps() == other.maps(); }

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer, std::int16_t version) const;
  // Replaces every map by the record's; on any error the set keeps what it had.
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer, std::int16_t version);

private:
  using Maps = std::array<PnCorvelScriptParamMap, PnRuleParameterKind::kCount>;
  static std::size_t slotOf(int kind) { return static_cast<std::size_t>(kind - PnRuleParameterKind::kFirst); }
  // The maps, or eight shared empty ones while the set has none of its own.
  const Maps& maps() const;
  Maps& ownMaps();

  std::unique_ptr<Maps> m_maps;
};

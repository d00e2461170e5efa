// PnPartsListSlots.h — slots through which higher subsystems and later parts-list work give the parts lists what they own.
#pragma once
#include <unordered_set>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class PnDbNetworkCatalogDef;
class PnDbPartList;

// Filled during static initialization by the code that owns the work. An empty slot means
// that work is not part of the build: the parts lists then do without it (a missing
// default is a null id, a repair that cannot be made is left unfixed, a synchronisation
// that cannot learn what is used changes nothing), never a made-up answer.
struct PnPartsListSlots {
  // Styles and design rules: the drawing's standard pipe style, pipe rule set, structure
  // style and structure rule set, made when missing and `create` is set; null when there
  // is none.
  OxDbObjectId (*defaultPipeStyleId)(OxDbDatabase* db, bool create) = nullptr;
  OxDbObjectId (*defaultPipeRulesId)(OxDbDatabase* db, bool create) = nullptr;
  OxDbObjectId (*defaultStructureStyleId)(OxDbDatabase* db, bool create) = nullptr;
  OxDbObjectId (*defaultStructureRulesId)(OxDbDatabase* db, bool create) = nullptr;
  // Design rules: a copy of the rule (of any drawing) in the drawing given, for a part
  // carried into a network there that keeps its own rules; null when it cannot be made.
  // While it is empty such a part keeps no own rules.
  OxDbObjectId (*copyRuleInto)(const OxDbObjectId& ruleId, OxDbDatabase* db) = nullptr;

  // Named and default parts lists: adds the null-structure family item with its one size
  // filter to a list open for write (the settings node id goes to the item) and answers
  // the size filter's id, or the id of the one the list holds already; null when it
  // cannot be added.
  OxDbObjectId (*ensureNullStructure)(PnDbPartList& list, const OxDbObjectId& settingsNodeId) = nullptr;

  // Parts lists against the catalog: fills `contextIds` with the field contexts that the
  // drawing's part definitions, network parts and size filters use; false when they
  // could not be collected.
  bool (*collectUsedContextIds)(const PnDbNetworkCatalogDef& definition, std::unordered_set<int>& contextIds) = nullptr;
};

// The process-wide slots, created on first use.
PnPartsListSlots& pnPartsListSlots();

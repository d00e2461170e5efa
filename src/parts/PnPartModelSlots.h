// PnPartModelSlots.h — slots through which other subsystems give the part model work it calls.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class EvCurveSet;
class EvPlanOutline;
class EvStreamOxad;
class OxDbDatabase;
class OxDbEntity;
class OxDbModelerEntity;
class PnDbNetworkPart;
class OxGeVector3d;
class PnCorvelScriptParamStringMap;
class PnDataRecord;
class PnRuleParameterSet;

// Each slot is filled by the subsystem that owns the work, during static
// initialization. An empty slot means that work is not part of the build: callers then
// report that they could not do it (status or false), never a made-up answer.
struct PnPartModelSlots {
  // Hidden-line outlines: appends to `outline` the edges of the solid's body seen along
  // `viewDirection`, in the colour index given; 0, or the outline builder's status (3
  // when the hidden-line library is unavailable, 150 when the computation fails).
  Oxad::ErrorStatus (*getSolidHiddenLineEdges)(const OxDbModelerEntity& solid, EvCurveSet& outline,
                                               std::int16_t colorIndex, const OxGeVector3d& viewDirection) = nullptr;

  // Parts lists: 1 when some field of the part's size record has another data source
  // than the size filter's field of the same key, 0 otherwise (or when either object
  // does not open).
  int (*partSizeRecordDiffersFromFilter)(const OxDbObjectId& partId, const OxDbObjectId& sizeFilterId) = nullptr;

  // Catalog: the query for one part and its size filter. Fills `firstSizeRow` with the
  // first row of the expanded family table and `catalogRecord` with the part's catalog
  // values; false when the query fails or the table has no row.
  bool (*queryPartRecord)(const OxDbObjectId& partId, const OxDbObjectId& sizeFilterId, PnDataRecord& firstSizeRow,
                          PnDataRecord& catalogRecord) = nullptr;

  // Design rules: the conversions of rule parameters read from drawings older than the
  // current parameter keys, in place. The first converts a parameter set, the second the
  // rule texts; `perPart` says the keys are per-part keys (the rule's class, ".", the
  // parameter) rather than plain parameter keys. While these are empty, parts keep such
  // parameters as read.
  void (*convertLegacyRuleSet)(PnRuleParameterSet& parameters, bool perPart) = nullptr;
  void (*convertLegacyParameters)(PnCorvelScriptParamStringMap& strings, bool perPart) = nullptr;
  // Design rules: the key under which a rule parameter of two key parts (the rule being
  // run and the parameter's name) is stored in a part's maps, the key rule scripts use.
  // While it is empty no rule parameter can be found or made through the two key parts.
  std::wstring (*makeRuleParameterKey)(const std::wstring& first, const std::wstring& second) = nullptr;

  // Design rules: the rules of a rule set in its order, erased ones left out (false when
  // the id does not open as a rule set); the drawing's standard pipe (or structure) rule
  // set, made when missing; running rules (validation entry point with `validate`) on a
  // part, from the last to the first, through the drawing's network runtime state (15
  // without one; the last failing rule's status); a private copy of a rule with a fresh
  // name (null when the rule does not open); releasing and erasing a private copy. While
  // they are empty a part has no rules: its rule queries and runs answer eNotImplemented
  // and it makes or drops no copies.
  bool (*getRuleSetRuleIds)(const OxDbObjectId& ruleSetId, std::vector<OxDbObjectId>& ruleIds) = nullptr;
  OxDbObjectId (*getStandardRuleSetId)(OxDbDatabase* db, bool pipe) = nullptr;
  Oxad::ErrorStatus (*runRules)(PnDbNetworkPart& part, const std::vector<OxDbObjectId>& ruleIds, bool validate) = nullptr;
  OxDbObjectId (*copyRule)(const OxDbObjectId& ruleId) = nullptr;
  void (*eraseRule)(const OxDbObjectId& ruleId) = nullptr;

  // Styles: the drawing's standard pipe (or structure) style, made when missing. While
  // it is empty a part's audit cannot repair a bad style (the error stays unfixed).
  OxDbObjectId (*standardStyleId)(OxDbDatabase* db, bool pipe) = nullptr;

  // Networks: queues a part just edited in its drawing's network runtime state (as a
  // pipe or as a structure); eKeyNotFound when the drawing has no runtime state. While
  // it is empty no part can be queued (eKeyNotFound).
  Oxad::ErrorStatus (*queueUpdatedPart)(PnDbNetworkPart& part) = nullptr;

  // Structures: whether the first of the structures' two process-wide attribute-id
  // lists holds an id. While it is empty the answer is no.
  bool (*structureAttributeListHasEntries)() = nullptr;

  // View parts: a new profile-view part (or section projection part) showing the network
  // part of the id, not yet in a drawing (the caller appends it or deletes it). While a
  // slot is empty no such view part can be made: adding the part to a view of that kind
  // answers eNotImplemented.
  OxDbEntity* (*newProfileViewPart)(const OxDbObjectId& networkPartId) = nullptr;
  OxDbEntity* (*newSectionProjectionPart)(const OxDbObjectId& networkPartId) = nullptr;

  // Display: the plan body of a structure for the display context (see
  // PnNetworkUtils::buildStructurePlanBody); false, with no body, when the structure or
  // its style does not open. While it is empty no plan body can be built.
  bool (*buildStructurePlanBody)(const OxDbObjectId& structureId, const EvStreamOxad* context,
                                 std::unique_ptr<EvPlanOutline>& body) = nullptr;
};

// The process-wide slots, created on first use.
PnPartModelSlots& pnPartModelSlots();

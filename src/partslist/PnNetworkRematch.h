// PnNetworkRematch.h — re-applying a data-source property mapping to a network and re-matching its parts to parts-list sizes.
#pragma once
#include <vector>

#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"
#include "pnv/PnvPropertyMapping.h"

class PnDbNetwork;
class PnNetworkPartDataMap;
class PnPartMgr;
class PnPipeMatcher;
class PnStructureMatcher;

// The steps of PnDbNetwork::rematchPartsToCatalog. A property is found in the entries of
// one class by its part-data context name (the real and text getters also take the
// attribute name of the id when the context vocabulary has none); its value is the
// object's source value under "<data source>:<field>", else the entry's default. The
// `defaulted` flag tells that a default stood in for a named source field.
class PnNetworkRematch {
public:
  using Entries = std::vector<PnvMappingEntry>;

  // The whole pass (the network open for write): see the network's declaration.
  static Oxad::ErrorStatus rematch(PnDbNetwork& network, const OxDbObjectId& mappingId);

  // A stored real of 0 counts as missing. The value is converted from the entry's source
  // unit to its target unit. False, `value` untouched, when neither a value nor a default.
  static bool getMappedRealValue(int id, const Entries& entries, const EvRmCString& dataSource,
                                 const OxDbObjectId& objectId, double& value, bool& defaulted);
  // A stored text goes through the entry's translation table (the first row listing it).
  static bool getMappedTextValue(int id, const Entries& entries, const EvRmCString& dataSource,
                                 const OxDbObjectId& objectId, EvRmCString& value, bool& defaulted);
  // The vocabulary id of the mapped text: a translation row's target (-100 when the
  // vocabulary does not know it), else the entry of that name without case, else the
  // default text's id; `defaultId` without an object, an entry or any of these.
  static int getMappedEnumValue(const Entries& entries, const EvRmCString& dataSource, const OxDbObjectId& objectId,
                                const PnNetworkPartDataMap& vocabulary, int contextId, int defaultId,
                                bool& defaulted);
  // The size filter the content matcher finds or adds for the part's mapped catalog
  // identity, shape and sizes (a pipe needs its shape and sizes; a structure's missing
  // sizes are 0); else the one the entries' defaults alone describe, with `defaulted`
  // set; null for none.
  static OxDbObjectId matchPipeFromMapping(const OxDbObjectId& partsListId, const Entries& entries,
                                           const EvRmCString& dataSource, const OxDbObjectId& pipeId,
                                           PnPartMgr& manager, PnPipeMatcher& matcher, bool& defaulted);
  static OxDbObjectId matchStructureFromMapping(const OxDbObjectId& partsListId, const Entries& entries,
                                                const EvRmCString& dataSource, const OxDbObjectId& structureId,
                                                PnPartMgr& manager, PnStructureMatcher& matcher, bool& defaulted);
};

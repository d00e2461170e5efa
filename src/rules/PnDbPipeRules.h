// PnDbPipeRules.h — the rule set of pipes.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "rules/PnDbNetworkPartRules.h"

class OxDbDatabase;

// Rules run on the pipes that use the set. Stored in drawings as "PN_PIPE_RULES".
class PnDbPipeRules : public PnDbNetworkPartRules {
  PN_DECLARE_MEMBERS(PnDbPipeRules)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbPipeRules() override = default;
  // The drawing's collection of these rule sets (a dictionary of the named objects
  // dictionary, made when missing and `create`) and its standard rule set "Standard",
  // made when missing and `create`; null ids when they can be neither found nor made.
  static OxDbObjectId getRulesCollectionId(OxDbDatabase* db, bool create);
  static OxDbObjectId getDefaultRulesId(OxDbDatabase* db, bool create);
};

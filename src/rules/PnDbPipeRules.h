// PnDbPipeRules.h — the rule set of pipes.
#pragma once
#include <vector>

#include "ev/EvRmCString.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "rules/PnDbNetworkPartRules.h"

class OxDbDatabase;

// Rules run on the pipes that use the set; a new set takes the catalog's two standard pipe
// rules. Stored in drawings as "PN_PIPE_RULES".
class PnDbPipeRules : public PnDbNetworkPartRules {
  PN_DECLARE_MEMBERS(PnDbPipeRules)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The framework's number of the class, the same for the life of the module.
  static std::uint16_t getClassNumber();
  static constexpr std::int32_t kCollectionKey = 289;
  static constexpr int kTypeNameStringId = 2149;
  // Legacy slope and cover attributes of sets written before the rules held them.
  static constexpr std::uint32_t kLegacyMinimumSlope = 0x0205A10C;
  static constexpr std::uint32_t kLegacySlopeUnused = 0x0205A10D;
  static constexpr std::uint32_t kLegacyMaximumSlope = 0x0205A10E;
  static constexpr std::uint32_t kLegacyMinimumCover = 0x0205A10F;
  static constexpr std::uint32_t kLegacyMaximumCover = 0x0205A111;
  static constexpr std::uint32_t kLegacyRuleFlag = 0x0305A150;

  ~PnDbPipeRules() override = default;

  static OxDbObjectId getRulesCollectionId(OxDbDatabase* db, bool create);
  static OxDbObjectId getDefaultRulesId(OxDbDatabase* db, bool create);
  static bool getRuleSetIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db);
  static OxDbObjectId getRuleSetId(const EvRmCString& key, OxDbDatabase* db, bool create, bool ignoreCase = false);
  static bool ruleSetExists(const EvRmCString& key, OxDbDatabase* db);
  static void upgradeAllRuleSets(OxDbDatabase* db = nullptr);

  void setDefaults() override;
  void addStandardRules() override;
  void upgradeLegacyRules() override;
  int getAttribute(PnAttribute& attribute, void* context) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;
};

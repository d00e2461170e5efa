// PnDbStructureRules.h — the rule set of structures.
#pragma once
#include <vector>

#include "ev/EvRmCString.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "rules/PnDbNetworkPartRules.h"

class OxDbDatabase;

// Rules run on the structures that use the set; a new set takes the catalog's two standard structure
// rules. Stored in drawings as "PN_STRUCTURE_RULES".
class PnDbStructureRules : public PnDbNetworkPartRules {
  PN_DECLARE_MEMBERS(PnDbStructureRules)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The framework's number of the class, the same for the life of the module.
  static std::uint16_t getClassNumber();
  static constexpr std::int32_t kCollectionKey = 290;
  static constexpr int kTypeNameStringId = 2151;
  // Attributes that sets read from newer drawings no longer keep.
  static constexpr std::int16_t kDropAttributesVersion = 438;

  ~PnDbStructureRules() override = default;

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

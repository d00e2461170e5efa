// PnDbNetworkPartRules.h — the base of rule sets: the list of private rule copies a part follows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "land/PnDbStyle.h"
#include "ox/OxDbObjectId.h"

// A rule set lives in its style collection and lists its rules, each a private copy under
// the drawing's rules root (adding a rule copies it). Rules run on parts that use the set,
// from the last to the first. Stored in drawings as "PN_NETWORK_PART_RULES".
class PnDbNetworkPartRules : public PnDbStyle {
  PN_DECLARE_MEMBERS(PnDbNetworkPartRules)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The framework's number of the class, the same for the life of the module.
  static std::uint16_t getClassNumber();
  static constexpr std::int16_t kRuleIdsVersion = 423;
  static constexpr int kEmptyCatalogStringId = 1034;

  ~PnDbNetworkPartRules() override = default;

  // Drops null and erased ids first (raising a read opening to write for it; an id stays
  // when that cannot be done), then copies the list out.
  virtual void getRuleIds(std::vector<OxDbObjectId>& ids);
  std::vector<OxDbObjectId> getRuleIds() {
    std::vector<OxDbObjectId> ids;
    getRuleIds(ids);
    return ids;
  }
  // Clears the list and adds a copy of each rule (W).
  virtual Oxad::ErrorStatus setRuleIds(const std::vector<OxDbObjectId>& ids);
  // Appends a private copy of the rule (W); false for an id that gives no copy.
  virtual bool addRule(const OxDbObjectId& ruleId);
  // Takes the rule out of the list and out of the rules root (W).
  virtual bool removeRule(const OxDbObjectId& ruleId);
  virtual int getRuleCount() const;
  Oxad::ErrorStatus clearRuleIds();
  Oxad::ErrorStatus removeAllRules();
  // Adds a copy of the catalog rule of the item id (W), making the item's template under
  // the rules root on first use; false when the catalog lacks the item.
  bool addCatalogRule(const std::wstring& itemId);
  // The set kind's standard rules from the catalog; nothing here.
  virtual void addStandardRules() {}
  // The upgrade of sets read from older drawings; nothing here.
  virtual void upgradeLegacyRules() {}

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

protected:
  // The version the set was last read at from a drawing file (0 for a new set).
  std::uint16_t m_readVersion = 0;

private:
  std::vector<OxDbObjectId> m_ruleIds;
};

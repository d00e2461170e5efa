// PnDbNetworkPartRules.cpp — a rule set's list of private rule copies, catalog rules and filing.
#include "rules/PnDbNetworkPartRules.h"

#include <algorithm>

#include "ev/EvClassNumbers.h"
#include "ev/EvOpenScope.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "pnv/PnMessageService.h"
#include "pnv/PnvNameRegistry.h"
#include "rules/PnDbNetworkRule.h"
#include "rules/PnXmlPipeRuleCatalog.h"

// Keeps the ordered list of rule ids of a set. Rules enter through addRule, which has
// PnDbNetworkRule copy the given rule under the drawing's rules root and lists the copy;
// setRuleIds and addCatalogRule both go through it. removeRule takes a rule out of the root and
// then out of the list. Changes need the set open for write, and the rule and root objects are
// opened in short scopes that end before another method opens them. The DWG filer carries the list
// from kRuleIdsVersion on, while the DXF filer gets only the base data and a subclass marker.
PN_DEFINE_DB_CLASS(PnDbNetworkPartRules, PnDbStyle, L"PN_NETWORK_PART_RULES", PnProxy::kObject, 25, 2058, 1210)

namespace {

constexpr wchar_t kOwnSubclassMarker[] = L"PnDbNetworkPartRules";
constexpr int kInformationMessage = 1;

bool isDead(const OxDbObjectId& id) { return id.isNull() || id.isErased() || id.isEffectivelyErased(); }

}  // namespace

// The output is emptied before the read check, so a set that cannot be read gives an empty list
// rather than stale ids.
void PnDbNetworkPartRules::getRuleIds(std::vector<OxDbObjectId>& ids) {
  ids.clear();
  if (assertReadEnabled() != Oxad::eOk) return;
  // Dead ids leave the list only when the read opening can be raised to write for it; a
  // set already open for write hands them out.
  for (std::size_t i = 0; i < m_ruleIds.size();) {
    if (isDead(m_ruleIds[i]) && !isWriteEnabled() && upgradeOpen() == Oxad::eOk) {
      // No step forward follows the erase, since the next id has moved into slot i: with [A, dead,
      // B] and i = 1, B is tested next, still at i = 1. Going back to read lets the next dead id
      // pass the isWriteEnabled test again.
      m_ruleIds.erase(m_ruleIds.begin() + static_cast<std::ptrdiff_t>(i));
      downgradeOpen();
      continue;
    }
    ++i;
  }
  ids = m_ruleIds;
}

Oxad::ErrorStatus PnDbNetworkPartRules::setRuleIds(const std::vector<OxDbObjectId>& ids) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_ruleIds.clear();
  // Ids that give no copy are passed over without a status, so the list can end up shorter than
  // ids.
  for (const OxDbObjectId& id : ids) addRule(id);
  return Oxad::eOk;
}

bool PnDbNetworkPartRules::addRule(const OxDbObjectId& ruleId) {
  if (assertWriteEnabled() != Oxad::eOk || ruleId.isNull() || !ruleId.isValid()) return false;
  const OxDbObjectId copy = PnDbNetworkRule::createCopy(ruleId, ruleId.database());
  if (copy.isNull()) return false;
  m_ruleIds.push_back(copy);
  return true;
}

bool PnDbNetworkPartRules::removeRule(const OxDbObjectId& ruleId) {
  if (assertWriteEnabled() != Oxad::eOk) return false;
  const OxDbObjectId root = PnDbNetworkRule::getRulesRootId(database(), true);
  if (root.isNull() || ruleId.isNull() || !ruleId.isValid()) return false;
  std::wstring key;
  std::wstring name;
  {
    // The write opening is needed because getName stores the name it finds. The block ends before
    // removeFromRoot, which has the node erase the rule.
    EvWriteScope<PnDbNetworkRule> rule(ruleId);
    if (!rule.isOpen()) return false;
    key = rule->getKeyText();
    rule->getName(name);
  }
  PnDbNetworkRule::removeFromRoot(root, key);
  if (name != key) PnDbNetworkRule::removeFromRoot(root, name);
  const auto found = std::find(m_ruleIds.begin(), m_ruleIds.end(), ruleId);
  if (found == m_ruleIds.end()) return false;
  m_ruleIds.erase(found);
  return true;
}

int PnDbNetworkPartRules::getRuleCount() const {
  // Dead ids that getRuleIds has not dropped yet are counted too.
  return isReadEnabled() ? static_cast<int>(m_ruleIds.size()) : 0;
}

Oxad::ErrorStatus PnDbNetworkPartRules::clearRuleIds() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Only the list is emptied; the copies stay under the rules root, unlike in removeAllRules.
  m_ruleIds.clear();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkPartRules::removeAllRules() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // removeRule erases from m_ruleIds, which would upset a loop over the list itself. The clear
  // afterwards drops ids whose removal failed, such as a rule that could not be opened.
  const std::vector<OxDbObjectId> snapshot = m_ruleIds;
  for (const OxDbObjectId& id : snapshot) removeRule(id);
  m_ruleIds.clear();
  return Oxad::eOk;
}

bool PnDbNetworkPartRules::addCatalogRule(const std::wstring& itemId) {
  if (assertWriteEnabled() != Oxad::eOk) return false;
  PnXmlPipeRuleCatalog& catalog = PnXmlPipeRuleCatalog::instance();
  if (catalog.load(false).empty()) {
    const std::wstring text(loadModuleString(kEmptyCatalogStringId));
    PnMessageService::show(kInformationMessage, text, text);
    return false;
  }
  const PnXmlPipeRuleTransient* item = catalog.findById(itemId);
  if (item == nullptr) return false;
  const OxDbObjectId rootId = PnDbNetworkRule::getRulesRootId(database(), true);
  if (rootId.isNull()) return false;
  const std::int32_t key = PnvNameRegistry::instance().idOf(itemId);
  OxDbObjectId templateId;
  {
    // A read opening is enough to look for the template. The scope ends with this block so that
    // the root can be opened for write below.
    EvReadScope<PnDbTreeNode> root(rootId);
    if (!root.isOpen()) return false;
    templateId = root->findChild(key);
  }
  if (templateId.isNull()) {
    // The item's template: one per catalog item ever used, keyed by the item id.
    EvWriteScope<PnDbTreeNode> root(rootId);
    if (!root.isOpen()) return false;
    auto* rule = new PnDbNetworkRule;
    rule->setClassName(item->macro);
    rule->setScriptPath(item->module);
    rule->setParameters(item->parameters);
    rule->setCatalogId(itemId);
    rule->setName(item->name);
    if (root->addChild(templateId, rule, key) != Oxad::eOk) {
      delete rule;
      return true;
    }
  }
  // Both root scopes have ended by now, as createCopy opens the template and the root for write
  // itself. The set lists the copy, not the template.
  addRule(templateId);
  return true;
}

Oxad::ErrorStatus PnDbNetworkPartRules::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbStyle::vexOutFields(filer, version); es != Oxad::eOk) return es;
  if (version >= kRuleIdsVersion) {
    filer->writeUInt32(static_cast<std::uint32_t>(m_ruleIds.size()));
    for (const OxDbObjectId& id : m_ruleIds) filer->writeHardPointerId(OxDbHardPointerId(id));
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbNetworkPartRules::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbStyle::vexInFields(filer, version); es != Oxad::eOk) return es;
  if (version >= kRuleIdsVersion) {
    std::uint32_t count = 0;
    if (filer->readUInt32(&count) != Oxad::eOk) return filer->filerStatus();
    // A count the record cannot hold is damage: nothing is made of it.
    if (count > filer->bytesLeft()) return Oxad::eInvalidInput;
    // Ids are gathered in a local vector and moved in only after the last status check, so a
    // failed read leaves the list as it was.
    std::vector<OxDbObjectId> ids;
    for (std::uint32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
      OxDbHardPointerId id;
      filer->readHardPointerId(&id);
      ids.push_back(id);
    }
    if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
    m_ruleIds = std::move(ids);
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbNetworkPartRules::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbStyle::zexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeSubclassMarker(kOwnSubclassMarker);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbNetworkPartRules::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbStyle::zexInFields(filer, version); es != Oxad::eOk) return es;
  return filer->atSubclassData(kOwnSubclassMarker) ? filer->filerStatus() : Oxad::eBadDxfSequence;
}

std::uint16_t PnDbNetworkPartRules::getClassNumber() { return EvClassNumbers::numberOf(desc()); }

// PnRuleSetCollection.cpp — the rule-set collections of a drawing, and the parts lists' slots for the standard sets.
#include "rules/PnRuleSetCollection.h"

#include "partslist/PnPartsListSlots.h"
#include "rules/PnDbPipeRules.h"
#include "rules/PnDbStructureRules.h"

namespace {

// Finds or creates a drawing's two rule set dictionaries and offers the standard sets to the parts
// lists. The pipe and structure methods differ only in key and class, and standardId goes through
// collectionId first. The keys name entries in the drawing, so a changed key would no longer find
// existing sets.
constexpr wchar_t kPipeRulesKey[] = L"PN_PIPE_RULE_SETS";
constexpr wchar_t kStructureRulesKey[] = L"PN_STRUCTURE_RULE_SETS";

const bool g_slotsFilled = [] {
  pnPartsListSlots().defaultPipeRulesId = &PnDbPipeRules::getDefaultRulesId;
  pnPartsListSlots().defaultStructureRulesId = &PnDbStructureRules::getDefaultRulesId;
  return true;
}();

}  // namespace

OxDbObjectId PnRuleSetCollection::collectionId(OxDbDatabase* db, const wchar_t* key, bool create) {
  if (db == nullptr) return OxDbObjectId::kNull;
  OxDbObjectId id;
  {
    // The block closes this read opening before the same dictionary is opened for write below.
    EvReadScope<OxDbDictionary> named(db->namedObjectsDictionaryId());
    if (!named.isOpen()) return OxDbObjectId::kNull;
    if (named->getAt(key, id) == Oxad::eOk || !create) return id;
  }
  EvWriteScope<OxDbDictionary> named(db->namedObjectsDictionaryId());
  if (!named.isOpen()) return OxDbObjectId::kNull;
  auto* collection = new OxDbDictionary;
  // Once setAt succeeds the dictionary belongs to the drawing and is closed, not deleted; after a
  // failure it is still owned here.
  if (named->setAt(key, collection, id) != Oxad::eOk) {
    delete collection;
    return OxDbObjectId::kNull;
  }
  collection->close();
  return id;
}

OxDbObjectId PnDbPipeRules::getRulesCollectionId(OxDbDatabase* db, bool create) {
  return PnRuleSetCollection::collectionId(db, kPipeRulesKey, create);
}

OxDbObjectId PnDbPipeRules::getDefaultRulesId(OxDbDatabase* db, bool create) {
  return PnRuleSetCollection::standardId<PnDbPipeRules>(db, kPipeRulesKey, create);
}

OxDbObjectId PnDbStructureRules::getRulesCollectionId(OxDbDatabase* db, bool create) {
  return PnRuleSetCollection::collectionId(db, kStructureRulesKey, create);
}

OxDbObjectId PnDbStructureRules::getDefaultRulesId(OxDbDatabase* db, bool create) {
  return PnRuleSetCollection::standardId<PnDbStructureRules>(db, kStructureRulesKey, create);
}

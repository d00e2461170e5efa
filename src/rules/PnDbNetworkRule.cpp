// PnDbNetworkRule.cpp — a rule's members, filing, paths, name, copies, rules root and audit.
#include "rules/PnDbNetworkRule.h"

#include "ev/EvOpenScope.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbHostApplicationServices.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvNameRegistry.h"
#include "rules/PnRuleContent.h"
#include "rules/PnXmlPipeRuleCatalog.h"
#include "siblings/PnDotNetUtils.h"
#include "win/WinFile.h"
#include "win/WinGuid.h"
#include "win/WinPath.h"

// Holds a rule's script path, class name, parameters and a few plain values, and manages the rules
// root, a node of this same class whose children are catalog templates and private copies. Getters
// and setters check how the rule is open, while filing works on the members directly. createCopy
// gathers the source's values, closes it, and adds a new rule to the root under a fresh GUID key.
// Script paths are resolved against the current content folder when they are handed out, saved or
// copied. audit and convertToDotNet point a rule at the managed assembly once Verify has accepted
// the class.
PN_DEFINE_DB_CLASS(PnDbNetworkRule, PnDbXTreeNode, L"PN_NETWORK_RULE", PnProxy::kObject, 25, 2059, -1)

namespace {

constexpr wchar_t kOwnSubclassMarker[] = L"PnDbNetworkRule";

// Getters without a status to return fall back on this, so 0 or an empty text can mean either the
// stored value or a rule that is not open for read.
bool hasRead(const OxDbObject& object) { return object.isReadEnabled(); }

}  // namespace

// --- Members. --------------------------------------------------------------------------------

std::int32_t PnDbNetworkRule::getInteger1() const { return hasRead(*this) ? m_integer1 : 0; }
std::int32_t PnDbNetworkRule::getInteger2() const { return hasRead(*this) ? m_integer2 : 0; }
std::int32_t PnDbNetworkRule::getInteger3() const { return hasRead(*this) ? m_integer3 : 0; }

Oxad::ErrorStatus PnDbNetworkRule::setInteger1(std::int32_t value) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_integer1 = value;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkRule::setInteger2(std::int32_t value) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_integer2 = value;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkRule::setInteger3(std::int32_t value) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_integer3 = value;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkRule::getClassName(std::wstring& className) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  className = m_className;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkRule::setClassName(const std::wstring& className) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_className = className;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkRule::getScriptPath(std::wstring& path) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  path = resolvedScriptPath();
  return Oxad::eOk;
}

std::wstring PnDbNetworkRule::resolvedScriptPath() const {
  // A script that lies in the content folder follows the current installation's folder.
  const std::wstring folder = PnRuleContent::expand(PnRuleContent::kPlaceholder);
  // Only the file name of the stored path is matched: with the folder C:\Content, a stored
  // D:\Old\Rules.dll gives C:\Content\Rules.dll if that file exists, and otherwise the stored path
  // stays in use.
  const std::wstring stored = PnRuleContent::singleSeparators(m_scriptPath);
  const std::wstring name = winPathName(stored);
  std::wstring candidate;
  // Getting the placeholder back from expand means there is no folder to look in, and a path
  // without a file name has nothing to look for; both leave the stored path in use.
  if (folder != PnRuleContent::kPlaceholder && !name.empty()) candidate = winPathJoin(folder, name);
  return PnRuleContent::singleSeparators(!candidate.empty() && winFileExists(candidate) ? candidate : m_scriptPath);
}

Oxad::ErrorStatus PnDbNetworkRule::setScriptPath(const std::wstring& path) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_scriptPath = path;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkRule::getScript(std::wstring& path, std::wstring& className) const {
  if (const Oxad::ErrorStatus es = getScriptPath(path); es != Oxad::eOk) return es;
  className = m_className;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkRule::setScript(const std::wstring& path, const std::wstring& className) {
  // One check covers both members, so path and class name change together or not at all.
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_scriptPath = path;
  m_className = className;
  return Oxad::eOk;
}

std::wstring PnDbNetworkRule::getText3() const { return hasRead(*this) ? m_text3 : std::wstring(); }

Oxad::ErrorStatus PnDbNetworkRule::setText3(const std::wstring& text) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_text3 = text;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkRule::getReferencedId(OxDbObjectId& id) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  id = m_referencedId;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkRule::setReferencedId(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // A null id is refused, so a reference can be replaced here but not cleared.
  if (id.isNull() || !id.isValid()) return Oxad::eInvalidReferenceId;
  m_referencedId = id;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkRule::getCatalogId(std::wstring& id) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  id = m_catalogId;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkRule::setCatalogId(const std::wstring& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_catalogId = id;
  return Oxad::eOk;
}

// Asks for write although it is a getter, because the name it finds is stored at the end. The
// stored attribute comes first, then the key text, which gives way to the name of a catalog item
// with that key: key R7 with a catalog item named Slope gives Slope. A rule with none of these
// gives an empty name and still eOk.
Oxad::ErrorStatus PnDbNetworkRule::getName(std::wstring& name) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  PnAttribute value(kRuleNameAttribute);
  name = PnDbXTreeNode::getAttribute(value, nullptr) ? std::wstring(value.text()) : std::wstring();
  if (name.empty()) {
    name = getKeyText();
    if (!name.empty())
      if (const PnXmlPipeRuleTransient* item = PnXmlPipeRuleCatalog::instance().findById(name)) name = item->name;
  }
  if (!name.empty()) setName(name);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkRule::setName(const std::wstring& name) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  PnAttribute value(kRuleNameAttribute);
  value.setText(name);
  return setAttribute(value, nullptr) ? Oxad::eOk : Oxad::eInvalidInput;
}

std::wstring PnDbNetworkRule::getKeyText() const {
  const std::int32_t key = getNameId();
  return key == PnvNameRegistry::kNoName ? std::wstring() : std::wstring(PnvNameRegistry::instance().nameOf(key));
}

Oxad::ErrorStatus PnDbNetworkRule::setKeyText(const std::wstring& key) {
  return setNameId(PnvNameRegistry::instance().idOf(key));
}

Oxad::ErrorStatus PnDbNetworkRule::getParameters(PnRuleParameterSet& parameters) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  parameters = m_parameters;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkRule::setParameters(const PnRuleParameterSet& parameters) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_parameters = parameters;
  return Oxad::eOk;
}

// --- Filing. ---------------------------------------------------------------------------------

Oxad::ErrorStatus PnDbNetworkRule::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // vexInFields reads in this same order, so a field added or moved here must change there too,
  // behind a version test if older drawings are to stay readable.
  filer->writeHardPointerId(OxDbHardPointerId(m_referencedId));
  filer->writeInt32(m_integer1);
  filer->writeInt32(m_integer2);
  filer->writeInt32(m_integer3);
  filer->writeString(m_className);
  // A save files the rule without opening it: the resolved path comes from the member, not the getter.
  filer->writeString(resolvedScriptPath());
  filer->writeString(m_text3);
  if (version >= kParametersVersion)
    if (const Oxad::ErrorStatus es = m_parameters.dwgOutFields(filer, version); es != Oxad::eOk) return es;
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbNetworkRule::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::vexInFields(filer, version); es != Oxad::eOk) return es;
  OxDbHardPointerId referenced;
  filer->readHardPointerId(&referenced);
  filer->readInt32(&m_integer1);
  filer->readInt32(&m_integer2);
  filer->readInt32(&m_integer3);
  filer->readString(&m_className);
  filer->readString(&m_scriptPath);
  filer->readString(&m_text3);
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  m_referencedId = referenced;
  if (version >= kParametersVersion) {
    if (const Oxad::ErrorStatus es = m_parameters.dwgInFields(filer, version); es != Oxad::eOk) return es;
    // Only drawing files hold legacy keys; undo and copy data is always current.
    if (version < kCurrentKeysVersion && filer->filerType() == OxDb::kFileFiler) {
      const std::wstring ruleClass = m_className;
      // Each kind has its own map, converted in the order listed; absent and empty maps are passed
      // over.
      for (const int kind : {6, 1, 3, 2, 5, 7, 4, 8})
        if (PnCorvelScriptParamMap* map = m_parameters.map(kind); map != nullptr && !map->isEmpty())
          convertLegacyParameters(getLegacyNameMaps(), *map, false, kind, &ruleClass);
    }
  } else {
    // Data from before kParametersVersion has no parameters, so those the object already held are
    // dropped rather than kept beside the newly read fields.
    m_parameters.clear();
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbNetworkRule::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::zexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeSubclassMarker(kOwnSubclassMarker);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbNetworkRule::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::zexInFields(filer, version); es != Oxad::eOk) return es;
  if (!filer->atSubclassData(kOwnSubclassMarker)) return Oxad::eBadDxfSequence;
  return filer->filerStatus();
}

int PnDbNetworkRule::getAttribute(PnAttribute& attribute, void* context) const {
  if (attribute.id() == kTypeNameAttribute) {
    attribute.setText(loadModuleString(kTypeNameStringId));
    return 1;
  }
  return PnDbXTreeNode::getAttribute(attribute, context);
}

// --- Audit and conversion. -------------------------------------------------------------------

std::wstring PnDbNetworkRule::defaultAssemblyPath() {
  return PnRuleContent::singleSeparators(
      PnRuleContent::expand(std::wstring(PnRuleContent::kPlaceholder) + L"/" + PnDotNetUtils::kAssemblyName));
}

Oxad::ErrorStatus PnDbNetworkRule::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus base = PnDbXTreeNode::audit(info);
  std::wstring path;
  getScriptPath(path);
  // The script must be an existing file, not a folder, and have an extension. A rule without a
  // class name is not reported, which covers the rules root, as getRulesRootId creates it with no
  // script.
  const bool valid = winFileExists(path) && !winIsDirectory(path) && !winPathExtension(path).empty();
  if (valid || m_className.empty() || info == nullptr) return base;
  info->errorsFound(1);
  bool fixed = false;
  if (info->fixErrors()) {
    // The part after the first dot is used: Pack.Slope gives Slope, and Pack.Slope.Main gives
    // Slope.Main. When the first dot is the first or last character, the name stays whole.
    std::wstring word = m_className;
    if (const std::size_t dot = word.find(L'.'); dot != std::wstring::npos && dot != 0 && dot + 1 != word.size())
      word = word.substr(dot + 1);
    const std::wstring assembly = defaultAssemblyPath();
    const std::wstring managedClass = kClassPrefix + word;
    // The write check comes last, so it is made only for a managed class that Verify accepted. If
    // either test fails, the members stay as they are and the error is reported as left.
    if (PnDotNetUtils::Verify(assembly, managedClass, L"ValidateRule") && assertWriteEnabled() == Oxad::eOk) {
      m_scriptPath = assembly;
      m_className = managedClass;
      info->errorsFixed(1);
      fixed = true;
    }
  }
  return fixed ? Oxad::eFixedAllErrors : Oxad::eLeftErrorsUnfixed;
}

// Only a VBA script is converted. The managed class is built from the part before the first dot:
// Slope.Main gives kClassPrefix followed by Slope. The members are assigned after Verify has
// accepted that class, so kNotConverted leaves the rule unchanged.
int PnDbNetworkRule::convertToDotNet() {
  if (assertWriteEnabled() != Oxad::eOk) return kNotConverted;
  const int kind = getScriptType();
  if (kind == kManagedScript) return kAlreadyManaged;
  if (kind != kVbaScript) return kNotConverted;
  const std::size_t dot = m_className.find(L'.');
  const std::wstring managedClass =
      kClassPrefix + (dot == std::wstring::npos ? std::wstring() : m_className.substr(0, dot));
  const std::wstring assembly = defaultAssemblyPath();
  if (!PnDotNetUtils::Verify(assembly, managedClass, L"ValidateRule")) return kNotConverted;
  m_scriptPath = assembly;
  m_className = managedClass;
  return kConverted;
}

// --- Statics. --------------------------------------------------------------------------------

std::wstring PnDbNetworkRule::makeParameterKey(const std::wstring& className, const std::wstring& parameterKey) {
  return className + L"." + parameterKey;
}

// Undoes makeParameterKey by splitting at the last dot, so a class name may contain dots but a
// parameter key may not: A.B.Width gives A.B and Width. Without a dot, or with nothing after the
// last one, both parts come back empty.
std::wstring PnDbNetworkRule::splitParameterKey(const std::wstring& key, std::wstring& parameterKey) {
  const std::size_t dot = key.rfind(L'.');
  if (dot == std::wstring::npos || dot + 1 == key.size()) {
    parameterKey.clear();
    return {};
  }
  parameterKey = key.substr(dot + 1);
  return key.substr(0, dot);
}

// Looks under a read opening first and opens the tree root for write only to create the node. With
// create false, a missing rules root gives the null id.
OxDbObjectId PnDbNetworkRule::getRulesRootId(OxDbDatabase* db, bool create) {
  const OxDbObjectId treeRoot = PnDbTreeNode::getRootId(db, create);
  if (treeRoot.isNull()) return OxDbObjectId::kNull;
  {
    EvReadScope<PnDbTreeNode> root(treeRoot);
    if (!root.isOpen()) return OxDbObjectId::kNull;
    if (const OxDbObjectId found = root->findChild(kRulesRootKey); !found.isNull() || !create) return found;
  }
  EvWriteScope<PnDbTreeNode> root(treeRoot);
  if (!root.isOpen()) return OxDbObjectId::kNull;
  // The root is itself a rule object used as a container, with no script or class name set.
  auto* rules = new PnDbNetworkRule;
  OxDbObjectId id;
  // Added children are closed by their node.
  if (root->addChild(id, rules, kRulesRootKey) != Oxad::eOk) {
    delete rules;
    return OxDbObjectId::kNull;
  }
  return id;
}

// The list holds catalog templates as well as private copies, since both are children of the rules
// root. A null db means the working database. False stands both for a root that could not be
// opened and for one without children; the root is not created here.
bool PnDbNetworkRule::getAllRuleIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  ids.clear();
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  const EvReadScope<PnDbTreeNode> root(getRulesRootId(db, false));
  if (!root.isOpen()) return false;
  ids = root->getChildIds();
  return !ids.empty();
}

// Opens the root for write itself, so a caller must not hold it open. A key unknown to the
// registry cannot name a child and gives false before the root is touched.
bool PnDbNetworkRule::removeFromRoot(const OxDbObjectId& rootId, const std::wstring& key) {
  if (key.empty()) return false;
  const std::int32_t nameId = PnvNameRegistry::instance().findId(key);
  if (nameId == PnvNameRegistry::kNoName) return false;
  EvWriteScope<PnDbTreeNode> root(rootId);
  if (!root.isOpen()) return false;
  const OxDbObjectId child = root->findChild(nameId);
  if (child.isNull()) return false;
  return root->removeChild(child) == Oxad::eOk;  // the node erases it
}

// The copy takes the class name, resolved script path, name and parameters; the integers, m_text3
// and the reference are not carried over. A null target means the source's own database. A source
// for which no name is found gives no copy.
OxDbObjectId PnDbNetworkRule::createCopy(const OxDbObjectId& ruleId, OxDbDatabase* target) {
  if (ruleId.isNull()) return OxDbObjectId::kNull;
  std::wstring className;
  std::wstring path;
  std::wstring name;
  PnRuleParameterSet parameters;
  {
    EvWriteScope<PnDbNetworkRule> source(ruleId);  // the name may be stored on the way
    if (source.isOpen()) {
      className = source->m_className;
      source->getScriptPath(path);
      source->getName(name);
      parameters = source->m_parameters;
    } else {
      // A source that cannot be opened for write is still copied. getName would ask for write, so
      // the attribute and then the key text are read directly, without trying the catalog and
      // without storing the result.
      EvReadScope<PnDbNetworkRule> readOnly(ruleId);
      if (!readOnly.isOpen()) return OxDbObjectId::kNull;
      className = readOnly->m_className;
      readOnly->getScriptPath(path);
      PnAttribute value(kRuleNameAttribute);
      if (readOnly->PnDbXTreeNode::getAttribute(value, nullptr)) name = value.text();
      if (name.empty()) name = readOnly->getKeyText();
      parameters = readOnly->m_parameters;
    }
  }
  if (name.empty()) return OxDbObjectId::kNull;
  // A fresh GUID serves as both key and catalog id, so several copies of one rule can lie side by
  // side under the root.
  WinGuid guid;
  if (!winCreateGuid(guid)) return OxDbObjectId::kNull;
  const std::wstring key = guid.toString(false);
  const OxDbObjectId rootId = getRulesRootId(target != nullptr ? target : ruleId.database(), true);
  if (rootId.isNull()) return OxDbObjectId::kNull;
  // Takes out a child already under the key. It has to come before the scope below, because
  // removeFromRoot opens the root itself.
  removeFromRoot(rootId, key);
  EvWriteScope<PnDbTreeNode> root(rootId);
  if (!root.isOpen()) return OxDbObjectId::kNull;
  auto* copy = new PnDbNetworkRule;
  copy->m_catalogId = key;
  copy->m_className = className;
  copy->m_scriptPath = path;
  copy->m_parameters = parameters;
  copy->setName(name);
  OxDbObjectId id;
  if (root->addChild(id, copy, PnvNameRegistry::instance().idOf(key)) != Oxad::eOk) {
    // A copy that the root did not take has no owner, so it is deleted here.
    delete copy;
    return OxDbObjectId::kNull;
  }
  return id;
}

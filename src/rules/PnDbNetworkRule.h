// PnDbNetworkRule.h — one design rule: its script, its class, its parameters, filing and running.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "ox/OxAxOleLinkManager.h"
#include "ox/OxDbObjectId.h"
#include "pnv/PnDbXTreeNode.h"
#include "pnv/PnRuleParameterSet.h"
#include "pnv/PnRuleParameterSetParams.h"

class OxDbAuditInfo;
class OxDbDatabase;
class PnCorvelScriptParamMap;

// A rule names a script (a managed assembly, ".dll", or a VBA project, ".dvb"), the class
// or macro prefix in it and the rule's parameters. Every rule of a drawing is a child of
// the rules root node (itself an empty rule under the object-tree root, key 326), keyed by
// its identity text (a catalog item id for a catalog template, a fresh GUID for a copy).
// Rule sets own private copies. Stored in drawings as "PN_NETWORK_RULE".
class PnDbNetworkRule : public PnDbXTreeNode, public PnRuleParameterSetParams {
  PN_DECLARE_MEMBERS(PnDbNetworkRule)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The key of the rules root under the object-tree root.
  static constexpr std::int32_t kRulesRootKey = 326;
  static constexpr std::uint32_t kRuleNameAttribute = 0x04001005;
  static constexpr std::uint32_t kTypeNameAttribute = 0x04001060;
  static constexpr int kTypeNameStringId = 2150;
  // Filing: parameters are filed from this version on; keys before the current-keys
  // version are legacy names.
  static constexpr std::int16_t kParametersVersion = 423;
  static constexpr std::int16_t kCurrentKeysVersion = 1103;
  static constexpr const wchar_t* kClassPrefix = L"PipeNetworkRule.";
  // Script kinds.
  enum ScriptKind : int { kNoScript = 0, kManagedScript = 1, kVbaScript = 2 };
  // Results of convertToDotNet.
  enum ConvertResult : int { kConverted = 0, kNotConverted = 1, kAlreadyManaged = 2 };
  // runScript's answer when VBA is refused.
  static constexpr int kVbaRefused = 2;
  // The document interface that offers the automation application.
  static constexpr const wchar_t* kVbaDocumentInterfaceId = L"{C5F0E321-B751-49D5-BAAC-DDC2FA67C6D8}";
  // The macro host's status for a macro that stopped with its own error.
  static constexpr OxAx::Status kVbaMacroError = static_cast<OxAx::Status>(0x800A9C64u);

  ~PnDbNetworkRule() override = default;

  // --- Members (R getters, W setters). ---
  std::int32_t getInteger1() const;
  Oxad::ErrorStatus setInteger1(std::int32_t value);
  std::int32_t getInteger2() const;
  Oxad::ErrorStatus setInteger2(std::int32_t value);
  virtual std::int32_t getInteger3() const;
  virtual Oxad::ErrorStatus setInteger3(std::int32_t value);
  virtual Oxad::ErrorStatus getClassName(std::wstring& className) const;
  virtual Oxad::ErrorStatus setClassName(const std::wstring& className);
  std::wstring className() const { return m_className; }
  // The content folder's copy of the stored file when it has one, else the stored text;
  // doubled separators made single.
  virtual Oxad::ErrorStatus getScriptPath(std::wstring& path) const;
  virtual Oxad::ErrorStatus setScriptPath(const std::wstring& path);
  virtual Oxad::ErrorStatus getScript(std::wstring& path, std::wstring& className) const;
  virtual Oxad::ErrorStatus setScript(const std::wstring& path, const std::wstring& className);
  std::wstring getText3() const;
  Oxad::ErrorStatus setText3(const std::wstring& text);
  virtual Oxad::ErrorStatus getReferencedId(OxDbObjectId& id) const;
  // A null or invalid id is refused (eInvalidReferenceId), nothing changes.
  virtual Oxad::ErrorStatus setReferencedId(const OxDbObjectId& id);
  Oxad::ErrorStatus getCatalogId(std::wstring& id) const;
  Oxad::ErrorStatus setCatalogId(const std::wstring& id);
  // The rule name; without one the key text, or the catalog item's name when the key is a
  // catalog item id; a name found so is stored (W).
  Oxad::ErrorStatus getName(std::wstring& name);
  Oxad::ErrorStatus setName(const std::wstring& name);
  // The key text under the rules root.
  std::wstring getKeyText() const;
  Oxad::ErrorStatus setKeyText(const std::wstring& key);
  Oxad::ErrorStatus getParameters(PnRuleParameterSet& parameters) const;
  PnRuleParameterSet getParameters() const { return m_parameters; }
  virtual Oxad::ErrorStatus setParameters(const PnRuleParameterSet& parameters);

  // --- Running (R; setInputParameters W). Results as the scripts' runners give them. ---
  virtual int applyRule();
  virtual int validateRule();
  virtual int getInputParameters();
  virtual int setInputParameters(const PnRuleParameterSet& parameters);
  virtual int getOutputParameters();
  virtual int runScript(const std::wstring& method, bool transaction);
  int getScriptType() const;
  int runDotNetScript(const std::wstring& method, bool transaction);
  int runVBAScript(const std::wstring& method);
  // The automation application of the drawing's document, for the caller to keep or drop:
  // kFail without an OLE link manager or a document for the drawing, else the status of
  // the interface query or of the application property.
  static OxAx::Status getVBAApplication(std::shared_ptr<OxAxApplication>& application, OxDbDatabase* db);
  // A VBA rule becomes the default managed rule (W).
  int convertToDotNet();

  // --- IPnRuntimeParams, on the rule's parameters (reads need read access). ---
  OxDbObject* getOwner() const override { return const_cast<PnDbNetworkRule*>(this); }

  // --- Host and framework. ---
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;
  int getAttribute(PnAttribute& attribute, void* context) const override;

  // --- Statics. ---
  // A copy of the rule under the rules root of `target` (the source's drawing when null):
  // fresh GUID key, the source's class, resolved path, name and parameters; null when the
  // source does not open as a rule, has no name, or the target has no rules root.
  static OxDbObjectId createCopy(const OxDbObjectId& ruleId, OxDbDatabase* target = nullptr);
  static OxDbObjectId getRulesRootId(OxDbDatabase* db, bool create);
  // The rules under the root (the working drawing when null); true when there is one.
  static bool getAllRuleIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db = nullptr);
  static std::wstring makeParameterKey(const std::wstring& className, const std::wstring& parameterKey);
  // Split at the last "." that is not the last character: the class name, and the
  // parameter key into `parameterKey`; both empty otherwise.
  static std::wstring splitParameterKey(const std::wstring& key, std::wstring& parameterKey);
  // The managed default of the content folder: its assembly path, expanded.
  static std::wstring defaultAssemblyPath();
  // Removes the child of `key` from the rules root; true when there was one.
  static bool removeFromRoot(const OxDbObjectId& rootId, const std::wstring& key);

  // --- Legacy names (the conversions of drawings before the current keys). ---
  struct LegacyNameMaps {
    std::map<std::wstring, std::wstring> names;      // English name -> id text
    std::map<std::wstring, std::wstring> keyCache;   // old key -> new key
    std::map<std::wstring, std::wstring> partKeyCache;
  };
  static LegacyNameMaps& getLegacyNameMaps();
  static bool convertLegacyParameterKey(LegacyNameMaps& maps, const std::wstring& oldKey, std::wstring& newKey,
                                        int kind, const std::wstring* ruleClass);
  static bool convertLegacyPartParameterKey(LegacyNameMaps& maps, const std::wstring& oldKey, std::wstring& newKey,
                                            int kind);
  static void convertLegacyParameters(LegacyNameMaps& maps, PnCorvelScriptParamMap& map, bool perPart, int kind,
                                      const std::wstring* ruleClass);
  static void convertLegacyRuleSet(LegacyNameMaps& maps, PnRuleParameterSet& set, bool perPart,
                                   const std::wstring* ruleClass);
  // The display text of a legacy id: the rule-scripts string of that number, else the id.
  static std::wstring getLegacyDisplayText(const std::wstring& id);

protected:
  const PnRuleParameterSet& ruleParameterSet() const override { return m_parameters; }
  PnRuleParameterSet& ruleParameterSetForWrite() override { return m_parameters; }
  bool recordParameterChange() override { return assertWriteEnabled() == Oxad::eOk; }

private:
  // The stored path, following the current content folder when the script lies there.
  std::wstring resolvedScriptPath() const;

  std::int32_t m_integer1 = 0;
  std::int32_t m_integer2 = 0;
  std::int32_t m_integer3 = 0;
  std::wstring m_className;
  std::wstring m_scriptPath;
  std::wstring m_text3;
  OxDbObjectId m_referencedId;
  std::wstring m_catalogId;
  PnRuleParameterSet m_parameters;
};

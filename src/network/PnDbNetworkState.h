// PnDbNetworkState.h — the network runtime state of a drawing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "pnv/PnAttributeBinBase.h"
#include "pnv/PnDbRuntimeState.h"

class IPnRuntimeParams;
class PnRuleParameter;
class PnRuleParameterSet;
class PnvRuntimeStateContainer;
struct WinGuid;

// The context design rules run in, one per drawing: the pipe, structure and part being
// processed and the current rule's parameters, which rule scripts and the command modules
// read and set through the operations below (each checks read or write access and
// forwards to PnImpNetworkState). It lives in the base services' runtime-state container
// of the drawing, never in the drawing itself (an audit erases one found there). Stored in
// drawings as "PN_CORVELBASESTATE" (under the base module's application) when a drawing
// holds one nonetheless.
class PnDbNetworkState : public PnDbRuntimeState, public PnAttributeBinBase {
  PN_DECLARE_MEMBERS(PnDbNetworkState)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The resource text of the state's COM class id.
  static constexpr int kClassIdText = 1160;
  // The preference that names the rule scripts' resource library (an absolute path).
  static constexpr const wchar_t* kRuleScriptResourcesPreference = L"RuleScriptResources";

  ~PnDbNetworkState() override = default;

  // The drawing's state, made in its container on first request; null without the base
  // services or a container (a null drawing has none).
  static PnDbNetworkState* getNetworkState(OxDbDatabase* db);
  // The container's state, made when it holds none; null when it cannot be made.
  static PnDbNetworkState* getOrCreateInContainer(PnvRuntimeStateContainer* container);
  static Oxad::ErrorStatus open(PnDbNetworkState*& state, const OxDbObjectId& id, OxDb::OpenMode mode,
                                bool openErased = false);
  static Oxad::ErrorStatus openInTransaction(PnDbNetworkState*& state, const OxDbObjectId& id, OxDb::OpenMode mode,
                                             bool openErased = false);

  Oxad::ErrorStatus setParameters(const PnRuleParameterSet& set);       // W: category 3 replaced
  const PnRuleParameterSet* getParameters() const;                      // R; null without access
  Oxad::ErrorStatus touch();                                            // W: the access check only
  OxDbObjectId getCurrentPipe() const;                                  // R
  Oxad::ErrorStatus setCurrentPipe(const OxDbObjectId& id);             // W; the current part too
  OxDbObjectId getCurrentStructure() const;                             // R
  Oxad::ErrorStatus setCurrentStructure(const OxDbObjectId& id);        // W; the current part too
  OxDbObjectId getCurrentPart() const;                                  // R
  // W: the key the part rules announce the running rule under.
  Oxad::ErrorStatus setRuleKey(const std::wstring& key);
  std::wstring getRuleKey() const;                                      // R

  // W: the value on the current part's rule-check parameter of (rule key, name).
  Oxad::ErrorStatus setPartParameter(const std::wstring& name, std::int64_t value, int kind);
  Oxad::ErrorStatus setPartParameterValue64(const std::wstring& name, std::int64_t value);
  Oxad::ErrorStatus setPartParameterString(const std::wstring& name, const std::wstring& text);
  Oxad::ErrorStatus setPartParameterReal(const std::wstring& name, double value);
  Oxad::ErrorStatus setPartParameterInteger(const std::wstring& name, std::int32_t value);
  Oxad::ErrorStatus setPartParameterBool(const std::wstring& name, bool value);
  // W: the text on the current part's existing rule string of (rule key, name).
  Oxad::ErrorStatus setPartRuleString(const std::wstring& name, const std::wstring& text);

  double getRealValue() const;                                          // R
  Oxad::ErrorStatus setRealValue(double value);                         // W
  // The flow flag and flags 2 to 5 (R / W); the setters take the low byte of the value.
  bool getFlowFlag() const;
  Oxad::ErrorStatus setFlowFlag(int value);
  bool getFlag(int number) const;
  Oxad::ErrorStatus setFlag(int number, int value);

  // R: a number given as text is turned into the rule scripts' resource string of that
  // number; the text itself when it is no number, or the library or string is missing.
  std::wstring resolveRuleScriptText(const std::wstring& text) const;

  // The rule parameters for rule scripts (read or write access as the operation needs).
  IPnRuntimeParams* getRuntimeParams();

  // The COM class id: eRefusedInCommand during quick selection.
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  // The exchange form: the base's, then the subclass marker "PnDbNetworkState".
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

protected:
  PnImpObj* newImplementation() const override;
  PnImpObj* attributeImplementation() const override { return implementation(); }

private:
  // Write access, then the store on the current part's parameter of the kind.
  Oxad::ErrorStatus storePartParameter(const std::wstring& name, int kind,
                                       const std::function<void(PnRuleParameter&)>& store);
};

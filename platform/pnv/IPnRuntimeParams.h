// IPnRuntimeParams.h — the interface through which rule scripts reach an object's rule parameters.
#pragma once
#include <string>

class OxDbObject;
class PnCorvelScriptParamMap;
class PnRuleParameter;

// Objects that rules run for (network parts, rules, the network runtime state) expose
// their parameter set through this interface. Reads need the object open for read,
// writes open for write: a write on an object that is not writable finds nothing.
class IPnRuntimeParams {
public:
  virtual ~IPnRuntimeParams() = default;

  // The parameter of key and kind; null when absent.
  virtual const PnRuleParameter* findParameter(const std::wstring& key, int kind) const = 0;
  // The same for changing it (the change is recorded first).
  virtual PnRuleParameter* findParameterForWrite(const std::wstring& key, int kind) = 0;
  // The parameter of key and kind, made when absent (the change is recorded first).
  virtual PnRuleParameter* addParameter(const std::wstring& key, int kind) = 0;
  // The eight typed list queries, in the order of the kinds (PnRuleParameterKind): each
  // replaces `out` with a copy of the parameters of its kind and answers true.
  virtual bool getBooleanParameters(PnCorvelScriptParamMap& out) const = 0;
  virtual bool getIntegerParameters(PnCorvelScriptParamMap& out) const = 0;
  virtual bool getRealParameters(PnCorvelScriptParamMap& out) const = 0;
  virtual bool getTextParameters(PnCorvelScriptParamMap& out) const = 0;
  virtual bool getPointParameters(PnCorvelScriptParamMap& out) const = 0;
  virtual bool getKind6Parameters(PnCorvelScriptParamMap& out) const = 0;
  virtual bool getKind7Parameters(PnCorvelScriptParamMap& out) const = 0;
  virtual bool getKind8Parameters(PnCorvelScriptParamMap& out) const = 0;
  // The database object whose parameters these are.
  virtual OxDbObject* getOwner() const = 0;
};

// PnDbNetworkState.cpp — registration of PnDbNetworkState, finding a drawing's state, and its forwarders.
#include "network/PnDbNetworkState.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "catalog/PnCatalogPreferences.h"
#include "frame/PnServiceLookup.h"
#include "network/PnImpNetworkState.h"
#include "ox/OxDbDxfFiler.h"
#include "parts/PnComClassId.h"
#include "parts/PnTypedOpen.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnRuleParameter.h"
#include "pnv/PnvBaseModuleLoad.h"
#include "pnv/PnvRuntimeStateContainer.h"
#include "win/WinGuid.h"
#include "win/WinResourceLibrary.h"
#include "win/WinText.h"

// Stored for the base module: its drawing-file record carries the base module's text.
PN_DEFINE_DB_CLASS_FOR_APP(PnDbNetworkState, PnDbRuntimeState, L"PN_CORVELBASESTATE", PnProxy::kEntity, 25, 2052, 1203, pnvBaseAppRegistrationText())

namespace {

using Imp = PnImpNetworkState;

// The network preferences (kind 1) name the library.
constexpr int kNetworkPreferences = 1;
// The parameter kind rule scripts store 64-bit values under (the point kind's number).
constexpr int kValue64Kind = 5;

// The rule scripts' resource library, loaded on the first request that finds it.
const WinResourceLibrary* ruleScriptLibrary() {
  // Being static, the library stays loaded once found, and a later change of the preference has no
  // effect. While loading fails the pointer stays null, so each call reads the preference and
  // tries again.
  static std::unique_ptr<WinResourceLibrary> library;
  if (!library)
    library = WinResourceLibrary::loadAsDataFile(
        readNetworkPreference(kNetworkPreferences, PnDbNetworkState::kRuleScriptResourcesPreference));
  return library.get();
}

// The whole text as a decimal number in the range of int; false otherwise.
bool parseNumber(const std::wstring& text, int& number) {
  // Without this check empty text would pass as 0: strtol converts nothing and leaves end at the
  // start, which is also the end of an empty string.
  if (text.empty()) return false;
  const std::string narrow = winToUtf8(text);
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  const long value = std::strtol(narrow.c_str(), &end, 10);
  // The end pointer must reach the end of the text: "12" gives 12, while "12a" and "0x10" are
  // refused. Leading blanks and a sign are accepted, as strtol skips them. The INT_MIN and INT_MAX
  // tests matter where long is wider than int: there 3000000000 fits a long without ERANGE but not
  // an int.
  if (end != narrow.c_str() + narrow.size() || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
  number = static_cast<int>(value);
  return true;
}

}  // namespace

PnImpObj* PnDbNetworkState::newImplementation() const { return new PnImpNetworkState; }

PnDbNetworkState* PnDbNetworkState::getNetworkState(OxDbDatabase* db) {
  PnBaseServices* services = getBaseServices();
  if (services == nullptr) return nullptr;
  return getOrCreateInContainer(services->runtimeStateContainer(db));
}

PnDbNetworkState* PnDbNetworkState::getOrCreateInContainer(PnvRuntimeStateContainer* container) {
  if (container == nullptr) return nullptr;
  // The state is looked up under this class's descriptor, the same key it is inserted under below,
  // so a second call finds the first call's object.
  if (OxDbObject* held = container->find(desc())) return PnDbNetworkState::cast(held);
  std::unique_ptr<PnDbNetworkState> made(new (std::nothrow) PnDbNetworkState);
  if (!made) return nullptr;
  // Ownership passes to the container here; the returned pointer is borrowed and must not be
  // deleted by the caller.
  return PnDbNetworkState::cast(container->insert(desc(), std::move(made)));
}

Oxad::ErrorStatus PnDbNetworkState::open(PnDbNetworkState*& state, const OxDbObjectId& id, OxDb::OpenMode mode,
                                         bool openErased) {
  return PnTypedOpen<PnDbNetworkState>::open(state, id, mode, openErased);
}

Oxad::ErrorStatus PnDbNetworkState::openInTransaction(PnDbNetworkState*& state, const OxDbObjectId& id,
                                                      OxDb::OpenMode mode, bool openErased) {
  return PnTypedOpen<PnDbNetworkState>::openInTransaction(state, id, mode, openErased);
}

// The setters below follow this pattern: impForWrite receives the address of the status, so
// refused write access is returned to the caller and nothing is stored.
Oxad::ErrorStatus PnDbNetworkState::setParameters(const PnRuleParameterSet& set) {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (Imp* imp = impForWrite<Imp>(&es)) imp->setParameters(set);
  return es;
}

// Returns the address of the set itself, not a copy, so a later setParameters can change what the
// caller sees through it.
const PnRuleParameterSet* PnDbNetworkState::getParameters() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? &imp->parameters() : nullptr;
}

Oxad::ErrorStatus PnDbNetworkState::touch() { return assertWriteEnabled(); }

// The getters have no status to return: a null id, an empty text, 0.0 or false may mean either
// that the value is unset or that read access was refused.
OxDbObjectId PnDbNetworkState::getCurrentPipe() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->currentPipe() : OxDbObjectId::kNull;
}

Oxad::ErrorStatus PnDbNetworkState::setCurrentPipe(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (Imp* imp = impForWrite<Imp>(&es)) imp->setCurrentPipe(id);
  return es;
}

OxDbObjectId PnDbNetworkState::getCurrentStructure() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->currentStructure() : OxDbObjectId::kNull;
}

Oxad::ErrorStatus PnDbNetworkState::setCurrentStructure(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (Imp* imp = impForWrite<Imp>(&es)) imp->setCurrentStructure(id);
  return es;
}

OxDbObjectId PnDbNetworkState::getCurrentPart() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->currentPart() : OxDbObjectId::kNull;
}

Oxad::ErrorStatus PnDbNetworkState::setRuleKey(const std::wstring& key) {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (Imp* imp = impForWrite<Imp>(&es)) imp->setRuleKey(key);
  return es;
}

std::wstring PnDbNetworkState::getRuleKey() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->ruleKey() : std::wstring();
}

// The typed setters all come through here, each passing a function that writes its value into the
// parameter. Those functions capture their arguments by reference, so they must run before this
// call returns and must not be kept.
Oxad::ErrorStatus PnDbNetworkState::storePartParameter(const std::wstring& name, int kind,
                                                       const std::function<void(PnRuleParameter&)>& store) {
  Oxad::ErrorStatus es = Oxad::eOk;
  // The pointer to const is enough because the value goes to the current part's parameter, not
  // into the state. The returned status speaks of write access alone.
  if (const Imp* imp = impForWrite<Imp>(&es)) imp->setPartParameter(name, kind, store);
  return es;
}

// Converts one 64-bit value to the form the kind needs. For a Boolean 7 becomes true, for a real 3
// becomes 3.0, and for an integer just the low 32 bits remain, so 4294967297 becomes 1. Kinds not
// listed keep the full 64 bits, which is how setPartParameterValue64 stores its value.
Oxad::ErrorStatus PnDbNetworkState::setPartParameter(const std::wstring& name, std::int64_t value, int kind) {
  return storePartParameter(name, kind, [&](PnRuleParameter& parameter) {
    switch (kind) {
      case PnRuleParameterKind::eBoolean: parameter.setBoolValue(value != 0); break;
      case PnRuleParameterKind::eInteger: parameter.setIntValue(static_cast<std::int32_t>(value)); break;
      case PnRuleParameterKind::eReal: parameter.setRealValue(static_cast<double>(value)); break;
      default: parameter.setInt64Value(value); break;
    }
  });
}

Oxad::ErrorStatus PnDbNetworkState::setPartParameterValue64(const std::wstring& name, std::int64_t value) {
  return setPartParameter(name, value, kValue64Kind);
}

Oxad::ErrorStatus PnDbNetworkState::setPartParameterString(const std::wstring& name, const std::wstring& text) {
  return storePartParameter(name, PnRuleParameterKind::eText, [&](PnRuleParameter& parameter) { parameter.setText(text); });
}

// Does not go through setPartParameter, whose 64-bit integer argument would cut 2.5 down to 2.
Oxad::ErrorStatus PnDbNetworkState::setPartParameterReal(const std::wstring& name, double value) {
  return storePartParameter(name, PnRuleParameterKind::eReal,
                            [&](PnRuleParameter& parameter) { parameter.setRealValue(value); });
}

Oxad::ErrorStatus PnDbNetworkState::setPartParameterInteger(const std::wstring& name, std::int32_t value) {
  return setPartParameter(name, value, PnRuleParameterKind::eInteger);
}

Oxad::ErrorStatus PnDbNetworkState::setPartParameterBool(const std::wstring& name, bool value) {
  return setPartParameter(name, value ? 1 : 0, PnRuleParameterKind::eBoolean);
}

Oxad::ErrorStatus PnDbNetworkState::setPartRuleString(const std::wstring& name, const std::wstring& text) {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (const Imp* imp = impForWrite<Imp>(&es)) imp->setPartRuleString(name, text);
  return es;
}

double PnDbNetworkState::getRealValue() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->realValue() : 0.0;
}

Oxad::ErrorStatus PnDbNetworkState::setRealValue(double value) {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (Imp* imp = impForWrite<Imp>(&es)) imp->setRealValue(value);
  return es;
}

// The flow flag is flag 1 of the same numbered set, so setFlag(1, ...) changes it as well.
bool PnDbNetworkState::getFlowFlag() const { return getFlag(1); }

Oxad::ErrorStatus PnDbNetworkState::setFlowFlag(int value) { return setFlag(1, value); }

bool PnDbNetworkState::getFlag(int number) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->flag(number);
}

Oxad::ErrorStatus PnDbNetworkState::setFlag(int number, int value) {
  Oxad::ErrorStatus es = Oxad::eOk;
  // Because just the low byte counts, 256 switches the flag off although it is not zero, while 1
  // and -1 switch it on.
  if (Imp* imp = impForWrite<Imp>(&es)) imp->setFlag(number, (value & 0xFF) != 0);
  return es;
}

// Each failing step hands back the text unchanged, so the caller cannot tell a plain text from a
// number that could not be resolved. The library is not loaded until a text really is a number.
std::wstring PnDbNetworkState::resolveRuleScriptText(const std::wstring& text) const {
  if (assertReadEnabled() != Oxad::eOk) return text;
  int number = 0;
  if (!parseNumber(text, number)) return text;
  const WinResourceLibrary* library = ruleScriptLibrary();
  if (library == nullptr) return text;
  const std::wstring resolved = library->string(number);
  // An empty resource string is treated like a missing one, so the caller gets the number's text
  // instead of nothing.
  return resolved.empty() ? text : resolved;
}

IPnRuntimeParams* PnDbNetworkState::getRuntimeParams() { return Imp::cast(implementation()); }

Oxad::ErrorStatus PnDbNetworkState::subGetClassID(WinGuid& classId) const {
  if (pnQuickSelectRunning()) return Oxad::eRefusedInCommand;
  // Static, so one cached id serves every state object for the rest of the run.
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdText, cached, classId);
}

Oxad::ErrorStatus PnDbNetworkState::dxfOutFields(OxDbDxfFiler* filer) const {
  // The base writes its fields first, since its status is an argument of the marker call.
  // dxfInFields reads in the same order, and the two must stay in step.
  return dxfOutMarker(PnDbRuntimeState::dxfOutFields(filer), filer, L"PnDbNetworkState");
}

Oxad::ErrorStatus PnDbNetworkState::dxfInFields(OxDbDxfFiler* filer) {
  return dxfInMarker(PnDbRuntimeState::dxfInFields(filer), filer, L"PnDbNetworkState");
}

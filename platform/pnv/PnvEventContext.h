// PnvEventContext.h — the base module's context of reference events: selected arguments, a state flag, scopes and checks.
#pragma once
#include <functional>
#include <map>
#include <vector>

// A module keeps one per kind of reference object; the base module's events hand their
// argument to it. It is ready once an argument was selected under selector 1; a scope
// opened for an argument makes that argument the current one for its length; the check
// sequence runs the checks registered with it, in order, and passes when every one does
// (none: it passes).
class PnvEventContext {
public:
  using Check = std::function<bool(const PnvEventContext& context)>;

  void select(void* argument, int selector) { m_selected[selector] = argument; }
  void* selected(int selector) const {
    const auto found = m_selected.find(selector);
    return found != m_selected.end() ? found->second : nullptr;
  }
  bool stateFlag() const { return m_stateFlag; }
  void setStateFlag(bool on) { m_stateFlag = on; }
  bool isReady() const { return selected(1) != nullptr; }
  void* current() const { return m_scopes.empty() ? nullptr : m_scopes.back(); }
  void addCheck(Check check) { m_checks.push_back(std::move(check)); }
  bool runChecks() const {
    for (const Check& check : m_checks)
      if (!check(*this)) return false;
    return true;
  }

  class Scope {
  public:
    Scope(PnvEventContext& context, void* argument) : m_context(context) { context.m_scopes.push_back(argument); }
    ~Scope() { m_context.m_scopes.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    PnvEventContext& m_context;
  };

private:
  std::map<int, void*> m_selected;
  std::vector<void*> m_scopes;
  std::vector<Check> m_checks;
  bool m_stateFlag = false;
};

// PnRuleContext.h — the part a rule pass runs on, as the built-in rule classes reach it.
#pragma once

class OxDbDatabase;
class PnDbNetworkPart;

// A rule pass holds its part open for write while the rules run; scripts reach the part
// through the drawing's network runtime state (its current part) and are handed this
// opening rather than opening the part a second time. The drawing of the pass is the
// working drawing for its duration when the host has none.
class PnRuleContext {
public:
  class Scope {
  public:
    explicit Scope(PnDbNetworkPart& part);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    PnDbNetworkPart* m_previousPart;
    OxDbDatabase* m_previousWorking;
    bool m_setWorking;
  };

  // The part of the innermost running pass; null outside a pass.
  static PnDbNetworkPart* currentPart();
};

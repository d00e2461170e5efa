// PnInletAttributes.h — the access states of a structure's inlet and hydraulic attributes.
#pragma once

class PnImpStructure;

// Every structure owns one, made with it. It will hold which inlet and hydraulic
// attributes the structure offers and which its part drives; so far it holds none, and
// pruning the part-driven ones has nothing to remove.
class PnInletAttributes {
public:
  explicit PnInletAttributes(PnImpStructure* owner) : m_owner(owner) {}
  PnImpStructure* owner() const { return m_owner; }
  // Drops the states of attributes the (new) part definition drives.
  void prunePartDrivenAttributes() {}

private:
  PnImpStructure* m_owner;
};

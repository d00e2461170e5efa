// PnvReferenceSwitches.h — the base module's switches over references between objects.
#pragma once

// While the base module refreshes or releases reference copies it asks object modules to
// hold back what they report about their references: the suppression switch makes the
// reference attributes of networks read as null and keeps their dependency lists empty;
// the collection switch makes reference collectors skip the objects. Both are off
// normally; a scope sets one for its length.
class PnvReferenceSwitches {
public:
  static bool suppressesReferences();
  static void setSuppressReferences(bool on);
  static bool skipsReferenceCollection();
  static void setSkipReferenceCollection(bool on);

  // Sets the suppression switch for the life of the scope, then puts the old value back.
  class SuppressScope {
  public:
    SuppressScope();
    ~SuppressScope();
    SuppressScope(const SuppressScope&) = delete;
    SuppressScope& operator=(const SuppressScope&) = delete;

  private:
    bool m_previous;
  };
};

// EvReferencePass.h — the framework's pass that collects the objects an object refers to.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"

// Implementation objects report every id they hold; the framework uses the list to
// keep referenced objects (blocks, definitions) alive and to follow them.
class EvReferencePass {
public:
  struct Reference {
    OxDbObjectId id;
    bool hard = true;
  };

  // Null ids are not recorded.
  void reportReference(const OxDbObjectId& id, bool hard = true) {
    if (!id.isNull()) m_references.push_back({id, hard});
  }
  const std::vector<Reference>& references() const { return m_references; }

private:
  std::vector<Reference> m_references;
};

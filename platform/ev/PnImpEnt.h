// PnImpEnt.h — the implementation of an entity: what it files beside its drawable data.
#pragma once
#include <cstdint>

#include "ev/PnImpObj.h"
#include "ox/OxGeMatrix3d.h"

// The framework's implementation level between PnImpObj and the module's classes.
class PnImpEnt : public PnImpObj {
  OX_DECLARE_MEMBERS(PnImpEnt)
public:
  // The selection value the host passes for "no particular sub-entity".
  static constexpr int kAnySubentity = 0x7FFFFFFF;

  ~PnImpEnt() override = default;

  // The entity's own transform: entities of the framework keep their geometry in world
  // coordinates, so it is the identity.
  virtual OxGeMatrix3d transform() const { return OxGeMatrix3d::kIdentity; }
  // Whether the entity may be edited in place now: its drawing exists, is no external
  // reference, is the host's working drawing with model space active, `subentity` names
  // a particular sub-entity (not kAnySubentity) and no edit flag is set.
  virtual bool isEditableHere(int subentity, std::uint8_t flags) const;
};

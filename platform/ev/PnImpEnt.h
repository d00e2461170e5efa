// PnImpEnt.h — the implementation of an entity: what it files beside its drawable data.
#pragma once
#include <cstdint>

#include "ev/PnImpObj.h"
#include "ox/OxGeMatrix3d.h"

// The framework's implementation level between PnImpObj and the module's classes.
class PnImpEnt : public PnImpObj {
  OX_DECLARE_MEMBERS(PnImpEnt)
public:
  // The viewport number of a request that names no real viewport.
  static constexpr std::int32_t kNoViewport = 0x7FFFFFFF;

  ~PnImpEnt() override = default;

  // The framework asks before it lets a request draw or edit the entity in a viewport
  // (`viewport` its number, `flags` the request's flag byte). Entities without a rule of
  // their own take any request.
  virtual bool isEditableHere(std::int32_t viewport, std::uint8_t flags) const;
  // Whether the host's explode may break the entity into simpler entities; none may
  // unless their class says so.
  virtual bool isExplodable() const { return false; }
  // The entity's own transform: entities of the framework keep their geometry in world
  // coordinates, so it is the identity.
  virtual OxGeMatrix3d transform() const { return OxGeMatrix3d::kIdentity; }

protected:
  // The rule of entities that belong to the working drawing's model space only: true when
  // the entity's drawing is the host's working drawing, is no external reference and has
  // model space active (tile mode on), the viewport is a real one and the flags are 0.
  bool isEditableInWorkingModelSpace(std::int32_t viewport, std::uint8_t flags) const;
};

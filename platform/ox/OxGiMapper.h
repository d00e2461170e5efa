// OxGiMapper.h — how a material's texture is laid on what is drawn next.
#pragma once
#include <cstdint>

#include "ox/OxGeMatrix3d.h"

// The host's material mapper: a projection and an automatic transform in the host's codes,
// and the transform that places the texture (the identity unless one is set).
// The identity mapper (projection 0 "inherit", transform 0 "inherit") leaves the
// material's own mapping in force; display code sets a planar mapper without automatic
// transform around a body and puts the identity back after it.
class OxGiMapper {
public:
  enum Projection : std::int32_t { kInheritProjection = 0, kPlanar = 1, kBox = 2, kCylinder = 3, kSphere = 4 };
  enum AutoTransform : std::int32_t { kInheritAutoTransform = 0, kNone = 1, kObject = 2, kModel = 4 };

  Projection projection() const { return m_projection; }
  void setProjection(Projection projection) { m_projection = projection; }
  AutoTransform autoTransform() const { return m_autoTransform; }
  void setAutoTransform(AutoTransform transform) { m_autoTransform = transform; }
  const OxGeMatrix3d& transform() const { return m_transform; }
  void setTransform(const OxGeMatrix3d& transform) { m_transform = transform; }
  bool isIdentity() const {
    return m_projection == kInheritProjection && m_autoTransform == kInheritAutoTransform &&
           m_transform == OxGeMatrix3d::kIdentity;
  }
  static OxGiMapper identity() { return {}; }

  bool operator==(const OxGiMapper&) const = default;

private:
  Projection m_projection = kInheritProjection;
  AutoTransform m_autoTransform = kInheritAutoTransform;
  OxGeMatrix3d m_transform;
};

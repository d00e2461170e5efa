// OxGiMapper.h — how a material's texture is laid on what is drawn next.
#pragma once
#include <cstdint>

// The host's material mapper: a projection and an automatic transform in the host's codes.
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
  bool isIdentity() const { return m_projection == kInheritProjection && m_autoTransform == kInheritAutoTransform; }
  static OxGiMapper identity() { return {}; }

  bool operator==(const OxGiMapper&) const = default;

private:
  Projection m_projection = kInheritProjection;
  AutoTransform m_autoTransform = kInheritAutoTransform;
};

// EvHatchComponent.h — the hatch properties of one filled element of a style's parts.
#pragma once
#include <cstdint>
#include <string>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbDwgFiler;

// A style keeps one of these per (index, view kind) for each area its parts fill: the
// pattern type, angle, scale and spacing, and the layer and linetype of the hatch. A new
// one is a predefined pattern (type 1) at angle 0, scale and spacing 1.0, on no layer.
class EvHatchComponent {
public:
  std::int32_t patternType() const { return m_patternType; }
  void setPatternType(std::int32_t type) { m_patternType = type; }
  double angle() const { return m_angle; }
  void setAngle(double angle) { m_angle = angle; }
  double scale() const { return m_scale; }
  void setScale(double scale) { m_scale = scale; }
  double spacing() const { return m_spacing; }
  void setSpacing(double spacing) { m_spacing = spacing; }
  const OxDbObjectId& layerId() const { return m_layerId; }
  void setLayerId(const OxDbObjectId& id) { m_layerId = id; }
  const OxDbObjectId& linetypeId() const { return m_linetypeId; }
  void setLinetypeId(const OxDbObjectId& id) { m_linetypeId = id; }
  // The pattern's name (predefined and custom patterns) and whether user-defined lines
  // cross; kept in memory with the component (new ones name the plain line pattern).
  const std::wstring& patternName() const { return m_patternName; }
  void setPatternName(const std::wstring& name) { m_patternName = name; }
  bool isDouble() const { return m_double; }
  void setDouble(bool on) { m_double = on; }
  // The style the component belongs to; not filed.
  const OxDbObjectId& ownerId() const { return m_ownerId; }
  void setOwnerId(const OxDbObjectId& id) { m_ownerId = id; }

  // Takes every property of `other`; the owner stays.
  void copyFrom(const EvHatchComponent& other);

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer);
  static std::size_t minRecordBytes();

private:
  std::int32_t m_patternType = 1;
  double m_angle = 0.0;
  double m_scale = 1.0;
  double m_spacing = 1.0;
  OxDbObjectId m_layerId;
  OxDbObjectId m_linetypeId;
  OxDbObjectId m_ownerId;
  std::wstring m_patternName = L"LINE";
  bool m_double = false;
};

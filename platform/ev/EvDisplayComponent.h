// EvDisplayComponent.h — the drawing properties of one drawn element of a style's parts.
#pragma once
#include <cstdint>

#include "ox/OxCmColor.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbDwgFiler;

// A style keeps one of these per (index, view kind) for each element its parts draw
// (a wall, a centreline, a body): visibility, layer, colour, linetype, linetype scale,
// lineweight and plot style, applied around the element's geometry. A new component is
// visible, on no particular layer (null id: the entity's own), coloured by index 7,
// with the default lineweight and linetype scale 1.0.
class EvDisplayComponent {
public:
  static constexpr std::int32_t kLineweightByLayer = -1;
  static constexpr std::int32_t kLineweightDefault = -3;
  static constexpr std::int16_t kDefaultColorIndex = 7;

  EvDisplayComponent();

  bool isVisible() const { return m_visible; }
  void setVisible(bool visible) { m_visible = visible; }
  const OxDbObjectId& layerId() const { return m_layerId; }
  void setLayerId(const OxDbObjectId& id) { m_layerId = id; }
  const OxCmColor& color() const { return m_color; }
  void setColorIndex(std::int16_t index) { m_color.setColorIndex(index); }
  const OxDbObjectId& linetypeId() const { return m_linetypeId; }
  void setLinetypeId(const OxDbObjectId& id) { m_linetypeId = id; }
  double linetypeScale() const { return m_linetypeScale; }
  void setLinetypeScale(double scale) { m_linetypeScale = scale; }
  std::int32_t lineweight() const { return m_lineweight; }
  void setLineweight(std::int32_t weight) { m_lineweight = weight; }
  // Plot style: type 0 by layer (with a null id), 1 by block, 2 by a named plot style.
  std::int32_t plotStyleType() const { return m_plotStyleType; }
  const OxDbObjectId& plotStyleId() const { return m_plotStyleId; }
  void setPlotStyle(std::int32_t type, const OxDbObjectId& id) {
    m_plotStyleType = type;
    m_plotStyleId = id;
  }
  // The style the component belongs to; not filed (the owner sets it on read).
  const OxDbObjectId& ownerId() const { return m_ownerId; }
  void setOwnerId(const OxDbObjectId& id) { m_ownerId = id; }

  // Takes every property of `other`; the owner stays.
  void copyFrom(const EvDisplayComponent& other);

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer);
  // The fewest bytes a filed component takes, for checking counts before reading.
  static std::size_t minRecordBytes();

private:
  bool m_visible = true;
  OxDbObjectId m_layerId;
  OxCmColor m_color;
  OxDbObjectId m_linetypeId;
  double m_linetypeScale = 1.0;
  std::int32_t m_lineweight = kLineweightDefault;
  std::int32_t m_plotStyleType = 0;
  OxDbObjectId m_plotStyleId;
  OxDbObjectId m_ownerId;
};

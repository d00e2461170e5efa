// OxCmColor.h — the colour an entity or a style carries.
#pragma once
#include <cstdint>

// A colour given by the entity's layer (the default state), by its block, or by an index of
// the host's colour table (1 to 255). Indexes 0 and 256 are the by-block and by-layer
// colours, as entities file them.
class OxCmColor {
public:
  static constexpr std::int16_t kByBlock = 0;
  static constexpr std::int16_t kByLayer = 256;

  OxCmColor() = default;

  std::int16_t colorIndex() const { return m_colorIndex; }
  // False, with the colour unchanged, for an index outside 0 to 256.
  bool setColorIndex(std::int16_t index) {
    if (index < kByBlock || index > kByLayer) return false;
    m_colorIndex = index;
    return true;
  }
  bool isByLayer() const { return m_colorIndex == kByLayer; }
  bool isByBlock() const { return m_colorIndex == kByBlock; }

  bool operator==(const OxCmColor& o) const { return m_colorIndex == o.m_colorIndex; }

private:
  std::int16_t m_colorIndex = kByLayer;
};

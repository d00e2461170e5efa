// OxGiSubEntityTraits.h — the drawing properties the host applies to what is drawn next.
#pragma once
#include <cstdint>

#include "ox/OxCmColor.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGiMapper.h"

// Colour, layer, linetype, lineweight and draw flags of the primitives drawn after they
// are set. The draw flags carry the host's per-draw bits (0x80: a module entity is drawing
// itself). `component` names the style component that set the traits (-1 none), so a
// display list read back can tell the walls from the end lines.
class OxGiSubEntityTraits {
public:
  static constexpr std::int32_t kLineweightDefault = -3;

  OxCmColor color;
  OxDbObjectId layerId;
  OxDbObjectId linetypeId;
  double linetypeScale = 1.0;
  std::int32_t lineweight = kLineweightDefault;
  std::uint32_t drawFlags = 0;
  int component = -1;

  // The material mapper in force (the identity unless a body drawing sets one).
  OxGiMapper mapper;
  // The selection marker of what is drawn: picks of it tell the drawing's part (0 none).
  std::uint64_t selectionMarker = 0;
};

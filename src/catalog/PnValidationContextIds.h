// PnValidationContextIds.h — field contexts the part family checks name beyond those of PnPartDataIds.h.
#pragma once

// Context vocabulary ids the size-record checks treat apart.
namespace PnValidationContext {
enum : int {
  eBodyGeometry = 102,
  eBodyExtrudedThickness = 107,
  eBodyProfileOffsetStart = 110,
  eBodyProfileOffsetEnd = 111,
  eBodySliceVectorAngleStart = 112,
  eBodySliceVectorAngleEnd = 113,
  eGeometryModelParameter = 122,
  eSegmentCutLengthExtension = 136,
  eCustomSize = 215,
  // Not a vocabulary id: the catalog-id test of the rules objects lets it pass too.
  eAnyCatalogId = 999,
};
}

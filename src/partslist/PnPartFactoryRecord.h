// PnPartFactoryRecord.h — how both part factories fill a definition's part data record from a size row.
#pragma once
#include "ox/OxDbObjectId.h"

class PnPartFactory;

namespace PnPartFactoryRecord {
// Module texts of the body's title (pipes: the profile's description) and the solid's caption.
inline constexpr int kBodyTitleResource = 2145;
inline constexpr int kSolidCaptionResource = 1728;

// What the structure factory takes from the row in the same pass (drawing units).
struct Dimensions {
  int boundingShape = 0;
  double diameter = -1.0;
  double height = -1.0;
  double width = -1.0;
  double length = -1.0;
};

// A record of copies of the row's fields (the domain from its Catalog_Domain field),
// handed to the definition with the domain as its view's kind. With `dimensions` the
// bounding shape and the four body dimensions are read too (a field that is absent
// leaves its value). The definition's open or record status.
void fill(int& status, const PnPartFactory& factory, const OxDbObjectId& partDefId, Dimensions* dimensions);
}  // namespace PnPartFactoryRecord

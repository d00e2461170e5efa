// PnDbStyledGeo.h — the land module's base of objects drawn by a style of their own.
#pragma once
#include "ev/PnDbGeo.h"
#include "ox/OxDbObjectId.h"

// Land objects whose look a style object gives (section views and the like): what refers
// to them also depends on that style. No fields of its own.
class PnDbStyledGeo : public PnDbGeo {
  OX_DECLARE_MEMBERS(PnDbStyledGeo)
public:
  ~PnDbStyledGeo() override = default;

  // R: the object's style (null when it has none or without read access).
  virtual OxDbObjectId styleId() const { return OxDbObjectId(); }
};

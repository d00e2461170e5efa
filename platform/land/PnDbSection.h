// PnDbSection.h — the land module's base of objects cut by a section.
#pragma once
#include "ev/PnDbGeo.h"

// Objects that show in section views of a sample line.
class PnDbSection : public PnDbGeo {
  OX_DECLARE_MEMBERS(PnDbSection)
public:
  ~PnDbSection() override = default;
  Oxad::ErrorStatus setSampleLineId(const OxDbObjectId& id);
  Oxad::ErrorStatus setSourceId(const OxDbObjectId& id);
};

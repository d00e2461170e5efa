// PnLandBandCut.h — the land module's cut of a solid by the vertical band over one section segment.
#pragma once
#include <memory>
#include <vector>

#include "ox/OxadErrorStatus.h"

class OxDb3dSolid;
class OxDbEntity;
class OxGePoint3d;

// True sections are the faces where a section's vertical band meets a part's solid, as
// ordinary entities: each face gives one closed 3D polyline per wire (the outer first)
// and one hatch whose loops are those wires, in the band's plane. The entities are new,
// in no drawing, and the caller's.
class PnLandBandCut {
public:
  // The band over the plan segment from `from` to `to`, from `low` to `high`: eOk when it
  // produced entities, appended to `outlines` and `hatches`; eNothingToCut when the band
  // misses the solid (the lists unchanged), eNotApplicable for a damaged body and
  // eInvalidInput when the modeler fails.
  static Oxad::ErrorStatus cutSolid(const OxGePoint3d& from, const OxGePoint3d& to, double low, double high,
                                    const OxDb3dSolid& solid, std::vector<std::unique_ptr<OxDbEntity>>& outlines,
                                    std::vector<std::unique_ptr<OxDbEntity>>& hatches);
};

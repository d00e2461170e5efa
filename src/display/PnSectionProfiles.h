// PnSectionProfiles.h — outlines drawn in section views: shapes stretched, moved and drawn, outlines from edges.
#pragma once
#include <memory>

#include "ev/EvPlanOutline.h"
#include "land/PnLandSectionServices.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGePoint2d.h"

class EvCurveSet;
class EvProfile;
class EvStreamOxad;
class OxGeExtents2d;
class PnDbStructure;

// Section drawings build their shapes in section coordinates (x along the section line,
// y up) as plan outlines, so the clip masks and fills of the draw stream take them as
// they are.
class PnSectionProfiles {
public:
  // The pattern of section hatches (the hatch properties of styles carry no pattern name).
  static constexpr const wchar_t* kHatchPattern = L"HATCH";
  // The profile's rings as an outline; null for a null or empty profile.
  static std::unique_ptr<EvPlanOutline> outlineOf(const EvProfile* profile);
  // The profile's rings scaled by separate factors about the origin: arcs become the
  // points along them (a stretched circle is no circle); null for a null or empty profile.
  static std::unique_ptr<EvPlanOutline> stretched(const EvProfile* profile, double sx, double sy);
  // The outline moved by (dx, dy).
  static void move(EvPlanOutline& outline, double dx, double dy);
  // The box around the outline's rings (invalid for an empty outline).
  static OxGeExtents2d extentsOf(const EvPlanOutline& outline);
  // Every ring as a closed polyline with the stream's current traits.
  static void draw(EvStreamOxad& stream, const EvPlanOutline& outline);
  // The section the stream draws into, kept in a part's display record: the current
  // segment (3D and plan), the section transform, the line's direction and the stream.
  // False, the record's frame left partly set, when the stream gives no section.
  template <class Record>
  static bool readSectionFrame(EvStreamOxad& stream, Record& record) {
    OxGeLine3d line;
    if (PnLandSectionServices::getSectionLine(stream, line) != Oxad::eOk) return false;
    if (!PnLandSectionServices::getCurrentSegment(stream, record.sectionStart, record.sectionEnd)) return false;
    record.sectionStartPlan = OxGePoint2d(record.sectionStart.x, record.sectionStart.y);
    record.sectionEndPlan = OxGePoint2d(record.sectionEnd.x, record.sectionEnd.y);
    if (PnLandSectionServices::getSectionTransform(stream, record.sectionTransform) != Oxad::eOk) return false;
    record.sectionDirection = line.direction();
    record.drawContext = &stream;
    return true;
  }
  // The outline the edges enclose, seen in the plane of the two axes (0 x, 1 y, 2 z):
  // the convex ring around the points along the edges. Null for no edges or edges that
  // enclose no area.
  static std::unique_ptr<EvPlanOutline> outlineOfEdges(const EvCurveSet& edges, int axisX, int axisY);
  // The structure's section outline from its part definition: the outline of the part's
  // body seen from the side that the definition keeps (x across, y up, in the part's own
  // axes about its insertion point); null when the definition does not open or keeps none.
  static std::unique_ptr<EvPlanOutline> structureSectionOutline(const PnDbStructure& structure);
};

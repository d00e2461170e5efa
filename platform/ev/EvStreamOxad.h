// EvStreamOxad.h — the framework's draw stream into the host's graphics, as sizing reads it.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ev/EvPlanOutline.h"
#include "ev/EvSectionDrawState.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeVector3d.h"
#include "ox/OxGiDisplayList.h"
#include "ox/OxGiSubEntityTraits.h"

class EvDisplayComponent;
class EvViewFilter;
class OxDbDatabase;
class OxDbEntity;
class OxDbHatch;

// Display representations draw through a stream; the kind tells an ordinary drawing from
// a stream that only collects the curves of what is drawn (outline passes). The view
// facts that sizes given relative to the view or to the annotation scale need travel with
// it: the height of the view in drawing units and the style (annotation) scale of the
// view. Display representations draw into it: lines, arcs and fills go to the host's
// display list with the current traits; a display component's properties are applied
// around what it draws; clip masks are pushed and popped last in, first out.
class EvStreamOxad {
public:
  enum class Kind { eDraw, eCollectCurves, eSlice };

  explicit EvStreamOxad(Kind kind = Kind::eDraw, OxDbDatabase* db = nullptr) : m_kind(kind), m_db(db) {}
  ~EvStreamOxad();
  EvStreamOxad(const EvStreamOxad&) = delete;
  EvStreamOxad& operator=(const EvStreamOxad&) = delete;

  Kind kind() const { return m_kind; }
  bool collectsCurves() const { return m_kind == Kind::eCollectCurves; }
  // The drawing being drawn (null when the stream draws no drawing's objects).
  OxDbDatabase* database() const { return m_db; }
  void setDatabase(OxDbDatabase* db) { m_db = db; }

  // The height of the view in drawing units (0: unknown).
  double viewHeight() const { return m_viewHeight; }
  void setViewHeight(double height) { m_viewHeight = height; }
  // The annotation scale of the view (1.0 unless the view sets one).
  double styleScale() const { return m_styleScale; }
  void setStyleScale(double scale) { m_styleScale = scale; }

  // --- Drawing. -------------------------------------------------------------------------
  // The direction the view looks from (towards the eye); +Z is a top view.
  const OxGeVector3d& viewDirection() const { return m_viewDirection; }
  void setViewDirection(const OxGeVector3d& direction) { m_viewDirection = direction; }
  // The framework's view class of a direction: 0 top, 1 bottom (the plan views), 2 any other.
  static int viewClass(const OxGeVector3d& direction);
  // Whether the object drawn is being dragged.
  bool isDragging() const { return m_dragging; }
  void setDragging(bool dragging) { m_dragging = dragging; }
  // The entity being drawn (null between draws).
  const OxDbEntity* entity() const { return m_entity; }
  void setEntity(const OxDbEntity* entity) { m_entity = entity; }
  // Whether a paper layout is current (the drawing's tile mode off).
  bool isPaperLayout() const { return m_paperLayout; }
  void setPaperLayout(bool paper) { m_paperLayout = paper; }

  // Where the primitives go; a stream without a list draws nothing (and says so).
  OxGiDisplayList* displayList() const { return m_list; }
  void setDisplayList(OxGiDisplayList* list) { m_list = list; }
  OxGiSubEntityTraits& traits() { return m_traits; }
  const OxGiSubEntityTraits& traits() const { return m_traits; }

  // Applies the component's properties (layer, colour, linetype, lineweight) for what is
  // drawn next and remembers the traits before them; false, nothing applied, for a null or
  // hidden component or one whose layer is off or frozen. Every true answer is followed by
  // one restoreComponent.
  bool applyComponent(const EvDisplayComponent* component, int index);
  void restoreComponent();

  // Primitives with the current traits; false without a display list.
  bool polyline(const std::vector<OxGePoint3d>& points, bool closed = false, double width = 0.0);
  bool line(const OxGePoint3d& from, const OxGePoint3d& to) { return polyline({from, to}); }
  // The arc about the centre, counter-clockwise from the start angle to the end angle.
  bool arc(const OxGePoint3d& center, double radius, double startAngle, double endAngle);
  bool fill(const EvPlanOutline& region, double elevation = 0.0);
  // A line of text standing on its baseline from the position (placed by the pushed
  // transforms), `height` high, turned by `rotation` radians; false without a display
  // list, for an empty text or a height that is not positive.
  bool text(const OxGePoint3d& position, double height, double rotation, const std::wstring& text);

  // Clip masks: the stream owns a pushed mask and frees it on its pop; mode 0 hides what
  // lies inside the outline's rings. A pop without a push answers false.
  void pushClipMask(std::unique_ptr<EvPlanOutline> mask);
  bool popClipMask();
  std::size_t clipMaskDepth() const { return m_masks.size(); }
  const EvPlanOutline* topClipMask() const { return m_masks.empty() ? nullptr : m_masks.back().get(); }

  // The transform stack: what is drawn is moved by the product of the pushed transforms.
  void pushTransform(const OxGeMatrix3d& xform);
  bool popTransform();

  // --- Host entities, stream classes and overrides. ----------------------------------------
  // Draws a host entity whole with the current traits: a lightweight polyline (arcs kept as
  // bulges), a hatch (its loops and pattern), a 3D solid or a block reference (their boxes);
  // false without a display list or for another kind. A curve-collecting stream instead
  // keeps what encloses something as outline rings: closed polylines, hatch loops, and the
  // plan box of solids and block references.
  bool drawEntity(const OxDbEntity& entity);
  // The framework's own draw context has a host graphics context while it draws somewhere.
  bool hasGraphicsContext() const { return m_list != nullptr || collectsCurves(); }
  // A stream that cuts what is drawn by a plane (the slicing stream).
  bool slices() const { return m_kind == Kind::eSlice; }
  // Whether the view asks for the display overrides of other modules to be left out.
  bool suppressesOverrides() const { return m_suppressOverrides; }
  void setSuppressesOverrides(bool suppress) { m_suppressOverrides = suppress; }
  // What a curve-collecting stream collected.
  const EvPlanOutline& collected() const { return m_collected; }
  // Fills the region under the matrix (the hatch's coordinate system); as fill.
  bool fill(const EvPlanOutline& region, const OxGeMatrix3d& xform);
  // --- Profile and section views: selection markers, clips, hatch skipping, view filter.
  // What is drawn from now on carries the marker (0 ends it), so a pick tells which view
  // of a part was hit.
  void setSelectionMarker(std::uint64_t marker) { m_traits.selectionMarker = marker; }
  void endSelectionMarker() { m_traits.selectionMarker = 0; }
  // A clip mask of a mode: 0 hides what lies inside the outline's rings, 1 keeps only what
  // lies inside them. Popped by popClipMask.
  void pushClipMask(std::unique_ptr<EvPlanOutline> mask, int mode);
  // A view clip keeps only what lies inside the boundary until it is popped; a pop
  // without a push answers false.
  void pushViewClip(std::unique_ptr<EvPlanOutline> boundary);
  bool popViewClip();
  std::size_t viewClipDepth() const { return m_viewClips.size(); }
  // Whether hatches are to be left out of this draw (the host's fill setting off).
  bool skipsHatches() const { return m_skipHatches; }
  void setSkipsHatches(bool skip) { m_skipHatches = skip; }
  // The host's filter of the views a draw shows (null: every view); the land module's
  // exclusion test reads it.
  const EvViewFilter* viewFilter() const { return m_viewFilter; }
  void setViewFilter(const EvViewFilter* filter) { m_viewFilter = filter; }
  // A hatch: the region filled with the named pattern at the angle (radians); false
  // without a display list.
  bool fillHatch(const EvPlanOutline& region, const std::wstring& patternName, double patternAngle);
  // --- Section views. -------------------------------------------------------------------
  // The section view being drawn and its current segment (null when the stream draws no
  // section view); set by the view around the draws of its parts.
  const EvSectionDrawState* sectionState() const { return m_section ? &*m_section : nullptr; }
  void setSectionState(const EvSectionDrawState& state) { m_section = state; }
  void clearSectionState() { m_section.reset(); }
  // A host entity the framework draws as itself: the stand-in records the closed
  // rectangle of its geometric extents in the x-y plane (false without a display list or
  // extents).
  bool hostEntity(const OxDbEntity& entity);
  // A hatch of the region with the current traits (fillHatch with the pattern and angle),
  // its pattern starting at the origin.
  bool hatch(const EvPlanOutline& region, const OxGePoint2d& origin, const std::wstring& patternName,
             double patternAngle = 0.0);

  // --- Profile views: fills described by a hatch entity. -------------------------------
  // The region under the matrix filled as the hatch describes it (its pattern, angle and
  // origin; its colour over the traits unless by layer): drawn as a hatch of the region's
  // loops, which clip masks cut like any hatch. False without a display list.
  bool fillWithHatch(const EvPlanOutline& region, const OxGeMatrix3d& xform, const OxDbHatch& hatch);

  // --- Transient entities: made for one draw, in no drawing. ---------------------------
  // Draws the entity with the flag telling that it is transient (the framework keeps
  // nothing of it once the call returns). A transient 3D solid is recorded as a solid
  // primitive marked transient whose loops are its edges (placed by the pushed
  // transforms) besides its box, which a collecting stream takes as its plan box; false
  // for a solid without a body. Any other entity, or the flag false, is drawEntity's.
  bool drawEntity(const OxDbEntity& entity, bool transient);
  // How many transient solids this stream has drawn.
  std::size_t transientSolidCount() const { return m_transientSolids; }

private:
  // The region's loops at the elevation, placed by the pushed transforms.
  std::vector<std::vector<OxGePoint3d>> placedLoops(const EvPlanOutline& region, double elevation) const;

  bool collectRing(EvPlanRing ring);
  bool collectBox(const OxDbEntity& entity);

  OxGePoint3d placed(const OxGePoint3d& point) const;

  Kind m_kind;
  OxDbDatabase* m_db;
  double m_viewHeight = 0.0;
  double m_styleScale = 1.0;
  OxGeVector3d m_viewDirection = OxGeVector3d::kZAxis;
  bool m_dragging = false;
  bool m_paperLayout = false;
  const OxDbEntity* m_entity = nullptr;
  OxGiDisplayList* m_list = nullptr;
  OxGiSubEntityTraits m_traits;
  std::vector<OxGiSubEntityTraits> m_savedTraits;
  std::vector<std::unique_ptr<EvPlanOutline>> m_masks;
  std::vector<OxGeMatrix3d> m_transforms;
  bool m_suppressOverrides = false;
  EvPlanOutline m_collected;
  std::vector<std::unique_ptr<EvPlanOutline>> m_viewClips;
  bool m_skipHatches = false;
  const EvViewFilter* m_viewFilter = nullptr;
  std::optional<EvSectionDrawState> m_section;
  std::size_t m_transientSolids = 0;
};

// The outline-collecting stream: what is drawn into it becomes the rings of an outline
// (curves become outlines), read back with collected().
class EvStreamCurves : public EvStreamOxad {
public:
  explicit EvStreamCurves(OxDbDatabase* db = nullptr) : EvStreamOxad(Kind::eCollectCurves, db) {}
};

// The slicing stream: the host cuts what is drawn into it by its plane; it draws into its
// display list like any stream.
class EvStreamSlice : public EvStreamOxad {
public:
  explicit EvStreamSlice(OxDbDatabase* db = nullptr) : EvStreamOxad(Kind::eSlice, db) {}
};

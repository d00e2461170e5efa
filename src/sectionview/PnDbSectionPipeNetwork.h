// PnDbSectionPipeNetwork.h — the section pipe network: a network cut by one section of a sample line.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "land/PnDbSection.h"
#include "parts/PnEntityOperations.h"
#include "parts/PnTypedOpen.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "sectionview/PnSectionCutComputation.h"
#include "win/WinGuid.h"

class EvReferenceCollector;
class OxDbIdMapping;
class PnDbSampleLineGroup;
class PnFeatureAnchorDefinition;
class PnNetworkPropertyFieldFilter;
class PnAttribute;
struct EvRequestRecord;
struct PnAttributeRequest;
struct PnLandStationRequest;
struct PnSectionSourceRecord;
struct PnvObjectPath;
struct PnvUnitPair;

class EvStreamOxad;

// Holds the parts cut and their cut points. It checks access and forwards to
// PnImpSectionPipeNetwork, which holds its data and files it. Stored in drawings as
// "PN_SECTION_PIPE_NETWORK".
class PnDbSectionPipeNetwork : public PnDbSection, public PnTypedOpen<PnDbSectionPipeNetwork> {
  PN_DECLARE_MEMBERS(PnDbSectionPipeNetwork)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The property copy with undo recorded, and the sub-entity hand-over (PnEntityOperations).
  PN_SHARED_ENTITY_OPERATIONS()
  ~PnDbSectionPipeNetwork() override = default;

  using Imp = PnImpSectionPipeNetwork;

  // Markers of the drawing pass (read access; 0 without it).
  std::int64_t addMarker(const OxDbObjectId& partId, std::uint32_t cutIndex, const OxDbObjectId& sectionViewId);
  void clearMarkers();
  // The part, cut index and view drawn under a marker; kind 1 for a pipe, 2 for a
  // structure, 0 for a part erased or of another class. False for an unknown marker.
  bool findMarker(std::int64_t marker, std::uint32_t& kind, OxDbObjectId& partId, std::uint32_t& cutIndex,
                  OxDbObjectId& sectionViewId) const;

  // The parts cut (every key of the cut records).
  void getPartIds(std::set<OxDbObjectId>& partIds) const;
  // Draws every cut part into the section views of the sample line (read access: the
  // markers and outlines it keeps are display state); false without access.
  bool drawInSectionViews(EvStreamOxad* draw) const;
  std::uint32_t getCutPointCount(const OxDbObjectId& partId) const;
  Oxad::ErrorStatus getCutPoint(std::uint32_t pointIndex, const OxDbObjectId& partId, std::uint32_t& partKind,
                                OxGePoint3d& position, double& station, OxGeVector3d& direction) const;
  bool getPartSectionPosition(const OxDbObjectId& partId, OxGePoint3d& position, OxGeExtents3d& extents) const;
  Oxad::ErrorStatus getCutOutline(std::uint32_t cutIndex, const OxDbObjectId& partId,
                                  const OxDbObjectId& sectionViewId, Imp::CutOutline& result) const;
  Oxad::ErrorStatus getPartLabelGeometry(const OxDbObjectId& partId, std::uint32_t cutIndex,
                                         const OxDbObjectId& sectionViewId, const OxGePoint2d& labelPoint,
                                         Imp::LabelGeometry& result) const;
  Oxad::ErrorStatus getPartAnchorPoint(const OxDbObjectId& partId, std::uint32_t cutIndex,
                                       const OxDbObjectId& sectionViewId, const OxGeVector2d& direction,
                                       double ratio, OxGePoint3d& point) const;
  static bool intersectStructureWithSampleLine(const PnDbSampleLine& sampleLine, const PnDbStructure& structure,
                                               PnSectionSampleLineHit& hit);
  static bool intersectPipeWithSampleLine(const PnDbSampleLine& sampleLine, const PnDbPipe& pipe,
                                          PnSectionSampleLineHit& hit);

  // --- Section base overrides. --------------------------------------------------------
  // The mode of a section pipe network is always kSectionMode: the query answers it,
  // setting another value is refused with eInvalidInput.
  static constexpr std::uint32_t kSectionMode = 4;
  // The host's status when a sample line has a section of the source already.
  static constexpr Oxad::ErrorStatus kSourceAlreadySectioned = static_cast<Oxad::ErrorStatus>(260);
  std::uint32_t getSectionMode() const override;
  Oxad::ErrorStatus setSectionMode(std::uint32_t mode) override;
  // Every transform is refused (eInvalidInput).
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  // R: the lower and upper elevation over every cut record (in: the caller's values,
  // kept when the first record is absent); eInvalidIndex without records.
  Oxad::ErrorStatus getElevationRange(double& low, double& high) const;
  // R: the sample line's right width and minus its left width (0 when it does not open).
  double getLeftOffset() const;
  double getRightOffset() const;
  // R: the sample line's name query for the text; false without a sample line.
  bool checkNameWithSampleLine(const std::wstring& text) const;
  // The base inquiry with one 64-bit output: true, the output 0.
  bool getSectionState(std::uint64_t& state) const;

  // --- Host services. ------------------------------------------------------------------
  // The context code of labels of parts in section views.
  static constexpr std::uint32_t kSectionPartContextCode = 0x0F00B45C;
  // The string resource that holds the class's COM class id.
  static constexpr int kClassIdResource = 1177;
  // The COM class id from kClassIdResource, parsed once per process; the parser's status
  // (class id untouched) when the text does not parse.
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;
  // R: the section base's snap points, then eNoResult: the section offers no snap points
  // of its own (the cut parts are drawn, not snapped to).
  Oxad::ErrorStatus subGetOsnapPoints(std::int32_t snapMode, std::int64_t marker, const OxGePoint3d& pickPoint,
                                      const OxGePoint3d& lastPoint, const OxGeMatrix3d& viewTransform,
                                      std::vector<OxGePoint3d>& points,
                                      std::vector<std::int32_t>& geometryIds) const override;
  // A label request (mode 1 or 10) of the section-view part context puts a new pipe
  // filter in the holder (the previous one deleted), filled from `extra` when given, and
  // answers true. Any other request gets the section base's answer: the land section makes
  // no filter (false, holder untouched).
  bool createPropertyFieldFilter(std::unique_ptr<PnNetworkPropertyFieldFilter>& holder,
                                 const PnAttributeRequest& request,
                                 const std::map<std::uint32_t, PnAttribute>* extra) const;

  // --- Attribute bin. ------------------------------------------------------------------
  // The host's form (no request: mode 0) and the request form the labels use.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int getAttribute(PnAttribute& attribute, const PnAttributeRequest& request) const;
  // The ids a request lists: the class's provider's list when the drawing has one;
  // otherwise mode 0 the name alone, mode 1 or 10 with the section-view part context the
  // pipe label ids (value-object ids left out), the five section elevations and the
  // descriptor word; nothing for other requests.
  void getAttributeIds(std::vector<std::uint32_t>& ids, const PnAttributeRequest& request) const;
  // The class's list for a context code (null database: the working one) into `value`
  // (id kAttributeIdListId); false without a drawing or provider.
  static bool getAttributeIdList(std::uint32_t contextCode, PnAttribute& value, OxDbDatabase* db = nullptr);
  // The marker a request names (mode 1 or 10, subentity, sub-kind 42), else 0.
  static std::int64_t getRequestMarker(const PnAttributeRequest& request);
  // The structure's own bin answers for one of its connected pipes: 0 when the id does
  // not open as a structure.
  int getConnectedPipeValue(PnAttribute& attribute, void* context, const OxDbObjectId& structureId) const;

  // --- Anchors (R). --------------------------------------------------------------------
  static constexpr std::uint32_t kSectionAnchorKind = 0x8000;
  // A section anchor on a cut point of a part in a view: eInvalidInput (definition
  // untouched) for a null reference; the ratio is clamped to 0..1 and a direction of some
  // length normalised.
  Oxad::ErrorStatus getPartAnchorDefinition(double ratio, const OxGeVector3d& direction, const PnvObjectPath& partRef,
                                            std::uint32_t cutIndex, const PnvObjectPath& viewRef,
                                            PnFeatureAnchorDefinition& definition) const;
  // Points a section anchor at another part, cut index and view; eInvalidInput for a
  // definition of another kind.
  Oxad::ErrorStatus retargetPartAnchorDefinition(const PnvObjectPath& partRef, std::uint32_t cutIndex,
                                                 const PnvObjectPath& viewRef,
                                                 PnFeatureAnchorDefinition& definition) const;
  static bool isSectionAnchorKind(std::uint32_t kind, std::uint32_t& out);
  // Where a label of a section anchor stands (state 1 when placed).
  struct AnchorLocation {
    std::uint32_t state = 0;
    OxGePoint3d point;
    OxGeVector3d direction;
  };
  // R: the anchor point of the definition's part, cut index and view from its ratio
  // (default 0.5) and direction (default +X); the direction out is +X. eInvalidInput for a
  // definition that is no section anchor, or an outline not placed.
  Oxad::ErrorStatus getAnchorLocation(const PnFeatureAnchorDefinition& definition, AnchorLocation& location) const;
  // R: the definition rewritten for a label dragged to the point: the ratio of the label's
  // distance from the outline's centre to the outline's (1 outside, 0 at the centre) and
  // the direction towards it; the definition keeps what it refers to.
  Oxad::ErrorStatus updateAnchorFromLocation(const OxGePoint3d& point, PnFeatureAnchorDefinition& definition) const;
  // A value a label of the anchor reads: stations, offsets and sides of the part along the
  // sample line group's alignment, the cut point's section elevations, the part, else the
  // part's own value, else the section's. True when a value was produced.
  bool getAnchorAttribute(PnAttribute& attribute, const PnFeatureAnchorDefinition& definition) const;
  // A request of kind 3 whose object passes the type test for 6 writes the object's
  // station and elevation 0; nothing else is written.
  void getSectionViewAnchor(const EvRequestRecord& request, const PnLandStationRequest* requestObject,
                            OxGePoint2d& viewPoint, double& station, double& elevation,
                            OxGeVector3d& direction) const;
  // The elevation query at a station: 0 written, answers 1.
  int getElevationAtStation(double station, double& elevation) const;
  // Sets the label style's option 0x0D00B020 to 1: 0 for a null id, the open status when
  // the style does not open for write.
  static Oxad::ErrorStatus setLabelStyleOption(const OxDbObjectId& labelStyleId);

  // --- Creation, update and upkeep. ----------------------------------------------------
  // A new section pipe network of the record's source on the sample line (both open),
  // added to the sample line's drawing, named, layered and registered with the line.
  // eInvalidInput for a missing input, a source that is no network; kSourceAlreadySectioned
  // when the line has a section of the source. With `computeNow` the first recompute runs.
  static Oxad::ErrorStatus create(PnDbSampleLine* sampleLine, PnDbSampleLineGroup* group,
                                  const PnSectionSourceRecord& record, bool& computeNow);
  static Oxad::ErrorStatus createForSection(PnDbSampleLine* sampleLine, PnDbSampleLineGroup* group,
                                            const PnSectionSourceRecord& record);
  // One for every sampled source of the group; single statuses are not passed on (eOk).
  static Oxad::ErrorStatus createForSampleLine(PnDbSampleLine* sampleLine, PnDbSampleLineGroup* group,
                                               bool& computeNow);
  // Recomputes from the sample line, or hands the update to the base services when they
  // collect updates (eOk then).
  Oxad::ErrorStatus updateFromSampleLine(const PnDbSampleLine* sampleLine);
  // Recomputes from its own sample line when it opens and the object can be made writable.
  void rebuildFromSampleLine();
  bool refreshSection() override;
  // The attribute bin's command notifications: a rebuild, except after
  // "PNEDITSTRUCTURESTYLE" (compared without case).
  void commandEnded(const std::wstring& commandName);
  void commandCancelled(const std::wstring& commandName);
  void commandFailed(const std::wstring& commandName);
  // Never copied: COPY and MIRROR print why once; the clone is null, eOk.
  Oxad::ErrorStatus deepClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                              bool isPrimary = true) const override;
  Oxad::ErrorStatus wblockClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                bool isPrimary = true) const override;
  void list() const override;
  void collectReferences(EvReferenceCollector& collector) const;
  // Erasing the source network erases the section; erasing a part it does not cut, and a
  // change of a part without a cut, are not passed on.
  void handleRelatedObject(const OxDbObject* related, int changeKind, std::uint32_t description,
                           const void* data) override;
  // The legacy labels of an old record become section labels; the number made.
  int upgradeLegacyData();

  // Exchange files are refused (eNotImplemented out; eBadDxfSequence in, set on the
  // filer); other exchange filers get the base's fields and the subclass marker.
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

  // --- The class's objects. ----------------------------------------------------------
  static bool getAllSectionPipeNetworkIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db = nullptr);
  // The database, then (name, id) of every section pipe network of it that opens.
  struct NameList {
    OxDbDatabase* db = nullptr;
    std::vector<std::pair<std::wstring, OxDbObjectId>> entries;
  };
  static void fillNameList(NameList& list, OxDbDatabase* db);

  // --- Units cache for one drawing while a recompute runs. ------------------------------
  static void beginUnitsCache(OxDbDatabase* db);
  static void endUnitsCache();
  static bool isUnitsCacheActive();
  static bool getCachedUnits(const OxDbDatabase* db, PnvUnitPair& units);

protected:
  PnImpObj* newImplementation() const override;
};

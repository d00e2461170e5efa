// PnDbSectionProjectionNetworkPart.h — the section projection part: a pipe or structure projected into section views.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ev/EvRequestRecord.h"
#include "ev/PnDbEntity.h"
#include "frame/PnRuntimeClass.h"
#include "parts/PnEntityOperations.h"
#include "pnv/PnAttributeBinBase.h"
#include "sectionview/PnImpSectionProjectionNetworkPart.h"
#include "win/WinGuid.h"

class EvPlanOutline;
class EvReferenceCollector;
class EvStreamOxad;
class OxDbDatabase;
class PnFeatureAnchorDefinition;
struct PnAttributeRequest;

// One per projected part: it follows the section views its network part is listed in,
// answers attributes and label anchors for that part and tells where the part lies in a
// view. It checks access and forwards to PnImpSectionProjectionNetworkPart, which holds
// its data and files it (R: read access, W: write access; the geometry queries open the
// view, its sample line and the network part for read). Stored in drawings as
// "PN_SECTION_PROJECTION_NETWORK_PART".
class PnDbSectionProjectionNetworkPart : public PnDbEntity, public PnAttributeBinBase {
  PN_DECLARE_MEMBERS(PnDbSectionProjectionNetworkPart)
  PN_DECLARE_OBJECT_VERSION()
public:
  using Imp = PnImpSectionProjectionNetworkPart;

  // The anchor kinds of projection-part labels.
  static constexpr std::uint32_t kPipeAnchorKind = 0x10000;
  static constexpr std::uint32_t kStructureAnchorKind = 0x10001;
  // Attributes the part answers itself.
  static constexpr std::uint32_t kNetworkPartReferenceId = 0x0F05D130;
  static constexpr std::uint32_t kPipeStartPointId = 0x0800B20B;
  static constexpr std::uint32_t kPipeEndPointId = 0x0800B20C;
  static constexpr std::uint32_t kExtraListedId = 0x0400101E;
  // The type text's category.
  static constexpr const wchar_t* kTypeCategory = L"PnGraphRegionEntity";
  // The string resource holding the class id.
  static constexpr int kClassIdResource = 1157;

  // The property copy with undo recorded, and the sub-entity hand-over (PnEntityOperations).
  PN_SHARED_ENTITY_OPERATIONS()
  ~PnDbSectionProjectionNetworkPart() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

  // R: the pipe or structure the part projects (null without read access).
  OxDbObjectId getNetworkPartId() const;
  // W.
  Oxad::ErrorStatus setNetworkPartId(const OxDbObjectId& id);
  // R: whether the shown part opens for read as a pipe, or as a structure.
  bool isPipe() const;
  bool isStructure() const;
  // R: the section views the shown part is listed in; eInvalidInput when it does not open.
  Oxad::ErrorStatus getSectionViewIds(std::vector<OxDbObjectId>& viewIds) const;
  // W: the shown part, opened for write, drops the view; eInvalidInput when it does not
  // open, else its answer.
  Oxad::ErrorStatus removeSectionView(const OxDbObjectId& viewId);
  // R: the network of the shown pipe or structure; null when neither opens.
  OxDbObjectId getNetworkId() const;
  // R: the framework's type text of the part with the category "PnGraphRegionEntity".
  std::wstring getTypeName() const;
  // The class id from string resource 1157, parsed once; the parse status otherwise.
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;
  // R: the request's value when the object serves it (see the implementation).
  std::int64_t getRequestMarker(const EvRequestRecord& request) const;
  // R: the shown part (hard), its style and its views.
  void collectReferences(EvReferenceCollector& collector) const;

  // --- The class's objects in a drawing. ---------------------------------------------
  // Every live object of the class in the drawing (null: the working drawing); true when
  // one remains.
  static bool getAllIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db = nullptr);
  // Opens the part for read and asks for it to be drawn again: the open status.
  static Oxad::ErrorStatus openAndNotify(const OxDbObjectId& partId);
  // The part's name and id of every part of the drawing, through the collector.
  struct NameCollector {
    virtual ~NameCollector() = default;
    virtual void prepare(OxDbDatabase* db) = 0;
    virtual void add(const std::wstring& name, const OxDbObjectId& id) = 0;
  };
  static void collectNames(NameCollector& collector, OxDbDatabase* db);
  // The attribute ids of a context for the class, as an id-list value (0x0B00201A) in
  // `value`; false without a drawing or without the class's attribute record in it.
  static bool getAttributeIdList(std::uint32_t contextCode, PnAttribute& value, OxDbDatabase* db);
  // Opens the id as a projection part: eNullObjectId, eWrongObjectType for an object of
  // another class (proxies pass), eInvalidInput through a transaction when the drawing has
  // no transaction manager.
  static Oxad::ErrorStatus openObject(PnDbSectionProjectionNetworkPart*& part, const OxDbObjectId& id,
                                      OxDb::OpenMode mode, bool throughTransaction, bool openErased = false);
  // True for the two anchor kinds of projection-part labels, copied out; else false, 0.
  static bool isProjectionAnchorKind(std::uint32_t kind, std::uint32_t& out);
  static std::int16_t getClassVersion() { return gCurrentVersion; }
  // The network part ids of the listed projection parts, in list order: null ids, ids of
  // other classes and objects that do not open are passed over.
  static void getNetworkPartIdsOf(const std::vector<OxDbObjectId>& ids, std::vector<OxDbObjectId>& networkPartIds);
  // The lowest and highest elevation of those network parts.
  static Oxad::ErrorStatus getElevationRangeOf(const std::vector<OxDbObjectId>& ids, double& lowest, double& highest);

  // --- Geometry queries (R; see PnImpSectionProjectionNetworkPart). -------------------
  Oxad::ErrorStatus projectPartLocation(const OxDbObjectId& viewId, OxGePoint3d& point, double& offset,
                                        OxGeVector3d& direction) const;
  Oxad::ErrorStatus getPipeProjectionSegment(const OxDbObjectId& viewId, OxGePoint3d& start, OxGePoint3d& end,
                                             bool* startBeyond = nullptr, bool* endBeyond = nullptr) const;
  bool isPointOnPipeProjection(const OxDbObjectId& viewId, const OxGePoint3d& point, double& parameter) const;
  void getClosestPointOnPipeProjection(const OxDbObjectId& viewId, const OxGePoint3d& point,
                                       OxGePoint3d& closest) const;
  Oxad::ErrorStatus getPipeAnchorPoint(const OxDbObjectId& viewId, double parameter, std::uint32_t kind,
                                       OxGePoint3d& point, OxGeVector3d& direction, OxGeVector3d& offset) const;
  Oxad::ErrorStatus getStructureViewPoint(const OxDbObjectId& viewId, OxGePoint3d& point) const;
  Oxad::ErrorStatus getStructureSumpViewPoint(const OxDbObjectId& viewId, OxGePoint3d& point) const;
  Oxad::ErrorStatus hitTestStructureOutline(const OxDbObjectId& viewId, const OxGePoint3d& point, bool& inside,
                                            OxGeVector3d& direction, double& distance, double& reach,
                                            OxGePoint3d& cachedPoint) const;

  // --- Drawing. -------------------------------------------------------------------------
  // R: the part's projection drawn into the stream (fills when `fill`); the
  // implementation's regeneration status.
  Oxad::ErrorStatus drawProjection(EvStreamOxad& stream, bool fill) const;
  // W: a structure's placement in a view, as the regeneration records it.
  Oxad::ErrorStatus setPlacement(const OxDbObjectId& viewId, const OxGePoint3d& point,
                                 std::unique_ptr<EvPlanOutline> outline);

  // --- Host entity operations. --------------------------------------------------------
  // The host's listing, then the shown part's description.
  void list() const override;
  // Exchange filing: an exchange file is refused before anything is filed (writing
  // eNotImplemented, reading eBadDxfSequence with the filer's error set); other exchange
  // filers carry the framework's fields and the implementation's.
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;
  // Never moved, rotated or scaled: eInvalidInput, nothing changes.
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  // No grip points (eOk); moving grips is refused (eNotImplemented); no object snaps
  // (eNoResult).
  Oxad::ErrorStatus getGripPoints(std::vector<OxGePoint3d>& points) const;
  Oxad::ErrorStatus moveGripPointsAt(const std::vector<int>& indices, const OxGeVector3d& offset);
  Oxad::ErrorStatus getOsnapPoints(std::vector<OxGePoint3d>& points) const;
  // Follows the section views that report it attached or detached, and draws again when
  // an alignment or a network part it depends on changes.
  void handleRelatedObject(const OxDbObject* related, int changeKind, std::uint32_t description,
                           const void* data) override;
  // What it follows it hears through related-object notices alone: a view showing
  // thousands of parts opens and closes without telling each one.
  bool takesObjectNotices() const override { return false; }

  // The framework's relation notices: the part keeps no list of its own and hands its id
  // to the base module's services.
  void relatedObjectAdded(const OxDbObjectId& related) override;
  void relatedObjectRemoved(const OxDbObjectId& related) override;

  // --- Attribute bin: the part answers for its network part. -------------------------
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  // The ids a request lists, appended: every id of the drawing's attribute record of
  // the class when it has one; otherwise the name and description ids for a property
  // request (mode 0) and nothing for other requests.
  void getAttributeIds(std::vector<std::uint32_t>& ids, const PnAttributeRequest& request) const;
  // The "<All>" list: the ids of a property request.
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  // The framework's template fields, then kExtraListedId.
  void listTemplateFields(const PnvNameTemplateContext& context, std::vector<std::uint32_t>& ids) const override;
  // The shown structure's per-connected-pipe values; 0 for a pipe or a part that does
  // not open.
  int getConnectedPipeValues(PnAttribute& attribute, void* context) const;
  // The class whose attributes the part shows: the pipe's for a pipe, else the structure's.
  OxRxClass* getPartClass() const;
  // The get with the base module's request record (R): a label reading its anchor (mode
  // kAnchorRequestMode) is answered by getAnchorAttribute with the definition the request
  // carries, 0 when it carries none; any other request as the plain get.
  static constexpr std::uint8_t kAnchorRequestMode = 9;
  int getAttribute(PnAttribute& attribute, const PnAttributeRequest& request) const;
  // An attribute a label anchored to the part prints: the referenced object's when the
  // definition names another object (eWrongObjectType when it is no family entity: 0);
  // a value measured at the anchor (value kind 0x20) through the framework's anchored
  // evaluation with the definition; else this part's own value when the definition
  // applies (has a kind), 0 when it does not.
  int getAnchorAttribute(PnAttribute& attribute, const PnFeatureAnchorDefinition& definition) const;
  // At the end of a command: drawn again.
  void commandEnded();

protected:
  PnImpObj* newImplementation() const override;
  PnImpObj* attributeImplementation() const override { return implementation(); }
  // Erasing makes the network part forget all its views first.
  Oxad::ErrorStatus subErase(bool erasing) override;

private:
  // A view reports this part attached: its network part lists the view (once).
  void followAttachedView(const OxDbObject& view);
  // A view reports this part detached: the view and its placement go, and the part goes
  // when no view is left.
  void leaveDetachedView(const OxDbObject& view);
};

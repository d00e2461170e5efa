// PnDbNetwork.h — the network: a named container of pipes and structures.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ev/EvRmCString.h"
#include "frame/PnRuntimeClass.h"
#include "network/PnDbNetworkBase.h"
#include "parts/PnNetworkPartList.h"

class EvReferenceCollector;
class OxGeExtents3d;
class OxGePoint2d;
class OxGePoint3d;
class OxGeVector2d;
struct PnNetworkCreationParams;
struct PnNetworkPartPlacement;
struct PnNetworkLabelSnapshot;
struct PnvCreationContext;
class PnImpNetwork;
class PnLandXmlDocument;
struct PnPartLayerTemplates;
struct WinGuid;

// A named drawing entity that groups pipes and structures without owning them: it holds
// the id lists of its parts, which the parts keep current when they join or leave. It
// checks access and forwards to PnImpNetwork, which holds its data and files it. Write
// operations marked "lock" do nothing on a locked reference copy of another drawing's
// network, without an access check: those with a status answer eLockedReferenceCopy,
// those with a result false. The database object
// itself keeps, in memory only, the update and warning flags, the ids of dependents
// reported modified or erased, and two ids for the command modules. Stored in drawings as
// "PN_NETWORK".
class PnDbNetwork : public PnDbNetworkBase, public PnNetworkPartList {
  PN_DECLARE_MEMBERS(PnDbNetwork)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The project-store type code of networks.
  static constexpr int kShareTypeCode = 12;
  // The resource text of the network's COM class id.
  static constexpr int kClassIdText = 1158;
  // The base services' kind of a network registered for deferred processing.
  static constexpr int kDeferredKind = 0;

  ~PnDbNetwork() override = default;

  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
  static void registerAttributeNames();
  static void registerAttributeDefinitions();

  static Oxad::ErrorStatus open(PnDbNetwork*& network, const OxDbObjectId& id, OxDb::OpenMode mode,
                                bool openErased = false);
  static Oxad::ErrorStatus openInTransaction(PnDbNetwork*& network, const OxDbObjectId& id, OxDb::OpenMode mode,
                                             bool openErased = false);

  // --- Id lists. ----------------------------------------------------------------------
  Oxad::ErrorStatus addPipeId(const OxDbObjectId& id);        // W, lock; an id is listed once
  bool removePipeId(const OxDbObjectId& id);                  // W, lock
  Oxad::ErrorStatus addStructureId(const OxDbObjectId& id);   // W, lock; by elevation
  bool removeStructureId(const OxDbObjectId& id);             // W, lock
  Oxad::ErrorStatus removePartId(const OxDbObjectId& id);     // W, lock; pipe list first
  Oxad::ErrorStatus eraseAllParts();                          // W, lock
  // R: the valid ids in list order (`ids` replaced); getPartIds pipes, then structures.
  void getPipeIds(std::vector<OxDbObjectId>& ids) const override;
  void getStructureIds(std::vector<OxDbObjectId>& ids) const override;
  void getPartIds(std::vector<OxDbObjectId>& ids) const override;
  void getTransientIds(std::vector<OxDbObjectId>& ids) const;
  Oxad::ErrorStatus addTransientId(const OxDbObjectId& id);   // W, lock
  bool removeTransientId(const OxDbObjectId& id);             // W, lock
  bool listsPipe(const OxDbObjectId& id) const override;      // R
  bool listsStructure(const OxDbObjectId& id) const override; // R
  // Re-sorts the structures by elevation (no access check; the structure reactor calls it).
  void updateStructures();
  // The one-time warning when a part is edited outside the layout commands (the pipe
  // reactor calls it on a network open for read): only while the drawing's catalog unit
  // flag and the update flag are set and no warning was given; in a layout command the
  // update flag is cleared instead.
  void warnOnEditOutsideLayout();
  // R: the first listed structure (pipe) named exactly `name`.
  bool findStructureByName(const std::wstring& name, OxDbObjectId& id) const;
  bool findPipeByName(const std::wstring& name, OxDbObjectId& id) const;

  // --- Name, description, flags. -----------------------------------------------------------
  EvRmCString getName() const;                                // R
  Oxad::ErrorStatus setName(const EvRmCString& name);         // W
  EvRmCString getDescription() const;                         // R
  Oxad::ErrorStatus setDescription(const EvRmCString& text);  // W
  // R: false when a network of the drawing (this one too) has exactly this name.
  bool isNameUnique(const std::wstring& name) const;
  // No access check: the caller holds the network open for write.
  void setReferenceSurfaceFlag(bool on);
  void setReferenceAlignmentFlag(bool on);
  bool getReferenceSurfaceFlag() const;                       // R
  bool getReferenceAlignmentFlag() const;                     // R
  Oxad::ErrorStatus setPassesDeferred(bool on);               // W
  bool getPassesDeferred() const;                             // R
  // The update flag a pipe sets when its flow changes (W), read and cleared by the
  // network's edit warning; the warning flag once that warning was given.
  Oxad::ErrorStatus setFlag(bool on);
  bool getFlag() const;                                       // R
  Oxad::ErrorStatus setWarnedFlag(bool on);                   // W
  bool getWarnedFlag() const;                                 // R
  OxDbObjectId getUserIdA() const;                            // R
  Oxad::ErrorStatus setUserIdA(const OxDbObjectId& id);       // W
  OxDbObjectId getUserIdB() const;                            // R
  Oxad::ErrorStatus setUserIdB(const OxDbObjectId& id);       // W
  // The ids of dependents reported modified / erased since the base services drained them.
  const std::vector<OxDbObjectId>& pendingModified() const { return m_pendingModified; }
  const std::vector<OxDbObjectId>& pendingErased() const { return m_pendingErased; }
  OxDbObjectId getReferenceId() const;                        // R: always null
  Oxad::ErrorStatus setReferenceId(const OxDbObjectId& id);   // W: always eInvalidInput

  // --- Parts and views. ----------------------------------------------------------------------
  // W: every listed part that opens is marked modified.
  Oxad::ErrorStatus refreshAllParts();
  // R: the drawing's interference checks are brought up to date (PnNetworkSlots).
  void updateInterference() const;
  // Whether the pipe and structure display representations draw the network's parts; no
  // access check. An unmarked network's parts are always drawn; otherwise the base
  // module's display test decides with its verdict on the implementation's link.
  bool resolveDisplayFlag() const;
  // W: the network-wide operations do the work (PnNetworkSlots); eNotImplemented without.
  Oxad::ErrorStatus setPartLayerTemplates(const PnPartLayerTemplates& templates);
  // W: the drawing's part property mappings applied to each structure; the number of
  // structures that applied them (0 without write access).
  int applyPartPropertyMappingsToStructures(bool flag);
  // W, lock: the mapping object's data-source mapping applied again to the network and
  // to the parts its data source created, each part re-matched to a parts-list size.
  Oxad::ErrorStatus rematchPartsToCatalog(const OxDbObjectId& mappingId);
  // Moves the parts to the target network (see the source): 0, eLockedReferenceCopy when
  // either network is a locked copy, PnNetworkStatus::ePartNotInNetwork for a part this
  // network does not list, or the status of the first part that failed to open or
  // disconnect. Parts moved before a failure stay moved.
  Oxad::ErrorStatus movePartsToNetwork(const std::vector<OxDbObjectId>& ids, const OxDbObjectId& targetId);

  // --- Laying out (defined with the parts lists; see PnImpNetwork). Each answers
  // eLockedReferenceCopy on a locked reference copy before anything else, then needs
  // write access. ------------------------------------------------------------------------
  // A new pipe of the family and parts-list size filter: a line, a radius arc, a
  // three-point arc, an arc by start direction or by bulge, its ends given as points or
  // as placements (free points or structures, which the pipe joins). The overloads with a
  // flow flag set the flow method (true: start to end). The new pipe's id goes to `pipeId`.
  Oxad::ErrorStatus addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId, const OxGePoint3d& start,
                            const OxGePoint3d& end, OxDbObjectId& pipeId, bool applyRules);
  Oxad::ErrorStatus addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId, const OxGePoint3d& start,
                            const OxGePoint3d& end, bool flow, OxDbObjectId& pipeId, bool applyRules);
  Oxad::ErrorStatus addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                            const PnNetworkPartPlacement& start, const PnNetworkPartPlacement& end, bool flow,
                            OxDbObjectId& pipeId, bool applyRules);
  Oxad::ErrorStatus addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId, const OxGePoint3d& start,
                            const OxGePoint3d& end, double radius, bool greaterThan180, OxDbObjectId& pipeId,
                            bool applyRules);
  Oxad::ErrorStatus addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId, const OxGePoint3d& start,
                            const OxGePoint3d& end, double radius, bool greaterThan180, bool flow,
                            OxDbObjectId& pipeId, bool applyRules);
  Oxad::ErrorStatus addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                            const PnNetworkPartPlacement& start, const PnNetworkPartPlacement& end, double radius,
                            bool greaterThan180, bool flow, OxDbObjectId& pipeId, bool applyRules);
  Oxad::ErrorStatus addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId, const OxGePoint3d& start,
                            const OxGePoint3d& middle, const OxGePoint3d& end, OxDbObjectId& pipeId, bool applyRules);
  Oxad::ErrorStatus addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId, const OxGePoint3d& start,
                            const OxGePoint3d& middle, const OxGePoint3d& end, bool flow, OxDbObjectId& pipeId,
                            bool applyRules);
  Oxad::ErrorStatus addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                            const PnNetworkPartPlacement& start, const PnNetworkPartPlacement& middle,
                            const PnNetworkPartPlacement& end, bool flow, OxDbObjectId& pipeId, bool applyRules);
  Oxad::ErrorStatus addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId, const OxGePoint3d& start,
                            const OxGeVector2d& startDirection, const OxGePoint3d& end, OxDbObjectId& pipeId,
                            bool applyRules);
  Oxad::ErrorStatus addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId, const OxGePoint3d& start,
                            const OxGeVector2d& startDirection, const OxGePoint3d& end, bool flow,
                            OxDbObjectId& pipeId, bool applyRules);
  Oxad::ErrorStatus addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                            const PnNetworkPartPlacement& start, const OxGeVector2d& startDirection,
                            const PnNetworkPartPlacement& end, bool flow, OxDbObjectId& pipeId, bool applyRules);
  Oxad::ErrorStatus addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId, const OxGePoint3d& start,
                            const OxGePoint3d& end, double bulge, OxDbObjectId& pipeId, bool applyRules);
  // A new structure at the location, its elevation kept, no rules run.
  Oxad::ErrorStatus addStructure(std::wstring familyId, const OxDbObjectId& sizeFilterId, const OxGePoint3d& location,
                                 double rotation, OxDbObjectId& structureId, bool useNetworkPartsList);
  Oxad::ErrorStatus addStructureAtPoint(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const OxGePoint3d& point, double rotation, OxDbObjectId& structureId,
                                        bool useNetworkPartsList, bool applyRules);
  Oxad::ErrorStatus addStructureAt(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                   const PnNetworkPartPlacement& placement, double rotation,
                                   OxDbObjectId& structureId, bool useNetworkPartsList, bool applyRules);
  // W: the structure a pipe end joins at the point: the preferred structure `partId` when
  // the point lies in its plan outline (or at its plan location), else the first of the
  // network's structures that holds it, answered in both `foundStructureId` and
  // `structureId`; where none holds it a new structure of the family (the parts list's
  // null structure for an empty one) is made at the point and named `structureName`
  // when given, `foundStructureId` then null. `status` is also the result. The pipe end
  // itself is joined by its caller.
  Oxad::ErrorStatus connectPipe(Oxad::ErrorStatus& status, const OxDbObjectId& partId, const OxGePoint3d& point,
                                const std::wstring& structureName, std::wstring familyId, double rotation,
                                OxDbObjectId& foundStructureId, OxDbObjectId& structureId,
                                bool useNetworkPartsList, bool applyRules);
  // Splits the pipe at the plan point and puts a new structure (an existing one, moved to
  // the point) between the halves; the second half is a clone, its id in `newPipeId`.
  Oxad::ErrorStatus breakPipeWithStructure(const OxDbObjectId& pipeId, const OxGePoint2d& point,
                                           std::wstring familyId, const OxDbObjectId& sizeFilterId, double rotation,
                                           OxDbObjectId& newPipeId, OxDbObjectId& structureId,
                                           bool useNetworkPartsList, bool applyRules);
  // W, lock (0 on a locked copy): every free pipe end joins the structure that stands
  // there in plan (within half its greater plan size, at any elevation); the number of
  // pipes that got a new join. Cancelling the progress meter stops after the current pipe.
  std::int32_t connectPipesToStructures();
  // R: the elevations of the structures' locations and the pipes' ends lower `minimum` and
  // raise `maximum`; the caller gives the starting values.
  void getElevationRange(double& minimum, double& maximum) const;
  // W: pipe records brought back in line with their size filters and structures made
  // drawable again, each repair named on the command line; true.
  bool checkAndRebuildParts();
  // The trailing flag has no effect.
  Oxad::ErrorStatus breakPipeAtStructure(Oxad::ErrorStatus& status, const OxDbObjectId& pipeId,
                                         const OxGePoint2d& point, const OxDbObjectId& structureId,
                                         OxDbObjectId& newPipeId, bool unused = false);

  // --- Creating networks (defined with the parts lists). --------------------------------------
  // A new empty network in the block's drawing (the working one for none, written back):
  // a name unique among the drawing's networks from the block's template (each clash
  // appends " (" counter ")" once more), its description, the drawing's defaults, then the
  // block's parts list, label styles, references and flags; the parts it holds (when the
  // context filled it) adopt it, go on the layers of the block's templates and have their
  // styles resolved, and unless in copy mode they get default plan labels. eOutOfMemory
  // when no network can be made; the add's status, the network deleted and the block's
  // new id null, when it cannot be added to the drawing; eOk otherwise.
  static Oxad::ErrorStatus createNetwork(const PnvCreationContext* context, PnNetworkCreationParams& params);
  // Whether a creation is under way, and whether it is part of copying a network.
  static bool isCreatingNetwork();
  static bool isCreatingInCopyMode();
  // W: each listed pipe and structure names this network as its own.
  Oxad::ErrorStatus adoptParts();
  // W, lock: each listed pipe and structure that opens names the network of the id as
  // its own (eLockedReferenceCopy on a locked copy, nothing touched); eOk.
  Oxad::ErrorStatus adoptParts(const OxDbObjectId& networkId);
  // The caller holds the network open for write: the labels and profile views of the
  // parts recorded by GUID before the parts are replaced, and afterwards brought to the
  // parts now carrying those GUIDs (labels of vanished parts erased). See
  // PnNetworkLabelSnapshot.
  void saveLabelSnapshot(PnNetworkLabelSnapshot& snapshot);
  void restoreLabelSnapshot(PnNetworkLabelSnapshot& snapshot);
  // The parts the last network copy found new to the network (no part of their GUID was
  // erased from it before), which resolvePartStyles(true) styles.
  static std::vector<OxDbObjectId>& collectedParts();
  // W: the listed pipes (structures) on the layers of entry 1 (2) of the templates, "*"
  // standing for the network's name.
  Oxad::ErrorStatus setPartLayersFromTemplates(const PnPartLayerTemplates& templates);
  // W: each part's style from its parts-list size filter, else its remembered style name,
  // else the drawing's standard style of its kind; each name that could not be resolved
  // is reported once (message 2106).
  Oxad::ErrorStatus resolvePartStyles(bool collectedOnly);
  // W: a plan label for each structure (pipe) when the network names a structure (pipe)
  // plan label style.
  Oxad::ErrorStatus createDefaultPlanLabels();

  // --- Framework overrides. ----------------------------------------------------------------------
  // The union of the parts' extents is added to `extents` (a network without parts leaves
  // it as it is); eOk always.
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;
  // The host's lines, then the network's name, description and kind.
  void list() const override;
  // Unless the base module suppresses references: every valid structure and pipe id as
  // listed objects, and the parts list as a reference.
  void collectDependencies(EvReferenceCollector& collector) const;
  // A dependent reported modified (erased, when `erasing`): its id is kept for the base
  // services' deferred processing, with which the network registers itself once per
  // batch.
  void onDependentModified(const OxDbObject* object);
  void onDependentErased(const OxDbObject* object, bool erasing);
  // The framework's step, then NetworkTargetObject set to the null id (write access).
  Oxad::ErrorStatus clearTargetObject();
  // The framework's defaults, then the utility type from the drawing's pipe-network
  // settings (1 without them), every part layer template from the drawing's layer record
  // of its class ("0", 0, "" without one) and the four plan and profile label styles set
  // to the null id (write access). The drawing is the network's own, else the one given
  // (a network made for a drawing before it is appended), else the working drawing.
  Oxad::ErrorStatus setDefaults(OxDbDatabase* db = nullptr);
  int getShareTypeCode() const { return kShareTypeCode; }
  // The COM class id, from the resource library's class-identifier text (parsed once);
  // eInvalidInput when the text is no GUID.
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;
  EvRmCString getClassNameString() const { return EvRmCString(L"PnDbNetwork"); }

  // --- Attribute bin (see PnDbNetworkAttributes.cpp). ------------------------------------------
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  void listTemplateFields(const PnvNameTemplateContext& context, std::vector<std::uint32_t>& ids) const override;

  // --- LandXML export (PnDbNetworkLandXml.cpp). ------------------------------------------------
  // R: one pipe-network element in the document (name, description, reference alignment's
  // name, network type 2) with the pipes and structures that fill their elements (the
  // pipes' dummy structures of free ends among the structures). eOk; 93 without a document.
  Oxad::ErrorStatus exportLandXml(PnLandXmlDocument* document, void* argument = nullptr, void* unused = nullptr) const;
  static constexpr int kLandXmlNetworkType = 2;

  // --- Drawing-wide queries (see PnDbNetworkQueries.cpp). --------------------------------------
  // Appends the ids of the drawing's networks (the working drawing for none) to `ids`,
  // then drops every erased or invalid id, also those the caller put in; true when `ids`
  // is not empty.
  static bool getNetworkIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db = nullptr);
  // Adds the name of every network of the working drawing; false when it has none.
  static bool getNetworkNames(std::vector<std::wstring>& names);
  // Replaces the map with name -> id of the drawing's networks (a later network of a
  // name wins); the getNetworkIds answer.
  static bool getNetworkNameMap(std::map<std::wstring, OxDbObjectId>& map, OxDbDatabase* db = nullptr);
  // A new network, not yet appended, with the drawing's defaults, no target object and
  // a name made unique from `baseName`: eOk, or eOutOfMemory (network null).
  static Oxad::ErrorStatus create(OxDbDatabase* db, const std::wstring& baseName, PnDbNetwork*& network);
  // The name expanded as a template for the network; while a network of the drawing has
  // it, one more group " (" counter ")" is appended to the base and the result expanded
  // again. eOk.
  static Oxad::ErrorStatus makeUniqueName(OxDbDatabase* db, const PnDbNetwork* network, std::wstring& name);
  // R: a 64-bit signature of the parts' geometry and catalog part ids (pipes, then
  // structures): eNullObjectId, eWrongObjectType or the open status at the first part
  // that cannot be used, the signature unwritten.
  Oxad::ErrorStatus computeSignature(int ignored, std::uint64_t& signature) const;
  // The attribute ids networks answer of the value kind (0: every kind) into the id-list
  // attribute `value`; false without a drawing or class record.
  static bool getAttributeIdList(std::uint32_t kindFilter, PnAttribute& value, OxDbDatabase* db = nullptr);
  // R: the drawing's catalog definition's unit flag byte; 0 without drawing or definition.
  std::uint8_t getCatalogUnitFlag() const;
  // R: true when no entry of the copy's prior parts names the id.
  bool isNotPriorPart(const OxDbObjectId& id) const;
  // The version of the last network record read (the per-drawing upgrade runs below 534).
  static std::uint16_t lastReadVersion();
  // Before the drawing is saved: every network that is no locked reference copy computes
  // its signature and its parts' names checksum; when both succeed the base module gets
  // the signature and the network keeps the checksum in NetworkPartsInformationAccumulation.
  static void storeFingerprints(OxDbDatabase* db);

  // --- Filing. ------------------------------------------------------------------------------
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  // The exchange form: the base's, then the subclass marker "PnDbNetwork".
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

protected:
  PnImpObj* newImplementation() const override;
  // Erasing erases the parts (a locked copy first gives its reference back to the base
  // module); un-erasing brings none back.
  Oxad::ErrorStatus subErase(bool erasing) override;

private:
  // The implementation for reading / writing, or null (see EvDbSplitT).
  const PnImpNetwork* readable() const;
  PnImpNetwork* writable(Oxad::ErrorStatus* status = nullptr);
  // Whether the network is a locked reference copy (write operations then do nothing).
  bool isLockedCopy() const;
  // Runs `work` on the implementation for writing: eLockedReferenceCopy on a locked
  // reference copy before anything else, the write access's status when it fails.
  template <class Work>
  Oxad::ErrorStatus layOut(Work work) {
    if (isLockedCopy()) return Oxad::eLockedReferenceCopy;
    Oxad::ErrorStatus es = Oxad::eOk;
    PnImpNetwork* imp = writable(&es);
    return imp != nullptr ? work(*imp) : es;
  }
  void notePending(std::vector<OxDbObjectId>& list, const OxDbObject* object);

  bool m_updateFlag = false;
  bool m_warnedFlag = false;
  std::vector<OxDbObjectId> m_pendingModified;
  std::vector<OxDbObjectId> m_pendingErased;
  OxDbObjectId m_userIdA;
  OxDbObjectId m_userIdB;
};

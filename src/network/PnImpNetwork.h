// PnImpNetwork.h — the data and filing of a pipe network.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ev/EvRmCString.h"
#include "frame/PnRuntimeClass.h"
#include "network/PnImpNetworkBase.h"
#include "network/PnNetworkIdList.h"
#include "network/PnStructureOrder.h"

class OxDbDatabase;
class OxGePoint2d;
class OxGePoint3d;
class OxGeVector2d;
class PnDbNetwork;
class PnDbNetworkPartBase;
class PnDbPipe;
class PnPartMgr;
struct PnNetworkPartPlacement;
struct PnPipeCreationSpec;

// What the network's erase, copy and transfer operations remember while the network is
// in memory: parts by their GUID text, copies by their source, the land objects and
// rules of the target by name. Never filed.
struct PnNetworkWorkingMaps {
  std::map<OxDbObjectId, OxDbObjectId> sourceToCopy;
  std::map<OxDbObjectId, std::wstring> erasedGuidById;
  std::map<std::wstring, OxDbObjectId> newPartByGuid;
  std::map<std::wstring, OxDbObjectId> priorPartByGuid;
  std::map<std::wstring, OxDbObjectId> erasedIdByGuid;
  std::map<std::wstring, OxDbObjectId> surfacesByName;
  std::map<std::wstring, OxDbObjectId> alignmentsByName;
  std::map<std::wstring, OxDbObjectId> pipeRulesByName;
  std::map<std::wstring, OxDbObjectId> structureRulesByName;
};

// Holds the ids of a network's pipes (in the order they joined) and structures (from
// the highest to the lowest), two persisted reference flags, ids registered for the
// length of an operation, and the working maps; files the lists and flags after the
// framework's record. The network does not own its parts: the lists may name erased or
// foreign objects, so every reader hands out only the valid ids. The name and
// description are the framework object's (the name attribute, the description text).
// Every edit goes through PnDbNetwork, which checks write access first.
class PnImpNetwork : public PnImpNetworkBase {
  PN_DECLARE_MEMBERS(PnImpNetwork)
  PN_DECLARE_OBJECT_VERSION()
public:
  // Records of this version on carry the two reference flags (when marked).
  static constexpr std::int16_t kReferenceFlagsVersion = 834;
  // The legacy form of the record marker: a bit of the framework's flag byte.
  static constexpr std::uint8_t kLegacyMarkerBit = 0x02;
  // The framework change code a record upgrade is recorded with.
  static constexpr int kRecordUpgradeChange = 2;
  // The framework change code of a new description.
  static constexpr int kDescriptionChange = 10;

  ~PnImpNetwork() override = default;

  // --- Id lists. ---------------------------------------------------------------------
  // Appends the pipe unless it is listed.
  void addPipeId(const OxDbObjectId& id) { m_pipes.appendOnce(id); }
  // The first occurrence is removed; false when the id is not listed.
  bool removePipeId(const OxDbObjectId& id) { return m_pipes.removeFirst(id) != PnNetworkIdList::npos; }
  // Inserts the structure by its elevation (see PnStructureOrder); nothing for a listed
  // id or one that does not open as a structure.
  void insertStructureByElevation(const OxDbObjectId& id);
  bool removeStructureId(const OxDbObjectId& id) { return m_structures.remove(id); }
  // From the pipe list when the id is there, else from the structure list.
  void removePartId(const OxDbObjectId& id);
  // Re-sorts the structure list by elevation; ids that do not open as structures go.
  void resortStructuresByElevation();
  // The valid ids of a list (existing, not erased), in list order; `ids` is replaced.
  void getPipeIds(std::vector<OxDbObjectId>& ids) const { ids = m_pipes.validIds(); }
  void getStructureIds(std::vector<OxDbObjectId>& ids) const { ids = m_structures.validIds(); }
  void getTransientIds(std::vector<OxDbObjectId>& ids) const { ids = m_transients.validIds(); }
  void addTransientId(const OxDbObjectId& id) { m_transients.append(id); }
  bool removeTransientId(const OxDbObjectId& id) { return m_transients.removeFirst(id) != PnNetworkIdList::npos; }
  // The lists as stored (null, erased and repeated ids included).
  const std::vector<OxDbObjectId>& storedPipeIds() const { return m_pipes.ids(); }
  const std::vector<OxDbObjectId>& storedStructureIds() const { return m_structures.ids(); }
  bool listsPipe(const OxDbObjectId& id) const { return m_pipes.contains(id); }
  bool listsStructure(const OxDbObjectId& id) const { return m_structures.contains(id); }

  // The first listed structure (pipe) that opens and has exactly the name; false when
  // none does.
  bool findStructureByName(const std::wstring& name, OxDbObjectId& id) const;
  bool findPipeByName(const std::wstring& name, OxDbObjectId& id) const;

  // --- Name and description. ------------------------------------------------------------
  // The name attribute as the database object's bin answers it; empty without one.
  EvRmCString getName() const;
  Oxad::ErrorStatus setName(const EvRmCString& name);
  EvRmCString getDescription() const { return EvRmCString(description()); }
  // A different text is recorded as a change (code 10) and stored; the same changes nothing.
  Oxad::ErrorStatus setDescription(const EvRmCString& text);
  // False at the first network of the drawing (this one included) named exactly `name`.
  bool isNameUnique(const std::wstring& name) const;

  // Networks carry no reference id.
  OxDbObjectId getReferenceId() const { return OxDbObjectId::kNull; }
  Oxad::ErrorStatus setReferenceId(const OxDbObjectId&) { return Oxad::eInvalidInput; }

  // --- Parts. ----------------------------------------------------------------------------
  // Erases the part with its connectors, remembering its GUID text in both erased-part
  // maps, and takes it off its list; a part that does not open is left alone.
  void erasePart(const OxDbObjectId& id);
  // Every valid pipe, then every valid structure.
  void eraseAllParts();
  // Every listed part that opens is touched, so the host treats it as modified.
  void refreshAllParts();

  // --- Laying out (defined with the parts lists, which size the new parts). ---------------
  // The network's identity data on a new pipe before it is appended: its attributes'
  // defaults, the part data of the manager's current size, this network, and when that
  // succeeded a unique name, the style, rule set and material of the manager's size filter
  // (else the drawing's standard ones, the current material), the network's reference
  // surface and alignment and the layer of the network's pipe layer template. eKeyNotFound
  // without a manager (nothing changed), else the sizing status.
  Oxad::ErrorStatus initNewPipe(PnDbPipe* pipe, PnPartMgr* manager, OxDbDatabase* db);
  // A name for a new pipe or structure of this network from the network's template of
  // its kind, unique among the drawing's parts of its class. When the expanded template
  // names an existing part and the template lacks the counter field, the template becomes
  // that name followed by " (" counter field ")" and is stored on the network.
  Oxad::ErrorStatus makeUniquePartName(const PnDbNetworkPartBase& part, std::wstring& name);
  // The inner add-pipe overloads, one per PnDbNetwork::addPipe with the same arguments:
  // each packs its geometry into a PnPipeCreationSpec and calls createAndAddPipe (the
  // forms without a flow flag pass it as not given).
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
  // The add-pipe worker behind every PnDbNetwork::addPipe overload (see the source).
  // `noFlow` 1: no flow flag was given and `flow` is ignored.
  Oxad::ErrorStatus createAndAddPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                     const PnPipeCreationSpec& spec, bool flow, OxDbObjectId& pipeId,
                                     bool applyRules, int noFlow);
  // The structure creator: a new structure from a parts-list size filter (or, with
  // `useNullStructure`, the null structure of the network's parts list) at the location,
  // named, styled, appended, listed by elevation, with reactor and plan label. With
  // `applyRules` the structure is handed to the runtime state and its rules run; with
  // neither that nor `keepElevation` the location takes the reference surface's
  // elevation. The sizing status (the new id written whenever the structure was made);
  // -213 for an empty family or invalid filter, eAppendFailed when it cannot be appended.
  Oxad::ErrorStatus createAndAddStructure(const std::wstring& familyId, const OxDbObjectId& sizeFilterId,
                                          const OxGePoint3d& location, const double* rotation,
                                          OxDbObjectId& structureId, bool useNullStructure, bool applyRules,
                                          std::int32_t keepElevation);
  // The elevation of the network's reference surface at the point's x and y; the point's
  // own z without one.
  double getReferenceSurfaceElevation(const OxGePoint3d& point) const;
  // New structures at a point, at a placement (a point, a pipe's start or end, a point on
  // a pipe) and breaking a pipe with a new or an existing structure (see the source).
  Oxad::ErrorStatus addStructureAtPoint(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const OxGePoint3d& point, double rotation, OxDbObjectId& structureId,
                                        bool useNetworkPartsList, bool applyRules);
  Oxad::ErrorStatus addStructureAt(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                   const PnNetworkPartPlacement& placement, double rotation,
                                   OxDbObjectId& structureId, bool useNetworkPartsList, bool applyRules);
  // The structure at the point, found or made (see PnDbNetwork::connectPipe).
  Oxad::ErrorStatus connectPipe(Oxad::ErrorStatus& status, const OxDbObjectId& partId, const OxGePoint3d& point,
                                const std::wstring& structureName, std::wstring familyId, double rotation,
                                OxDbObjectId& foundStructureId, OxDbObjectId& structureId,
                                bool useNetworkPartsList, bool applyRules);
  Oxad::ErrorStatus breakPipeWithStructure(const OxDbObjectId& pipeId, const OxGePoint2d& point,
                                           std::wstring familyId, const OxDbObjectId& sizeFilterId, double rotation,
                                           OxDbObjectId& newPipeId, OxDbObjectId& structureId,
                                           bool useNetworkPartsList, bool applyRules);
  Oxad::ErrorStatus breakPipeAtStructure(Oxad::ErrorStatus& status, const OxDbObjectId& pipeId,
                                         const OxGePoint2d& point, const OxDbObjectId& structureId,
                                         OxDbObjectId& newPipeId);

  // --- Flags and working data. -------------------------------------------------------------
  bool referenceSurfaceFlag() const { return m_referenceSurfaceFlag; }
  bool referenceAlignmentFlag() const { return m_referenceAlignmentFlag; }
  // Setting a flag marks the record, so the next save carries the flags.
  void setReferenceSurfaceFlag(bool on);
  void setReferenceAlignmentFlag(bool on);
  bool passesDeferred() const { return m_passesDeferred; }
  void setPassesDeferred(bool on) { m_passesDeferred = on; }
  PnNetworkWorkingMaps& workingMaps() { return m_maps; }
  const PnNetworkWorkingMaps& workingMaps() const { return m_maps; }

  // The record carries the reference flags when it is marked: the legacy bit of the
  // flag byte, or the framework's marker attribute.
  bool isMarked() const;
  bool markerAttribute() const;
  void setMarkerAttribute(bool on);

  // --- Framework operations. ---------------------------------------------------------------
  // The network audit and copy belong to the network-wide operations (PnNetworkSlots):
  // without them the base's audit runs and a copy answers eNotImplemented.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  // The record: the framework's, then (marked, from version 834) the two flags, then the
  // pipe count and ids and the structure count and ids as stored. Reading a drawing-file
  // record that lacks the marker attribute marks it (the flags were not in it); counts
  // are checked against the data left before anything is reserved; the version read is
  // kept as the last network version read.
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  // The exchange form carries the subclass marker only.
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

  // The version of the last network record read in this process; 0 before the first.
  static std::uint16_t lastReadVersion();

private:
  // The database object this implementation belongs to; null while detached.
  PnDbNetwork* network() const;

  PnNetworkIdList m_pipes;
  PnStructureOrder m_structures;
  PnNetworkIdList m_transients;
  PnNetworkWorkingMaps m_maps;
  bool m_passesDeferred = false;
  bool m_referenceSurfaceFlag = false;
  bool m_referenceAlignmentFlag = false;
};

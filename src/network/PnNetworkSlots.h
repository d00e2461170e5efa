// PnNetworkSlots.h — slots through which the network-wide operations and higher subsystems serve networks.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbAuditInfo;
class OxDbDatabase;
class PnDbNetwork;
class PnDbNetworkPart;
class PnImpNetwork;
class PnImpObj;
class PnLandXmlElement;
class PnLandXmlStructure;
class OxDbObjectId;
struct PnPartLayerTemplates;

// Profile labels of a drawing by the view they lie in: view id → (the profile-view part
// the label is attached to, the label id); labels of one view keep the order they went in.
using PnProfileLabelIndex = std::multimap<OxDbObjectId, std::pair<OxDbObjectId, OxDbObjectId>>;

// Each slot is filled by the code that owns the work, during static initialization. An
// empty slot means the work is not part of the build: the network then answers as it
// does without the service (the statuses said below), never with a made-up result.
struct PnNetworkSlots {
  // Network-wide operations (the network editing code).
  // The network audit of the lists and references: empty, only the framework's audit runs.
  Oxad::ErrorStatus (*auditNetwork)(PnImpNetwork& network, OxDbAuditInfo* info) = nullptr;
  // Copying another object's data into the network (the open-for-write target), with
  // the part transfer when the source is a network: empty, eNotImplemented.
  Oxad::ErrorStatus (*copyNetwork)(PnImpNetwork& target, const PnImpObj* source) = nullptr;
  // The part layer templates from a template block: empty, eNotImplemented.
  Oxad::ErrorStatus (*setPartLayerTemplates)(PnImpNetwork& network, const PnPartLayerTemplates& templates) = nullptr;
  // Re-matching the network's parts to its parts list and catalog: empty, eNotImplemented.
  Oxad::ErrorStatus (*rematchPartsToCatalog)(PnDbNetwork& network, const OxDbObjectId& mappingId) = nullptr;
  // The drawing's part property mappings applied to the network's structures (the
  // network open for write): the number that applied them. Empty, nothing applied.
  int (*applyPartPropertyMappingsToStructures)(PnDbNetwork& network, bool flag) = nullptr;

  // Interference checks: the drawing's checks that name the network are brought up to
  // date: empty, nothing is checked.
  void (*updateInterference)(const PnDbNetwork& network) = nullptr;
  // Parts lists: the unit flag byte of the drawing's network catalog definition (made
  // when missing); empty, 0 as for a drawing without one.
  std::uint8_t (*catalogUnitFlag)(OxDbDatabase* db) = nullptr;

  // Labels, for the part transfer of a network copy: the plan labels of the old pipe or
  // structure (open) re-created on the new one (open for write), with the style and the
  // reference alignment given. Empty: no labels go with the parts.
  void (*transferPipeLabels)(PnImpNetwork& network, const PnDbNetworkPart& oldPipe, PnDbNetworkPart& newPipe,
                             const OxDbObjectId& styleId, const OxDbObjectId& alignmentId) = nullptr;
  void (*transferStructureLabels)(PnImpNetwork& network, const PnDbNetworkPart& oldStructure,
                                  PnDbNetworkPart& newStructure, const OxDbObjectId& styleId,
                                  const OxDbObjectId& alignmentId) = nullptr;
  // The spanning pipe labels covering the source pipe re-created on the new pipe (open
  // for write), with the style and the reference alignment given. Empty: none go with it.
  void (*transferSpanningPipeLabels)(PnImpNetwork& network, const PnDbNetworkPart& sourcePart,
                                     PnDbNetworkPart& targetPipe, const OxDbObjectId& styleId,
                                     const OxDbObjectId& alignmentId) = nullptr;
  // Labels, for the label keeping of a network copy: the spanning pipe labels anchored on
  // the part into the set (the same set rules as below). Empty: false, the set as it was.
  bool (*getSpanningPipeLabelsOfPart)(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId, OxDbDatabase* db,
                                      bool append) = nullptr;
  // The spanning label's anchor pipe (the pipe it is attached to), its run of pipes and its
  // structures, the label opened for read; false when it does not open as one. Empty: false.
  bool (*getSpanningPipeLabelRun)(const OxDbObjectId& labelId, OxDbObjectId& anchorPipeId,
                                  std::vector<OxDbObjectId>& pipeIds, std::vector<OxDbObjectId>& structureIds) = nullptr;
  // The label (opened for write) attached and anchored to the pipe, with the run's lists
  // stored as given. Empty: eNotImplemented.
  Oxad::ErrorStatus (*setSpanningPipeLabelRun)(const OxDbObjectId& labelId, const OxDbObjectId& anchorPipeId,
                                               const std::vector<OxDbObjectId>& pipeIds,
                                               const std::vector<OxDbObjectId>& structureIds) = nullptr;
  // The spanning label's own update for one part of its run (the label opened for write),
  // which the label keeping of a copy asks for each part of the run it translated, before
  // the run is stored. Empty: eNotImplemented.
  Oxad::ErrorStatus (*updateSpanningPipeLabelForPart)(const OxDbObjectId& labelId,
                                                      const OxDbObjectId& partId) = nullptr;
  // Labels: the ids of the pipe or structure plan labels of a part into the set (cleared
  // first unless appending); true when the set is not empty afterwards. Empty: false, the
  // set as it was.
  bool (*getPipeLabelsOfPart)(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId, OxDbDatabase* db,
                              bool append) = nullptr;
  bool (*getStructureLabelsOfPart)(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId, OxDbDatabase* db,
                                   bool append) = nullptr;
  // The section labels (pipe and structure) matching every non-null filter: section pipe
  // network, part, section view; the same set rules. Empty: false, the set as it was.
  bool (*getSectionLabelsOfPart)(std::set<OxDbObjectId>& ids, const OxDbObjectId& sectionId,
                                 const OxDbObjectId& partId, const OxDbObjectId& viewId, OxDbDatabase* db,
                                 bool append) = nullptr;
  // Labels: the ids of the profile labels (pipe, structure and crossing pipe) of a
  // profile-view part into the set (cleared first unless appending), of every view for a
  // null view id; true when the set is not empty afterwards. Empty: false, the set as it was.
  bool (*getProfileLabelsOfPart)(std::set<OxDbObjectId>& ids, const OxDbObjectId& profilePartId,
                                 const OxDbObjectId& viewId, OxDbDatabase* db, bool append) = nullptr;
  // Labels: every profile label of the drawing added to an index, once per class: pipe
  // and crossing pipe profile labels to the first, structure profile labels to the second,
  // each class from its last label to its first. Empty: false, the indexes as they were.
  bool (*indexProfileLabels)(OxDbDatabase* db, PnProfileLabelIndex& pipeLabels,
                             PnProfileLabelIndex& structureLabels) = nullptr;
  // Pipes and structures, for the LandXML export: the part of the id (opened for read)
  // fills its element; a pipe adds the dummy structures of its free ends to `structures`.
  // eOk when the element is to be written. Empty: the export writes no such parts.
  Oxad::ErrorStatus (*fillLandXmlPipe)(const OxDbObjectId& pipeId, PnLandXmlElement& pipe,
                                       PnLandXmlElement& structures) = nullptr;
  Oxad::ErrorStatus (*fillLandXmlStructure)(const OxDbObjectId& structureId, PnLandXmlStructure& structure) = nullptr;
};

// The process-wide slots, created on first use.
PnNetworkSlots& pnNetworkSlots();

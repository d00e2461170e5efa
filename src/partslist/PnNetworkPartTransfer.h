// PnNetworkPartTransfer.h — bringing a network's parts in line with a source network's, matched by part GUID.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class OxRxClass;
class PartSizeFinder;
class PnDbNetwork;
class PnDbNetworkPart;
class PnDbNetworkPartDef;
class PnDictNetworkPartDef;
class PnImpNetwork;
struct PnNetworkLabelSnapshot;

// One transfer into one network (open for write), which may lie in another drawing than
// the source: for each source part the part of the network with its GUID (or a new one)
// takes the source's data, a definition of this drawing, its connectors, style, layer,
// rules, references and labels; parts whose GUID the source no longer has are erased.
// Reads the working maps the copy filled (priorPartByGuid, the by-name maps) and fills
// sourceToCopy and newPartByGuid. Settings are read once, when the transfer is made.
class PnNetworkPartTransfer {
public:
  PnNetworkPartTransfer(PnImpNetwork& network, PnDbNetwork& owner);
  ~PnNetworkPartTransfer();
  PnNetworkPartTransfer(const PnNetworkPartTransfer&) = delete;
  PnNetworkPartTransfer& operator=(const PnNetworkPartTransfer&) = delete;

  // The source network's structure ids followed by its pipe ids. With `annotate` the
  // parts are shown again in the profile views the snapshot recorded for their GUIDs.
  void run(const std::vector<OxDbObjectId>& sourceIds, bool annotate, const PnNetworkLabelSnapshot& snapshot);

  // The definition of this drawing named as the source definition: the existing one, or
  // a copy added to the dictionary (a structure's view and solid blocks cloned into this
  // drawing). Null when the source does not open or a step fails.
  static OxDbObjectId clonePartDefinition(int domain, const OxDbObjectId& sourceDefId,
                                          const PnDictNetworkPartDef& dictionary, OxDbDatabase* db);
  // Whether the two definitions differ in a size field (context 401, 402, 403 or 208, or
  // usage 1 or 2 of the first's record); a definition that does not open has no fields.
  static bool partDefinitionsDiffer(const OxDbObjectId& first, const OxDbObjectId& second);
  // Puts the part on the layer of the template, every "*" standing for `name` (with
  // `useGivenName`) or the part's name, made after the base layer when missing.
  static bool setPartLayerFromTemplate(PnDbNetworkPart& part, const std::wstring& name,
                                       const std::wstring& layerTemplate, const std::wstring& baseLayer,
                                       bool useGivenName);

private:
  struct Settings;
  // One source part; false when it was skipped. `cloneFailed` tells a part skipped as
  // its definition could not be made here.
  bool transferPart(const OxDbObjectId& sourceId, bool annotate, const PnNetworkLabelSnapshot& snapshot,
                    bool& cloneFailed);
  void reattachPartRules(PnDbNetworkPart& part, const PnDbNetworkPart& source, bool isPipe);
  void resolveReferenceByName(PnDbNetworkPart& part, const PnDbNetworkPart& source, bool isPipe, bool alignment);
  void remapBypassTargets();
  OxDbObjectId styleForNewSize(const OxDbObjectId& definitionId, bool isPipe, std::wstring& styleName);

  PnImpNetwork& m_network;
  PnDbNetwork& m_owner;
  OxDbDatabase* m_db;
  std::unique_ptr<Settings> m_settings;
  std::map<OxDbObjectId, bool> m_profileViewFlags;
};

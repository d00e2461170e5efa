// PnNetworkPartEnumMapMgr.h — the twelve process-wide part-data vocabularies.
#pragma once
#include <vector>

#include "ev/EvRmCString.h"
#include "parts/PnNetworkPartDataMap.h"

class PnEnumItemList;

// Every vocabulary V has getVName, getVDisplayName, getVId, getVIds and vMap.
#define PN_VOCABULARY_ACCESSORS(V, v)                                                     \
  static EvRmCString get##V##Name(int id) { return v##Map().getName(id); }               \
  static EvRmCString get##V##DisplayName(int id) { return v##Map().getDisplayName(id); } \
  static int get##V##Id(const EvRmCString& name) { return v##Map().getId(name); }        \
  static bool get##V##Ids(std::vector<int>& ids) { return v##Map().getIds(ids); }        \
  static PnNetworkPartDataMap& v##Map();

// The eight fixed vocabularies and PartType also look ids up by display name.
#define PN_VOCABULARY_DISPLAY_LOOKUP(V, v) \
  static int get##V##IdFromDisplayName(const EvRmCString& text) { return v##Map().getIdFromDisplayName(text); }

// The four extensible vocabularies list entries from an id and test names and ids.
#define PN_VOCABULARY_EXTENSIBLE(V, v)                                                                      \
  static bool get##V##EntriesFrom(PnEnumItemList& list, int firstId) { return v##Map().getEntriesFrom(list, firstId); } \
  static bool has##V##Name(const EvRmCString& name) { return v##Map().containsName(name); }                \
  static bool has##V##Id(int id) { return v##Map().hasId(id); }

// Field meanings, part types, shapes and the like are spoken of by small integer ids;
// these vocabularies give each id its name and display name. Eight are fixed; Context,
// PartType, SweptShape and ConnectionType grow at run time (PnNetworkPartExtensibleDataMgr).
// They are created empty when the module is mapped and filled once per process.
class PnNetworkPartEnumMapMgr {
public:
  virtual ~PnNetworkPartEnumMapMgr() = default;

  PN_VOCABULARY_ACCESSORS(Context, context)
  PN_VOCABULARY_ACCESSORS(PartType, partType)
  PN_VOCABULARY_ACCESSORS(SweptShape, sweptShape)
  PN_VOCABULARY_ACCESSORS(ConnectionType, connectionType)
  PN_VOCABULARY_ACCESSORS(BoundingShape, boundingShape)
  PN_VOCABULARY_ACCESSORS(DataSource, dataSource)
  PN_VOCABULARY_ACCESSORS(DataType, dataType)
  PN_VOCABULARY_ACCESSORS(ContentType, contentType)
  PN_VOCABULARY_ACCESSORS(FlowDirection, flowDirection)
  PN_VOCABULARY_ACCESSORS(Domain, domain)
  PN_VOCABULARY_ACCESSORS(System, system)
  PN_VOCABULARY_ACCESSORS(Usage, usage)

  PN_VOCABULARY_DISPLAY_LOOKUP(PartType, partType)
  PN_VOCABULARY_DISPLAY_LOOKUP(BoundingShape, boundingShape)
  PN_VOCABULARY_DISPLAY_LOOKUP(DataSource, dataSource)
  PN_VOCABULARY_DISPLAY_LOOKUP(DataType, dataType)
  PN_VOCABULARY_DISPLAY_LOOKUP(ContentType, contentType)
  PN_VOCABULARY_DISPLAY_LOOKUP(Domain, domain)
  PN_VOCABULARY_DISPLAY_LOOKUP(System, system)
  PN_VOCABULARY_DISPLAY_LOOKUP(Usage, usage)

  PN_VOCABULARY_EXTENSIBLE(Context, context)
  PN_VOCABULARY_EXTENSIBLE(PartType, partType)
  PN_VOCABULARY_EXTENSIBLE(SweptShape, sweptShape)
  PN_VOCABULARY_EXTENSIBLE(ConnectionType, connectionType)

  // Fill the eight fixed vocabularies (Domain, Usage, System, FlowDirection,
  // BoundingShape, DataSource, DataType, ContentType) and the four extensible ones with
  // their built-in entries. Each fill runs once per process: a later call changes
  // nothing, so entries added at run time and the dynamic-id counters survive it.
  static bool initFixedMaps();
  static bool initExtensibleMaps();
};

#undef PN_VOCABULARY_ACCESSORS
#undef PN_VOCABULARY_DISPLAY_LOOKUP
#undef PN_VOCABULARY_EXTENSIBLE

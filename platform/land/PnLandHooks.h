// PnLandHooks.h — the callback hooks through which object modules serve the land module.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ox/OxadErrorStatus.h"
#include "pnv/PnIntegerListT.h"

class OxDbDatabase;
class OxDbObject;
class OxDbObjectId;
class OxRxClass;
class OxGePoint3d;
class PnDbSampleLine;
class PnDbScheduleTable;
class PnDbSampleLineGroup;
struct PnSectionSourceRecord;

// The land module asks other modules for their objects through hooks: a module registers
// one function per hook at start-up (some hooks take several), and the land module calls
// what is registered. A function is kept in the erased form PnLandCallback and cast back
// to the hook's own signature where the land module calls it.
namespace PnLandHook {
enum Kind : int {
  kNetworkIds = 0,                 // ids of a drawing's networks
  kSectionNetworkForSection,       // the section network of one section
  kSectionNetworksForSampleLine,   // section networks of a sample line
  kSectionNetworkIdle,             // a hook that does nothing
  kClassContextEvent,              // per-class handlers for context codes
  kContextIdList,                  // id lists for a context code
  kProfilePartNotify,              // notify one profile-view part
  kProfileElevationRange,          // elevation range behind profile-view parts
  kClassDefaultAttributes,         // class-level default attributes for a drawing
  kAllFilterAttributes,            // the "<All>" filter attributes of a class
  kBandDefaultLabelStyle,          // default label style of a band attribute group
  kCreateScheduleTable,            // make a schedule table
  kClassForCode,                   // runtime class for a class code
  kCallPartById,                   // forward a request to a part by id
  kNetworkPartIds,                 // part ids of a network
  kNetworkName,                    // name of a network
  kProfileNetworkPartIds,          // parts behind profile-view parts
  kNewDrawingCatalog,              // part catalog of a new drawing
  kNewDrawingNameTemplates,        // name templates of a new drawing
  kPartOnAlignment,                // a part tested against a land object
  kPartElevation,                  // elevation of a part
  kHighlightNetwork,               // highlight the pipes of a network
  kCount
};
}  // namespace PnLandHook

using PnLandCallback = void (*)();
// The signatures of the hooks the land module calls itself.
using PnLandClassForCodeHook = bool (*)(std::int32_t code, OxRxClass** cls);
// kNewDrawingCatalog, kNewDrawingNameTemplates: fill the drawing's hook object (an object
// with an attribute bin, PnLandHooks::newDrawingObjectId) with what a new drawing starts
// with; true when the object could be filled.
using PnLandNewDrawingHook = bool (*)(OxDbObject* hookObject);
// kNetworkIds: appends the drawing's network ids (null: the working drawing); true when any.
using PnLandNetworkIdsHook = bool (*)(std::vector<OxDbObjectId>& ids, OxDbDatabase* db);
// kCallPartById: a request to one pipe, answered into `data` (see PnLandPipeRequest).
using PnLandCallPartHook = void (*)(Oxad::ErrorStatus* result, const OxDbObjectId& pipeId, std::int32_t request,
                                    void* data);
// kNetworkPartIds: the network's part ids (pipes, then structures) into `ids`.
using PnLandNetworkPartIdsHook = Oxad::ErrorStatus (*)(std::vector<OxDbObjectId>& ids, const OxDbObjectId& networkId);
// kNetworkName: the network's name.
using PnLandNetworkNameHook = Oxad::ErrorStatus (*)(const OxDbObjectId& networkId, std::wstring& name);
// kPartOnAlignment: whether the pipe crosses the land object in plan.
using PnLandPartOnLandObjectHook = Oxad::ErrorStatus (*)(const OxDbObjectId& pipeId, const OxDbObjectId& landObjectId,
                                                         bool& crosses);
// kPartElevation: the pipe's 3D start point (its elevation there).
using PnLandPartElevationHook = Oxad::ErrorStatus (*)(const OxDbObjectId& pipeId, OxGePoint3d& point);
// kSectionNetworkForSection: a section network of the record's source on the sample line;
// kSectionNetworksForSampleLine: one for every sampled source of the group (the flag asks
// for the first computation at once); kSectionNetworkIdle does nothing.
using PnLandSectionNetworkForSectionHook = Oxad::ErrorStatus (*)(PnDbSampleLine* sampleLine,
                                                                 PnDbSampleLineGroup* group,
                                                                 const PnSectionSourceRecord& record);
using PnLandSectionNetworksForSampleLineHook = Oxad::ErrorStatus (*)(PnDbSampleLine* sampleLine,
                                                                     PnDbSampleLineGroup* group, bool& computeNow);
using PnLandIdleHook = void (*)();
// kCreateScheduleTable: a new schedule table of the context code, not yet in a drawing
// (the argument is the table base's); null when none can be made.
using PnLandCreateScheduleTableHook = PnDbScheduleTable* (*)(std::uint32_t contextCode, std::int32_t argument);
// kHighlightNetwork: highlights (on) or unhighlights the network's pipes.
using PnLandHighlightNetworkHook = void (*)(const OxDbObjectId& networkId, bool on);
// kClassContextEvent: a class's handling of a context code (the first argument is the
// land module's and not read; codes of other classes are passed over).
using PnLandClassContextEventHook = void (*)(void* caller, const std::uint32_t* contextCode);
// kContextIdList: a new list (the caller's) of the ids a class offers for a context code;
// empty for codes of other classes.
using PnLandContextIdListHook = PnvUInt32List* (*)(const std::uint32_t* contextCode);
// kClassDefaultAttributes, kAllFilterAttributes: a class's attribute ids in the working
// drawing, appended to the land module's list.
using PnLandClassAttributeIdsHook = void (*)(PnvUInt32List* ids);

// The requests the land module sends to a pipe through kCallPartById, with what `data`
// points at: the start or end point (OxGePoint3d), the signed slope (double).
namespace PnLandPipeRequest {
enum : std::int32_t { kStartPoint = 1, kEndPoint = 2, kSlope = 3 };
}

template <class F>
PnLandCallback pnLandCallback(F* function) {
  return reinterpret_cast<PnLandCallback>(function);
}

class PnLandHooks {
public:
  struct Registration {
    PnLandHook::Kind hook;
    PnLandCallback function;
    int argument;
  };

  static PnLandHooks& instance();

  // Adds `function` to the hook (an empty function is recorded but never called).
  static constexpr int kNoArgument = -1;
  void registerHook(PnLandHook::Kind hook, PnLandCallback function, int argument = kNoArgument);
  // Removes the function from the hook; nothing when it is not there.
  void unregisterHook(PnLandHook::Kind hook, PnLandCallback function);
  // The functions of a hook now, in registration order.
  std::vector<PnLandCallback> hooks(PnLandHook::Kind hook) const;
  // Every registration ever made, in order.
  const std::vector<Registration>& registrations() const { return m_log; }
  void clearRegistrationLog() { m_log.clear(); }

  // The first function registered with the hook, in its own signature; null when none is.
  template <class Signature>
  Signature first(PnLandHook::Kind hook) const {
    for (const Registration& r : m_current)
      if (r.hook == hook && r.function != nullptr) return reinterpret_cast<Signature>(r.function);
    return nullptr;
  }

  // The land module's own calls. The first class-code hook that knows the code answers.
  bool classForCode(std::int32_t code, OxRxClass** cls) const;
  // A new schedule table from the first table hook that makes one; null when none does.
  PnDbScheduleTable* createScheduleTable(std::uint32_t contextCode, std::int32_t argument) const;
  // A new drawing was made: its catalog hooks run, then its name-template hooks, each with
  // the drawing's hook object open for write (null without a drawing).
  void runNewDrawingHooks(OxDbDatabase* db) const;
  // The drawing's object the new-drawing hooks fill: a node of its settings tree, filed
  // with the drawing, made when missing and `create` is set.
  static OxDbObjectId newDrawingObjectId(OxDbDatabase* db, bool create);
  static constexpr const wchar_t* kNewDrawingNode = L"PnLandNewDrawing";

private:
  PnLandHooks() = default;
  std::vector<Registration> m_current;
  std::vector<Registration> m_log;
};

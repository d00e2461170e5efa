// HostInterferences.cpp — the command module's interference check: the storm sewer tested against the trunk sewer.
//
// Like the interference check command it finds or makes the check of the two networks with
// a clearance, runs it and lists each clash by its parts and the distance between their
// bodies; then the drawing is saved and reopened, and the interferences are counted again
// (each one refreshed itself against its parts when it was read).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "interference/PnDbInterference.h"
#include "interference/PnDbInterferenceCheck.h"
#include "interference/PnDbInterferenceStyle.h"
#include "interference/PnInterferenceAttributeIds.h"
#include "interference/PnInterferenceCheckRun.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "solid/GkiInterference.h"
#include "win/WinNumberText.h"

namespace {

constexpr wchar_t kSourceNetwork[] = L"Storm Sewer";
constexpr wchar_t kTargetNetwork[] = L"Trunk Sewer";
constexpr double kClearance = 0.5;

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winFixedWText(value, 3); }

OxDbObjectId networkNamed(OxDbDatabase& db, const std::wstring& name) {
  std::vector<OxDbObjectId> ids;
  PnDbNetwork::getNetworkIds(ids, &db);
  for (const OxDbObjectId& id : ids)
    if (const PnOpenedObject<PnDbNetwork> network(id, OxDb::kForRead); network && network->getName() == name) return id;
  return OxDbObjectId::kNull;
}

// "name/ network" of a part, as the interference reads it.
std::wstring partText(const PnDbInterference& interference, std::uint32_t id) {
  PnAttribute value(id);
  return interference.getAttribute(value, nullptr) != 0 ? std::wstring(value.text()) : std::wstring(L"?");
}

// The distance between the two parts' bodies as they stand in the drawing: 0 where they overlap.
std::wstring bodyDistance(const OxDbObjectId& one, const OxDbObjectId& two) {
  OxDb3dSolid first;
  OxDb3dSolid second;
  double distance = 0.0;
  if (getNetworkPartBodySolid(one, first) != Oxad::eOk || getNetworkPartBodySolid(two, second) != Oxad::eOk ||
      gkiBodyDistance(first.body(), second.body(), distance) != GkiStatus::kOk)
    return L"?";
  return number(distance);
}

int interferencesOfDrawing(OxDbDatabase& db) {
  std::vector<OxDbObjectId> ids;
  PnDbInterference::collectInterferenceIds(ids, &db);
  return static_cast<int>(ids.size());
}

}  // namespace

// The entry, found by name by the host shell: the check run on `db` (the working drawing),
// saved with the drawing to `path` and counted after reopening it. 0 when it found clashes
// and the reopened drawing holds as many.
extern "C" int pnHostInterferences(OxDbDatabase* db, const wchar_t* path) {
  if (db == nullptr || path == nullptr || *path == L'\0') return 1;
  PnInterferenceCheckDefinition definition;
  definition.name = std::wstring(kSourceNetwork) + L" - " + kTargetNetwork;
  definition.description = L"Parts of the storm sewer nearer than 0.5 m to the trunk sewer";
  definition.layer = L"C-INTF-*";
  definition.layerBase = L"0";
  definition.sourceNetworkId = networkNamed(*db, kSourceNetwork);
  definition.targetNetworkId = networkNamed(*db, kTargetNetwork);
  definition.criteria.applyProximity = true;
  definition.criteria.proximityMode = PnProximityCriteria::kDistanceMode;
  definition.criteria.proximityDistance = kClearance;
  definition.partStyleId = PnDbInterferenceStyle::getDefaultStyleId(db, true);
  if (definition.sourceNetworkId.isNull() || definition.targetNetworkId.isNull()) {
    say(L"interferences: the drawing has no \"Storm Sewer\" or no \"Trunk Sewer\"");
    return 1;
  }
  int status = 0;
  int count = 0;
  OxDbObjectId checkId;
  createInterferenceCheck(status, definition, checkId, count, db, false);
  if (status != Oxad::eOk) {
    say(L"interferences: the check did not run (status " + std::to_wstring(status) + L")");
    return 1;
  }
  std::vector<OxDbObjectId> found;
  {
    const PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForRead);
    check->getInterferenceIds(found);
    say(L"Check \"" + std::wstring(check->getName()) + L"\" of " + kSourceNetwork + L" against " + kTargetNetwork +
        L" with a clearance of " + number(kClearance) + L" m: " + std::to_wstring(count) + L" clashes");
  }
  for (const OxDbObjectId& id : found) {
    const PnOpenedObject<PnDbInterference> interference(id, OxDb::kForRead);
    if (!interference) continue;
    OxDbObjectId one;
    OxDbObjectId two;
    interference->getPartOneId(one);
    interference->getPartTwoId(two);
    say(L"  " + partText(*interference, PnInterferenceAttribute::kSourceNetworkPartName) + L" and " +
        partText(*interference, PnInterferenceAttribute::kTargetNetworkPartName) + L": bodies " +
        bodyDistance(one, two) + L" apart");
  }

  const std::filesystem::path file(path);
  if (db->saveAs(file) != Oxad::eOk) {
    say(L"interferences: saving failed");
    return 1;
  }
  OxDbDatabase reread(false);
  if (reread.readVexFile(file) != Oxad::eOk) {
    say(L"interferences: reopening failed");
    return 1;
  }
  const int kept = interferencesOfDrawing(reread);
  say(L"After saving and reopening " + file.filename().wstring() + L": " + std::to_wstring(kept) + L" interferences");
  return count > 0 && kept == count ? 0 : 1;
}

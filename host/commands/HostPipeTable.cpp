// HostPipeTable.cpp — the demo's pipe table of "Trunk Sewer": made beside the network, its rows printed.
#include <map>
#include <string>

#include "HostTables.h"
#include "ev/EvOpenScope.h"
#include "labels/PnDbPipeAndStructureTable.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"

namespace {

constexpr wchar_t kNetworkName[] = L"Trunk Sewer";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

}  // namespace

// Adds a pipe table (kind 0) of the network and prints its title and rows.
extern "C" int pnHostPipeTable(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  std::map<std::wstring, OxDbObjectId> networks;
  PnDbNetwork::getNetworkNameMap(networks, db);
  const auto found = networks.find(kNetworkName);
  if (found == networks.end()) {
    say(L"pipe table: no network \"" + std::wstring(kNetworkName) + L"\"");
    return 1;
  }
  const OxDbObjectId tableId = HostTables::addPipeTable(*db, found->second);
  if (tableId.isNull()) {
    say(L"pipe table: the table could not be made");
    return 1;
  }
  {
    const EvReadScope<PnDbPipeAndStructureTable> table(tableId);
    say(table->getTableText(-1) + L" (kind " + std::to_wstring(table->getKind()) + L", style context " +
        std::to_wstring(table->getStyleContext()) + L"):");
  }
  for (const std::wstring& row : HostTables::rows(tableId)) say(L"  " + row);
  return 0;
}

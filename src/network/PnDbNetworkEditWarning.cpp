// PnDbNetworkEditWarning.cpp — the one-time warning when a network's parts are edited outside the layout commands.
#include <array>
#include <string>

#include "frame/PnResourceModule.h"
#include "network/PnDbNetwork.h"
#include "ox/OxEditor.h"
#include "pnv/PnvEventReport.h"

namespace {

// The commands that lay networks out; edits inside them are what they are for.
constexpr std::array<const wchar_t*, 5> kLayoutCommands = {
    L"PNIMPORTSTORMSEWERDATA", L"PNLAYOUTPIPEANDSTRUCTURE", L"PNLAYOUTPIPEONLY",
    L"PNLAYOUTSTRUCTUREONLY",  L"PNCREATENETWORKFROMOBJECT",
};
constexpr int kWarningText = 2127;
constexpr int kWarningTitle = 2213;
constexpr int kWarningLevel = 2;

bool isLayoutCommand(const std::wstring& name) {
  for (const wchar_t* command : kLayoutCommands)
    if (name == command) return true;
  return false;
}

}  // namespace

void PnDbNetwork::warnOnEditOutsideLayout() {
  if (getCatalogUnitFlag() == 0 || !getFlag() || getWarnedFlag()) return;
  const std::wstring command = oxedEditor() ? oxedEditor()->activeCommandName() : std::wstring();
  // The flags are the network's edit bookkeeping: they change on a network a part opened
  // for read, without recording undo.
  const bool upgraded = !isWriteEnabled() && upgradeOpen() == Oxad::eOk;
  if (isLayoutCommand(command)) {
    setFlag(false);
  } else {
    setWarnedFlag(true);
    PnvEventReport::report(kWarningLevel, loadModuleString(kWarningTitle), loadModuleString(kWarningText));
  }
  if (upgraded) downgradeOpen();
}

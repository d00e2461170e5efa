// PnPseNetwork.cpp — the network's project-store extension and the frame slot that names its class.
#include "network/PnPseNetwork.h"

#include "frame/PnFrameCallbacks.h"
#include "network/PnDbNetwork.h"
#include "ox/OxRxClass.h"
#include "win/WinPath.h"

// A class of the class library, not a stored class of the module.
OX_DEFINE_MEMBERS(PnPseNetwork, PnPseShareObjectBase)

namespace {

// The frame registers the extension's class with the base module at start-up.
const bool g_slotFilled = [] {
  pnFrameCallbacks().projectStoreNetworkClass = &PnPseNetwork::desc;
  return true;
}();

}  // namespace

PnPseNetwork::PnPseNetwork() { setTypeCode(PnDbNetwork::kShareTypeCode); }

std::wstring PnPseNetwork::getDescriptionText() const {
  std::wstring text = winPathLexicallyNormal(folderText());
  for (const std::wstring* part : {&sharedName(), &firstSubPath(), &secondSubPath()}) text = winPathJoin(text, *part);
  return text;
}

OxRxClass* PnPseNetwork::referencedClass() const { return PnDbNetwork::desc(); }

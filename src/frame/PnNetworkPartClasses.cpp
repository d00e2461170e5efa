// PnNetworkPartClasses.cpp — classes of higher subsystems, found by their registered names.
#include "frame/PnNetworkPartClasses.h"

#include "ox/OxRxClass.h"

// The classes belong to subsystems above the frame, which the frame does not include;
// they are found under the names they are registered with.
bool getNetworkPartClassForCode(std::int32_t code, OxRxClass** cls) {
  const wchar_t* name = nullptr;
  switch (code) {
    case kPnPipeClassCode: name = L"PnDbPipe"; break;
    case kPnStructureClassCode: name = L"PnDbStructure"; break;
    case kPnSectionPipeNetworkClassCode: name = L"PnDbSectionPipeNetwork"; break;
    case kPnProfileNetworkPartClassCode: name = L"PnDbGraphProfileNetworkPart"; break;
    default: return false;
  }
  if (cls != nullptr) *cls = oxrxFindOxRxClass(name);
  return true;
}

OxRxClass* networkPartClassForCode(std::int32_t code) {
  OxRxClass* cls = nullptr;
  return getNetworkPartClassForCode(code, &cls) ? cls : nullptr;
}

std::vector<OxRxClass*> collectRegisteredPartClasses() {
  static const wchar_t* const kNames[] = {
      L"PnDbNetworkPart",          L"PnDbPipe",                     L"PnDbInterference",
      L"PnDbInterferenceCheck",    L"PnDbStructure",                L"PnDbPipeLabel",
      L"PnDbPipeProfileLabel",     L"PnDbCrossingPipeProfileLabel", L"PnDbPipeSectionLabel",
      L"PnDbSpanningPipeLabel",    L"PnDbSpanningPipeProfileLabel", L"PnDbStructureLabel",
      L"PnDbStructureProfileLabel", L"PnDbStructureSectionLabel",
  };
  std::vector<OxRxClass*> classes;
  for (const wchar_t* name : kNames) classes.push_back(oxrxFindOxRxClass(name));
  return classes;
}

OxRxClass* networkClass() { return oxrxFindOxRxClass(L"PnDbNetwork"); }

// PnuGuidString.cpp — new GUIDs as the texts catalog tables store (row ids, part ids).
#include "catalog/tools/PnuGuidString.h"

#include "win/WinGuid.h"

EvRmCString makeGuidString() {
  WinGuid guid;
  if (!winCreateGuid(guid)) return {};
  return EvRmCString(guid.toString(false));
}

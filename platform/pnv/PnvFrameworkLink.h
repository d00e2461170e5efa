// PnvFrameworkLink.h — the base module's link of an object that mirrors one of another drawing: source path and handle.
#pragma once
#include <string>

#include "ox/OxDbHandle.h"

class PnImpObj;

// A network copied from another drawing keeps, through the base module, the path of that
// drawing and the handle of the object it mirrors there. Objects without a link answer
// false. The link lives while the implementation object does; erasing it is the owner's.
class PnvFrameworkLink {
public:
  static void setLink(const PnImpObj* imp, const std::wstring& sourcePath, const OxDbHandle& sourceHandle);
  static void clearLink(const PnImpObj* imp);
  static bool getSourcePath(const PnImpObj* imp, std::wstring& path);
  static bool getSourceHandle(const PnImpObj* imp, OxDbHandle& handle);
};

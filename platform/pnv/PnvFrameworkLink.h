// PnvFrameworkLink.h — the base module's link of an object that mirrors one of another drawing: source path and handle.
#pragma once
#include <string>

#include "ox/OxDbHandle.h"

class PnImpObj;

// A network copied from another drawing keeps, through the base module, the path of that
// drawing and the handle of the object it mirrors there. The objects of such a container
// (the parts of the network) carry the container's link, handed to them by the base
// module, so each of them tells which reference it came with. Kept per drawing object in
// memory, for objects of a drawing only; objects without a link answer false.
class PnvFrameworkLink {
public:
  static void setLink(const PnImpObj* imp, const std::wstring& sourcePath, const OxDbHandle& sourceHandle);
  static void clearLink(const PnImpObj* imp);
  static bool getSourcePath(const PnImpObj* imp, std::wstring& path);
  static bool getSourceHandle(const PnImpObj* imp, OxDbHandle& handle);
  // The container's link value handed to an object of it: the object's link becomes the
  // container's, or none when the container has none.
  static void shareLink(const PnImpObj* container, const PnImpObj* member);
};

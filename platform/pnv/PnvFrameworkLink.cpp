// PnvFrameworkLink.cpp — the links by implementation object.
#include "pnv/PnvFrameworkLink.h"

#include <map>

namespace {

struct Link {
  std::wstring path;
  OxDbHandle handle;
};

std::map<const PnImpObj*, Link>& links() {
  static std::map<const PnImpObj*, Link> map;
  return map;
}

}  // namespace

void PnvFrameworkLink::setLink(const PnImpObj* imp, const std::wstring& sourcePath, const OxDbHandle& sourceHandle) {
  if (imp != nullptr) links()[imp] = Link{sourcePath, sourceHandle};
}

void PnvFrameworkLink::clearLink(const PnImpObj* imp) { links().erase(imp); }

bool PnvFrameworkLink::getSourcePath(const PnImpObj* imp, std::wstring& path) {
  const auto found = links().find(imp);
  if (found == links().end()) return false;
  path = found->second.path;
  return true;
}

bool PnvFrameworkLink::getSourceHandle(const PnImpObj* imp, OxDbHandle& handle) {
  const auto found = links().find(imp);
  if (found == links().end()) return false;
  handle = found->second.handle;
  return true;
}

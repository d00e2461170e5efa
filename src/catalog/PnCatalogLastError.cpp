// PnCatalogLastError.cpp — the catalog's last-error code and last shared content path.
#include "catalog/PnCatalogLastError.h"

namespace {

std::int32_t g_lastError = eCatErrNone;

EvRmCString& lastSharedContentPath() {
  static EvRmCString path;
  return path;
}

}  // namespace

void setCatalogLastError(std::int32_t code) { g_lastError = code; }

std::int32_t getCatalogLastError() { return g_lastError; }

void rememberSharedContentPath(const EvRmCString& path) { lastSharedContentPath() = path; }

const EvRmCString& getLastSharedContentPath() { return lastSharedContentPath(); }

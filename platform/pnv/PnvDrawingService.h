// PnvDrawingService.h — the base module's drawing service: the database of another drawing, by its path.
#pragma once
#include <string>

#include "ox/OxadErrorStatus.h"

class OxDbDatabase;

// The drawings the service can hand out are those open in the host (registered by the
// host or a test under their path); a path of none gives eFileAccessErr. The mode is the
// service's (1: read the drawing for reference) and is kept for the caller.
class PnvDrawingService {
public:
  static Oxad::ErrorStatus provideDatabase(const std::wstring& path, int mode, OxDbDatabase*& db);
  static void registerDrawing(const std::wstring& path, OxDbDatabase* db);
  static void unregisterDrawing(const std::wstring& path);
};

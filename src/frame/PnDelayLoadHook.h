// PnDelayLoadHook.h — what the module does when a lazily linked solid-modeler library fails to load.
#pragma once
#include <string>
#include <string_view>

#include "win/WinDelayLoad.h"

// The solid modeler ships its libraries in two variants whose names differ in the last
// letter before the extension. The name to try instead of `failedLibrary`: its file name
// (a folder part is cut off) without extension and last letter, then "B" when that letter
// was "A" and "A" otherwise, then ".dll". Empty unless the file name begins with "GSK".
std::wstring delayLoadFallbackName(std::wstring_view failedLibrary);

// The module's delay-load failure hook. Only for a library that failed to load: it loads
// the fallback library from the module's own folder by absolute path (never through the
// search path) and answers it; null for every other notification, a missing record, a
// library that is not the solid modeler's, or a fallback that does not load either.
void* onDelayLoadFailure(unsigned notification, const WinDelayLoadInfo* info);

// PnuGuidString.h — new GUIDs as the texts catalog tables store (row ids, part ids).
#pragma once

#include "ev/EvRmCString.h"

// A new GUID: 36 characters, upper-case hexadecimal in the 8-4-4-4-12 form with hyphens
// and without braces; empty text when no GUID can be made.
EvRmCString makeGuidString();

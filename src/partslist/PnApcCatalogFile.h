// PnApcCatalogFile.h — finding a catalog among the ".apc" catalogs of a content folder.
#pragma once
#include "ev/EvRmCString.h"

// Looks through the sub-folders of `folder` in listing order ("." and ".." aside) for
// "<sub-folder>\<its name>.apc" whose root element ("SitePart", else "pXML") has the "id"
// `catalogGuid` (case counts). The first such file is recorded as the user's network
// preference named by the GUID and true answered; folders without a readable file are
// passed over; false when none matches.
bool findApcCatalogFile(const EvRmCString& folder, const EvRmCString& catalogGuid);

// PnPipeClone.h — a copy of a pipe in its own drawing's model space, shown where the pipe is shown.
#pragma once
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

// Deep-clones the pipe into its drawing's model space; the clone is shown in the source
// pipe's profile views (each of its profile-view parts refreshed once) and enters its
// network's pipe list. The deep clone's status, or the status of opening the source or
// the clone as a pipe; `clonedId` is null unless the clone was made.
Oxad::ErrorStatus clonePipeIntoModelSpace(const OxDbObjectId& pipeId, OxDbObjectId& clonedId);

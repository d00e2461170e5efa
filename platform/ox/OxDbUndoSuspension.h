// OxDbUndoSuspension.h — undo recording suspended for single objects.
#pragma once

class OxDbObject;

// While an object's recording is suspended its write openings take no undo snapshot (the
// drawing's own recording is untouched). Not filed; kept until resumed or the object goes.
// Answers whether recording was on before.
bool oxdbSuspendUndoRecording(const OxDbObject& object, bool suspend);
bool oxdbIsUndoRecordingSuspended(const OxDbObject& object);

// OxDbStub.h — the database's entry for one handle, which object ids point at.
#pragma once
#include "ox/OxDbHandle.h"

class OxDbDatabase;
class OxDbObject;

// One per handle a database knows, created when an object is added or when a
// record refers to a handle not read yet. The database owns stubs and their
// objects; a stub outlives its object (an id of a removed object stays valid as
// a value and answers no object), so ids never dangle while their database lives.
struct OxDbStub {
  OxDbHandle handle;
  OxDbDatabase* database = nullptr;
  OxDbObject* object = nullptr;
};

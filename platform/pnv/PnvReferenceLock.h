// PnvReferenceLock.h — the base module's test for objects that are locked reference copies.
#pragma once

class OxDbObject;
class OxDbObjectId;

// A drawing may hold read-only copies of objects that live in another drawing (a
// referenced network and its parts): the base module marks them locked when it makes
// them, and everything that edits objects asks it first. Kept per database in memory;
// a database that is destroyed loses its marks.
class PnvReferenceLock {
public:
  // False for an object outside a database or not marked.
  static bool isLocked(const OxDbObject* object);
  static bool isLocked(const OxDbObjectId& id);
  // Marks or unmarks the object of the id; false for the null id.
  static bool setLocked(const OxDbObjectId& id, bool locked);
  // The second flag of a locked copy (the copy may not be given back to its source);
  // kept beside the first, false for an object never marked.
  static bool isSecondLocked(const OxDbObjectId& id);
  static bool setSecondLocked(const OxDbObjectId& id, bool locked);

  // The reference hook: a module tells the base module that a locked copy is being
  // erased (true) or restored, so the base module drops (or takes back) its reference
  // to the source object. The base module counts the calls per object.
  static void referenceHook(const OxDbObject* object, bool erasing);
  static int referenceHookCalls(const OxDbObjectId& id);
};

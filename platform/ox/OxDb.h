// OxDb.h — enumerations shared by the database, its filers and its clone operations.
#pragma once
#include <cstdint>

namespace OxDb {

// How an object is opened. Writers exclude each other; readers may open an
// object that is open for write and see its current state.
enum OpenMode : int {
  kForRead = 0,
  kForWrite = 1,
  kForNotify = 2,
};

// What a filer is for. Objects that file differently for one purpose test this
// (a copy filer carries the source id; exchange filing to disk is refused).
enum FilerType : int {
  kFileFiler = 0,          // drawing files, and the exchange filer's text (disk) form
  kCopyFiler = 1,          // in-memory copies (OxDbObject::clone)
  kUndoFiler = 2,          // transaction undo snapshots
  kBagFiler = 3,           // the exchange filer's in-memory form
  kDeepCloneFiler = 4,     // deep clone within one drawing
  kWblockCloneFiler = 5,   // clone into another drawing
  kIdXlateFiler = 6,       // reserved: id translation passes
  kPurgeFiler = 7,         // reserved: reference scans
};

// Why objects are being cloned; the id mapping carries it to every clone hook.
enum DeepCloneType : int {
  kDcCopy = 0,             // deep clone within one drawing
  kDcObjects = 1,          // deep clone of chosen objects within one drawing
  kDcWblock = 2,           // clone into another drawing
  kDcInsert = 3,           // one drawing inserted into another
};

// What a clone into another drawing does with a symbol-table record whose name
// the target drawing already has.
enum DuplicateRecordCloning : int {
  kDrcIgnore = 0,          // keep the target's record and map the source record to it
  kDrcReplace = 1,         // reserved
};

// What part of an entity a subentity id names.
enum SubentType : int {
  kNullSubentType = 0,
  kFaceSubentType = 1,
  kEdgeSubentType = 2,
  kVertexSubentType = 3,
};

// The passes of an audit run; objects that fix references to others run in pass 2.
enum AuditPass : int {
  kAuditPass1 = 1,
  kAuditPass2 = 2,
};

// Which operands of an intersection are extended beyond their ends (a line into the
// whole line, an arc into its circle).
enum Intersect : int {
  kOnBothOperands = 0,
  kExtendThis = 1,
  kExtendArg = 2,
  kExtendBoth = 3,
};

}  // namespace OxDb

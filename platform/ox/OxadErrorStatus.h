// OxadErrorStatus.h — the host's status codes, each named once.
#pragma once

namespace Oxad {

// Results of host and module operations. The numbers are part of the module's
// contract with its callers and with stored data; code always uses the names.
enum ErrorStatus : int {
  eOk = 0,
  eNotImplemented = 1,          // an operation this object does not carry out (e.g. exchange filing to disk)
  eNoResult = 2,                // no result could be formed: a construction or lookup with no single
                                // answer, or an object the result needs could not be opened or used
  eInvalidInput = 3,
  eNotApplicable = 5,           // the operation does not apply to this object (e.g. cloning a proxy elsewhere)
  eOutOfMemory = 6,
  eKeyNotFound = 15,            // a missing record, key or entry
  eNullObjectId = 16,
  eNullArgument = 20,           // a required argument was not given
  eInvalidIndex = 22,
  eDuplicateRecordName = 23,    // a record or entry of that name exists already
  eOutOfRange = 24,             // a position outside a list
  eInvalidExtents = 30,         // no extents: an empty body, or one that cannot be built
  eNotThatKindOfClass = 34,     // typed open of an object of another class
  eIsExternalReference = 35,    // a block that comes from an external or overlay reference
  eObjectToBeDeleted = 36,      // identity handed over: the caller deletes the old object
  eAlreadyInDb = 42,            // the object is in a database already
  eNotInDatabase = 43,          // the operation needs a database-resident object
  eLockedReferenceCopy = 45,    // a locked reference copy of another drawing's object is not changed
  eWrongObjectType = 46,
  eBadDxfSequence = 52,         // exchange filing: subclass marker missing or different
  eFileAccessErr = 60,          // a drawing file could not be opened, read, written, synced or renamed
  eFilerError = 61,             // a filer read an item of another type than asked, or bad item data
  eEndOfFile = 62,              // a filer or file reader ran out of data
  eBadDwgHeader = 63,           // not a drawing file, or a format version this reader does not know
  eDwgCRCError = 64,            // the drawing file's checksum does not match its bytes
  eDwgObjectImproperlyRead = 65,  // an object record is damaged (bad class, owner, length or content)
  eNotOpenForRead = 77,
  eNotOpenForWrite = 78,
  eWasErased = 80,              // the object is erased (open with openErased to reach it)
  ePermanentlyErased = 81,      // the object is gone (its id stays, it has no object any more)
  eWasOpenForWrite = 83,
  eNoActiveTransactions = 97,
  eWrongDatabase = 98,          // objects of another database than the operation works on
  eFixedAllErrors = 120,        // audit: every error found was fixed
  eLeftErrorsUnfixed = 122,     // audit: errors were found and left
  eNoDatabase = 124,            // no database given or the object is in none
  eGeneralModelingFailure = 150,  // a modeler computation (a hidden-line outline) gave no result
  eDegenerateGeometry = 153,
  eNothingToCut = 155,          // a slice or section of a solid with nothing on the plane's side or on the plane    // a curve without extent: a piece shorter than the tolerance
  // The same host status as pipes report it: a centreline whose vertical profile does not
  // cover its plan chord. One number, so its text is the one of eDegenerateGeometry.
  eInvalidProfile = eDegenerateGeometry,
  eInvalidOwnerObject = 192,    // the owner does not exist or cannot own the object
  eAppendFailed = 250,          // an entity could not be appended to its block
  eCannotOpenObjects = 291,     // the objects a callback works on could not be opened
  eUnsupportedVersion = 301,    // a record version the reader does not support
  eWasProxy = 303,              // typed open of an object kept as a proxy
  eMissingService = 335,
  eModelerFailure = 340,        // the solid modeler could not give a body
  eNothingToChooseFrom = 374,   // a choice over an empty list, or over one with no entry that qualifies
  eNullExtents = 506,           // an entity without geometry of its own has no extents (an empty interference)
  eNotOnProfile = 517,          // a plan distance that no segment of a vertical profile answers
  eRefusedInCommand = 528,      // the answer is withheld while a command runs that must not see it
  // An object reference that is null or names no object; also a part outside a drawing,
  // whose body cannot be had.
  eInvalidReferenceId = 600,
};

// The status's name ("eWasErased"), or "ErrorStatus <n>" for a number without one.
const wchar_t* errorStatusText(ErrorStatus status);

}  // namespace Oxad

// OxadErrorStatus.h — the host's status codes, each named once.
#pragma once

namespace Oxad {

// Results of host and module operations. The numbers are part of the module's
// contract with its callers and with stored data; code always uses the names.
enum ErrorStatus : int {
  eOk = 0,
  eNotImplemented = 1,          // an operation this object does not carry out (e.g. exchange filing to disk)
  eInvalidInput = 3,
  eOutOfMemory = 6,
  eKeyNotFound = 15,            // a missing record, key or entry
  eNullObjectId = 16,
  eInvalidIndex = 22,
  eOutOfRange = 24,             // a position outside a list
  eNotThatKindOfClass = 34,     // typed open of an object of another class
  eWrongObjectType = 46,
  eBadDxfSequence = 52,         // exchange filing: subclass marker missing or different
  eWasOpenForWrite = 83,
  eFixedAllErrors = 120,        // audit: every error found was fixed
  eLeftErrorsUnfixed = 122,     // audit: errors were found and left
  eUnsupportedVersion = 301,    // a record version the reader does not support
  eWasProxy = 303,              // typed open of an object kept as a proxy
  eMissingService = 335,
};

}  // namespace Oxad

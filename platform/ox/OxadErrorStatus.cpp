// OxadErrorStatus.cpp — the names of the host's status codes.
#include "ox/OxadErrorStatus.h"

#include <string>

namespace Oxad {

// Turns a status number into text for messages. Each distinct number in the enum has a case
// returning a string literal, which stays valid for the whole run; other numbers fall out of the
// switch and are formatted into a per-thread buffer. The caller never frees the result.
const wchar_t* errorStatusText(ErrorStatus status) {
  switch (status) {
    // There is no default label, so a compiler that checks enum switches can report a status added
    // to the header without a case here.
    case eOk: return L"eOk";
    case eNotImplemented: return L"eNotImplemented";
    case eNoResult: return L"eNoResult";
    case eInvalidInput: return L"eInvalidInput";
    case eNotApplicable: return L"eNotApplicable";
    case eOutOfMemory: return L"eOutOfMemory";
    case eKeyNotFound: return L"eKeyNotFound";
    case eNullObjectId: return L"eNullObjectId";
    case eNullArgument: return L"eNullArgument";
    case eInvalidIndex: return L"eInvalidIndex";
    case eDuplicateRecordName: return L"eDuplicateRecordName";
    case eOutOfRange: return L"eOutOfRange";
    case eInvalidExtents: return L"eInvalidExtents";
    case eNotThatKindOfClass: return L"eNotThatKindOfClass";
    case eIsExternalReference: return L"eIsExternalReference";
    case eObjectToBeDeleted: return L"eObjectToBeDeleted";
    case eAlreadyInDb: return L"eAlreadyInDb";
    case eNotInDatabase: return L"eNotInDatabase";
    case eLockedReferenceCopy: return L"eLockedReferenceCopy";
    case eWrongObjectType: return L"eWrongObjectType";
    case eBadDxfSequence: return L"eBadDxfSequence";
    case eFileAccessErr: return L"eFileAccessErr";
    case eFilerError: return L"eFilerError";
    case eEndOfFile: return L"eEndOfFile";
    case eBadDwgHeader: return L"eBadDwgHeader";
    case eDwgCRCError: return L"eDwgCRCError";
    case eDwgObjectImproperlyRead: return L"eDwgObjectImproperlyRead";
    case eNotOpenForRead: return L"eNotOpenForRead";
    case eNotOpenForWrite: return L"eNotOpenForWrite";
    case eWasErased: return L"eWasErased";
    case ePermanentlyErased: return L"ePermanentlyErased";
    case eWasOpenForWrite: return L"eWasOpenForWrite";
    case eNoActiveTransactions: return L"eNoActiveTransactions";
    case eWrongDatabase: return L"eWrongDatabase";
    // This value is 120, not 0, so a caller that tests only against eOk takes a fully repaired
    // audit for a failure.
    case eFixedAllErrors: return L"eFixedAllErrors";
    case eLeftErrorsUnfixed: return L"eLeftErrorsUnfixed";
    case eNoDatabase: return L"eNoDatabase";
    case eGeneralModelingFailure: return L"eGeneralModelingFailure";
    // A separate case for eInvalidProfile would not compile, because both names are 153 and case
    // values must differ.
    case eDegenerateGeometry: return L"eDegenerateGeometry";
    case eInvalidOwnerObject: return L"eInvalidOwnerObject";
    case eAppendFailed: return L"eAppendFailed";
    case eCannotOpenObjects: return L"eCannotOpenObjects";
    case eUnsupportedVersion: return L"eUnsupportedVersion";
    case eWasProxy: return L"eWasProxy";
    case eMissingService: return L"eMissingService";
    case eModelerFailure: return L"eModelerFailure";
    case eNothingToChooseFrom: return L"eNothingToChooseFrom";
    case eNotOnProfile: return L"eNotOnProfile";
    case eNothingToCut: return L"eNothingToCut";
    case eNullExtents: return L"eNullExtents";
    case eRefusedInCommand: return L"eRefusedInCommand";
    case eInvalidReferenceId: return L"eInvalidReferenceId";
  }
  // Numbers without a name: the text stays valid until the next such call on this thread.
  thread_local std::wstring unnamed;
  // A value of 4, which has no name, gives "ErrorStatus 4". Copy the text before asking for a
  // second unnamed status, since the assignment overwrites the buffer and may move it.
  unnamed = L"ErrorStatus " + std::to_wstring(static_cast<int>(status));
  return unnamed.c_str();
}

}  // namespace Oxad

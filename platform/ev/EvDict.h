// EvDict.h — the framework's access object for a named dictionary of a drawing.
#pragma once
#include <string>

#include "ox/OxDbObjectId.h"
#include "ox/OxRxObject.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class OxDbObject;
class OxRxClass;

// Modules derive one per dictionary they keep in drawings and make it on the stack
// for one drawing: the dictionary's name in the drawing's named objects dictionary,
// the class of its records, the class of the objects that use them and a flag set.
// The object itself is not filed. Records are found and added by name, which compares
// without case as every host dictionary does.
class EvDict : public OxRxObject {
  OX_DECLARE_MEMBERS(EvDict)
public:
  enum Flags : unsigned {
    kNone = 0,
    // Opening makes the dictionary when the drawing has none yet.
    kCreateWhenMissing = 0x1,
  };

  EvDict() = default;
  EvDict(const wchar_t* name, OxRxClass* recordClass, OxRxClass* userClass, unsigned flags, OxDbDatabase* db);
  ~EvDict() override = default;

  const std::wstring& name() const { return m_name; }
  OxRxClass* recordClass() const { return m_recordClass; }
  OxRxClass* userClass() const { return m_userClass; }
  unsigned flags() const { return m_flags; }
  OxDbDatabase* database() const { return m_db; }

  // The dictionary's id (made first when the flags ask for it): eNoDatabase without a
  // drawing, eKeyNotFound when it is missing and may not be made.
  Oxad::ErrorStatus open(OxDbObjectId& id) const;
  // The id of the record of that name: eKeyNotFound when there is none, or the
  // dictionary's failure to open.
  Oxad::ErrorStatus findRecord(const std::wstring& recordName, OxDbObjectId& id) const;
  // Adds a new record (not yet in any database) under a name that is not taken and
  // closes it: eDuplicateRecordName when the name is taken, eWrongObjectType for a
  // record of another class, eInvalidInput for a null record or an empty name. On
  // failure the record is not in the drawing and the caller still owns it.
  Oxad::ErrorStatus addRecord(const std::wstring& recordName, OxDbObject* record, OxDbObjectId& id) const;

private:
  std::wstring m_name;
  OxRxClass* m_recordClass = nullptr;
  OxRxClass* m_userClass = nullptr;
  unsigned m_flags = kNone;
  OxDbDatabase* m_db = nullptr;
};

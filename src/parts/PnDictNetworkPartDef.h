// PnDictNetworkPartDef.h — the drawing dictionary of part definitions.
#pragma once
#include "ev/EvDict.h"
#include "ev/EvRmCString.h"
#include "frame/PnRuntimeClass.h"

class OxDbDatabase;

// Reaches a drawing's "PN_NETWORK_PART_DEFS" dictionary, whose records are
// PnDbNetworkPartDef objects used by network parts. Made on the stack for one drawing;
// the dictionary is made on first use. Definition names compare without case.
class PnDictNetworkPartDef : public EvDict {
  PN_DECLARE_MEMBERS(PnDictNetworkPartDef)
public:
  static constexpr const wchar_t* kDictionaryName = L"PN_NETWORK_PART_DEFS";

  explicit PnDictNetworkPartDef(OxDbDatabase* db);
  ~PnDictNetworkPartDef() override = default;

  // The dictionary's id; null when it cannot be opened.
  static OxDbObjectId getDictionaryId(OxDbDatabase* db);

  // True, with its id, when a definition of that name exists; false when there is
  // none or the dictionary does not open.
  bool hasPartDef(const EvRmCString& name, OxDbObjectId& id) const;
  // The definition of that name, made and added when there is none: eOk with the new
  // id, eDuplicateRecordName with the id of the existing (shared) definition, or the
  // addition's failure (the new definition deleted). A dictionary that does not open
  // gives eOk and the null id.
  Oxad::ErrorStatus findOrCreatePartDef(const EvRmCString& name, OxDbObjectId& id) const;
};

// PnvClassObjects.h — the object the base module keeps per class in a drawing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// For each class that asks, the base module keeps one dictionary in the drawing (under
// the named-objects entry "PN_CLASS_OBJECTS", keyed by the class name), which anchors
// what it records for the class there (the attribute choices of its objects). It is
// filed with the drawing, so it is found again after a reopen.
class PnvClassObjects {
public:
  static constexpr const wchar_t* kDictionaryKey = L"PN_CLASS_OBJECTS";

  // The class's object in the drawing; the null id when it has none (nothing is made), for
  // a null drawing or an empty name.
  static OxDbObjectId find(OxDbDatabase* db, const std::wstring& className);
  // The same, made when missing; the null id when it cannot be made.
  static OxDbObjectId obtain(OxDbDatabase* db, const std::wstring& className);

  // The choices of an attribute of the class's objects: the ids (objects, list entries)
  // the attribute may take, as they were recorded for the drawing; kept while the drawing
  // is open. The flag asks for the property display's filtered form, which holds the same
  // entries here. Empty for an attribute without recorded choices.
  static void setChoices(OxDbDatabase* db, const std::wstring& className, std::uint32_t attributeId,
                         std::vector<std::uint32_t> choices);
  static std::vector<std::uint32_t> collectChoices(const OxDbDatabase* db, const std::wstring& className,
                                                   std::uint32_t attributeId, bool flag);
};

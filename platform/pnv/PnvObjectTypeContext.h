// PnvObjectTypeContext.h — the base module's named object-type contexts of a drawing.
#pragma once
#include <string>

class OxDbDatabase;

// Label texts refer to attribute values either of the labelled object in its drawing or
// of an object-type context: a named kind of host object (a profile view, a section view)
// whose labels read the values that the view hands them. Each drawing keeps its contexts
// by name for as long as it lives.
class PnvObjectTypeContext {
public:
  const std::wstring& name() const { return m_name; }
  OxDbDatabase* database() const { return m_db; }

  // The drawing's context of that name, made when missing and `create` is set; null
  // otherwise, for a null drawing or an empty name.
  static const PnvObjectTypeContext* get(OxDbDatabase* db, const std::wstring& name, bool create);

  PnvObjectTypeContext() = default;
  PnvObjectTypeContext(OxDbDatabase* db, std::wstring name) : m_db(db), m_name(std::move(name)) {}

private:
  OxDbDatabase* m_db = nullptr;
  std::wstring m_name;
};

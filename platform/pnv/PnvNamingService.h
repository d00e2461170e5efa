// PnvNamingService.h — the base module's naming of new objects: templates per settings key, unique names.
#pragma once
#include <cstdint>
#include <string>

class IPnAttributeBin;
class OxDbDatabase;
class OxDbObject;
class OxRxClass;

// A name-template service set up for one drawing and one settings key ("PnPipe",
// "PnStructure"): it asks an object's bin for the text of a template attribute and
// expands it (PnvNameTemplates), counting under the key's numbering class, so that the
// pipes of a drawing number apart from its structures.
class PnvNameTemplateService {
public:
  PnvNameTemplateService(OxDbDatabase* db, std::wstring settingsKey);

  // The numbering class of a settings key; 0 for a key the base module does not know.
  static int numberingClass(const std::wstring& settingsKey);

  // Expands the template that `bin` answers under `templateAttribute`. False, `out`
  // untouched, when the bin does not answer it or the template does not expand.
  bool expandAttribute(const IPnAttributeBin* bin, std::uint32_t templateAttribute, std::wstring& out) const;

  OxDbDatabase* database() const { return m_db; }
  const std::wstring& settingsKey() const { return m_key; }

private:
  OxDbDatabase* m_db;
  std::wstring m_key;
};

// Names handed to the base module for an object of its drawing.
class PnvNamingService {
public:
  // The name must not be another object's of the same class in the drawing: " (n)" is
  // appended, n counting from 1, until it is free.
  static constexpr unsigned kUniqueInDrawing = 0x100;
  // The object's own present name does not count as taken.
  static constexpr unsigned kIgnoreSelf = 0x400;

  // True for an object of a drawing with an attribute bin: every such object answers the
  // common name attribute (an unnamed one with no name yet).
  static bool isNamedObject(const OxDbObject* object);
  // The name as the flags make it for `object` (its class and drawing). Unknown flag bits
  // are ignored; without kUniqueInDrawing the name comes back as given.
  static std::wstring applyName(const OxDbObject& object, const std::wstring& name, unsigned flags);
};

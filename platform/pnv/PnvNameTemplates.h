// PnvNameTemplates.h — the base module's name templates and their per-drawing counters.
#pragma once
#include <cstdint>
#include <string>

class IPnAttributeBin;
class OxDbObjectId;
class OxDbDatabase;

// A name template is a text with fields in "<[" and "]>": "<[Next Counter]>" stands for
// the drawing's next counter text of the template's kind, "<[AttributeName]>" for the
// text of that attribute as the object's bin answers it (attribute names as the registry
// knows them, without case). Each drawing keeps one counter per template kind; taking a
// counter text moves it on, so every request gets a new number ("1", "2", ...).
class PnvNameTemplates {
public:
  // Template kinds of the family's objects.
  static constexpr int kAlignFromNetworkKind = 146;
  static constexpr int kNetworkKind = 308;
  static constexpr int kPipeKind = 309;
  static constexpr int kStructureKind = 310;
  // The attribute by which objects give their template's counter text.
  static constexpr std::uint32_t kCounterTextAttribute = 0x0400101E;

  // Expands the template; false, `out` untouched, for a field without its closing "]>",
  // a name the registry does not know, an attribute the bin does not answer, or an
  // attribute field without a bin. A null database counts under no drawing.
  static bool expand(OxDbDatabase* db, const std::wstring& text, int kind, const IPnAttributeBin* bin,
                     std::wstring& out);
  // The field text of the counter, as templates hold it.
  static const std::wstring& counterFieldText();
  // The field text of an object's attribute, as a template holds it: the counter field for
  // kCounterTextAttribute, "<[Name]>" for an attribute the registry names, empty for one it
  // does not. The field stands for the attribute of whatever object the template is
  // expanded for; `object` and `options` (0) are the framework's and choose nothing here.
  static std::wstring attributeFieldText(const OxDbObjectId& object, std::uint32_t attributeId, int options);
  // A template text in the form the framework stores (`options` 0: as it is written).
  static std::wstring convertTemplateText(const std::wstring& text, int options);
  // The drawing's next counter text of the kind.
  static std::wstring nextCounterText(OxDbDatabase* db, int kind);
};

// What an object's bin is asked with when a template is expanded for it: the template
// text and the attribute that holds the template (it tells the template's kind).
struct PnvNameTemplateContext {
  std::wstring text;
  std::uint32_t templateAttribute = 0;
};

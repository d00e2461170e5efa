// IPnAttributeBin.h — the attribute interface of database objects: values by attribute id.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OxDbObject;
class PnAttribute;
class PnAttributeTypeInfo;
struct PnvNameTemplateContext;

// The second interface of networks, parts, styles, labels and land objects: labels,
// tables, styles, property sheets and rules read and write an object's values through
// it by attribute id. Get and set answer non-zero when the object handled the id; the
// context argument is handed on unchanged to whatever answers. Objects override what
// they compute themselves and leave the rest to the framework's stored values
// (PnAttributeBinBase).
class IPnAttributeBin {
public:
  virtual ~IPnAttributeBin() = default;

  virtual int getAttribute(PnAttribute& attribute, void* context) const = 0;
  virtual int setAttribute(const PnAttribute& attribute, void* context) = 0;
  // A copy of the id's type information as it holds for this object (read-only flag and
  // entry mode adjusted); null for an id the registry does not know.
  virtual std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const = 0;
  // A numbered action queued for this object during a command (PnBaseServices), run when
  // the command ends.
  virtual void doAttributeAction(int action) = 0;
  // The ids the object answers (the "<All>" list), appended to `ids`.
  virtual void listAttributeIds(std::vector<std::uint32_t>& ids) const = 0;
  // The ids a name template expanded for the object may use as fields, appended to `ids`.
  virtual void listTemplateFields(const PnvNameTemplateContext& context, std::vector<std::uint32_t>& ids) const = 0;

  // The bin of a database object; null for an object without one (or no object).
  static IPnAttributeBin* of(OxDbObject* object);
  static const IPnAttributeBin* of(const OxDbObject* object);
  // The object's name, read through its bin as the common name attribute in text form;
  // false when the object has no bin or no name to give.
  static bool readName(const OxDbObject* object, std::wstring& name);
};

// Attributes every framework object answers.
namespace PnCommonAttribute {
inline constexpr std::uint32_t kName = 0x0A001003;
inline constexpr std::uint32_t kDescription = 0x04001005;
// The name of the object's type, as the property system shows it.
inline constexpr std::uint32_t kTypeName = 0x04001060;
}  // namespace PnCommonAttribute

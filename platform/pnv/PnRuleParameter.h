// PnRuleParameter.h — one rule parameter: its key, names, category and a value of its kind.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"

class OxDbDwgFiler;

// The kinds of rule parameters. Kinds 6 to 8 belong to the framework; this module only
// keeps, copies and files them.
namespace PnRuleParameterKind {
enum : int { eBoolean = 1, eInteger = 2, eReal = 3, eText = 4, ePoint = 5, eKind6 = 6, eKind7 = 7, eKind8 = 8 };
inline constexpr int kFirst = eBoolean;
inline constexpr int kLast = eKind8;
inline constexpr int kCount = kLast - kFirst + 1;
inline constexpr bool isValid(int kind) { return kind >= kFirst && kind <= kLast; }
}  // namespace PnRuleParameterKind

// A value that rule scripts read and write on the objects they run for. Its kind says
// which slot holds the value: booleans, integers and 64-bit values the integer slot,
// reals the real slot, texts the text slot, points the point slot. The category groups
// parameters for clearing: the rules clear the entries of one category before a run.
// Parameters defined by the rule catalog also carry what an editor needs to offer them:
// a type-info integer, a range type and, for choice parameters, the list of choices.
class PnRuleParameter {
public:
  // One choice of an enumeration parameter: its name, its display text and its value.
  struct EnumEntry {
    std::wstring name;
    std::wstring displayName;
    std::int32_t value = 0;
    bool operator==(const EnumEntry& other) const = default;
  };

  PnRuleParameter() = default;
  PnRuleParameter(std::wstring key, int kind) : m_key(std::move(key)), m_kind(kind) {}

  const std::wstring& key() const { return m_key; }
  void setKey(std::wstring key) { m_key = std::move(key); }
  int kind() const { return m_kind; }
  void setKind(int kind) { m_kind = kind; }
  const std::wstring& displayName() const { return m_displayName; }
  void setDisplayName(std::wstring name) { m_displayName = std::move(name); }
  const std::wstring& description() const { return m_description; }
  void setDescription(std::wstring text) { m_description = std::move(text); }
  int category() const { return m_category; }
  void setCategory(int category) { m_category = category; }

  bool boolValue() const { return m_integer != 0; }
  void setBoolValue(bool value) { m_integer = value ? 1 : 0; }
  std::int32_t intValue() const { return static_cast<std::int32_t>(m_integer); }
  void setIntValue(std::int32_t value) { m_integer = value; }
  std::int64_t int64Value() const { return m_integer; }
  void setInt64Value(std::int64_t value) { m_integer = value; }
  double realValue() const { return m_real; }
  void setRealValue(double value) { m_real = value; }
  const std::wstring& text() const { return m_text; }
  void setText(std::wstring text) { m_text = std::move(text); }
  const OxGePoint3d& point() const { return m_point; }
  void setPoint(const OxGePoint3d& point) { m_point = point; }

  std::int32_t typeInfo() const { return m_typeInfo; }
  void setTypeInfo(std::int32_t typeInfo) { m_typeInfo = typeInfo; }
  std::int32_t rangeType() const { return m_rangeType; }
  void setRangeType(std::int32_t rangeType) { m_rangeType = rangeType; }
  // Empty for a parameter without choices.
  const std::vector<EnumEntry>& enumeration() const { return m_enumeration; }
  void setEnumeration(std::vector<EnumEntry> entries) { m_enumeration = std::move(entries); }

  bool operator==(const PnRuleParameter& other) const;

  // The entry's record inside its map's record: the key, the names, the category, every
  // value slot, the type info, the range type and the choices (the kind is the map's and
  // is not filed with the entry).
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer);
  // The fewest bytes one entry's record takes, for checking counts before reading.
  static std::size_t minRecordBytes();

private:
  std::wstring m_key;
  int m_kind = PnRuleParameterKind::eText;
  std::wstring m_displayName;
  std::wstring m_description;
  int m_category = 0;
  std::int64_t m_integer = 0;
  double m_real = 0.0;
  std::wstring m_text;
  OxGePoint3d m_point;
  std::int32_t m_typeInfo = 0;
  std::int32_t m_rangeType = 0;
  std::vector<EnumEntry> m_enumeration;
};

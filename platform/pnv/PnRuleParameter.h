// PnRuleParameter.h — one rule parameter: its key, names, category and a value of its kind.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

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
class PnRuleParameter {
public:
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

  bool operator==(const PnRuleParameter& other) const;

  // The entry's record inside its map's record: the key, the names, the category and
  // every value slot (the kind is the map's and is not filed with the entry).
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
};

// PnDataField.h — one typed catalog value with its shared header.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include "catalog/PnDataFieldHeader.h"
#include "ev/EvRmCString.h"

// A double, integer, boolean or string value; which one is in use is the header's data
// type, so every field sharing a header has one type. Copy construction shares the
// header; copyTo gives the destination a header of its own.
class PnDataField {
public:
  // Parameter kinds the part configuration marks fields with.
  enum ParameterKind : std::uint32_t { eNoParameter = 0, eRequiredParameter = 2, eOptionalParameter = 3 };

  PnDataField();
  // Shares the header (a fresh one for null). Inline: a table read makes one per cell.
  explicit PnDataField(PnDataFieldHeader* header) : m_header(header ? header : newHeader()) { m_header->addRef(); }
  PnDataField(const PnDataField& other);
  // A new field with a header of its own copied from the source's and the source's value:
  // what copyTo gives a new field, with one header made instead of two.
  static PnDataField* makeCopy(const PnDataField& source);
  PnDataField& operator=(const PnDataField&) = delete;
  virtual ~PnDataField();

  // A table read makes a field per cell: fields live in slots of a pool (PnDataSlotPool).
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;
  // Storage for `count` fields in one call, each to be made there with placement new and
  // deleted as any field; storage left unused goes back through operator delete.
  static void allocateMany(void** storage, std::size_t count);

  PnDataFieldHeader* getHeader() const { return m_header; }
  // The field's identity; a field without a header counts as context id and index -1.
  int getContextId() const { return m_header ? m_header->getContextId() : -1; }
  int getIndex() const { return m_header ? m_header->getIndex() : -1; }

  // Deep copy: the destination gets a fresh header copied from this one, the value and
  // the parameter kind. A null destination does nothing.
  void copyTo(PnDataField* destination) const;
  // Copies the typed value only and sets the destination header's data type.
  void copyValueTo(PnDataField* destination) const;
  // Takes the other field's header in place of its own when the two say the same
  // (PnDataFieldHeader::hasSameContent); answers whether it did.
  bool adoptSameHeader(const PnDataField& other);
  // Gives the field a copy of its header for its own when it shares the header with other
  // fields, before a change that must not reach them.
  void ownHeader();
  // The value as text: a double with the given format or "%f", an integer with the
  // format or "%d", a string as it is, a boolean as one of two resource texts.
  // The format must come from code: one conversion of the value's type, or the default
  // is used instead.
  void getValueString(EvRmCString& out, const wchar_t* format = nullptr) const;
  // Back to an empty field with a fresh header.
  void reset();

  std::uint32_t getParameterKind() const { return m_parameterKind; }
  void setParameterKind(std::uint32_t kind) { m_parameterKind = kind; }

  // The id of the field's part data attribute, from its context id, index and data type
  // (a text field holding a calculated value of another type uses that type); the
  // attribute is registered with the base module's registry on first use and the id
  // cached in the header. 0 without header, or when no id can be formed or registered.
  std::uint32_t getAttributeId() const;

  bool isSameValue(const PnDataField* other) const;
  // Same context id and index, and the same value.
  bool isSameField(const PnDataField* other) const;

  double getDoubleValue() const { return m_doubleValue; }
  void setDoubleValue(double value) { m_doubleValue = value; }
  int getIntValue() const { return m_intValue; }
  void setIntValue(int value) { m_intValue = value; }
  bool getBoolValue() const { return m_boolValue; }
  void setBoolValue(bool value) { m_boolValue = value; }
  const EvRmCString& getStringValue() const { return m_stringValue; }
  void setStringValue(const EvRmCString& value) { m_stringValue = value; }
  void setStringValue(EvRmCString&& value) { m_stringValue = std::move(value); }

  // Resource ids of the two boolean texts.
  static constexpr int kTrueTextId = 2242;
  static constexpr int kFalseTextId = 2118;

private:
  // Drops this field's reference, deleting the header when it was the last one.
  void releaseHeader();
  void attachHeader(PnDataFieldHeader* header);
  static PnDataFieldHeader* newHeader();

  PnDataFieldHeader* m_header = nullptr;
  std::uint32_t m_parameterKind = eNoParameter;
  double m_doubleValue = 0.0;
  int m_intValue = 0;
  bool m_boolValue = false;
  EvRmCString m_stringValue;
};

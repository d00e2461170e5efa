// PnDataFieldHeader.h — what a catalog value is: code, description, context, type, usage.
#pragma once
#include <cstdint>
#include <utility>

#include "catalog/PnDataEditEpoch.h"
#include "ev/EvRmCString.h"

// The shared description of catalog values. All the values of one table column, or all
// copies of a definition, may point at one header; it counts the fields that reference
// it, and the last field to let go deletes it. A header no field references is owned by
// whoever made it.
class PnDataFieldHeader {
public:
  PnDataFieldHeader();
  virtual ~PnDataFieldHeader() = default;
  PnDataFieldHeader(const PnDataFieldHeader&) = delete;
  PnDataFieldHeader& operator=(const PnDataFieldHeader&) = delete;

  void addRef() { ++m_refCount; }
  void release() { --m_refCount; }
  std::uint32_t getRefCount() const { return m_refCount; }

  // Copies this header into another one; the context id is taken from the Context
  // vocabulary by name (-100 when it lacks the name); sort data and count stay.
  void copyTo(PnDataFieldHeader* destination) const;
  // Every member the same as the other header's (its reference count aside).
  bool hasSameContent(const PnDataFieldHeader& other) const;

  void setSortInfo(int order, const EvRmCString& group, bool byContext);
  // True when an order of 1 or more and a group are set.
  bool getSortInfo(int& order, EvRmCString& group, bool& byContext) const;
  void setMatchAny(bool matchAny) { m_matchAny = matchAny; }

  const EvRmCString& getCode() const { return m_code; }
  void setCode(const EvRmCString& code) { m_code = code; }
  void setCode(EvRmCString&& code) { m_code = std::move(code); }
  const EvRmCString& getDescription() const { return m_description; }
  void setDescription(const EvRmCString& description) { m_description = description; }
  void setDescription(EvRmCString&& description) { m_description = std::move(description); }
  const EvRmCString& getUnits() const { return m_units; }
  void setUnits(const EvRmCString& units) { m_units = units; }
  void setUnits(EvRmCString&& units) { m_units = std::move(units); }
  const EvRmCString& getContextName() const { return m_contextName; }
  void setContextName(const EvRmCString& name) { m_contextName = name; }
  void setContextName(EvRmCString&& name) { m_contextName = std::move(name); }
  const EvRmCString& getSortGroup() const { return m_sortGroup; }
  int getSortOrder() const { return m_sortOrder; }
  bool isSortByContext() const { return m_sortByContext; }

  std::uint32_t getAttributeId() const { return m_attributeId; }
  void setAttributeId(std::uint32_t id) { m_attributeId = id; }
  // The identity of a column: context id and index. Changing either on a header that
  // fields reference invalidates every index built over catalog data.
  int getContextId() const { return m_contextId; }
  void setContextId(int id) {
    m_contextId = id;
    identityChanged();
  }
  int getIndex() const { return m_index; }
  void setIndex(int index) {
    m_index = index;
    identityChanged();
  }
  int getMatchIndex() const { return m_matchIndex; }
  void setMatchIndex(int index) { m_matchIndex = index; }
  std::uint32_t getUsage() const { return m_usage; }
  void setUsage(std::uint32_t usage) { m_usage = usage; }
  std::uint32_t getDataType() const { return m_dataType; }
  void setDataType(std::uint32_t type) { m_dataType = type; }
  std::uint32_t getCalcValueType() const { return m_calcValueType; }
  void setCalcValueType(std::uint32_t type) { m_calcValueType = type; }
  std::uint32_t getDataSource() const { return m_dataSource; }
  void setDataSource(std::uint32_t source) { m_dataSource = source; }
  std::uint32_t getSystem() const { return m_system; }
  void setSystem(std::uint32_t system) { m_system = system; }
  std::int64_t getSourceIndex() const { return m_sourceIndex; }
  void setSourceIndex(std::int64_t index) { m_sourceIndex = index; }

  bool isShared() const { return m_shared; }
  void setShared(bool shared) { m_shared = shared; }
  bool isSizeExcluded() const { return m_sizeExcluded; }
  void setSizeExcluded(bool excluded) { m_sizeExcluded = excluded; }
  bool getExpansionMark() const { return m_expansionMark; }
  void setExpansionMark(bool mark) { m_expansionMark = mark; }
  bool isVisible() const { return m_visible; }
  void setVisible(bool visible) { m_visible = visible; }
  bool isMatchAny() const { return m_matchAny; }
  bool isMatchRequired() const { return m_matchRequired; }
  void setMatchRequired(bool required) { m_matchRequired = required; }

  // The text of an unset sort group.
  static constexpr const wchar_t* kNotSet = L"Not Set";

private:
  // A header no field references is in no record, list or table yet.
  void identityChanged() const {
    if (m_refCount > 0) PnDataEditEpoch::bump();
  }

  EvRmCString m_code;
  EvRmCString m_description;
  EvRmCString m_units;
  EvRmCString m_contextName;
  EvRmCString m_sortGroup;
  std::uint32_t m_refCount = 0;
  std::uint32_t m_attributeId = 0;
  int m_contextId = -1;
  int m_index = 0;
  int m_sortOrder = 0;
  int m_matchIndex = -1;
  std::uint32_t m_usage = 0;
  std::uint32_t m_dataType = 0;
  std::uint32_t m_calcValueType = 0;
  std::uint32_t m_dataSource = 0;
  std::uint32_t m_system = 1;
  std::int64_t m_sourceIndex = -1;
  bool m_shared = false;
  bool m_sortByContext = false;
  bool m_sizeExcluded = false;
  bool m_expansionMark = false;
  bool m_visible = true;
  bool m_matchAny = false;
  bool m_matchRequired = false;
};

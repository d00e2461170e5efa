// PnAttributeTypeInfoObjectIdCustomNull.h — an object-id type information that shows a text of its own for the null id.
#pragma once
#include <string>

#include "pnv/PnAttributeTypeInfoObjectId.h"

// The structure's bypass target: a set target shows as the base module shows object ids,
// no target as the null text (a resource text such as "None") rather than an empty cell.
// Clones copy the null text.
class PnAttributeTypeInfoObjectIdCustomNull : public PnAttributeTypeInfoObjectId {
  OX_DECLARE_MEMBERS(PnAttributeTypeInfoObjectIdCustomNull)

public:
  explicit PnAttributeTypeInfoObjectIdCustomNull(std::wstring nullText);
  ~PnAttributeTypeInfoObjectIdCustomNull() override = default;

  const std::wstring& nullText() const { return m_nullText; }
  // The null id: the null text; any other id: the base's text.
  std::wstring& formatValue(std::wstring& out, const OxDbObjectId& id, int argument) const override;
  bool showsNullText() const override { return true; }
  OxRxObject* clone() const override;

private:
  std::wstring m_nullText;
};

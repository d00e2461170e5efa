// PnAttributeTypeInfoEntityId.h — the type information of attributes that name an entity of the drawing.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "pnv/PnAttributeTypeInfo.h"

// An object-id description: besides the class its values must be of (the class filter),
// it carries two options of the property display (how the entity is picked: 0 not offered,
// 1 from a list, 2 from the drawing; and how an empty value shows) and the choices a list
// offers, each an id with the name shown for it, in order.
class PnAttributeTypeInfoEntityId : public PnAttributeTypeInfo {
  OX_DECLARE_MEMBERS(PnAttributeTypeInfoEntityId)
public:
  using Choice = std::pair<OxDbObjectId, std::wstring>;

  PnAttributeTypeInfoEntityId() : PnAttributeTypeInfo(Kind::eEntityId) {}

  int firstOption() const { return m_firstOption; }
  int secondOption() const { return m_secondOption; }
  void setOptions(int first, int second) {
    m_firstOption = first;
    m_secondOption = second;
  }
  const std::vector<Choice>& choices() const { return m_choices; }
  bool hasChoices() const { return m_hasChoices; }
  void setChoices(std::vector<Choice> choices) {
    m_choices = std::move(choices);
    m_hasChoices = true;
  }

  OxRxObject* clone() const override { return new PnAttributeTypeInfoEntityId(*this); }

private:
  int m_firstOption = 0;
  int m_secondOption = 0;
  std::vector<Choice> m_choices;
  bool m_hasChoices = false;
};

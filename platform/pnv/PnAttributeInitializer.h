// PnAttributeInitializer.h — base of the objects that register a class's attribute schema.
#pragma once
#include <string>

#include "pnv/PnManagedClassName.h"

// Made during static initialization with a group name; the base module keeps it under
// that name and calls registerAttributes once the group's name has been registered.
class PnAttributeInitializer {
public:
  explicit PnAttributeInitializer(const wchar_t* groupName);
  virtual ~PnAttributeInitializer();
  PnAttributeInitializer(const PnAttributeInitializer&) = delete;
  PnAttributeInitializer& operator=(const PnAttributeInitializer&) = delete;

  const std::wstring& groupName() const { return m_groupName; }
  // The class whose schema registerAttributes registers.
  virtual std::wstring className() const = 0;
  virtual void registerAttributes() = 0;

private:
  std::wstring m_groupName;
};

// The initializer of class C: registerAttributes runs C::registerAttributeSchema(), the
// class's own registration of its attribute names and definitions.
template <class C>
class PnAttributeInitializerT : public PnAttributeInitializer {
public:
  explicit PnAttributeInitializerT(const wchar_t* groupName) : PnAttributeInitializer(groupName) {}
  ~PnAttributeInitializerT() override = default;
  std::wstring className() const override { return pnManagedClassName<C>(); }
  void registerAttributes() override { C::registerAttributeSchema(); }
};

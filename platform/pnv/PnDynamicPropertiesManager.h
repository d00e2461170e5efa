// PnDynamicPropertiesManager.h — base of the objects that publish a class's attributes as properties.
#pragma once
#include <memory>
#include <string>

#include "ox/OxadErrorStatus.h"
#include "pnv/PnManagedClassName.h"
#include "pnv/PnvBaseModule.h"

// Made during static initialization with a group name and a category name, kept by the
// base module under the group; add and remove answer the base module's result unchanged.
class PnDynamicPropertiesManager {
public:
  PnDynamicPropertiesManager(const wchar_t* groupName, const wchar_t* categoryName);
  virtual ~PnDynamicPropertiesManager();
  PnDynamicPropertiesManager(const PnDynamicPropertiesManager&) = delete;
  PnDynamicPropertiesManager& operator=(const PnDynamicPropertiesManager&) = delete;

  const std::wstring& groupName() const { return m_groupName; }
  const std::wstring& categoryName() const { return m_categoryName; }
  // The host class whose attributes are published.
  virtual std::wstring hostClassName() const = 0;
  virtual Oxad::ErrorStatus add() = 0;
  virtual Oxad::ErrorStatus remove() = 0;

private:
  std::wstring m_groupName;
  std::wstring m_categoryName;
};

// Registers a new property source S for host class H under the manager's category.
template <class H, class S>
class PnDynamicPropertiesManagerT : public PnDynamicPropertiesManager {
public:
  PnDynamicPropertiesManagerT(const wchar_t* groupName, const wchar_t* categoryName)
      : PnDynamicPropertiesManager(groupName, categoryName) {}
  ~PnDynamicPropertiesManagerT() override = default;

  std::wstring hostClassName() const override { return pnManagedClassName<H>(); }
  Oxad::ErrorStatus add() override {
    OxRxClass* host = H::desc();
    return PnvBaseModule::instance().registerPropertySource(host, std::make_unique<S>(), categoryName());
  }
  Oxad::ErrorStatus remove() override {
    return PnvBaseModule::instance().unregisterPropertySource(H::desc());
  }
};

// PnAttrPropertySource.h — publishes a class's attributes as dynamic properties.
#pragma once

// Registered with the base module (PnvBaseModule::registerPropertySource) for a runtime
// class under a category name; the property display then offers the attributes of that
// class's schema under the category. The base module owns a registered source.
class PnAttrPropertySource {
public:
  virtual ~PnAttrPropertySource() = default;
};

// PnvFeatureFactory.h — the factory a feature writer hands out for the items of a feature.
#pragma once
#include <memory>

#include "pnv/PnvFeatureItem.h"

// Each operation answers a new item of its role, or null when the writer has none of it.
class PnvFeatureFactory {
public:
  virtual ~PnvFeatureFactory() = default;

  virtual std::unique_ptr<PnvFeatureItem> newBoxBody() = 0;
  virtual std::unique_ptr<PnvFeatureItem> newPoint() = 0;
  virtual std::unique_ptr<PnvFeatureItem> newProperty() = 0;
  virtual std::unique_ptr<PnvFeatureItem> newPropertySet() = 0;
  virtual std::unique_ptr<PnvFeatureItem> newOutletBody() = 0;
  virtual std::unique_ptr<PnvFeatureItem> newCylinderBody() = 0;
  virtual std::unique_ptr<PnvFeatureItem> newInletBody() = 0;
  virtual std::unique_ptr<PnvFeatureItem> newConnection() = 0;
  virtual std::unique_ptr<PnvFeatureItem> newNullStructureBody() = 0;
};

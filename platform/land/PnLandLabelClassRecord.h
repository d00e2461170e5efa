// PnLandLabelClassRecord.h — the land label framework's record of one label class of a module, and the list per application.
#pragma once
#include <memory>
#include <string>
#include <vector>

class EvAppKmx;
class OxRxClass;

// A module tells the land module's label framework which of its classes are feature
// labels: one record per class, made from the module's resource-library name and the
// class's runtime descriptor, added to the list the framework keeps for the module's
// application (a failed allocation adds a null entry). The list lasts until the
// application forgets it at unload.
class PnLandLabelClassRecord {
public:
  PnLandLabelClassRecord(std::wstring moduleName, OxRxClass* labelClass)
      : m_moduleName(std::move(moduleName)), m_labelClass(labelClass) {}

  const std::wstring& moduleName() const { return m_moduleName; }
  OxRxClass* labelClass() const { return m_labelClass; }

  // The application's list, in the order records were added (null entries kept).
  static void add(const EvAppKmx* app, std::unique_ptr<PnLandLabelClassRecord> record);
  static const std::vector<std::unique_ptr<PnLandLabelClassRecord>>& recordsOf(const EvAppKmx* app);
  static void forget(const EvAppKmx* app);

private:
  std::wstring m_moduleName;
  OxRxClass* m_labelClass;
};

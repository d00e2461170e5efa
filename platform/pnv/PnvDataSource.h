// PnvDataSource.h — an imported data source of the base module: the objects it created and their classes.
#pragma once
#include <string>
#include <vector>

#include "ox/OxDbObject.h"
#include "ox/OxDbObjectId.h"

class OxRxClass;

// Found by its name through PnvDataSourceManager. It reports the ids of the objects it
// created and the runtime classes among them.
class PnvDataSource : public OxDbObject {
  OX_DECLARE_MEMBERS(PnvDataSource)
public:
  static OxRxObject* create() { return new PnvDataSource; }

  const std::wstring& getName() const { return m_name; }
  Oxad::ErrorStatus setName(const std::wstring& name);
  // Records an object the source created (write access); its class joins the classes.
  Oxad::ErrorStatus addCreatedObject(const OxDbObjectId& id);
  virtual void getCreatedIds(std::vector<OxDbObjectId>& ids) const;
  virtual void getCreatedClasses(std::vector<const OxRxClass*>& classes) const;

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  std::wstring m_name;
  std::vector<OxDbObjectId> m_created;
};

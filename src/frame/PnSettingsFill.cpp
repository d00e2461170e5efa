// PnSettingsFill.cpp — the name templates settings objects start with.
#include "frame/PnSettingsFill.h"

#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDbObject.h"
#include "pnv/PnvNameTemplates.h"

namespace {

// Builds a starting name template from a loaded text and field texts for the object's attributes,
// converting the whole string last. With the text "Pipe" and withNetworkName true, the string
// before conversion reads "Pipe - (network field) - (counter field)".
constexpr std::uint32_t kNetworkNameField = 0x0405C12A;

}  // namespace

std::wstring PnSettingsFill::nameTemplate(const OxDbObject* object, int text, bool withNetworkName) {
  const OxDbObjectId id = object->objectId();
  std::wstring result(EvResMgr::loadString(getResourceModuleName(), text));
  if (withNetworkName) result += L" - (" + PnvNameTemplates::attributeFieldText(id, kNetworkNameField, 0) + L")";
  result += L" - (" + PnvNameTemplates::attributeFieldText(id, PnvNameTemplates::kCounterTextAttribute, 0) + L")";
  return PnvNameTemplates::convertTemplateText(result, 0);
}

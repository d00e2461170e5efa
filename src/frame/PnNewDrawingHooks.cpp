// PnNewDrawingHooks.cpp — the new-drawing hooks the frame hands the land module.
#include "frame/PnNewDrawingHooks.h"

#include <cstdint>
#include <string>

#include "frame/PnFrameCallbacks.h"
#include "frame/PnSettingsFill.h"
#include "frame/PnSettingsInitializers.h"
#include "ox/OxDbObject.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvUnitConverter.h"

namespace {

// Fills in the starting attributes of a new drawing's hook object, in two independent passes. Each
// pass wraps the object in a PnSettingsFill, gives up with false if the object is not accepted,
// and then hands the fill attribute ids with the values to store. Both take the default parts list
// through the frame callbacks, which may not be installed, but only the part defaults pass also
// asks for it to be filled from the catalog.
constexpr std::uint32_t kPartsList = 0x1004406B;

// The part families a new drawing names, by unit system (imperial, metric). The second
// and fifth rows name one family pair.
struct FamilyName {
  // The attribute that receives the family's name; the GUIDs serve only to look that name up and
  // are not stored.
  std::uint32_t id;
  const wchar_t* imperialGuid;
  const wchar_t* metricGuid;
};
constexpr FamilyName kFamilyNames[] = {
    {0x04044062, L"30921980-2D9B-493A-88C5-6D10AEA8B835", L"C71BCD45-9DB0-468E-8A26-D364D8AF42BD"},
    {0x04044063, L"57264385-1E5B-43B1-93C6-8B682D4153F7", L"9414AE68-4DA3-4513-A04A-252EAFC191DE"},
    {0x04044064, L"842725BA-C412-4BD4-9114-195957F7E79D", L"7AEF5481-C58F-4A64-A98B-45DA96EF4241"},
    {0x04044065, L"4A71162E-70BB-4AE4-A7D5-0F9227F3D4B1", L"E0156B07-4726-443F-88E5-F725B7B32298"},
    {0x04044066, L"57264385-1E5B-43B1-93C6-8B682D4153F7", L"9414AE68-4DA3-4513-A04A-252EAFC191DE"},
    {0x04044067, L"1D412393-942C-400E-AC7D-CECB4D23AEE4", L"068A9DC3-FBB1-47B6-AAFE-67AA722BF948"},
    {0x04044068, L"66EEE218-0614-4786-9332-16B26174275F", L"1CF61C61-F401-48C2-B423-7EFEDA40B164"},
    {0x04044069, L"F531E184-9B94-4C07-9E8C-23B8CFB2564A", L"F26EF489-FE01-4546-9397-53B1C5F9E8E5"},
    {0x0404406A, L"40973D16-5EFF-4C84-8A56-3F6AC8FCD0D3", L"9293D95D-75EF-4847-9BDA-7410F1C8C3EE"},
};

// The name templates (attribute, module text), the parts list, two references left empty
// and the small length.
struct TemplateRow {
  std::uint32_t id;
  int text;
};
// The module's string tables hold "Network", "Pipe" and "Structure" for these three text ids.
constexpr TemplateRow kTemplates[] = {{0x0409C001, 2359}, {0x0409C002, 2400}, {0x0409C003, 2401}};
constexpr std::uint32_t kTemplatePartsList = 0x1009C004;
constexpr std::uint32_t kEmptyReferences[] = {0x1009C005, 0x1009C006};
constexpr std::uint32_t kSmallLength = 0x0209C007;

// Gives the null id when no getter is installed, so callers must cope with having no list.
OxDbObjectId defaultPartsList(OxDbDatabase* db, bool create) {
  const auto getter = pnFrameCallbacks().getDefaultPartsListId;
  return getter != nullptr ? getter(db, create) : OxDbObjectId::kNull;
}

}  // namespace

bool initNewDrawingPartDefaults(OxDbObject* hookObject) {
  PnSettingsFill fill(hookObject);
  if (!acceptSettingsNode(hookObject) || !fill.valid()) return false;
  // The object is dereferenced only from here on, after the checks above have ruled out one that
  // cannot be used.
  OxDbDatabase* db = hookObject->database();
  const bool imperial = PnvDrawingUnits::isImperialDrawing(db);
  fill.objectId(kPartsList, [db] {
    // Asks for creation, so a drawing without a default list can get one; a null result skips the
    // filling and is returned as it is.
    const OxDbObjectId list = defaultPartsList(db, true);
    // The fill leaves a list of two or more family items alone.
    if (const auto fillList = pnFrameCallbacks().fillPartsListFromCatalog; fillList != nullptr && !list.isNull()) {
      int status = 0;
      fillList(status, list);
    }
    return list;
  });
  for (const FamilyName& row : kFamilyNames)
    fill.text(row.id, [&row, imperial] {
      // In a metric drawing the rows 0x04044063 and 0x04044066 both look up
      // 9414AE68-4DA3-4513-A04A-252EAFC191DE, so both attributes get the same name.
      return std::wstring(PnNetworkUtils::getPartFamilyNameFromGuid(imperial ? row.imperialGuid : row.metricGuid));
    });
  return true;
}

bool initNewDrawingNameTemplates(OxDbObject* hookObject) {
  PnSettingsFill fill(hookObject);
  if (!acceptSettingsNode(hookObject) || !fill.valid()) return false;
  OxDbDatabase* db = hookObject->database();
  for (const TemplateRow& row : kTemplates)
    fill.text(row.id, [hookObject, &row] { return PnSettingsFill::nameTemplate(hookObject, row.text, false); });

  // A held list stays only when it names an object.
  PnAttribute list(kTemplatePartsList);
  // The read comes first because the id means something only once it has succeeded. A held null or
  // invalid id is replaced too.
  if (!fill.read(list) || list.objectIdValue().isNull() || !list.objectIdValue().isValid()) {
    OxDbObjectId id = defaultPartsList(db, false);
    // Creation is requested only after the plain lookup found nothing, so an existing default list
    // is preferred.
    if (id.isNull()) id = defaultPartsList(db, true);
    PnAttribute value(kTemplatePartsList);
    value.setObjectIdValue(id);
    fill.store(value);
  }
  for (const std::uint32_t id : kEmptyReferences) fill.objectId(id, [] { return OxDbObjectId::kNull; });

  // This lambda is called on the spot, so the fill receives a finished number, where the other
  // calls pass it a callable.
  fill.real(kSmallLength, [db] {
    const PnvUnitPair pair = PnvDrawingUnits::getUnitPair(db);
    const bool metric = !PnvDrawingUnits::isImperialDrawing(db);
    const double value = metric ? 0.0005 : 0.0015;
    const int unit = metric ? PnvUnitCode::eMeter : PnvUnitCode::eFoot;
    // Converts from metres or feet to the drawing's linear unit: 0.0005 m stays 0.0005 in a
    // drawing in metres and becomes 0.5 in one in millimetres.
    return value * PnvUnitConverter::factor(unit, pair.linearUnit, pair.footDefinition);
  }());
  return true;
}

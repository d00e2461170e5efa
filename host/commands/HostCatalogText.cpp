// HostCatalogText.cpp — catalog values and size lists as the command module prints them.
#include "HostCatalogText.h"

#include <cwchar>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecordDfExt.h"
#include "catalog/PnDataSortedSizeTable.h"
#include "catalog/PnFieldContextDictionary.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNumberText.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

// The values of a list column: "Concrete | Clay".
std::wstring listText(const PnDataList& list) {
  std::wstring text;
  for (const PnDataField* element : list.elements()) {
    if (element == nullptr) continue;
    if (!text.empty()) text += L" | ";
    text += hostValueText(*element);
  }
  return text;
}

// The part size name of a size record: its field of the part size name context.
std::wstring sizeName(const PnDataRecordDfExt& record) {
  const PnDataField* name = findFieldByContextId(record, PnContextId::ePartSizeName);
  if (name == nullptr) return L"(unnamed size)";
  EvRmCString text;
  name->getValueString(text);
  return text;
}

// The key dimensions of a size record: the visible numbers that define a part's size and
// vary from size to size (the size row's own and the calculated ones; list choices and
// family constants are the same for every size), "Inner Pipe Diameter 300 mm, Wall
// Thickness 50 mm".
std::wstring dimensionsText(const PnDataRecordDfExt& record) {
  std::wstring text;
  for (const PnDataField* field : record.fields()) {
    const PnDataFieldHeader* header = field != nullptr ? field->getHeader() : nullptr;
    if (header == nullptr || !header->isVisible() || !isSizeParameterContext(header->getContextId())) continue;
    if (header->getDataSource() != PnDataSource::eBasicTable && header->getDataSource() != PnDataSource::eCalculated)
      continue;
    if (header->getDataType() != PnDataType::eDouble && header->getDataType() != PnDataType::eInteger) continue;
    if (!text.empty()) text += L", ";
    EvRmCString description = header->getDescription();
    text += description.trimRight() + L" " + hostValueText(*field);
  }
  return text;
}

}  // namespace

// A value as a user reads it: numbers without trailing zeros, with the column's units.
std::wstring hostValueText(const PnDataField& field) {
  const PnDataFieldHeader* header = field.getHeader();
  if (header == nullptr) return {};
  std::wstring text;
  if (header->getDataType() == PnDataType::eDouble) {
    text = winGeneralWText(field.getDoubleValue());
  } else {
    EvRmCString value;
    field.getValueString(value);
    text = value;
  }
  if (!header->getUnits().isEmpty()) text += L" " + header->getUnits();
  return text;
}

// The family's size list as a user browsing the catalog sees it: one line per size with
// its part size name and key dimensions, then the choices of the list and range columns,
// one line each.
void hostPrintSizes(PnDataPartFamily& family) {
  int status = eCatOk;
  PnDataSortedSizeTable* sizes = nullptr;
  family.getSizeList(status, sizes, true, false);
  if (sizes == nullptr || sizes->getRowCount() == 0) {
    say(L"      no sizes (status " + std::to_wstring(status) + L")");
    return;
  }
  std::wstring heading = L"      " + std::to_wstring(sizes->getRowCount()) +
                         (sizes->getRowCount() == 1 ? L" size" : L" sizes");
  if (status != eCatOk) heading += L" (some values did not evaluate: status " + std::to_wstring(status) + L")";
  say(heading + L":");
  for (const PnDataRecordDfExt* record : sizes->rows()) {
    if (record == nullptr) continue;
    const std::wstring dimensions = dimensionsText(*record);
    say(L"        " + sizeName(*record) + (dimensions.empty() ? L"" : L" — " + dimensions));
  }
  const PnDataRawTable& table = *family.getTable();
  for (int i = 0; i < table.getConstListColumnCount(); ++i) {
    const PnDataList* list = table.getConstListColumnAt(i);
    if (list == nullptr || list->getElementCount() < 2) continue;
    say(L"        each also as " + list->getFirstElement()->getHeader()->getDescription() + L": " + listText(*list));
  }
  for (int i = 0; i < table.getRangeColumnCount(); ++i) {
    const PnDataList* list = table.getRangeColumnAt(i);
    if (list == nullptr || list->getMinField() == nullptr || list->getMaxField() == nullptr) continue;
    say(L"        each with " + list->getMinField()->getHeader()->getDescription() + L" from " +
        hostValueText(*list->getMinField()) + L" to " + hostValueText(*list->getMaxField()));
  }
}


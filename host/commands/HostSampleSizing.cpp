// HostSampleSizing.cpp — the demo's sizing step: a pipe and a structure sized from the parts list through the part manager.
//
// The sample families carry no parametric content drawing (their recipe is empty), and a
// new part definition is built from one. So the step works on a copy of the sample
// content in a temporary folder: the circular pipe and the cylindrical structure family
// get content drawings of their own (a circular profile driven by the inner diameter; a
// cylinder driven by diameter and height), the preferences point at the copy while the
// parts are sized, and the sample content is restored afterwards.
#include <unistd.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "HostSamplePartsList.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalogMap.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxHostContentSetup.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnPartMgr.h"
#include "pipe/PnDbPipe.h"
#include "siblings/PnParamPartServices.h"
#include "structure/PnDbStructure.h"
#include "win/WinText.h"
#include "win/WinNumberText.h"

namespace {

constexpr const wchar_t* kSizedPipe = L"Sized pipe";
constexpr const wchar_t* kSizedStructure = L"Sized structure";
constexpr const char* kPipeFamilyFile = "Pipes/Circular Pipes/Concrete Circular Pipe.xml";
constexpr const char* kStructureFamilyFile = "Structures/Cylindrical Structures/Concentric Cylindrical Structure.xml";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

bool giveRecipe(const std::filesystem::path& familyFile, const std::string& recipe) {
  std::ifstream in(familyFile, std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  const std::string empty = "<Recipe></Recipe>";
  const std::size_t at = text.find(empty);
  if (at == std::string::npos) return false;
  text.replace(at, empty.size(), "<Recipe>" + recipe + "</Recipe>");
  const std::filesystem::path written = familyFile.string() + ".new";
  std::ofstream(written, std::ios::binary | std::ios::trunc) << text;
  std::error_code error;
  std::filesystem::rename(written, familyFile, error);
  return !error;
}

// The copy of the sample content with content drawings for the two families; removed when
// it ends, the preferences pointing at the sample content again.
class SizingContent {
public:
  SizingContent() : m_folder(std::filesystem::temp_directory_path() / ("pnhost-content-" + std::to_string(::getpid()))) {
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
    std::filesystem::copy(winToUtf8(OxHostContentSetup::defaultContentFolder()), m_folder,
                          std::filesystem::copy_options::recursive, error);
    m_ready = !error && giveRecipe(m_folder / kPipeFamilyFile, "Circular Pipes/Pipe.pnd") &&
              giveRecipe(m_folder / kStructureFamilyFile, "Cylindrical Structures/Cylinder.pnd") &&
              PnParamPartServices::writeCircularProfileContent(
                  (m_folder / "Pipes" / "Circular Pipes" / "Pipe.pnd").string(), PnContextId::ePipeInnerDiameter, 0, 0) &&
              PnParamPartServices::writeCylinderContent(
                  (m_folder / "Structures" / "Cylindrical Structures" / "Cylinder.pnd").string(),
                  PnContextId::eStructDiameter, PnContextId::eStructHeight) &&
              OxHostContentSetup::installPreferences(winFromUtf8(m_folder.string()), true);
    clearPartCatalogMap(getPartCatalogMap());
  }
  ~SizingContent() {
    OxHostContentSetup::installPreferences(OxHostContentSetup::defaultContentFolder(), true);
    clearPartCatalogMap(getPartCatalogMap());
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }
  bool ready() const { return m_ready; }

private:
  std::filesystem::path m_folder;
  bool m_ready = false;
};

// The first family item of the domain in the demo's parts list (not the null
// structure's), and its first size filter.
bool firstSize(OxDbDatabase* db, std::int32_t domain, EvRmCString& familyId, OxDbObjectId& filterId) {
  EvReadScope<PnDbPartList> list(HostSamplePartsList::find(db));
  if (!list.isOpen()) return false;
  for (int i = 0; i < list->getPartFamilyCount(); ++i) {
    EvReadScope<PnDbPartFamilyItem> item(list->getPartFamilyAt(i));
    if (!item.isOpen() || item->getDomain() != domain || item->getFamilyId() == PnPartMgr::kNullStructureFamilyId ||
        item->getSizeFilterCount() == 0)
      continue;
    familyId = item->getFamilyId();
    filterId = item->getSizeFilterAt(0);
    return true;
  }
  return false;
}

template <class Part>
OxDbObjectId addNamedPart(OxDbDatabase* db, Part* part, const wchar_t* name) {
  part->setName(name);
  OxDbObjectId id;
  if (oxdbAppendToModelSpace(db, part, id) != Oxad::eOk) delete part;
  return id;
}

// The definition's name in its dictionary.
std::wstring definitionName(const OxDbObjectId& definitionId) {
  EvReadScope<PnDbNetworkPartDef> definition(definitionId);
  if (!definition.isOpen()) return L"(none)";
  EvReadScope<OxDbDictionary> dictionary(definition->ownerId());
  std::wstring name;
  if (!dictionary.isOpen() || dictionary->nameAt(definitionId, name) != Oxad::eOk) return L"(unnamed)";
  return name;
}

// Definition name, size values and the part's own (run-time) fields.
void listPart(PnDbNetworkPartBase& part, const wchar_t* what) {
  say(L"  " + std::wstring(what) + L" \"" + part.getName() + L"\": definition " + definitionName(part.getPartDefId()));
  const auto value = [&](int context) { return winFixedWText(part.getPartDataDouble(context, 0), 3); };
  if (PnDbPipe::cast(&part) != nullptr)
    say(L"    inner diameter " + value(PnContextId::ePipeInnerDiameter) + L", wall " +
        value(PnContextId::eWallThickness));
  else
    say(L"    inner diameter " + value(PnContextId::eStructInnerDiameter) + L", height " +
        value(PnContextId::eStructHeight));
  std::wstring fields;
  if (PnNetworkPartRecord* record = part.getPartDataRecord())
    for (int i = 0; i < record->getFieldCount(); ++i) {
      const PnNetworkPartDataField* field = record->getFieldAt(i);
      const PnDataField* data = field ? field->getDataField() : nullptr;
      if (data == nullptr || data->getHeader() == nullptr) continue;
      EvRmCString shown;
      data->getValueString(shown);
      fields += (fields.empty() ? L"" : L", ") + data->getHeader()->getCode() + L"=" + shown;
    }
  say(L"    run-time fields: " + (fields.empty() ? std::wstring(L"(none)") : fields));
}

// Lists the sized pipe and structure of the drawing; 0 when both are there.
int reportSized(OxDbDatabase* db, const wchar_t* heading) {
  say(heading);
  int found = 0;
  EvReadScope<OxDbBlockTableRecord> space(db->modelSpaceId());
  if (!space.isOpen()) {
    say(L"sizing: the model space does not open (status " + std::to_wstring(static_cast<int>(space.status())) + L", " +
        Oxad::errorStatusText(space.status()) + L")");
    return 1;
  }
  for (const OxDbObjectId& id : space->entityIds()) {
    EvReadScope<PnDbNetworkPartBase> part(id);
    if (!part.isOpen()) continue;
    const EvRmCString name = part->getName();
    if (name != kSizedPipe && name != kSizedStructure) continue;
    listPart(*part.get(), name == kSizedPipe ? L"pipe" : L"structure");
    ++found;
  }
  return found == 2 ? 0 : 1;
}

}  // namespace

// Sizes a new pipe and a new structure from the first sizes of the drawing's parts list
// through the part manager, lists them, then resizes the pipe to the next larger size.
extern "C" int pnHostSizeSampleParts(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  const SizingContent content;
  EvRmCString pipeFamily;
  EvRmCString structureFamily;
  OxDbObjectId pipeFilter;
  OxDbObjectId structureFilter;
  if (!content.ready() || !firstSize(db, PnDomain::ePipe, pipeFamily, pipeFilter) ||
      !firstSize(db, PnDomain::eStructure, structureFamily, structureFilter)) {
    say(L"sizing: no content copy or no sizes in the parts list");
    return 1;
  }
  PnPartMgr manager;
  manager.setDatabase(db);
  // Appends the part, points the manager at its family and size, and sizes it.
  const auto size = [&](auto* part, const wchar_t* name, bool selected, auto create) {
    using Part = std::remove_pointer_t<decltype(part)>;
    const OxDbObjectId id = addNamedPart(db, part, name);
    int status = -1;
    if (selected) {
      EvWriteScope<Part> opened(id);
      if (opened.isOpen()) create(status, opened.get());
    }
    if (status != 0) say(std::wstring(L"sizing: ") + name + L" was not sized (" + std::to_wstring(status) + L")");
    return status == 0 ? id : OxDbObjectId();
  };
  auto* newPipe = new PnDbPipe;
  newPipe->setLinePt1Pt2({0, -20, 100}, {30, -20, 99.4});
  const OxDbObjectId pipeId =
      size(newPipe, kSizedPipe, manager.setPipeFamily(pipeFamily) && manager.setPipeSizeFilter(pipeFilter),
           [&](int& status, PnDbPipe* pipe) { manager.createPipe(status, db, pipe); });
  const OxDbObjectId structureId =
      size(new PnDbStructure, kSizedStructure, manager.setStructureSizeFilter(structureFamily, structureFilter),
           [&](int& status, PnDbStructure* structure) { manager.createStructure(status, db, structure); });
  if (pipeId.isNull() || structureId.isNull()) return 1;
  int status = -1;
  if (reportSized(db, L"Sized from the parts list through the part manager:") != 0) return 1;
  // The next larger size of the pipe's family, above the diameter of the size taken (in
  // the catalog's unit).
  PnDataField* diameter = nullptr;
  PnDataRecord* row = manager.getCurrentPipeRow();
  if (row == nullptr || !row->findFieldByTypeAndIndex(PnContextId::ePipeInnerDiameter, 0, diameter)) {
    say(L"sizing: the pipe's size row has no inner diameter");
    return 1;
  }
  PnNetworkUtils::changePipeDiameter(status, pipeId, diameter->getDoubleValue() * (1.0 + 1e-9), true);
  if (status != 0) {
    say(L"sizing: the pipe was not resized (" + std::to_wstring(status) + L")");
    return 1;
  }
  return reportSized(db, L"After resizing the pipe to the next larger size:");
}

// The sized pipe and structure as a reopened drawing holds them.
extern "C" int pnHostReportSizedParts(OxDbDatabase* db) {
  return db == nullptr ? 1 : reportSized(db, L"Sized parts after reopening:");
}

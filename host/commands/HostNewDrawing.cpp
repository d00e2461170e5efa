// HostNewDrawing.cpp — the command module's new drawing: what the new-drawing hooks and the
// command-settings nodes give a drawing before anything is drawn in it.
//
// Like the host when it makes a drawing, it runs the land module's new-drawing hooks and
// prepares the settings nodes the pipe-network commands read; then it lists what they hold,
// and lists it again from the drawing saved and reopened.
#include <filesystem>
#include <string>

#include "HostReopenedDrawing.h"

#include "ev/EvOpenScope.h"
#include "frame/PnCommandSettingsAttr.h"
#include "land/PnLandHooks.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxEdCommandLine.h"
#include "partslist/PnDbPartList.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnvDrawingSettings.h"
#include "win/WinNumberText.h"

namespace {

namespace A = PnCommandSettingsAttr;

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

constexpr wchar_t kRootNode[] = L"PnPipeNetwork";
constexpr wchar_t kStructureNode[] = L"PnPipeStructure";
constexpr wchar_t kAnalysisNode[] = L"PnPipeNetwork\\PnAnalyzeNetwork";
constexpr std::uint32_t kHookPartsList = 0x1004406B;
constexpr std::uint32_t kHookTemplates[] = {0x0409C001, 0x0409C002, 0x0409C003};
constexpr std::uint32_t kStructureValues[] = {0x02061030, 0x02061031, 0x02061032, 0x02061033, 0x02061034, 0x02061036,
                                              0x02061037, 0x02061038, 0x02061039, 0x0206103A, 0x02061035};

bool read(const OxDbObjectId& node, PnAttribute& value) {
  const EvReadScope<PnDbSettingsNode> opened(node);
  return opened.isOpen() && opened->getAttribute(value, nullptr) != 0;
}

std::wstring textOf(const OxDbObjectId& node, std::uint32_t id) {
  PnAttribute value(id);
  return read(node, value) ? std::wstring(value.text()) : L"(none)";
}

// The object a setting names: its name in quotes, "unnamed" for one without a name.
std::wstring nameOf(const OxDbObjectId& node, std::uint32_t id) {
  PnAttribute value(id);
  if (!read(node, value)) return L"(none)";
  const EvReadScope<OxDbObject> object(value.objectIdValue());
  if (!object.isOpen()) return L"(none)";
  std::wstring name;
  return IPnAttributeBin::readName(object.get(), name) && !name.empty() ? L"\"" + name + L"\"" : L"unnamed";
}

int report(OxDbDatabase& db, const std::wstring& heading) {
  say(heading);
  const OxDbObjectId hook = PnLandHooks::newDrawingObjectId(&db, false);
  PnAttribute list(kHookPartsList);
  if (hook.isNull() || !read(hook, list)) {
    say(L"new drawing: the new-drawing hooks left nothing");
    return 1;
  }
  int families = 0;
  if (const EvReadScope<PnDbPartList> opened(list.objectIdValue()); opened.isOpen())
    families = opened->getPartFamilyCount();
  say(L"  default parts list: " + std::to_wstring(families) + L" families");
  for (const std::uint32_t id : kHookTemplates) say(L"  template: " + textOf(hook, id));

  const OxDbObjectId root = PnvDrawingSettings::nodeId(&db, kRootNode, false);
  say(L"  PnPipeNetwork styles: pipe " + nameOf(root, A::kPipeDefaultStyle) + L", structure " +
      nameOf(root, A::kStructureDefaultStyle));
  say(L"  PnPipeNetwork rule sets: pipe " + nameOf(root, A::kPipeDefaultRules) + L", structure " +
      nameOf(root, A::kStructureDefaultRules));
  say(L"  PnPipeNetwork catalogs: structures " + textOf(root, A::kStructureCatalogId) + L", pipes " +
      textOf(root, A::kPipeCatalogId));
  say(L"  PnPipeNetwork pipe name template: " + textOf(root, A::kPipeNameTemplate));

  const OxDbObjectId structure = PnvDrawingSettings::nodeId(&db, kStructureNode, false);
  std::wstring values;
  for (const std::uint32_t id : kStructureValues) {
    PnAttribute value(id);
    values += (values.empty() ? L"" : L", ") + (read(structure, value) ? winFixedWText(value.realValue(), 3) : L"-");
  }
  say(L"  PnPipeStructure: " + values);
  PnAttribute maxV(A::kMaxV);
  const bool hasMaxV = read(PnvDrawingSettings::nodeId(&db, kAnalysisNode, false), maxV);
  say(L"  PnAnalyzeNetwork MaxV: " + (hasMaxV ? winFixedWText(maxV.realValue(), 1) : std::wstring(L"-")));
  return hasMaxV ? 0 : 1;
}

}  // namespace

// The step's entry, found by name by the host shell: 0 when the new drawing was prepared
// and read back alike. `scratch` is a folder for the drawing saved and reopened.
extern "C" int pnHostNewDrawing(const wchar_t* scratch) {
  if (scratch == nullptr) return 1;
  OxDbDatabase db;
  OxDbDatabase* working = oxdbHostApplicationServices()->workingDatabase();
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  PnLandHooks::instance().runNewDrawingHooks(&db);
  // The base module prepares each node as it makes it, with the node's initializer.
  for (const wchar_t* path : {kRootNode, kStructureNode, kAnalysisNode}) PnvDrawingSettings::nodeId(&db, path, true);
  const int before = report(db, L"A new drawing:");
  const int after = hostReportReopened(db, std::filesystem::path(scratch) / "new-drawing.oxd", L"new drawing",
                                       [](OxDbDatabase& reopened) {
                                         return report(reopened, L"The new drawing after saving and reopening:");
                                       });
  oxdbHostApplicationServices()->setWorkingDatabase(working);
  return before != 0 ? before : after;
}

// PnDbPipeNaming.cpp — the pipe's name template and the names made from it.
#include <string>

#include "frame/PnResourceModule.h"
#include "ox/OxDbObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNamingService.h"

namespace {

// The flags the pipe's names are handed to the naming service with.
constexpr unsigned kPipeNamingFlags = PnvNamingService::kUniqueInDrawing | PnvNamingService::kIgnoreSelf;
static_assert(kPipeNamingFlags == 1280);

// A template text an object holds under the pipe template's id; false for none or "".
bool heldTemplate(const OxDbObjectId& holderId, std::wstring& text) {
  OxDbObject* holder = nullptr;
  if (holderId.isNull() || oxdbOpenObject(holder, holderId, OxDb::kForRead) != Oxad::eOk) return false;
  PnAttribute value = PnAttribute::forKind(PnAttribute::eString);
  value.setId(PnPipeAttributeId::kPipeNameTemplate);
  const IPnAttributeBin* bin = IPnAttributeBin::of(holder);
  const bool held = bin != nullptr && bin->getAttribute(value, nullptr) && !std::wstring(value.text()).empty();
  holder->close();
  if (held) text = value.text();
  return held;
}

}  // namespace

bool PnDbPipe::getNameTemplate(std::wstring& text) const {
  if (heldTemplate(getNetworkId(), text)) return true;
  EvRmCString settings;
  if (PnvDrawingSettings::getString(database(), L"PnPipeNetwork", PnPipeAttributeId::kPipeNameTemplate, settings) &&
      !settings.isEmpty()) {
    text = settings.c_str();
    return true;
  }
  text = std::wstring(loadModuleString(2400).c_str()) + L" - (<[Next Counter]>)";
  return true;
}

std::wstring PnDbPipe::generateName() const {
  if (assertReadEnabled() != Oxad::eOk) return {};
  const PnvNameTemplateService templates(database(), L"PnPipe");
  std::wstring name;
  if (!templates.expandAttribute(this, PnPipeAttributeId::kPipeNameTemplate, name)) return {};
  if (PnvNamingService::isNamedObject(this)) name = PnvNamingService::applyName(*this, name, kPipeNamingFlags);
  return name;
}

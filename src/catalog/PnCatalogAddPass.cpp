// PnCatalogAddPass.cpp — chapters by parent node and name, the canonical catalog folder, folders in place.
#include "catalog/PnCatalogAddPass.h"

#include <cstdint>

#include "win/WinFile.h"
#include "win/WinPath.h"

std::wstring PnCatalogAddPass::keyOf(const ComXmlNode& parent, const EvRmCString& name) {
  // The parent's identity as text, then the name: one key, no pair hashing.
  return std::to_wstring(reinterpret_cast<std::uintptr_t>(parent.view().identity())) + L'/' + name;
}

ComXmlNode PnCatalogAddPass::findChapter(const ComXmlNode& parent, const EvRmCString& name) const {
  if (parent.isNull()) return {};
  const auto it = m_chapters.find(keyOf(parent, name));
  return it == m_chapters.end() ? ComXmlNode() : it->second;
}

void PnCatalogAddPass::addChapter(const ComXmlNode& parent, const EvRmCString& name, const ComXmlNode& chapter) {
  if (!parent.isNull() && !chapter.isNull()) m_chapters[keyOf(parent, name)] = chapter;
}

std::string PnCatalogAddPass::keyOf(const ComXmlNode& set, std::string_view valueName) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(set.view().identity())) + '/' + std::string(valueName);
}

ComXmlNode PnCatalogAddPass::findSchemaNode(const ComXmlNode& parent, const EvRmCString& name) const {
  if (parent.isNull()) return {};
  const auto it = m_schemaNodes.find(keyOf(parent, name));
  return it == m_schemaNodes.end() ? ComXmlNode() : it->second;
}

void PnCatalogAddPass::addSchemaNode(const ComXmlNode& parent, const EvRmCString& name, const ComXmlNode& node) {
  if (!parent.isNull() && !node.isNull()) m_schemaNodes[keyOf(parent, name)] = node;
}

bool PnCatalogAddPass::isValueKnown(const ComXmlNode& parent, const wchar_t* kind, const EvRmCString& text) const {
  return !parent.isNull() && m_knownValues.count(keyOf(parent, EvRmCString(kind) + L"/" + text)) > 0;
}

void PnCatalogAddPass::addKnownValue(const ComXmlNode& parent, const wchar_t* kind, const EvRmCString& text) {
  if (!parent.isNull()) m_knownValues.insert(keyOf(parent, EvRmCString(kind) + L"/" + text));
}

PnCatalogAddPass::SetTexts* PnCatalogAddPass::findSetTexts(const ComXmlNode& set, std::string_view valueName) {
  const auto it = m_setTexts.find(keyOf(set, valueName));
  return it == m_setTexts.end() ? nullptr : &it->second;
}

PnCatalogAddPass::SetTexts& PnCatalogAddPass::addSetTexts(const ComXmlNode& set, std::string_view valueName) {
  return m_setTexts[keyOf(set, valueName)];
}

bool PnCatalogAddPass::isInside(const EvRmCString& file, const EvRmCString& catalogFolder) {
  if (m_canonicalFolder.empty() || m_catalogFolder != catalogFolder) {
    m_catalogFolder = catalogFolder;
    m_canonicalFolder = winPathCanonical(catalogFolder);
    m_insideFolders.clear();
  }
  // The canonical path of a file that is no link is its folder's followed by its name.
  const std::wstring folder = winPathFolder(file);
  const bool link = winIsSymbolicLink(file);
  if (!link && m_insideFolders.count(folder) > 0) return true;
  if (!winPathIsInsideCanonical(file, m_canonicalFolder)) return false;
  if (!link) m_insideFolders.insert(folder);
  return true;
}

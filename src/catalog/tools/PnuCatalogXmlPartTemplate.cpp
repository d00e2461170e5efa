// PnuCatalogXmlPartTemplate.cpp — loading a family table template and giving its recipe view the image reference.
#include "catalog/PnCatalogConstants.h"
#include "catalog/PnCatalogMessages.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "com/ComXmlDocument.h"

// Loads a family table template by appending one of two relative paths to a folder, then finds the
// template's recipe view and sets its image link from the raw table. The document must be loaded
// first, because the recipe steps search and change that same in-memory document, and nothing here
// saves it. A failed load is retried without validation and external resolution, and only a second
// failure prints the path. An empty folder returns false silently and leaves the document as it
// was.
bool PnuCatalogXmlPart::loadTableTemplate(ComXmlDocument& templateDocument, const EvRmCString& folder,
                                          bool relativeToCatalog) {
  if (folder.isEmpty()) return false;
  const EvRmCString path =
      folder + (relativeToCatalog ? PnCatalogText::kTemplateRelativeToCatalog : PnCatalogText::kTemplateRelativeToPart);
  templateDocument = ComXmlDocument();
  templateDocument.setPreserveWhiteSpace(true);
  if (templateDocument.load(path)) return true;
  templateDocument.setValidateOnParse(false);
  templateDocument.setResolveExternals(false);
  if (templateDocument.load(path)) return true;
  printTableTemplateMissing(path);
  return false;
}

bool PnuCatalogXmlPart::readRecipeView(const ComXmlDocument& templateDocument, ComXmlElement& view) {
  // PnPartRecipe wins when a template holds both views; PnuPartRecipe is looked for only when the
  // first search finds nothing.
  view = ComXmlElement(selectFirstXmlNode(templateDocument, L"//ColumnConstView[@viewName = \"PnPartRecipe\"]"));
  if (view.isNull()) view = ComXmlElement(selectFirstXmlNode(templateDocument, L"//ColumnConstView[@viewName = \"PnuPartRecipe\"]"));
  return !view.isNull();
}

bool PnuCatalogXmlPart::setRecipeImageHref(ComXmlDocument& templateDocument, const EvRmCString& catalogFolder,
                                           const EvRmCString&, const PnDataRawTable& table) {
  if (templateDocument.isNull()) return false;
  ComXmlElement view;
  if (!readRecipeView(templateDocument, view)) return false;
  const ComXmlNode url = selectFirstXmlNode(selectFirstXmlNode(view, L".//Image"), L".//URL[@xlink:href]");
  if (url.isNull()) return false;
  const EvRmCString& image = table.getImagePath();
  // With the relative preference set, the link is the image path made relative to the catalog
  // folder; otherwise it is the bare file name.
  return setXmlAttribute(url, L"xlink:href",
                         table.getRelativePathPreference() ? PnCatalogUtils::makeRelativeToFolder(catalogFolder, image)
                                                           : PnCatalogUtils::getFileNameOfPath(image));
}

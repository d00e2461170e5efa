// PnCatalogXmlReaderHeader.cpp — catalog header, supplier, image and link; a part entry's image and table reference.
#include "catalog/PnCatalogContentSlots.h"
#include "catalog/PnCatalogMessages.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRawTable.h"
#include "com/ComXmlDocument.h"
#include "parts/PnPartDataIds.h"
#include "win/WinFile.h"

namespace {

// Reads and rewrites the descriptive parts of a catalog file: name, id, description, supplier,
// image and link. It also appends the image and table reference of a single part entry. The two
// file writers load the document, change it in memory and save as the last step, so a failed
// change leaves the file's content as it was. Image references are stored relative to the
// catalog's folder when written, and readCatalogImage resolves them back to a full path.
constexpr int kElementNode = 1;
constexpr wchar_t kHref[] = L"xlink:href";

// The URL carrying an "xlink:href" in the first element of `pattern`; null when either is missing.
ComXmlNode firstUrlOf(const ComXmlNode& document, const wchar_t* pattern) {
  return selectFirstXmlNode(selectFirstXmlNode(document, pattern), L".//URL[@xlink:href]");
}

EvRmCString withBackslashes(EvRmCString text) {
  text.replaceAll(L"/", L"\\");
  return text;
}

// The header writer behind PnCatalogContentSlots::writeCatalogHeader.
bool writeCatalogHeader(PnCatalogXmlReader&, const EvRmCString& catalogFile, const EvRmCString& name,
                        const EvRmCString& id, const EvRmCString& description, const EvRmCString& imagePath) {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  // The chain stops at the first step that fails. The Desc element must already exist directly
  // below the root, since nothing here creates it.
  bool written = loadCatalogXmlDocument(document, root, rules, catalogFile) && setXmlAttribute(root, L"name", name) &&
                 setXmlAttribute(root, L"id", id) && setXmlElementText(selectFirstXmlNode(root, L"./Desc"), description);
  if (written) {
    // The image URL element is likewise expected to be there. Its reference is made relative to
    // the folder of the catalog file itself.
    const ComXmlNode url = selectFirstXmlNode(root, L"./Images/Image/URL");
    written = !url.isNull() &&
              setXmlAttribute(url, kHref,
                              PnCatalogUtils::makeRelativeToFolder(PnCatalogUtils::splitCatalogFilePath(catalogFile),
                                                                   imagePath));
  }
  if (written) {
    // Clears file attributes such as read-only, which would otherwise block the save. It runs
    // after all changes have succeeded, so a failed edit leaves the attributes alone too.
    winSetFileNormal(catalogFile);
    written = saveCatalogXmlDocument(document, catalogFile);
  }
  if (!written) printCatalogFileNotWritten(catalogFile);
  return written;
}

// The variable exists for its initializer, which puts the writer into the slot while the globals
// of the program are set up.
const bool g_headerWriterFilled = [] {
  pnCatalogContentSlots().writeCatalogHeader = &writeCatalogHeader;
  return true;
}();

}  // namespace

// Appends Images/Image/URL and TableRef/URL to the part. A false result can come after some
// elements were appended, and nothing here removes them, so the caller should not keep a part for
// which this failed.
bool PnCatalogXmlReader::addPartImagesAndTableRef(ComXmlDocument& document, const ComXmlNode& part,
                                                  const EvRmCString& catalogFolder, const EvRmCString& partPath,
                                                  const PnDataRawTable& table) {
  if (document.isNull()) return false;
  ComXmlNode images;
  ComXmlNode image;
  ComXmlNode url;
  if (!appendXmlChildNode(document, part, images, L"Images", kElementNode) ||
      !appendXmlChildNode(document, images, image, L"Image", kElementNode) ||
      !appendXmlChildNode(document, image, url, L"URL", kElementNode))
    return false;
  PnDataField* description = nullptr;
  // The part description becomes the image title, so a table without a string column for it is
  // refused.
  if (table.findColumnField(PnContextId::eCatalogPartDesc, description) == PnDataRawTable::eAnyKind ||
      description == nullptr || description->getHeader() == nullptr ||
      description->getHeader()->getDataType() != PnDataType::eString)
    return false;
  EvRmCString title;
  description->getValueString(title);
  setXmlAttribute(url, L"xlink:title", title);
  // The image path is made relative to the catalog folder, whereas partPath below is written
  // exactly as the caller passes it.
  setXmlAttribute(url, kHref, PnCatalogUtils::makeRelativeToFolder(catalogFolder, table.getImagePath()));
  setXmlAttribute(url, L"xlink:show", L"embed");
  setXmlAttribute(url, L"xlink:actuate", L"onLoad");

  ComXmlNode tableRef;
  ComXmlNode tableUrl;
  if (!appendXmlChildNode(document, part, tableRef, L"TableRef", kElementNode) ||
      !appendXmlChildNode(document, tableRef, tableUrl, L"URL", kElementNode))
    return false;
  return setXmlAttribute(tableUrl, kHref, partPath);
}

// `folder` goes in as the catalog's folder and comes out changed, because readCatalogImage climbs
// in it. Supplier, image and link are read in this order and the first failure ends the call,
// leaving the outputs of the earlier steps filled.
bool PnCatalogXmlReader::readCatalogInfo(const EvRmCString& catalogFile, EvRmCString& folder,
                                         EvRmCString& supplierName, EvRmCString& supplierDesc, EvRmCString& imagePath,
                                         EvRmCString& linkUrl) const {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  if (!loadCatalogXmlDocument(document, root, rules, catalogFile)) return false;
  return readCatalogSupplier(document, supplierName, supplierDesc) && readCatalogImage(document, folder, imagePath) &&
         readCatalogLink(document, linkUrl);
}

bool PnCatalogXmlReader::readCatalogSupplier(const ComXmlNode& document, EvRmCString& name, EvRmCString& desc) {
  const ComXmlNode supplier = selectFirstXmlNode(document, L".//Supplier");
  if (supplier.isNull() || !getXmlAttributeText(supplier, L"name", name)) return false;
  const ComXmlNode text = selectFirstXmlNode(supplier, L"./Desc");
  // A supplier without a Desc child is described by its name.
  desc = text.isNull() ? name : EvRmCString(text.typedValue());
  return true;
}

// Resolves the image reference against `folder`. With folder "C:/Cat/Pipes/US/" and reference
// "../../Img/a.png", the two leading steps shorten the folder to "C:\Cat", and imagePath becomes
// "C:\Cat\Img\a.png". If no reference is found, folder stays untouched.
bool PnCatalogXmlReader::readCatalogImage(const ComXmlNode& document, EvRmCString& folder, EvRmCString& imagePath) {
  EvRmCString href;
  if (!getXmlAttributeText(firstUrlOf(document, L".//Image"), kHref, href)) return false;
  href = withBackslashes(href);
  folder = withBackslashes(folder);
  // A trailing backslash must go first, or the first climb would cut off just that backslash and
  // end one folder too low.
  if (!folder.isEmpty() && folder.back() == L'\\') folder.pop_back();
  // Only the steps the reference begins with climb: a "..\" further on is part of the
  // rest and stays as written.
  while (href.left(3) == L"..\\") {
    href = href.mid(3);
    const int last = folder.reverseFind(L'\\');
    // With no backslash left, as in "C:", the folder stays as it is while the step is still taken
    // off the reference. The loop therefore ends for any number of steps.
    if (last >= 0) folder = folder.left(last);
  }
  imagePath = folder + L"\\" + href;
  return true;
}

bool PnCatalogXmlReader::readCatalogLink(const ComXmlNode& document, EvRmCString& url) {
  return getXmlAttributeText(firstUrlOf(document, L".//Link"), kHref, url);
}

// The link changed here is the one below the Supplier element, while readCatalogLink takes the
// first Link of the whole document.
bool PnCatalogXmlReader::writeCatalogSupplier(const EvRmCString& catalogFile, const EvRmCString& name,
                                              const EvRmCString& url) const {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  bool written = loadCatalogXmlDocument(document, root, rules, catalogFile);
  // After a failed load an empty node stands in, and the && below keeps it from being used.
  const ComXmlNode supplier = written ? selectFirstXmlNode(document, L".//Supplier") : ComXmlNode();
  written = written && setXmlAttribute(supplier, L"name", name) &&
            setXmlAttribute(selectFirstXmlNode(supplier, L".//Link/URL"), kHref, url);
  if (written) {
    winSetFileNormal(catalogFile);
    written = saveCatalogXmlDocument(document, catalogFile);
  }
  if (!written) printCatalogFileNotWritten(catalogFile);
  return written;
}

// An empty result can mean a failed load, a missing Desc or an empty one. A description below
// SitePart wins over one below pXML.
EvRmCString PnCatalogXmlReader::readCatalogDescription(const EvRmCString& catalogFile) const {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  if (!loadCatalogXmlDocument(document, root, rules, catalogFile)) return {};
  ComXmlNode desc = selectFirstXmlNode(document, L"//SitePart/Desc");
  if (desc.isNull()) desc = selectFirstXmlNode(document, L"//pXML/Desc");
  return desc.isNull() ? EvRmCString() : EvRmCString(desc.typedValue());
}

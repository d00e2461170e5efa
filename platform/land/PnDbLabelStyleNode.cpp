// PnDbLabelStyleNode.cpp — label-style collections and adding label styles by kind.
#include "land/PnDbLabelStyleNode.h"

#include <string>

#include "ev/EvOpenScope.h"
#include "land/PnDbBandLabelStyle.h"
#include "ox/OxRxClass.h"

// Keeps label styles as children of a collection node in the drawing's style tree. Adding stamps a
// style with its kind first, and labelStyleIds later opens each child and compares that stamp, so
// the kind lives in the style and not in the node.
OX_DEFINE_MEMBERS_EX(PnDbLabelStyleNode, PnDbStyle, 0, 0, OxProxyFlags::kEraseAllowed | OxProxyFlags::kCloningAllowed,
                     &PnDbLabelStyleNode::create, L"PN_LAND_LABEL_STYLE_NODE", L"PnLand130")

OxDbObjectId PnDbLabelStyleNode::getBandCollectionId(OxDbDatabase* db, bool create) {
  const OxDbObjectId found = findCollection(db, kBandLabelStylesKey);
  if (!found.isNull() || !create) return found;
  auto* collection = new PnDbLabelStyleNode;
  collection->setNameId(kBandLabelStylesKey);
  return createCollection(db, collection);
}

OxDbObjectId PnDbLabelStyleNode::addLabelStyle(std::uint32_t kind, PnDbBandLabelStyle* style) {
  if (style == nullptr || assertWriteEnabled() != Oxad::eOk) return OxDbObjectId::kNull;
  if (style->setStyleKind(kind) != Oxad::eOk) return OxDbObjectId::kNull;
  const EvRmCString name = style->getName();
  if (!name.empty() && !findStyle(name, false).isNull()) {
    // Numbering starts at 2 because the bare name counts as the first: with "Major" and "Major
    // (2)" taken, the new style becomes "Major (3)".
    for (int number = 2;; ++number) {
      const EvRmCString numbered = name + L" (" + std::to_wstring(number) + L")";
      if (findStyle(numbered, false).isNull()) {
        style->setName(numbered);
        break;
      }
    }
  }
  OxDbObjectId id;
  if (addChild(id, style) != Oxad::eOk) return OxDbObjectId::kNull;
  return id;
}

std::vector<OxDbObjectId> PnDbLabelStyleNode::labelStyleIds(std::uint32_t kind) const {
  std::vector<OxDbObjectId> ids;
  for (const OxDbObjectId& id : getStyleIds()) {
    const EvReadScope<PnDbBandLabelStyle> style(id);
    // A child that cannot be opened as a band label style is left out without an error.
    if (style.isOpen() && style->styleKind() == kind) ids.push_back(id);
  }
  return ids;
}

// PnTreeNodeCopy.h — copying a parts-list tree node (with its children) into another drawing.
#pragma once
#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class OxDbIdMapping;
class PnDbTreeNode;

// The tree-node clone of parts lists, family items and size filters. The source (open
// for read) is copied; the copy then
//  - with `asNew` takes the name the framework makes from the path (a "." is added to a
//    path that is not empty), the owner and the source's name, enters the destination
//    drawing (without undo recording) and, when an owner is given, joins its children;
//  - without `asNew` takes the identity of `replacedId` (the old object is deleted), or,
//    with no object to replace, enters below the owner as above (no owner: no copy);
// and is prepared by the framework. With `withChildren` each child of the source is
// copied the same way, as new, below the copy (each by its own clone: family items with
// their size filters), and entered in the id map as cloned and primary. Answers `id`,
// the copy's id, null when nothing was copied.
OxDbObjectId& copyTreeNodeIntoDatabase(OxDbObjectId& id, const PnDbTreeNode& source, OxDbDatabase* destination,
                                       const OxDbObjectId& ownerId, bool asNew, const EvRmCString& path,
                                       OxDbIdMapping& map, const OxDbObjectId& replacedId, bool withChildren);

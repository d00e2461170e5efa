// PnNewDrawingHooks.h — what a new drawing's hook object starts with: part defaults and name templates.
#pragma once

class OxDbObject;

// The land module calls both with an object of a new drawing that has an attribute bin;
// each writes only what the object lacks and answers true, false without an object or
// for one outside any drawing. The units and the parts list are always those of the
// object's own drawing.
// The default parts list (filled from the current catalog while it holds at most one
// family) and the names of nine catalog part families chosen by the unit system.
bool initNewDrawingPartDefaults(OxDbObject* hookObject);
// The name templates of networks, pipes and structures, the default parts list, two empty
// references and a small length in the drawing's units.
bool initNewDrawingNameTemplates(OxDbObject* hookObject);

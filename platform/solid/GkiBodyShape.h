// GkiBodyShape.h — the modeler shape inside a body, for the solid layer's own sources only.
#pragma once
#include <TopoDS_Shape.hxx>

#include "solid/GkiBody.h"

// What a GkiBody points at. Only code of the solid layer includes this header: it
// brings in the modeler's types.
struct GkiBody::Shape {
  TopoDS_Shape shape;
};

// A body holding `shape`; the null body for a null shape.
inline GkiBody gkiBodyOf(const TopoDS_Shape& shape) {
  if (shape.IsNull()) return GkiBody();
  return GkiBody(std::make_shared<const GkiBody::Shape>(GkiBody::Shape{shape}));
}

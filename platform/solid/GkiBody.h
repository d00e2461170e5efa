// GkiBody.h — a solid-modeler body: the shape behind 3D solids and body entities.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A body is an immutable shape held by reference: copying a body is a pointer copy,
// whatever its size, and every operation that changes a body gives it a new shape.
// The null body has no shape at all. The modeler itself (OpenCASCADE) stays behind
// this interface; only the solid layer's own sources see its types.
class GkiBody {
public:
  struct Shape;

  GkiBody() = default;
  explicit GkiBody(std::shared_ptr<const Shape> shape) : m_shape(std::move(shape)) {}

  // Primitives, each checked after it is built (null when the modeler refuses them).
  // An axis-parallel box from its lowest corner and its three side lengths.
  static GkiBody box(double x, double y, double z, double dx, double dy, double dz);
  // An upright cylinder standing on the centre of its base.
  static GkiBody cylinder(double cx, double cy, double cz, double radius, double height);

  bool isNull() const { return m_shape == nullptr; }
  // Null, or a shape without a single face.
  bool isEmpty() const;
  // The modeler's check of the shape's topology and geometry; false for the null body.
  bool isValid() const;
  int solidCount() const;
  int faceCount() const;
  double volume() const;
  // The box around the body; false for an empty body.
  bool extents(double minPoint[3], double maxPoint[3]) const;

  // This body becomes its union with `other`. A null or empty `other` changes nothing;
  // on a null or empty body the union is `other`. False, leaving the body unchanged,
  // when the modeler fails or its result does not check.
  bool unite(const GkiBody& other);

  // The body in the modeler's binary form, and back. Reading fails (the body is left
  // as it was) on bytes that do not hold a shape.
  bool write(std::vector<std::uint8_t>& bytes) const;
  bool read(const std::uint8_t* data, std::size_t size);

  const std::shared_ptr<const Shape>& shape() const { return m_shape; }

private:
  std::shared_ptr<const Shape> m_shape;
};

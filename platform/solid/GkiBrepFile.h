// GkiBrepFile.h — solid bodies read from and written to the modeler's text file form.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "solid/GkiBody.h"

// The content tool hands bodies over as files in the modeler's own text form. A file is
// outside input: what it holds is read into one shape, split into its solids, and each
// solid is kept only when it passes the layer's shape check.
class GkiBrepFile {
public:
  // The solids of a file's bytes, in the file's order; false when the bytes do not read
  // as a shape (a shape without solids reads as true with no solids). A solid that fails
  // the check is left out. The caller reads the file, so it decides which file that is.
  static bool readSolids(const std::vector<std::uint8_t>& bytes, std::vector<GkiBody>& solids);
  // The bodies as one compound in a file; false when a body is damaged or writing fails.
  static bool writeSolids(const std::string& path, const std::vector<GkiBody>& bodies);
};

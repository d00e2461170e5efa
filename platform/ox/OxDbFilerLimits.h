// OxDbFilerLimits.h — checks of counts read from a filer against the input it has left.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ox/OxDbDwgFiler.h"

// The fewest bytes an item of `type` takes in an item stream: its kind byte and its
// payload (for strings and bytes, the length word of an empty one).
std::size_t oxdbMinItemBytes(OxDbItem::Type type);

// Checks a count read from `filer` before anything is reserved or made for it: true when
// `count` entries of at least `minBytesEach` bytes can still lie in the filer's input.
// Otherwise, and when the filer already failed, the answer is false; a count too large
// for the input becomes the filer's eFilerError. A filer that does not know where its
// input ends lets every count pass (its reads still stop at the first error).
bool oxdbCheckCount(OxDbDwgFiler* filer, std::uint64_t count, std::size_t minBytesEach);

// PnvFieldReference.h — the text tokens by which a label text shows attribute values.
#pragma once
#include <cstdint>
#include <vector>

#include "ev/EvRmCString.h"

class OxDbDatabase;
class PnvObjectTypeContext;

// A label text is literal text with field references: each reference names an attribute
// by its identifier and says where its value comes from, the labelled object of a drawing
// or an object-type context. The token is "<[" source ":" identifier in hex "]>", where the
// source is "dwg" for a drawing reference and the context's name otherwise.
namespace PnvFieldReference {
// Empty for a null drawing or context.
EvRmCString forDrawing(std::uint32_t attributeId, const OxDbDatabase* db);
EvRmCString forContext(std::uint32_t attributeId, const PnvObjectTypeContext* context);
// The label text form the framework stores: literal runs escaped ("\" "{" "}" behind a
// backslash), the field references kept as tokens, the whole in braces.
EvRmCString toLabelTextForm(const EvRmCString& text);
// The field references' identifiers of a text, in order (either form).
std::vector<std::uint32_t> referencedIds(const EvRmCString& text);
}  // namespace PnvFieldReference

// PnParamPartServices.h — what the parametric-part module offers for a content drawing.
#pragma once
#include <string>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDb3dSolid;
class OxDbDatabase;

// A content drawing keeps its parameters in the dictionary "PN_PARAM_PARAMETERS" of its
// named objects; its model objects lie in model space. Re-evaluation gives every driven
// dimension its parameter's current value; the body objects are made into one solid.
namespace PnParamPartServices {
inline constexpr const wchar_t* kParameterDictionary = L"PN_PARAM_PARAMETERS";
// The parameter dictionary's id; null when it is missing (and not made).
OxDbObjectId parameterDictionaryId(OxDbDatabase* db, bool create);
// The ids of the dictionary's parameters in key order; empty without the dictionary.
std::vector<OxDbObjectId> parameterIds(OxDbDatabase* db);
// Adds (or replaces) the parameter of that name.
Oxad::ErrorStatus addParameter(OxDbDatabase* db, const std::wstring& name, int contextId, int index, double value,
                               OxDbObjectId& id);
// The named parameter's value; false when there is none.
bool findParameterValue(OxDbDatabase* db, const std::wstring& name, double& value);
// Re-evaluates every parametric object of model space; the first failure, else eOk.
Oxad::ErrorStatus evaluate(OxDbDatabase* db);
// One new solid (not in a database) that unites the bodies of the objects; null when
// none of them gives a body.
OxDb3dSolid* makeEntity(const std::vector<OxDbObjectId>& bodyIds);

// Two small content drawings, saved at `path` (false when saving fails): a circular
// profile about `center` whose diameter is the parameter "Diameter" (catalog field
// `diameterContext`); and a cylinder standing on the origin driven by "Diameter" and
// "Height", with a dependent object and an insertion point on its top centre (its z
// driven by "Height").
bool writeCircularProfileContent(const std::string& path, int diameterContext, double centerX, double centerY);
bool writeCylinderContent(const std::string& path, int diameterContext, int heightContext);
}  // namespace PnParamPartServices

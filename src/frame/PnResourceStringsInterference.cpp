// PnResourceStringsInterference.cpp — texts of interference checks, interferences and interference styles.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

// Supplies the texts of interference checks, the interferences they find and their styles, keyed
// by number under the module's resource name. A text is identified by its id, not its wording:
// "Interference Style" stands under 1318 for a check, 1739 for an interference and 2152 for the
// style kind, so changing one leaves the others as they were. Ids of the groups interleave, as
// with 1317 to 1321, which alternate between interference and check attributes, so a number's
// neighbours do not tell its group. The words that new names begin with, 2403 and 2404, are in the
// frame's table. The last two entries are class ids, not display text.
const EvResStringTable g_interferenceStrings(getResourceModuleName(), {
    // Check attributes: display names, then descriptions.
    {1010, L"Interference Check Layer Base"},
    {1011, L"Interference Check Layer Modifier"},
    {1012, L"Interference Check Layer Modifier Value"},
    {1263, L"Apply Proximity Check"},
    {1264, L"Apply Proximity To"},
    {1269, L"Check Curved Pipes"},
    {1270, L"Check Straight Pipes"},
    {1288, L"Proximity Distance"},
    {1318, L"Interference Style"},
    {1320, L"Interference Check Name Template"},
    {1545, L"Proximity Scale Factor"},
    {1546, L"Source Network Name"},
    {1547, L"The network whose parts are tested first"},
    {1721, L"Target Network Name"},
    {1722, L"The network whose parts are tested against the source network's"},
    {1725, L"Use Distance or Scale Factor"},
    {1874, L"Whether parts closer than a clearance count as clashes"},
    {1877, L"The clearance parts must keep from each other"},
    {1885, L"The style the interferences of the check are drawn with"},
    {1886, L"The template new interference checks are named from"},
    {1938, L"The factor each part is enlarged by for the proximity test"},
    {1992, L"Whether a part is enlarged by a clearance or by a factor"},
    {2069, L"Distance"},
    {2211, L"Scale Factor"},
    // Interference attributes.
    {1313, L"Location"},
    {1314, L"The centre of the clash"},
    {1315, L"Render Material"},
    {1316, L"Default Interference Style"},
    {1317, L"Interference Name Template"},
    {1319, L"Interference Check"},
    {1321, L"Style"},
    {1329, L"First Part"},
    {1330, L"Second Part"},
    {1548, L"Source Network Part"},
    {1549, L"The first part of the clash and its network"},
    {1723, L"Target Network Part"},
    {1724, L"The second part of the clash and its network"},
    {1739, L"Interference Style"},
    {1883, L"The render material the clash solid is drawn with"},
    {1884, L"The template new interferences are named from"},
    {2057, L"The style the interference is drawn with"},
    // Interference style: options, option values, components, its kind.
    {1181, L"Model Body"},
    {1182, L"Marker"},
    {1307, L"Marker Style"},
    {1308, L"Model Options"},
    {1309, L"Sphere Size (absolute)"},
    {1310, L"Sphere Size (drawing scale)"},
    {1311, L"Sphere Size Options"},
    {1312, L"Sphere Size Type"},
    {2129, L"Use Absolute Size"},
    {2130, L"Use Drawing Scale"},
    {2131, L"From the Extents of the Clash"},
    {2132, L"Sphere per Piece"},
    {2133, L"Clash Solid"},
    {2134, L"From the Style"},
    {2152, L"Interference Style"},
    // Listing lines: the check name and the entity kind (the name and description lines
    // are the networks').
    {1245, L"Entity: "},
    {1254, L"Interference check: "},
    // A run: the message of a check within one network.
    {2137, L"The network is checked against itself: parts joined to each other are not tested."},
    // COM class ids.
    {1154, L"{4C9E2B71-6A3D-4F58-9E12-7B0D3A5C8E64}"},
    {1155, L"{8F3A61D2-2C47-4B9E-A05D-E16B7C9F0A35}"},
});

}  // namespace

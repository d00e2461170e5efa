// PnResourceStringsPartsList.cpp — texts of parts lists, family items and size filters.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_partsListStrings(getResourceModuleName(), {
    // The COM class ids of the family item, the parts list and the size filter, in registry form.
    {1161, L"{ED61653C-3841-4CAB-9F7C-A090EF385C06}"},
    {1162, L"{AA41B7DC-EDB6-4E69-BAF5-B3B04A04ECBB}"},
    {1163, L"{522C5612-6B11-4958-93C7-A72A00BE8D5C}"},
    // Names of parts lists and the progress of filling them from the catalog.
    {2123, L"All Catalog Sizes"},
    {2537, L"Adding catalog sizes"},
    {2538, L"Family"},
    // Storm-sewer shapes.
    {1322, L"Manhole, circular"},
    {1323, L"Manhole, rectangular"},
    {1281, L"Curb inlet on grade, circular"},
    {1282, L"Curb inlet on grade, rectangular"},
    {1302, L"Grate inlet, circular"},
    {1303, L"Grate inlet, rectangular"},
    {1272, L"Combination inlet, circular"},
    {1273, L"Combination inlet, rectangular"},
    {1299, L"Generic inlet, circular"},
    {1300, L"Generic inlet, rectangular"},
    {1340, L"No structure"},
    {1304, L"Headwall"},
    {1289, L"Drop curb inlet, circular"},
    {1290, L"Drop curb inlet, rectangular"},
    {1291, L"Drop grate inlet, circular"},
    {1292, L"Drop grate inlet, rectangular"},
    {1271, L"Circular pipe"},
    {1265, L"Box culvert"},
    {1296, L"Elliptical pipe"},
    // Family kinds of the standard catalogs, as storm-sewer defaults name them.
    {1280, L"Concrete rectangular headwall, variable height"},
    {1279, L"Concrete rectangular headwall"},
    {1274, L"Concentric cylindrical structure"},
    {1554, L"Cylindrical structure, slab top, circular frame"},
    {1294, L"Eccentric cylindrical structure"},
    {1539, L"Rectangular structure, slab top, circular frame"},
    {1540, L"Rectangular structure, slab top, rectangular frame"},
    {1295, L"Eccentric cylindrical structure, two tiers, circular frame"},
    {1537, L"Rectangular cylindrical structure, two tiers, circular frame"},
    {1283, L"Cylindrical junction structure, no frame"},
    {1538, L"Rectangular junction structure, no frame"},
    {1275, L"Concentric cylindrical structure, no frame"},
    {1341, L"Null structure"},
    {1278, L"Concrete pipe"},
    {1293, L"Ductile iron pipe"},
    {1536, L"PVC pipe"},
    {1276, L"Concrete egg-shaped culvert"},
    {1277, L"Concrete elliptical culvert"},
    {1305, L"Concrete horizontal elliptical culvert"},
    {1266, L"Concrete box culvert"},
});

}  // namespace

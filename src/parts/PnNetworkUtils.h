// PnNetworkUtils.h — shared utility functions of the network part model.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"
#include "pnv/PnIntegerListT.h"

class EvPlanOutline;
class EvStreamOxad;
class OxCmColor;
class OxDb3dSolid;
class OxDbDatabase;
class OxDbEntity;
class OxDbFullSubentPath;
class OxDbObject;
class OxDbObjectId;
class OxGeExtents3d;
class OxGePoint2d;
class OxGePoint3d;
struct PnLandProfileViewContext;
class PnAttribute;
class PnPartCatalog;
class PnDataField;
class PnDataRecord;
class PnDbNetworkPartBase;
class PnDbPartFamilyItem;
class PnDbPartSizeFilter;
class PnNetworkPartRecord;
class PnEnumItemList;
class PnPartCatalogId;
class PnvEnumValueList;
class PnvIdNameList;

// Exported helpers every subsystem calls: part-data attribute identifiers, catalog field
// attributes in the base module's registry, and the part-configuration caches.
class PnNetworkUtils {
public:
  // Layout of a part-data attribute identifier.
  static constexpr std::uint32_t kPartDataBlock = 0x00200000;     // set in every part-data id
  static constexpr std::uint32_t kPartDataFlag = 0x00080000;      // set with a context
  static constexpr std::uint32_t kNumberedFlag = 0x00000800;      // a field of index 1 or more
  static constexpr std::uint32_t kAttributeIndexMask = 0x000007FF;
  // Per-instance companion of a numbered attribute, or-ed with the low 11 bits.
  static constexpr std::uint32_t kPerInstanceCompanionBase = 0x19081800;
  // Group code of the value kinds of catalog field attributes.
  static constexpr std::uint32_t kCatalogAttributeGroupCode = 3682;

  // Units. The host unit code of a catalog unit name ("mm", "inch", "kpa", ...; without
  // case); 0 for an empty or unknown name.
  static int getCatalogUnitCode(const EvRmCString& unitName);
  // The unit code of the field header's unit text; 0 without field or header.
  static int getUnitCode(const PnDataField* field);
  // The factor that turns the field's catalog value into the drawing's units: angles
  // into radians, pressures into the drawing's pressure unit, everything else into the
  // drawing's linear unit. A null database means the working database; 1.0 without a
  // field or database, for a field without unit, a drawing without linear unit or
  // without a settings object for pressures; 0.0 when the units do not convert.
  static double getUnitsScaleToDrawing(OxDbDatabase* db, const PnDataField* field);

  // The attribute identifier of a part data field: value kind by data type, the
  // part-data bits, bit 11 for an index of 1 or more and the context id. A context id
  // of 0 or a data type outside 1 to 4 gives kPartDataBlock alone.
  static std::uint32_t makePartDataAttributeId(int contextId, int index, std::uint32_t dataType);
  // The field-context id of a part-data attribute id: its low 11 bits.
  static constexpr std::uint32_t attributeIndexOf(std::uint32_t attributeId) { return attributeId & kAttributeIndexMask; }
  // Whether the base module's registry gives the id a display name (it is registered).
  static bool hasAttributeName(std::uint32_t attributeId);
  static bool isPartDataAttributeNamed(int contextId, int index, std::uint32_t dataType);
  static bool isFlagBit11Clear(std::uint32_t flags) { return (flags & kNumberedFlag) == 0; }

  // Catalog field attributes. Each catalog field context becomes an attribute of the
  // base module's registry, named by the system prefix and the field's code.
  static void registerFieldAttribute(int& status, const PnDataField* field);
  static bool isFieldAttributeRegistered(const PnDataField* field);
  // -204 for a usage, context id or system of 0; 0 without change when registered.
  static void registerCatalogAttribute(int& status, int contextId, int index, const EvRmCString& code,
                                       const EvRmCString& description, std::uint32_t dataType, std::uint32_t usage,
                                       std::uint32_t system, const PnvEnumValueList* enumValues = nullptr);
  // -312 when defined; 15 (names kept, no value kind) for a usage outside the kinds.
  static void defineCatalogAttribute(int& status, std::uint32_t attributeId, const EvRmCString& name,
                                     const EvRmCString& displayName, std::uint32_t usage,
                                     const PnvEnumValueList* enumValues = nullptr);
  // The attribute-name prefix of a system; empty for a system without one.
  static EvRmCString getSystemPrefix(std::uint32_t system);

  // Dimension fields through the catalog definition.
  static bool addPipeDimensionFields(std::uint32_t sweptShape, PnDataRecord& record, bool keep);
  static bool addStructureDimensionFields(std::uint32_t boundingShape, PnDataRecord& record, bool keep);
  static bool addPartFields(std::uint32_t domain, int partType, std::uint32_t shape, PnDataRecord& record);

  // Shared values made when the module is mapped: the path of the null id with an empty
  // subentity id, which names nothing, and a colour in its default (by-layer) state.
  static const OxDbFullSubentPath& nullSubentPath();
  static const OxCmColor& defaultColor();

  // Part-configuration caches. The first cached part-type record of the domain tagged
  // with the id; null for a domain without part-type records or no match.
  static PnDataRecord* findDomainRecord(std::uint32_t domain, int id);
  // Stores a header-sharing copy of the record (with its tag); -211 for another domain.
  static void addDomainRecord(int& status, std::uint32_t domain, const PnDataRecord& record);
  // The same for the shape records of domains 1 and 2; -211 also for a record without fields.
  static void addShapeRecord(int& status, std::uint32_t domain, const PnDataRecord& record);
  // Appends a deep copy of the field as an optional parameter of the cached part-type
  // record and registers its attribute when it is not: -204 without a cached record,
  // -216 when the record holds a field of that identity.
  static void addOptionalParameter(int& status, std::uint32_t domain, int partType, const PnDataField* field);
  // Entry lists: part types of domains 1, 2, 4, 5 and shapes of domains 1, 2; -211 otherwise.
  static void addPartConfigEntries(int& status, std::uint32_t domain, const PnvIdNameList& entries);
  static void addPartConfigEntriesEx(int& status, std::uint32_t domain, const PnvIdNameList& entries);
  static void getPartConfigEntries(int& status, std::uint32_t domain, PnEnumItemList& entries);
  static void getPartConfigEntriesEx(int& status, std::uint32_t domain, PnEnumItemList& entries);

  // Appends header-sharing copies of the optional parameters (parameter kind 3) of the
  // cached part-type record of the domain and part type; true also without such a
  // record, false only without the catalog definition. The flag has no effect.
  static bool getCatalogFieldValue(std::uint32_t domain, int partType, PnDataRecord& record, bool flag = false);
  // Whether parts of the domain and part type use the field context: pipes (part type
  // 10) their wall and inner sizes, structures their body sizes and clearances, and
  // junctions and inlet/outlet structures their own dimensions.
  static bool isFieldContextRelevant(std::uint32_t domain, int partType, int contextId);

  // --- Part data as attributes. ------------------------------------------------------
  // Whether the id lies in the reserved range of part data ids (low 20 bits 0x80000 to
  // 0x8FFFF).
  static bool isPartDataAttributeId(std::uint32_t attributeId);
  // Takes an attribute's value into a catalog field of the same context (the id's low 11
  // bits), by the field's data type: texts as text, booleans from a boolean attribute,
  // integers from the value word of the integer and id kinds, reals from a real or the
  // real of a value object, turned from the drawing's units into the field's unit (angles
  // from radians, pressures from the drawing's pressure unit). False, the field
  // untouched, without a database or header, for another context or a data type outside
  // 1 to 4.
  static bool setDataFieldFromAttribute(const PnAttribute& attribute, OxDbDatabase* db, PnDataField* field);

  // --- Catalog lookups of parts (PnNetworkUtilsCatalogLookups.cpp). -------------------------
  // Appends a copy of every field of `from` whose context the domain and part type use
  // (isFieldContextRelevant); whether the domain is not 0.
  static bool copyRelevantFields(std::uint32_t domain, int partType, const PnDataRecord& from, PnDataRecord& to);
  // False when either is missing, or when a field of a (frames, grates and covers aside)
  // has a field of the same context and index in b with another value; else true.
  static bool haveSameFieldValues(const PnDataRecord* a, const PnDataRecord* b);
  // The part's fields of custom contexts (1000 and up) join the catalog definition (by
  // name) and the domain record of the part's domain and part type: eInvalidInput when the
  // part does not open, else the last addFieldToDomainRecord status (0 without any).
  static int registerCustomPartDataFields(const OxDbObjectId& partId);
  // A copy of the field, as a custom field (field state 3), in the domain record of the
  // domain and part type, with its attribute registered when it is not: -204 without a
  // record or when the attribute cannot be registered, -216 when the record holds the
  // field's context and index.
  static int addFieldToDomainRecord(std::uint32_t domain, int partType, const PnDataField* field);
  // Appends copies of the custom fields (state 3) of that domain record; true also without
  // one, false only without the catalog definition. The flag has no effect.
  static bool getCustomPartDataFields(std::uint32_t domain, int partType, PnDataRecord& record, bool flag = false);
  // Length-unit codes (31 inch, 30 foot, 25 mm, 24 cm, 2 m): the short name ("inch" for
  // any other code), the base module's display name (empty for another code) and the
  // code of a name the base module gives for one of them, without case (0 for none).
  static EvRmCString getUnitName(int unitCode);
  static EvRmCString getUnitDisplayName(int unitCode);
  static int getUnitCodeFromName(const EvRmCString& name);
  // The contexts of frames, grates and covers (514, 515, 516), in this order.
  static const std::vector<int>& getFrameGrateCoverContextIds();

  // --- Routes through connected parts (PnNetworkUtilsPartGraph.cpp; the pipe lengths with
  // the pipes). -----------------------------------------------------------------------------
  // What a neighbour function is handed: the part the current one was reached from (null
  // for the start), the current part, and the map it fills with each part one step away
  // and the cost of that step.
  struct NetworkPartGraphConnector {
    OxDbObjectId previous;
    OxDbObjectId current;
    std::map<OxDbObjectId, double> neighbours;
  };
  using NeighbourFunction = std::function<bool(NetworkPartGraphConnector&)>;
  // The cheapest route from start to target (a uniform-cost search; of equal costs the
  // part of the smaller id is expanded first, and an equal cost never replaces a route
  // found): eOk with the parts from the start up to the target (excluded) and its cost,
  // else PnPartStatus::eNoRoute with the outputs untouched. A part whose function answers
  // false ends the search along it only.
  static Oxad::ErrorStatus walkPartGraph(const OxDbObjectId& startId, const OxDbObjectId& targetId,
                                         const NeighbourFunction& neighbours, std::vector<OxDbObjectId>& route,
                                         double& cost);
  // The neighbour function of network parts: the parts joined at the current part's
  // slots, each at the current part's 3D length when it is a pipe, else at 0. False when
  // the part does not open or refuses its joined parts.
  static bool connectedPartsByPipeLength(NetworkPartGraphConnector& connector);
  // The shortest route by pipe length: walkPartGraph with connectedPartsByPipeLength; an
  // empty route (start is target) is eNoRoute. With `appendTarget` the target ends the
  // route whatever the status.
  static Oxad::ErrorStatus findPartPath(const OxDbObjectId& startId, const OxDbObjectId& targetId,
                                        std::vector<OxDbObjectId>& route, double& length, bool appendTarget);

  // --- Object access (PnNetworkUtilsObjects.cpp). Each opens its objects for read unless
  // said otherwise and gives up with the open status. --------------------------------------
  // Empties `ids`, then fills it with the network's valid pipe ids.
  static Oxad::ErrorStatus getNetworkPipeIds(const OxDbObjectId& networkId, std::vector<OxDbObjectId>& ids);
  // The network's part ids, pipes first (the land module's hook).
  static Oxad::ErrorStatus getNetworkPartIds(std::vector<OxDbObjectId>& ids, const OxDbObjectId& networkId);
  // The network's structure ids (cleared first); the open status when it does not open.
  static Oxad::ErrorStatus getNetworkStructureIds(const OxDbObjectId& networkId, std::vector<OxDbObjectId>& ids);
  static Oxad::ErrorStatus getNetworkName(const OxDbObjectId& networkId, std::wstring& name);
  // Highlights (on) or unhighlights every pipe of the network that opens as a pipe, the
  // whole entity.
  static void highlightNetworkPipes(const OxDbObjectId& networkId, bool on);
  // The points where the pipe's plan centreline meets the entity, on its 3D centreline.
  static Oxad::ErrorStatus intersectPipeWithEntity(const OxDbObjectId& pipeId, const OxDbEntity* entity, int mode,
                                                   std::vector<OxGePoint3d>& points);
  // Extends the extents by the part: a pipe by its centreline, a structure by its body
  // placed at its location and rotation; a part that does not open leaves them as they are.
  static void getPartExtents(const OxDbObjectId& partId, OxGeExtents3d& extents);
  // The structure (open for write) re-resolves its part size; the structure's status.
  static Oxad::ErrorStatus resizeStructurePart(const OxDbObjectId& structureId);
  // Appends the entity to the model space of the drawing through its transaction
  // manager (a transaction must be open) and hands it to the transaction as new: eOk and
  // nothing done without a database or transaction manager; the status of the first step
  // that fails (eWrongObjectType when model space is no block), else of the append.
  static Oxad::ErrorStatus appendToModelSpace(OxDbObjectId& id, OxDbEntity* entity, OxDbDatabase* db);
  // Puts the target on the layer its source's layer template names: the template's base
  // layer, modifier kind and modifier text are read from the source's attributes of the
  // three ids, composed with "*" standing for the name of the source (`nameFromSource`)
  // or else the target, and the layer is found or made in the source's drawing after the
  // base layer. Nothing without both objects; the layer's status otherwise.
  // The size filter of the part's network's parts list that holds the part's family and
  // size: findPartSizeFilter's answer, exact or proposed.
  static void collectPartsListReferences(const OxDbObjectId& partId, OxDbObjectId& sizeFilterId);
  // The size filter of the part's network's parts list that describes the part: in the
  // first family item of the part's family, domain and part type (a null structure also
  // takes a junction item), the first size filter whose fields (frames, grates and covers
  // aside) agree with the part's size record. True only for such an exact match; without
  // one `sizeFilterId` is still the best proposal: the first filter of the part's size key,
  // else the item's first filter. Null when the part, its network, the parts list or an
  // item cannot be found, or the item has no size filter.
  static bool findPartSizeFilter(const OxDbObjectId& partId, OxDbObjectId& sizeFilterId);
  // Gives the pipe or structure the family and size of a parts-list entry (the family
  // item's catalog family id and one of its size filters): its definition, catalog data,
  // description, run-time data (all old fields gone, the filter's Runtime_Append ones
  // written), and the filter's style, material and rule set where it names live ones; pay
  // items replaced. A pipe keeps its inverts or crowns as "PipeHoldOnResize" says; a
  // structure is fitted to its pipes (a failed fit is only reported) and its inlet type
  // reset when no property mapping applies. -213 for an empty family id, a family or
  // filter the part manager cannot load or another domain; 15 for an invalid id; 2 for a
  // structure whose network has no parts list that opens; open and sizing statuses.
  static void swapPartSize(int& status, const OxDbObjectId& partId, const EvRmCString& familyId,
                           const OxDbObjectId& sizeFilterId);
  // The fields of the size record that identify the part's size: a structure's inner
  // diameter, or for a box its inner width and length, else its headwall base thickness
  // and width; a pipe's inner diameter, or its inner width and height. Empty when no key
  // can be formed (the fields are the record's).
  static std::vector<const PnDataField*> getPartSizeKeyFields(const PnDbNetworkPartBase& part,
                                                              const PnDataRecord& sizeRecord);
  // Whether the size filter's record holds each key's context (any index), and all with
  // equal values; an empty key list gives false, as does a missing context.
  static bool sizeKeyMatches(const PnNetworkPartRecord& sizeFilterRecord, const std::vector<const PnDataField*>& keyFields,
                             bool& allKeysPresent);
  // Frames, grates and covers (contexts 514 to 516).
  static bool isContextIdIn514To516(int contextId);

  // --- Structure definition checks and repair (defined with the parts lists). ------------
  // The caller's record of one structure in a repair pass: whether its size filter was
  // found, and its id.
  struct StructureRepairEntry {
    std::uint8_t sizeFilterFound = 0;
    OxDbObjectId structureId;
  };
  // Whether a field of the part's size record has another data source than the size
  // filter's field of the same context and index (values do not count; a field the filter
  // lacks agrees), or is an empty entry. False when either does not open or the part has
  // no size record or an empty one.
  static bool partDiffersFromSizeFilter(const OxDbObjectId& partId, const OxDbObjectId& sizeFilterId);
  // The same over the two records.
  static bool sizeRecordDiffersFromFilter(const PnDataRecord& sizeRecord, const PnNetworkPartRecord& filterRecord);
  // Whether the structure (not a null structure) gives no body, or an empty one; false for
  // what does not open as a structure.
  static bool isStructureBodyMissing(const OxDbObjectId& structureId);
  // Builds a missing body again from the structure's size filter through the structure
  // factory; the entry's flag tells whether the filter was found. False, the entry left
  // alone, for a structure whose body is there.
  static bool rebuildStructureBody(StructureRepairEntry& entry);
  // Gives the entry's structure, whose definition block is missing or unnamed, a copy of
  // the source part's definition block (cloned into the structure's drawing) and refreshes
  // its definition's bodies. False for a null structure on either side, an intact block,
  // or when a step fails.
  static bool copyStructureDefBlock(const StructureRepairEntry& entry, const OxDbObjectId& sourcePartId);
  static Oxad::ErrorStatus applyObjectLayer(OxDbEntity* target, const OxDbObject* source, std::uint32_t baseLayerId,
                                            std::uint32_t modifierKindId, std::uint32_t modifierTextId,
                                            bool nameFromSource);
  // False only for an entity of the family that lies in a block definition; true for one
  // in model space or a paper-space layout, and for anything that does not open.
  static bool isOwnedByLayout(const OxDbObjectId& entityId);
  // True when the object opens as an entity of the family and its owner is a layout block
  // (model space or a paper-space layout); false when anything does not open.
  static bool isPlacedInLayout(const OxDbObjectId& objectId);
  // Appends the drawing's pipes and structures named exactly `name`, without opening every
  // part (PnPartNameIndex).
  static void findPartsNamed(OxDbDatabase* db, const std::wstring& name, std::vector<OxDbObjectId>& ids);
  // Whether the structure's style masks the objects joined to it in plan: false for a
  // structure that does not open, lies on a layer that is off or frozen, or whose style
  // does not open; else the style's StructureStylePlanMaskConnectedObjects (true when it
  // gives no boolean).
  static bool isStructureMaskingConnectedObjects(const OxDbObjectId& structureId);
  // The structure's body as a plan drawing for the display context shows it, as plan
  // regions: with its style's plan symbol shown as a block reference sized to the view,
  // the symbol outline it kept scaled about its location (united with the body outline
  // it kept when the style shows the body too); else the structure's own plan outline,
  // in a paper layout scaled about its location by the style's drawing-scale symbol
  // factor. Null when the structure or its style does not open, or while the display
  // code gives no plan bodies (pnPartModelSlots).
  static void buildStructurePlanBody(const OxDbObjectId& structureId, const EvStreamOxad* context,
                                     std::unique_ptr<EvPlanOutline>& body);
  // Gives a framework entity (open for write) the render material of a land module's
  // render-material mapping: the mapping's material (null when it names none) becomes the
  // entity's material and `materialId`, and the entity's display component renders it
  // with a box mapper without automatic transform, turned about the Z axis by the
  // mapping's rotation (0 when absent) and scaled by its mapping scale (1 when absent).
  // eInvalidInput, changing nothing, for an entity that is no framework entity; the open
  // status when the mapping does not open as one; the entity's write check's status.
  static Oxad::ErrorStatus applyRenderMaterial(OxDbEntity* entity, const OxDbObjectId& landObjectId,
                                               OxDbObjectId& materialId);

  // --- Bodies for clash tests (PnNetworkUtilsBodies.cpp). Each fills a caller's empty solid
  // in world coordinates; the factors scale the part's own x, y and z. ---------------------
  // The body a clash test falls back on when the modeler cannot compare the ordinary ones:
  // a pipe's ordinary body; a structure's first solid or body of its part definition's
  // solid block, turned and moved to its place. eModelerFailure when that body cannot be
  // had; eOk with the solid empty for a part that does not open or of another domain.
  static Oxad::ErrorStatus getNetworkPartAlternativeBodySolid(const OxDbObjectId& partId, OxDb3dSolid& solid);
  // The part's body enlarged by the factors (PnDbNetworkPartBase::getScaledBodySolid):
  // eInvalidReferenceId for a part that does not open; eModelerFailure for another domain
  // or a part that does not open as a pipe or a structure of its domain; else the body's status.
  static Oxad::ErrorStatus getNetworkPartScaledBodySolid(const OxDbObjectId& partId, OxDb3dSolid& solid, double sx,
                                                         double sy, double sz);
  // The alternative body enlarged by the factors about the centre of its extents: a pipe's
  // box of its extents (PnDbNetworkPartBase::fitEntityToExtents), a structure's solid-block
  // body before it is placed. eModelerFailure when the box or body cannot be had; eOk with
  // the solid empty for a part that does not open or of another domain.
  static Oxad::ErrorStatus getNetworkPartScaledAlternativeBodySolid(const OxDbObjectId& partId, OxDb3dSolid& solid,
                                                                    double sx, double sy, double sz);
  // The extents of the alternative body grown about their centre by the factors, one per
  // axis of the drawing. eInvalidReferenceId when the alternative body cannot be had, the
  // extents' status for a part without one.
  static Oxad::ErrorStatus getNetworkPartScaledExtents(const OxDbObjectId& partId, OxGeExtents3d& extents, double sx,
                                                       double sy, double sz);
  // The extents grown about their centre by one factor per axis of the drawing (the
  // enlargement of getNetworkPartScaledExtents).
  static OxGeExtents3d scaleExtentsAboutCentre(const OxGeExtents3d& extents, double sx, double sy, double sz);

  // --- The land module's callbacks. ------------------------------------------------------------
  // Whether the pipe crosses the land object (an alignment) in plan, neither extended:
  // eCannotOpenObjects when either does not open.
  static Oxad::ErrorStatus pipeCrossesLandObject(const OxDbObjectId& pipeId, const OxDbObjectId& landObjectId,
                                                 bool& crosses);
  // The pipe's 3D centreline point at its start: eCannotOpenObjects when it does not open.
  static Oxad::ErrorStatus getPipeStartPoint(const OxDbObjectId& pipeId, OxGePoint3d& point);
  // A request of the land module to a pipe (PnLandPipeRequest): eInvalidInput for another.
  static void callPipeById(Oxad::ErrorStatus* result, const OxDbObjectId& pipeId, std::int32_t request, void* data);
  // The four corners of the pipe's profile band in the view: the start and end points in
  // the view's graph, each half the outer size times the exaggeration above and below
  // (start up, start down, end up, end down). eInvalidInput when the pipe does not open
  // or gives no stations.
  static Oxad::ErrorStatus getPipeProfileEndPoints(const PnLandProfileViewContext& context, const OxDbObjectId& pipeId,
                                                   OxGePoint2d& startUp, OxGePoint2d& startDown, OxGePoint2d& endUp,
                                                   OxGePoint2d& endDown);

  // --- Settings, attribute ids, units. ---------------------------------------------------------
  // Writes the structure and pipe catalog ids into the drawing's "PnPipeNetwork" settings
  // (the working drawing for none): eNoDatabase without one.
  static Oxad::ErrorStatus setDefaultPartCatalogIds(OxDbDatabase* db, const std::pair<EvRmCString, EvRmCString>& ids);
  static Oxad::ErrorStatus setDefaultPartCatalogIds(const std::pair<EvRmCString, EvRmCString>& ids);
  // The per-connected-pipe companion attribute of a part data field index: 0 for 0.
  static std::uint32_t makeConnectedPipeAttributeId(std::uint32_t index);
  // The size contexts that follow a pipe size context, appended: 401 -> (301, {401});
  // 402 -> (301, {403, 402}); 403 -> (402, {403}), (301, {403, 402}); others nothing.
  static void getDependentSizeContexts(int contextId, std::vector<std::pair<int, std::vector<int>>>& dependents);
  // The drawing's (linear, second) unit codes. While a cache is set for a database, a
  // request for it with flag 0 is answered from the cache.
  static std::pair<int, int> getDrawingUnitPair(const OxDbDatabase* db, int flag);
  static void setDrawingUnitCache(const OxDbDatabase* db);
  static void clearDrawingUnitCache();

  // Removes and deletes the first cached part-type record of domain 1, 2, 4 or 5 tagged
  // with the id; anything else leaves the caches as they are. Always false.
  static bool removeDomainRecord(std::uint32_t domain, int id);
  // The first part-configuration record of pipes (1) or structures (2) tagged with the
  // id; null for another domain or no match.
  static PnDataRecord* findPipeOrStructureRecord(std::uint32_t domain, int id);

  // --- Part families by name and by GUID, in the working drawing's current catalog. ------
  // The GUID of the family of that name (case counts): the null structure's for its own
  // name and for an empty name; else the last pipe family of that name, or when there is
  // none the last structure family; empty when neither has it.
  static EvRmCString getPartFamilyGuidFromName(const EvRmCString& name);
  // The name of the family of that GUID: empty for an empty GUID, the null structure's name
  // for its GUID (case counts), else the name read from the family's table (pipe families
  // first, then structures); empty when it is not found or does not read.
  static EvRmCString getPartFamilyNameFromGuid(const EvRmCString& guid);

  // --- Parts lists and the drawing's catalog. ----------------------------------------
  // The default (structure, pipe) catalog ids of the working drawing's unit system, both
  // upper-cased unless the drawing is imperial. Answers `ids`.
  static PnPartCatalogId& getDefaultCatalogIds(PnPartCatalogId& ids);
  // Filling parts lists from the current catalog (defined with the parts lists). Statuses:
  // 0, -1 nothing added, 180 cancelled at the progress meter, the open status of the list
  // (eNotThatKindOfClass, eWasProxy or the host's), eInvalidReferenceId (600) and -209 for
  // an invalid list id.
  // A list of at most one family item gets every structure family with one size, then
  // every pipe family with its sizes; a fuller list is left alone (status 0).
  static void fillPartsListFromCatalog(int& status, const OxDbObjectId& partsListId);
  static void addCatalogStructureFamilies(int& status, const OxDbObjectId& partsListId);
  static void addCatalogPipeFamilies(int& status, const OxDbObjectId& partsListId);
  // Every family of the domain (1 pipes, anything else structures) with all its sizes (at
  // most 500 each) under a cancellable progress meter; the new items keep the settings
  // node their sizes take default style, rule set and material from.
  static void addCatalogFamiliesWithAllSizes(int& status, const OxDbObjectId& partsListId, int domain,
                                             const OxDbObjectId& settingsNodeId);
  // Pipes, then (unless cancelled) structures.
  static void fillPartsListWithAllSizes(int& status, const OxDbObjectId& partsListId,
                                        const OxDbObjectId& settingsNodeId);
  // A size filter holding the field, named by the size name, added to the family item
  // (open for write); false, nothing made, without field or item or when the item
  // refuses it.
  static bool addSizeFilterFromCatalog(const PnDataField* sizeField, PnDbPartFamilyItem* familyItem,
                                       const EvRmCString& sizeName);
  // Whether the host's working drawing has an imperial linear unit.
  static bool getDrawingUnitFlag();
  // The catalog ids the drawing's "PnPipeNetwork" settings name (structure catalog,
  // pipe catalog), upper-cased, when both are set; otherwise the default pair of the
  // working drawing's unit system as it is given (empty without the parts lists). Answers
  // `ids`.
  static PnPartCatalogId& getCatalogIdsOfDrawing(OxDbDatabase* db, PnPartCatalogId& ids);
  // The name of a parts-list size filter (its tree-node name); empty when the filter
  // does not open or has no name. Answers `name`.
  static EvRmCString& getSizeFilterName(EvRmCString& name, const OxDbObjectId& sizeFilterId);
  // The description a new part takes from its size filter (open for read): by the
  // drawing's pipe-network setting 0x0305C189 the filter's own name, or else the display
  // name of its family item's family (the null structure's display name for the null
  // structure). eOk, and an empty text for a filter without owner; the owner's open
  // status, or eWrongObjectType when the owner is no family item. (With the parts lists.)
  static Oxad::ErrorStatus getPartDescription(const PnDbPartSizeFilter& sizeFilter, EvRmCString& text);
  // Whether the first of the structures' process-wide attribute-id lists holds an id
  // (through PnPartModelSlots; false without structures).
  static bool structureAttributeListHasEntries();

  // --- Merged part-configuration records (PnNetworkUtilsMergedRecords.cpp). -------------
  // The record of a domain's part-type cache (domains 1, 2, 4, 5) that unites the fields
  // of all its records: tagged -100, made on first request from a copy of the first field
  // of each (context, index) found in cache order (a field without header counts as
  // (-1, -1)) and appended to that cache; later requests answer the same record. Null for
  // another domain.
  static PnDataRecord* getDomainMergedRecord(std::uint32_t domain);
  // The same over the shape-record cache of pipes (1) or structures (2); null otherwise.
  static PnDataRecord* getMergedRecord(std::uint32_t domain);
  static constexpr int kMergedRecordTag = -100;
  // Opens the part for read and has its part definition's catalog fields read into its
  // record (registering the attributes of fields the drawing brings along): eOk, or the
  // open's status.
  static void getPartDataFieldByCode(int& status, const OxDbObjectId& partId);

  // --- The structures' two module-wide attribute-id lists (PnNetworkUtilsAttributeIdLists.cpp).
  // Made empty when the module is mapped; entry i of the first belongs to entry i of the
  // second. Nothing of this module adds to them.
  static PnvUInt32List& attributeIdListA();
  static PnvUInt32List& attributeIdListB();
  // Copies of the lists into the caller's; true.
  static bool getAttributeIdListA(PnvUInt32List& list);
  static bool getAttributeIdListB(PnvUInt32List& list);
  // The entry of the other list at the first position of `id` in this one; 0 when absent
  // or when the other list ends first.
  static std::uint32_t translateAttributeIdAtoB(std::uint32_t id);
  static std::uint32_t translateAttributeIdBtoA(std::uint32_t id);
  // Whether an entry of the first list has the index in its low 11 bits.
  static bool hasAttributeIndexInListA(std::uint32_t index);
  // Whether either list holds the id.
  static bool isAttributeIdListed(std::uint32_t id);
  // Bit 12 of the id: 1 for the blocks of structures (0x05B1) and of structure-side
  // network values (0x05D1), 0 for pipes and networks.
  static int isStructureSideAttributeId(std::uint32_t id) { return static_cast<int>((id >> 12) & 1u); }

  // --- Sizes through a part manager of their own (defined with the part manager). ------
  // The catalog a network part was taken from (the registry's, found or made); the working
  // drawing's current catalog when the part does not open.
  static PnPartCatalog* getPartCatalogOfPart(const OxDbObjectId& partId);
  // Resizes the pipe to the family's first size of that inner diameter (or, with
  // `nextLarger`, the next larger one): -213 for an empty family id or one that does not
  // load, 16 for a null pipe id, else the part manager's resize status (-208 no size).
  static void changePipeDiameter(int& status, const OxDbObjectId& pipeId, const EvRmCString& familyId,
                                 double innerDiameter, bool nextLarger);
  // The same with the pipe's own family: the pipe's open status when it does not open;
  // nothing changes (status 0) when it has no family.
  static void changePipeDiameter(int& status, const OxDbObjectId& pipeId, double innerDiameter, bool nextLarger);
  // Sizes the structure for the rim-to-sump height between the two elevations with a part
  // manager on the structure's catalog set to the family: -213 for an empty family id or
  // one that does not load, 16 for a null id, else the resize's status.
  static void changePartHeight(int& status, const OxDbObjectId& structureId, const EvRmCString& familyId,
                               double rimElevation, double sumpElevation);
  // The factor that turns a value in the drawing's units into the field's catalog unit
  // (the reverse of getUnitsScaleToDrawing): angles from radians, pressures from the
  // drawing's pressure unit (1.0 without a settings object), everything else from the
  // drawing's linear unit. 1.0 for a null database (not the working one), no field, a
  // field without unit or a drawing without linear unit; 0.0 when the units do not convert.
  static double getUnitsScaleFromDrawing(OxDbDatabase* db, const PnDataField* field);
  // The barrel height of the structure's family in drawing units: the family table's
  // StructBarrelHeight, replaced by its StructBarrelPipeClearance when that is a constant
  // column (a clearance of another column kind does not count). A value's unit scale that
  // is 0 leaves the value unscaled. 0 when the structure does not open, the current
  // catalog's shared content folder does not resolve or the family does not load.
  static double getStructureBarrelHeight(const OxDbObjectId& structureId);
};

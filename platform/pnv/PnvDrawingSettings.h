// PnvDrawingSettings.h — the settings of a drawing's command-settings nodes, by node path and attribute id.
#pragma once
#include <cstdint>
#include <vector>

#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// The base module keeps command settings in a tree of settings nodes per drawing; each node
// holds values by attribute id in its attribute bin, so they are filed with the drawing.
// Code that reads a setting (for example the part catalog ids in "PnPipeNetwork") goes
// through here. Node paths compare without case. A node holds one value per attribute id:
// a text, a whole number, a real or an object id (a text stored at an id of another kind
// keeps its own kind, and reads back only as a text).
class PnvDrawingSettings {
public:
  // The drawing's settings object: the node of the drawing-wide settings, among them the
  // drawing scale (a real: drawing units per unit of paper).
  static constexpr const wchar_t* kDrawingSettingsNode = L"PnDrawingSettings";
  static constexpr std::uint32_t kDrawingScale = 0x020343C2;
  static OxDbObjectId drawingSettingsId(OxDbDatabase* db, bool create = false) {
    return nodeId(db, kDrawingSettingsNode, create);
  }

  // False, with `value` untouched, when the drawing has no such setting (or db is null).
  // Reading opens the node for read only.
  static bool getString(const OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                        EvRmCString& value);
  // Stores the value, the node made when missing; false for a null db or a drawing
  // without named objects dictionary.
  static bool setString(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                        const EvRmCString& value);
  // False when there was no such setting.
  static bool remove(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId);
  // Whole-number settings (integers, booleans, enumerations), likewise.
  static bool getInteger(const OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId, int& value);
  static bool setInteger(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId, int value);

  // The nodes as objects of the drawing (PnDbSettingsNode), for settings that name other
  // objects: they are filed with the drawing. A root node is kept in the drawing's named
  // objects dictionary, a command node ("PnPipeNetwork\\CreateNetwork") is a child of its
  // parent node named by its last level; levels compare without case. With `create` the
  // missing nodes are made (the drawing's named objects dictionary is opened for write);
  // null without a drawing, for an empty path or when the node is missing.
  static OxDbObjectId nodeId(OxDbDatabase* db, const EvRmCString& nodePath, bool create);
  // The command nodes directly below a node, in their order.
  static std::vector<OxDbObjectId> childNodeIds(OxDbDatabase* db, const EvRmCString& nodePath);
  // Object-id settings, the node's attribute values of an object-id kind. False, with
  // `value` untouched, when the node or the value is missing.
  static bool getObjectId(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                          OxDbObjectId& value);
  // Makes the node when missing; false without a drawing or for an attribute id whose kind
  // is not an object-id kind.
  static bool setObjectId(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                          const OxDbObjectId& value);
  // Real settings of a node, likewise (the attribute id must be of the real kind).
  static bool getReal(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId, double& value);
  static bool setReal(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId, double value);
};

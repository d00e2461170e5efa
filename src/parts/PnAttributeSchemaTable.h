// PnAttributeSchemaTable.h — a class's attribute vocabulary as a table of rows: the names and type information it registers with the base module.
#pragma once
#include <cstdint>
#include <memory>
#include <span>

class OxRxClass;
class PnAttributeTypeInfo;

// Network parts (and the labels and styles built on them) declare their attributes once
// per process: each row names an attribute, says which kind of type information it gets
// and with which settings, and the table registers the names in row order, then one type
// information per row (after the base module's own schema). The rows stay with their
// class; this holds the one way of turning them into registrations.
class PnAttributeSchemaTable {
public:
  // The type-information kinds, each made as the schemas name it (the base module's kind
  // and the argument it is made with: "distance: true", "text: false").
  enum class Kind {
    name, text, integer, integerPlain, count, distance, dimension, coordinate, elevation, direction, slope, station,
    flow, plainReal, point, enumeration, side, reference, nameTemplate, rotation, area, time, boolean,
    connectedPipeList,
    custom  // made by the row's maker
  };
  // The read-only flag: left at the base module's default, set true, set false.
  enum ReadOnly { kUnset, kReadOnly, kWritable };
  // Further settings of a row.
  enum Flag : unsigned {
    kNamed = 1,                // the type information shows the display name
    kDescribed = 2,            // ... and the description
    kNoNameFlag = 4,           // the name's registration flag is false
    kSecondEntry = 8,          // the name goes through the registry's second entry
    kDefaultReference = 16,    // the class's standard reference of default styles and rules
    kNumberedTemplate = 32,    // a name template of the class, counted under its numbering class
    kFullRange = 64,           // every real, both ends included
    kDefaultModuleName = 128,  // the display name from the resource manager's default module
    kRegisteredAsClone = 256,  // registered as a clone of a local object
    kEditCodeOne = 512,        // the framework's edit code 1 (values of connected parts)
    kDescriptionModule = 1024, // the description's module set without a description
    kUnitRange = 2048,         // above 0 up to 1 included
  };
  struct EnumValue {
    int value;
    int text;
  };
  struct Row {
    std::uint32_t id;
    const wchar_t* name;
    Kind kind;
    std::uint32_t group;  // 0: none set
    ReadOnly readOnly;
    int displayName;      // resource ids; the display name is also the name's
    int description;
    unsigned flags;
    std::span<const EnumValue> values;  // an enumeration's, in the order offered
    const wchar_t* textModule = nullptr;  // the texts' resource module; null: the module's own
    // The maker of a custom kind: the row's own type information, before the settings.
    std::unique_ptr<PnAttributeTypeInfo> (*maker)(const Row& row) = nullptr;
  };
  // What rows of the class refer to: the class of its name template and its numbering
  // class code, and the standard reference entry of its default styles and rules.
  struct ClassSettings {
    const OxRxClass* cls = nullptr;
    std::uint32_t numberingClass = 0;
    int defaultsReference = -1;
  };

  static void registerNames(std::span<const Row> rows);
  static void registerTypes(std::span<const Row> rows, const ClassSettings& settings);
  // The type information a row is registered with.
  static std::unique_ptr<PnAttributeTypeInfo> makeTypeInfo(const Row& row, const ClassSettings& settings);
};

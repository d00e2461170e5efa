// PnStyleOptionTable.h — the display options of a style class as a table: names, definitions, defaults.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "pnv/PnvEnumValueList.h"

class IPnAttributeBin;
class PnAttribute;

// One option of a style: an attribute of the style's block, read by id through the
// style's attribute bin. The table registers the names and definitions with the base
// module once per process and writes the defaults into a new style.
struct PnStyleOption {
  enum class Kind { eEnumeration, eSize, ePercent, eScale, eBoolean, eObjectId, eColor };

  std::uint32_t id;
  const wchar_t* name;
  // The display name of the name registration: a resource id, or (when 0) the literal;
  // neither: the option has no entry in the name registration.
  int nameResource;
  const wchar_t* nameLiteral;
  bool nameFlag;
  Kind kind;
  int formatCode;
  const PnvEnumValueList* values;  // enumerations only
  int group;
  int displayResource;      // 0: none
  int descriptionResource;  // 0: none
  bool extraFlag;
  bool hasDefault;
  double defaultValue;  // the value word for integer kinds, the real for reals
};

class PnStyleOptionTable {
public:
  // The module key given with every resource id of an option definition.
  static constexpr const wchar_t* kResourceModuleKey = L"PnNetwork130";

  // A value list of (value, text resource) pairs under the module key.
  static PnvEnumValueList makeValueList(std::initializer_list<std::pair<int, int>> values);

  explicit PnStyleOptionTable(std::span<const PnStyleOption> options) : m_options(options) {}

  // The names first, then the definitions (registering again replaces them).
  void registerOptions() const {
    registerNames();
    registerDefinitions();
  }
  void registerNames() const;
  void registerDefinitions() const;
  // Writes every default into the bin through its set operation.
  void setDefaults(IPnAttributeBin& bin) const;
  // Appends the ids of the options that are listed (no extra flag), in table order.
  void appendListedIds(std::vector<std::uint32_t>& ids) const;
  const PnStyleOption* find(std::uint32_t id) const;
  std::span<const PnStyleOption> options() const { return m_options; }

  // Option reads: an integer, enumeration or boolean value from the integer-like value
  // kinds; an id from the id kinds (else null); a real from the real kind or from the
  // value's own object. False, the output unchanged, when the bin gives no such value.
  static bool readInt(const IPnAttributeBin& bin, std::uint32_t id, std::int32_t& value);
  static bool readId(const IPnAttributeBin& bin, std::uint32_t id, OxDbObjectId& value);
  static bool readReal(const IPnAttributeBin& bin, std::uint32_t id, double& value);
  static bool setInt(IPnAttributeBin& bin, std::uint32_t id, std::int32_t value);
  static bool setReal(IPnAttributeBin& bin, std::uint32_t id, double value);
  static bool setId(IPnAttributeBin& bin, std::uint32_t id, const OxDbObjectId& value);
  static bool holds(const IPnAttributeBin& bin, std::uint32_t id);

  // A size option: the real, or kMissingSize when the bin gives none (it flows into the
  // sizes as it stands).
  static constexpr double kMissingSize = -1e20;
  static double readSize(const IPnAttributeBin& bin, std::uint32_t id);

  // The option ids of one view's wall sizes: size type and options, the inner and outer
  // diameters and their percents of the view size.
  struct WallSizeIds {
    std::uint32_t type, options, innerDiameter, outerDiameter, innerPercent, outerPercent;
  };
  // The half sizes (inner, outer) a style gives the walls when the view's size type is 1:
  // options 0 the diameters at the drawing scale, 1 the diameters as they stand, 2 percents
  // of the view size. A missing real reads -1e20. False, outputs unchanged, when the style
  // leaves the sizes to the part.
  static bool readWallHalfSizes(const IPnAttributeBin& bin, const WallSizeIds& ids, double drawingScale,
                                double viewSize, double& inner, double& outer);

  // A pipe's wall offsets across its centreline (to the positive and the negative side)
  // and the extents of its end lines, as one view draws them.
  struct WallOffsets {
    double innerPositive = 0.0, innerNegative = 0.0;
    double outerPositive = 0.0, outerNegative = 0.0;
    double endPositive = 0.0, endNegative = 0.0;
  };
  // The option ids of one view's wall and end-line sizes: the end-line size type and
  // options, the end-line size and its percent of the view size.
  struct PartSizeIds {
    WallSizeIds wall;
    std::uint32_t endType, endOptions, endSize, endPercent;
  };
  // Sets the offsets the style gives, over the part's own: the walls as
  // readWallHalfSizes; the end lines by their type: 0 the inner offsets, 1 the outer
  // ones, 2 a length of their own (options 0 the size at the drawing scale, 1 as it
  // stands, 2 a percent of the view size; another option leaves them) split in the ratio
  // of the outer offsets, evenly when both are 0; another type leaves them. With
  // `splitPercent` a percent end line is half its size of the view size, split in that
  // ratio too, instead of that half on each side.
  static void applyPartSizes(const IPnAttributeBin& bin, const PartSizeIds& ids, double drawingScale, double viewSize,
                             WallOffsets& offsets, bool splitPercent = false);

private:
  std::span<const PnStyleOption> m_options;
};

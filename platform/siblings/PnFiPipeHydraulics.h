// PnFiPipeHydraulics.h — the file interpreter's hydraulic record of one pipe.
#pragma once
#include <cstddef>
#include <string>

#include "ox/OxadErrorStatus.h"
#include "siblings/PnFiRecordBytes.h"

// The results of a storm-sewer analysis for one pipe, as the file interpreter reads them
// from its analysis files: 1824 bytes, held whole by every pipe and filed as they are.
// A new record is all zero. The named offsets are the fields other modules use; the rest
// of the record is the interpreter's own.
class PnFiPipeHydraulics : public PnFiRecordBytes<1824> {
public:
  // Doubles.
  static constexpr std::size_t kFlowRate = 0;
  static constexpr std::size_t kFlowValueA = 32;
  static constexpr std::size_t kFlowValueB = 40;
  static constexpr std::size_t kFlowValueC = 48;
  static constexpr std::size_t kManningCoefficient = 64;
  static constexpr std::size_t kJunctionLossCoefficient = 72;
  static constexpr std::size_t kHglDown = 112;
  static constexpr std::size_t kHglUp = 120;
  static constexpr std::size_t kJunctionHgl = 128;
  static constexpr std::size_t kEglDown = 136;
  static constexpr std::size_t kEglUp = 144;
  static constexpr std::size_t kJunctionEgl = 152;
  static constexpr std::size_t kKnownCapacity = 216;
  // A 32-bit integer.
  static constexpr std::size_t kInletLocation = 256;
  // The pipe's label in the analysis file: 128 UTF-16 code units, zero-terminated.
  static constexpr std::size_t kLabel = 1568;
  static constexpr std::size_t kLabelUnits = 128;

  // The interpreter's copy: the whole record (eOk).
  Oxad::ErrorStatus copyTo(PnFiPipeHydraulics& target) const {
    target = *this;
    return Oxad::eOk;
  }

  // The record's text: the pipe's label, up to its terminator.
  std::wstring text() const { return getText(kLabel, kLabelUnits); }
  void setText(const std::wstring& label) { PnFiRecordBytes::setText(kLabel, kLabelUnits, label); }
};

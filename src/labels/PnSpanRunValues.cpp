// PnSpanRunValues.cpp — the rules of the run values: end test, run ends, common and extreme values, totals, drop, slope.
#include "labels/PnSpanRunValues.h"

#include <cmath>
#include <utility>

#include "ev/EvRmCString.h"
#include "labels/PnSpanEntryReader.h"
#include "ox/OxGeTol.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnGeUtils.h"
#include "pnv/PnvTextConversion.h"

namespace {

using Read = PnSpanEntryReader::Read;
using Rule = PnSpanMember::Rule;
using Delivery = PnSpanMember::Delivery;

// Computes a label's values over a run of pipes. real and text fetch the value's table row and
// branch on its rule; the rule's method opens pipes through Entry, reads their attributes with
// readReal or readText, and reduces them to one result. Run-end values first ask
// getRunEndConnection how the end pipe is joined to its neighbour, and readsStart turns that side
// into the pipe's start or end attribute. slope builds on total and on the run-end elevations. The
// rules treat unreadable pipes differently: some pass over them, others stop with a status.
double tolerance() { return OxGeContext::gTol.equalPoint(); }

// An entry's pipe, open for read while the object lives.
class Entry {
public:
  Entry(const PnSpanEntryReader& reader, std::size_t index) : m_read(reader.open(index, m_pipe)) {}
  ~Entry() {
    if (m_pipe != nullptr) m_pipe->close();
  }
  // A copy would close the same pipe a second time.
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;
  explicit operator bool() const { return m_pipe != nullptr; }
  Read read() const { return m_read; }
  const PnDbPipe& operator*() const { return *m_pipe; }
  const PnDbPipe* operator->() const { return m_pipe; }

private:
  // Must stay declared before m_read. Members are initialised in this order, and open fills m_pipe
  // while m_read is being initialised; the other way round, the nullptr here would wipe the
  // pointer just opened and the pipe would stay open.
  PnDbPipe* m_pipe = nullptr;
  Read m_read;
};

// A real as the pipe's bin gives it: a stored real, or what a computed value's provider
// writes; `delivered` is the bin's answer.
struct RealValue {
  // eFailed means a value object was expected but gave no real; eOtherKind means the attribute is
  // neither a real nor a value object.
  enum class Got { eReal, eOtherKind, eFailed } got = Got::eOtherKind;
  bool delivered = false;
  double value = 0.0;
};

RealValue readReal(const PnDbPipe& pipe, std::uint32_t attribute) {
  PnAttribute value(attribute);
  RealValue result;
  result.delivered = pipe.getAttribute(value, nullptr) != 0;
  // An attribute whose kind calls for a value object but that carries none also comes this way,
  // and ends as eFailed.
  if (value.hasValueObject() || PnAttribute::kindOf(value.id()) == PnAttribute::eValueObject) {
    double real = 0.0;
    const bool computed = value.hasValueObject() && value.valueObject()->getReal(real);
    result.got = computed ? RealValue::Got::eReal : RealValue::Got::eFailed;
    result.value = real;
  } else if (PnAttribute::kindOf(value.id()) == PnAttribute::eReal) {
    result.got = RealValue::Got::eReal;
    result.value = value.realValue();
  }
  // Comes after the number is copied out, since the value object belongs to the contents released
  // here.
  value.freeContents();
  return result;
}

// The bin's answer and the conversion status are kept beside the text because only the offset-side
// members report them; the other callers take the text alone.
struct TextValue {
  bool delivered = false;
  Oxad::ErrorStatus converted = Oxad::eOk;
  std::wstring text;
};

TextValue readText(const PnDbPipe& pipe, std::uint32_t attribute, const OxDbDatabase* db) {
  PnAttribute value(attribute);
  TextValue result;
  result.delivered = pipe.getAttribute(value, nullptr) != 0;
  result.converted = PnvTextConversion::valueText(value, result.text, db);
  value.freeContents();
  return result;
}

OxDbObjectId readId(const PnDbPipe& pipe, std::uint32_t attribute) {
  PnAttribute value(attribute);
  pipe.getAttribute(value, nullptr);
  // The kind decides, not the bin's answer. An attribute of another kind reads as the null id, so
  // in common two pipes without an id agree.
  const OxDbObjectId id = PnAttribute::isObjectIdKind(PnAttribute::kindOf(value.id())) ? value.objectIdValue()
                                                                                       : OxDbObjectId::kNull;
  value.freeContents();
  return id;
}

// Whether a run-end member reads its pair's start attribute: at the run start unless the
// pipe's start is the joined end (side 2), at the run end only when its end is (side 1).
bool readsStart(bool atRunStart, int side) { return atRunStart ? side != 2 : side == 1; }

}  // namespace

bool PnSpanRunValues::getRunEndConnection(int& side, bool atRunStart) const {
  side = 0;
  const std::size_t n = m_reader.count();
  if (n == 0) return false;
  // A single pipe is not opened here, so true does not promise that it is readable, and callers
  // test that themselves. Side 0 then makes the run start read the pipe's start and the run end
  // its end.
  if (n == 1) return true;
  // The neighbour is the next entry inwards: in a run of 4, the run end compares entry 3 with
  // entry 2.
  const Entry end(m_reader, atRunStart ? 0 : n - 1);
  const Entry neighbour(m_reader, atRunStart ? 1 : n - 2);
  if (!end || !neighbour) return false;
  // With pipes (0,0)-(10,0) and (10,0)-(20,0), the run start gives side 1 and the run end side 2,
  // so the outer ends (0,0) and (20,0) are read. With both pipes drawn the other way, (10,0)-(0,0)
  // and (20,0)-(10,0), the sides become 2 and 1, and the same outer ends are found.
  OxGePoint3d endStart, endEnd, nextStart, nextEnd;
  end->getStartPoint(endStart);
  end->getEndPoint(endEnd);
  neighbour->getStartPoint(nextStart);
  neighbour->getEndPoint(nextEnd);
  // Exactly equal plan coordinates, as a joint writes them; heights may differ.
  if (endStart.x == nextEnd.x && endStart.y == nextEnd.y) side = 2;
  else if (endEnd.x == nextStart.x && endEnd.y == nextStart.y) side = 1;
  return true;
}

// Serves both real and text: the caller passes one output and null for the other, and the non-null
// one selects the reading.
Oxad::ErrorStatus PnSpanRunValues::runEnd(const PnSpanMember& member, double* real, std::wstring* text) const {
  if (real != nullptr) *real = 0.0;
  if (text != nullptr) text->clear();
  // A zero emptyPlanStatus lets an empty plan run go on to the end test, which fails it with
  // eInvalidInput. An empty run thus answers 11 for an elevation but eInvalidInput for a cover; a
  // profile run answers eInvalidInput for both.
  if (!m_reader.isProfile() && member.emptyPlanStatus != 0 && m_reader.count() == 0)
    return static_cast<Oxad::ErrorStatus>(member.emptyPlanStatus);
  int side = 0;
  if (!getRunEndConnection(side, member.atRunStart)) return Oxad::eInvalidInput;
  const Entry pipe(m_reader, member.atRunStart ? 0 : m_reader.count() - 1);
  // Needed for the run of one pipe, which passes the end test unopened.
  if (!pipe) return kPnSpanUnreadable;
  const std::uint32_t attribute = readsStart(member.atRunStart, side) ? member.start : member.end;
  if (text != nullptr) {
    const TextValue value = readText(*pipe, attribute, m_db);
    *text = value.text;
    // Other texts answer eOk whatever the bin or the conversion said.
    if (member.delivery != Delivery::eOffsetSide) return Oxad::eOk;
    return value.delivered ? value.converted : Oxad::eNoResult;
  }
  const RealValue value = readReal(*pipe, attribute);
  if (value.got == RealValue::Got::eReal) *real = value.value;
  // Other reals answer eOk too, with 0.0 when the pipe gave no real.
  if (member.delivery != Delivery::eOffset) return Oxad::eOk;
  // Tested before eFailed, so a computed value that was not delivered answers eNoResult.
  if (!value.delivered || value.got == RealValue::Got::eOtherKind) return Oxad::eNoResult;
  if (value.got == RealValue::Got::eFailed) return kPnSpanValueNotProduced;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnSpanRunValues::station(PnSpanValue which, const OxDbObjectId& alignmentId, double& out) const {
  const PnSpanMember& member = pnSpanMember(which);
  out = 0.0;
  // The status is used without a test for zero because both station rows carry 11.
  if (!m_reader.isProfile() && m_reader.count() == 0) return static_cast<Oxad::ErrorStatus>(member.emptyPlanStatus);
  int side = 0;
  if (!getRunEndConnection(side, member.atRunStart)) return Oxad::eInvalidInput;
  const Entry pipe(m_reader, member.atRunStart ? 0 : m_reader.count() - 1);
  if (!pipe) return kPnSpanUnreadable;
  double offset = 0.0;
  // The pipe writes the station straight into out; the offset is required by the call and dropped.
  const bool found = readsStart(member.atRunStart, side) ? pipe->getStartStationOffset(out, offset, alignmentId)
                                                         : pipe->getEndStationOffset(out, offset, alignmentId);
  return found ? Oxad::eOk : Oxad::eNoResult;
}

Oxad::ErrorStatus PnSpanRunValues::common(const PnSpanMember& member, double* real, std::wstring* text,
                                          OxDbObjectId* id) const {
  // Stands before the clearing, so for these members an empty run leaves the caller's value as it
  // was.
  if (m_reader.count() == 0 && member.emptyLeavesOutput) return Oxad::eInvalidInput;
  const auto clear = [&] {
    if (real != nullptr) *real = 0.0;
    if (text != nullptr) text->clear();
    if (id != nullptr) *id = OxDbObjectId::kNull;
  };
  clear();
  if (m_reader.count() == 0) return Oxad::eInvalidInput;
  bool first = true;
  for (std::size_t i = 0; i < m_reader.count(); ++i) {
    const Entry pipe(m_reader, i);
    if (!pipe) continue;
    bool differs = false;
    if (text != nullptr) {
      const TextValue value = readText(*pipe, member.start, m_db);
      // The first readable pipe sets the value and later ones are compared with it, not with the
      // pipe before them, so small differences cannot add up along the run. Texts are compared
      // without regard to case, and the first pipe's spelling is returned.
      if (first) *text = value.text;
      else differs = !EvRmCString(value.text).equalsNoCase(text->c_str());
    } else if (id != nullptr) {
      const OxDbObjectId value = readId(*pipe, member.start);
      if (first) *id = value;
      else differs = value != *id;
    } else {
      const RealValue value = readReal(*pipe, member.start);
      // In a plan run, one pipe that does not deliver such a value ends the search at once, even
      // if the earlier pipes agreed.
      if (member.delivery == Delivery::eCenterPoint && !m_reader.isProfile() && !value.delivered) {
        *real = 0.0;
        return Oxad::eNoResult;
      }
      if (value.got == RealValue::Got::eReal) {
        if (first) *real = value.value;
        else differs = !PnGeUtils::fuzzyEqual(value.value, *real, tolerance());
      }
    }
    first = false;
    if (differs) {
      // Clears the first pipe's value, so that it is not left behind as if it held for the run.
      clear();
      return Oxad::eNoResult;
    }
  }
  // A run with no readable pipe answers like an empty one.
  return first ? Oxad::eInvalidInput : Oxad::eOk;
}

Oxad::ErrorStatus PnSpanRunValues::coverExtreme(const PnSpanMember& member, double& out) const {
  if (m_reader.count() == 0) return Oxad::eInvalidInput;
  out = 0.0;
  bool any = false;
  for (std::size_t i = 0; i < m_reader.count(); ++i) {
    const Entry pipe(m_reader, i);
    if (!pipe) continue;
    const RealValue value = readReal(*pipe, member.start);
    if (value.got != RealValue::Got::eReal) continue;
    const bool replaces = member.minimum ? PnGeUtils::fuzzyLessThan(value.value, out, tolerance())
                                         : PnGeUtils::fuzzyGreaterThan(value.value, out, tolerance());
    // The first real is taken without a comparison, because out still holds its starting 0.0. For
    // a minimum over covers 3.0 and 2.5, neither is below 0.0; 3.0 is taken as the first and 2.5
    // then replaces it.
    if (!any || replaces) out = value.value;
    any = true;
  }
  return any ? Oxad::eOk : Oxad::eInvalidInput;
}

Oxad::ErrorStatus PnSpanRunValues::gradeExtreme(const PnSpanMember& member, double& out) const {
  // Collected apart from out, which is written only at the end, so an early return leaves the
  // caller's value alone. An empty run gives 0.0 with eOk.
  double running = 0.0;
  bool any = false;
  for (std::size_t i = 0; i < m_reader.count(); ++i) {
    const Entry pipe(m_reader, i);
    // The profile set stops at a view part that draws no readable pipe; a pipe that does not
    // open is passed over by both sets.
    if (m_reader.isProfile() && pipe.read() == Read::eNoViewPart) return kPnSpanUnreadable;
    if (!pipe) continue;
    const RealValue value = readReal(*pipe, member.start);
    // Unlike the cover extremes, which pass over such a pipe, one undelivered value ends the
    // search.
    if (!value.delivered) return Oxad::eNoResult;
    if (value.got != RealValue::Got::eReal) continue;
    if (!any) running = value.value;
    else running = member.minimum ? std::min(running, value.value) : std::max(running, value.value);
    any = true;
  }
  out = running;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnSpanRunValues::total(std::uint32_t attribute, double& out) const {
  out = 0.0;
  for (std::size_t i = 0; i < m_reader.count(); ++i) {
    const Entry pipe(m_reader, i);
    if (!pipe) continue;
    const RealValue value = readReal(*pipe, attribute);
    // A pipe that gives no real adds nothing and raises no error: 10, an unreadable pipe and 5
    // make 15.
    if (value.got == RealValue::Got::eReal) out += value.value;
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnSpanRunValues::drop(double& out) const {
  namespace A = PnPipeAttributeId;
  out = 0.0;
  const std::size_t n = m_reader.count();
  if (m_reader.isProfile()) {
    if (n == 0) return kPnSpanUnreadable;
    // The temporary Entry closes the pipe again at the end of this condition.
    if (!Entry(m_reader, 0)) return kPnSpanUnreadable;
  }
  // An empty plan run has a drop of 0.0 and counts as computed.
  if (n == 0) return Oxad::eOk;
  double a = 0.0;
  double b = 0.0;
  const auto elevation = [](const PnDbPipe& pipe, bool start) {
    const RealValue value = readReal(pipe, start ? A::kPipeStartElevation : A::kPipeEndElevation);
    return value.got == RealValue::Got::eReal ? value.value : 0.0;
  };
  if (n == 1) {
    const Entry pipe(m_reader, 0);
    if (!pipe) return kPnSpanUnreadable;
    a = elevation(*pipe, true);
    b = elevation(*pipe, false);
  } else {
    int startSide = 0;
    int endSide = 0;
    // A failed end test also answers eOk with 0.0.
    if (!getRunEndConnection(startSide, true) || !getRunEndConnection(endSide, false)) return Oxad::eOk;
    const Entry first(m_reader, 0);
    const Entry last(m_reader, n - 1);
    if (!first || !last) return kPnSpanUnreadable;
    a = elevation(*first, readsStart(true, startSide));
    b = elevation(*last, readsStart(false, endSide));
  }
  // The drop has no sign: outer elevations of 100.0 and 101.5 give 1.5 in either run direction.
  out = std::fabs(a - b);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnSpanRunValues::slope(double& out) const {
  const std::size_t n = m_reader.count();
  if (n == 0) return Oxad::eInvalidInput;
  out = 0.0;
  double length = 0.0;
  total(PnPipeAttributeId::kPipePlanLength, length);
  // Keeps a length near zero out of the division below. Written as a negation so that a NaN length
  // also returns here with 0.0.
  if (!(length < -tolerance() || length > tolerance())) return Oxad::eOk;
  // One pipe answers with its own slope attribute instead of a quotient of elevations.
  if (n == 1) {
    const Entry pipe(m_reader, 0);
    if (!pipe) return Oxad::eInvalidInput;
    const RealValue value = readReal(*pipe, PnPipeAttributeId::kPipeSlope);
    if (value.got == RealValue::Got::eReal) out = value.value;
    return Oxad::eOk;
  }
  double start = 0.0;
  double end = 0.0;
  // Signed, unlike the drop: from 102 down to 100 over a length of 50 gives 0.04, and a rising run
  // gives a negative slope. If either elevation fails, out stays 0.0 with eOk.
  if (real(PnSpanValue::eSpanStartElevation, start) == Oxad::eOk && real(PnSpanValue::eSpanEndElevation, end) == Oxad::eOk)
    out = (start - end) / length;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnSpanRunValues::endName(const PnSpanMember& member, std::wstring& out) const {
  out.clear();
  const std::size_t n = m_reader.count();
  // No end test is needed, as a name does not depend on which end of the pipe is outer. An absent
  // pipe gives empty text with eOk in a plan run, but a status in a profile run.
  const Oxad::ErrorStatus missing = m_reader.isProfile() ? kPnSpanUnreadable : Oxad::eOk;
  if (n == 0) return missing;
  const Entry pipe(m_reader, member.atRunStart ? 0 : n - 1);
  if (!pipe) return missing;
  out = readText(*pipe, member.start, m_db).text;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnSpanRunValues::real(PnSpanValue value, double& out) const {
  const PnSpanMember& member = pnSpanMember(value);
  // Refuses text and id values before out is touched.
  if (member.type != PnSpanMember::Type::eReal) return Oxad::eInvalidInput;
  switch (member.rule) {
    case Rule::eRunEnd: return runEnd(member, &out, nullptr);
    case Rule::eCommon: return common(member, &out, nullptr, nullptr);
    case Rule::eCoverExtreme: return coverExtreme(member, out);
    case Rule::eGradeExtreme: return gradeExtreme(member, out);
    case Rule::eTotal: return total(member.start, out);
    case Rule::eDrop: return drop(out);
    case Rule::eSlope: return slope(out);
    case Rule::eStation: return station(value, OxDbObjectId::kNull, out);
    // Listed rather than left to a default, so that a compiler can warn when a new rule is not
    // handled here.
    case Rule::eEndName: break;
  }
  return Oxad::eInvalidInput;
}

Oxad::ErrorStatus PnSpanRunValues::text(PnSpanValue value, std::wstring& out) const {
  const PnSpanMember& member = pnSpanMember(value);
  if (member.type != PnSpanMember::Type::eText) return Oxad::eInvalidInput;
  switch (member.rule) {
    case Rule::eRunEnd: return runEnd(member, nullptr, &out);
    case Rule::eCommon: return common(member, nullptr, &out, nullptr);
    case Rule::eEndName: return endName(member, out);
    default: return Oxad::eInvalidInput;
  }
}

Oxad::ErrorStatus PnSpanRunValues::commonReferenceAlignment(OxDbObjectId& out) const {
  // Goes to common directly, since the row's id type is refused by both real and text.
  return common(pnSpanMember(PnSpanValue::eCommonReferenceAlignment), nullptr, nullptr, &out);
}

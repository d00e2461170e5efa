// Bodies in the modeler's text file form: written, read back as checked solids, and bad bytes refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "solid/GkiBrepFile.h"

namespace {

// Writes solids to a temporary file, loads the bytes back and checks that the reader returns the
// same solids in order, or none when the bytes are bad. The second half edits a good text in one
// place per case and expects both checkText and readSolids to refuse it. The small helpers convert
// between file, bytes and text so that the edits can be made on a string.
std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GkiBrepFile, SolidsWrittenAsOneFileReadBackInOrderAndBadBytesGiveNone) {
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's file.
  const auto file = std::filesystem::temp_directory_path() / ("gki_brep_" + std::to_string(::getpid()) + ".brep");
  ASSERT_TRUE(GkiBrepFile::writeSolids(file.string(), {GkiBody::box(0, 0, 0, 1, 1, 1), GkiBody::cylinder(5, 0, 0, 1, 2)}));
  std::vector<GkiBody> solids;
  ASSERT_TRUE(GkiBrepFile::readSolids(bytesOf(file), solids));
  ASSERT_EQ(solids.size(), 2u);
  // The unit box was written first and must come back first; its volume of 1 tells it from the
  // cylinder, whose volume is 2 * 2 * ... of pi and not 1.
  EXPECT_NEAR(solids[0].volume(), 1.0, 1e-9);
  EXPECT_TRUE(solids[1].isValid());
  ASSERT_TRUE(GkiBrepFile::writeSolids(file.string(), {}));
  // An empty list is a valid file: reading it succeeds and clears the two solids left in the
  // vector, so success alone does not mean that there is a solid.
  EXPECT_TRUE(GkiBrepFile::readSolids(bytesOf(file), solids)) << "a shape without solids";
  EXPECT_TRUE(solids.empty());
  std::filesystem::remove(file);
  const std::string junk = "not a shape at all\n";
  for (const std::vector<std::uint8_t>& bad : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(junk.begin(), junk.end())}) {
    // Both an empty buffer and plain text are refused, and a failed read leaves the list empty.
    EXPECT_FALSE(GkiBrepFile::readSolids(bad, solids));
    EXPECT_TRUE(solids.empty());
  }
  const std::uint8_t damaged[] = {1, 2, 3};
  // Three stray bytes make a damaged body, which has no live solid to write, so the writer reports
  // failure for the list that holds it.
  EXPECT_FALSE(GkiBrepFile::writeSolids(file.string(), {GkiBody::fromBytes(damaged, sizeof damaged)}));
}

}  // namespace

namespace {

std::string textOf(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
// The conversions copy by iterator range and not as C strings, so a NUL byte inside the text
// survives; the last case below depends on that.
std::vector<std::uint8_t> bytesFrom(const std::string& text) { return {text.begin(), text.end()}; }

// Replaces the first `from` after the line that starts with `after`.
std::string replaced(std::string text, const std::string& after, const std::string& from, const std::string& to) {
  // The search starts at the beginning of the marker, so `from` may be the marker itself. That is
  // how "Curves " becomes "Curves 999999999 " with the old count left behind it.
  const std::size_t start = text.find(after);
  const std::size_t at = text.find(from, start == std::string::npos ? 0 : start);
  // When `from` is not found the text comes back unchanged; the caller checks for that, since an
  // unedited text would test nothing.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(GkiBrepFile, TheTextIsWalkedBeforeTheReaderAndBadCountsNumbersAndReferencesAreRefused) {
  const auto file = std::filesystem::temp_directory_path() / ("gki_brep_check_" + std::to_string(::getpid()) + ".brep");
  ASSERT_TRUE(GkiBrepFile::writeSolids(file.string(), {GkiBody::box(-1, -2, 0, 1, 1, 1)}));
  const std::string good = textOf(bytesOf(file));
  std::filesystem::remove(file);
  std::string why;
  // The unedited text must pass first; otherwise the refusals below could come from something
  // other than the edits.
  ASSERT_TRUE(GkiBrepFile::checkText(bytesFrom(good), &why)) << why;
  const std::size_t shapesAt = good.find("TShapes ");
  ASSERT_NE(shapesAt, std::string::npos);
  // Skips the 8 characters of "TShapes " and reads the count up to the first non-digit. One more
  // than this count is then the smallest reference that points beyond the shapes.
  const std::size_t shapes = std::stoul(good.substr(shapesAt + 8));
  struct Case {
    const char* what;
    std::string text;
  };
  // Each case spoils one thing in the good text. The first count fits an integer but promises far
  // more records than the text can hold, while the second has 20 digits and exceeds even an
  // unsigned 64-bit number, so the two exercise different checks.
  const Case cases[] = {
      {"a count far beyond the text", replaced(good, "Curves ", "Curves ", "Curves 999999999 ")},
      {"a huge count", replaced(good, "Surfaces ", "Surfaces ", "Surfaces 99999999999999999999 ")},
      {"a section out of order", replaced(good, "Locations", "Locations", "Surfaces")},
      {"an infinite number", replaced(good, "Curve2ds", "\n1 ", "\n1 inf ")},
      {"a number beyond the range", replaced(good, "Curve2ds", "\n1 ", "\n1 1e300 ")},
      {"a sub-shape beyond the shapes", replaced(good, "TShapes", " *", " +" + std::to_string(shapes + 1) + " 0 *")},
      {"no header", good.substr(good.find("Locations"))},
      {"a NUL byte", good + std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stops if an edit did not match, for example because the text form changed, so that a case
    // cannot quietly run on the good text.
    ASSERT_NE(c.text, good);
    EXPECT_FALSE(GkiBrepFile::checkText(bytesFrom(c.text), &why));
    std::vector<GkiBody> solids;
    // The reader has to refuse the same text by itself, without relying on the caller to have run
    // checkText first.
    EXPECT_FALSE(GkiBrepFile::readSolids(bytesFrom(c.text), solids));
    EXPECT_TRUE(solids.empty());
  }
}

}  // namespace

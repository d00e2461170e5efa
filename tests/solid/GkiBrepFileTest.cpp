// Bodies in the modeler's text file form: written, read back as checked solids, and bad bytes refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "solid/GkiBrepFile.h"

namespace {

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GkiBrepFile, SolidsWrittenAsOneFileReadBackInOrderAndBadBytesGiveNone) {
  const auto file = std::filesystem::temp_directory_path() / ("gki_brep_" + std::to_string(::getpid()) + ".brep");
  ASSERT_TRUE(GkiBrepFile::writeSolids(file.string(), {GkiBody::box(0, 0, 0, 1, 1, 1), GkiBody::cylinder(5, 0, 0, 1, 2)}));
  std::vector<GkiBody> solids;
  ASSERT_TRUE(GkiBrepFile::readSolids(bytesOf(file), solids));
  ASSERT_EQ(solids.size(), 2u);
  EXPECT_NEAR(solids[0].volume(), 1.0, 1e-9);
  EXPECT_TRUE(solids[1].isValid());
  ASSERT_TRUE(GkiBrepFile::writeSolids(file.string(), {}));
  EXPECT_TRUE(GkiBrepFile::readSolids(bytesOf(file), solids)) << "a shape without solids";
  EXPECT_TRUE(solids.empty());
  std::filesystem::remove(file);
  const std::string junk = "not a shape at all\n";
  for (const std::vector<std::uint8_t>& bad : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(junk.begin(), junk.end())}) {
    EXPECT_FALSE(GkiBrepFile::readSolids(bad, solids));
    EXPECT_TRUE(solids.empty());
  }
  const std::uint8_t damaged[] = {1, 2, 3};
  EXPECT_FALSE(GkiBrepFile::writeSolids(file.string(), {GkiBody::fromBytes(damaged, sizeof damaged)}));
}

}  // namespace

/*
 * Tests ZipArchiveFile and Deflater. ZipArchiveFile writes entries through Add, makes them part of
 * the archive with CommitBatch, and moves the result onto the chosen name with Finish. Until
 * Finish, it works in a temporary file beside the target, so an old archive stays intact. The
 * archives are checked with outside readers (unzip, Python and a zip reader), and Deflater is
 * checked for choosing between storing and deflating.
 */
#include "core/base/file_io.h"
#include "core/export/zip_archive_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/zip_reader.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Sorted, so the comparison does not depend on the order the directory lists its files.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ZipArchiveFile, MoreEntriesThanTheClassicCountHoldsMakeAZip64ArchiveEveryReaderAccepts) {
#ifdef _WIN32
  GTEST_SKIP() << "checks the archive with the host's unzip and Python, which a program under Wine cannot start; the Windows package check runs unzip -t on its archive";
#endif
  testing::TempFolder dir;
  const fs::path archive = dir.Path() / "many.zip";
  // 70000 entries exceed the 65535 that the classic 16-bit entry count can hold, which forces the
  // Zip64 records.
  constexpr int kEntries = 70000;
  {
    ZipArchiveFile file(archive, 0);
    for (int i = 0; i < kEntries; ++i) {
      file.Add(std::to_string(i) + ".bmp", Bytes("graphic " + std::to_string(i % 97)));
      // Commits every 100 entries. Since 70000 is a multiple of 100, the commit that follows the
      // loop has an empty batch.
      if (i % 100 == 99) file.CommitBatch();
    }
    file.CommitBatch();
    file.Finish();
  }
  // After Finish, no temporary file may remain beside the archive.
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"many.zip"});
  EXPECT_TRUE(testing::UnzipTestPasses(archive));
  EXPECT_EQ(testing::CountZipEntries(archive), kEntries);
  const auto entries = testing::PythonZipEntries(archive);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), static_cast<size_t>(kEntries));
  EXPECT_EQ(entries->back().Name, std::to_string(kEntries - 1) + ".bmp");
  // The classic end record can only say "more than it can count".
  const std::vector<uint8_t> bytes = ReadBytes(archive);
  ASSERT_GE(bytes.size(), 22u);
  // This test reads the 22-byte end record as the last bytes of the file. Its total entry count
  // lies 12 bytes from the end and must be 0xFFFF, which sends readers to the Zip64 record.
  EXPECT_EQ(bytes[bytes.size() - 12], 0xFF);
  EXPECT_EQ(bytes[bytes.size() - 11], 0xFF);
}

TEST(ZipArchiveFile, NamesOfEveryLanguageComeOutExactlyFromUnixEntriesWithMode0644) {
#ifdef _WIN32
  GTEST_SKIP() << "checks the archive with the host's unzip and Python, which a program under Wine cannot start; the Windows package check runs unzip -t on its archive";
#endif
  const std::vector<std::string> names = {
      "000_ReadMe.txt",           "Paleta jasności 01.bmp", "Helligkeitspalette Größe ä ö ü.bmp",
      "Helderheidspalet één.bmp", "Palette de luminosité ç œ.bmp", "Палитра яркости 01.bmp",
      "Παλέτα φωτεινότητας.bmp", "亮度调色板 01.bmp",       "明るさパレット.bmp",
      "لوحة السطوع.bmp",          "팔레트 🎨.bmp"};
  testing::TempFolder dir;
  const fs::path archive = dir.Path() / "names.zip";
  {
    ZipArchiveFile file(archive, 1767225600);
    for (const std::string& name : names) file.Add(name, Bytes(name + " content"));
    file.CommitBatch();
    file.Finish();
  }
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  // Each tool extracts into its own folder, and both must give back every name and content
  // unchanged.
  for (const char* tool : {"unzip", "python"}) {
    SCOPED_TRACE(tool);
    const fs::path out = dir.Path() / tool;
    EXPECT_EQ(testing::ExtractedNames(archive, out, tool), sorted);
    for (const std::string& name : names) EXPECT_EQ(ReadBytes(out / name), Bytes(name + " content")) << name;
  }
  const auto entries = testing::PythonZipEntries(archive);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    // Entries keep the order they were added in, each marked as made on Unix with a regular file
    // mode of 0644.
    EXPECT_EQ((*entries)[i], (testing::PythonZipEntry{names[i], 3, 0100644, true}));
  }
  EXPECT_TRUE(testing::UnzipTestPasses(archive));
  const auto minizip = testing::ReadZipEntries(archive);
  ASSERT_TRUE(minizip);
  EXPECT_EQ(minizip->size(), names.size());
}

TEST(ZipArchiveFile, TheChosenNameKeepsTheOldArchiveUntilTheNewOneIsComplete) {
#ifdef _WIN32
  GTEST_SKIP() << "checks the archive with the host's unzip and Python, which a program under Wine cannot start; the Windows package check runs unzip -t on its archive";
#endif
  testing::TempFolder dir;
  const fs::path archive = dir.WriteText("a.zip", "the old archive");
  {
    ZipArchiveFile file(archive, 0);
    file.Add("one.bmp", Bytes("one"));
    file.CommitBatch();
    EXPECT_EQ(ReadBytes(archive), Bytes("the old archive"));
    // The work goes into a separate temporary file in the same folder, while a.zip keeps its old
    // bytes.
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{file.TemporaryPath().filename().string(), "a.zip"}));
    EXPECT_TRUE(IsTemporaryFor(file.TemporaryPath().filename().string(), "a.zip"));
    // Dropped without Finish: as if the run had never been.
  }
  // Destroying the writer without Finish removes the temporary file and leaves the old archive as
  // it was.
  EXPECT_EQ(ReadBytes(archive), Bytes("the old archive"));
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"a.zip"});

  ZipArchiveFile file(archive, 0);
  file.Add("one.bmp", Bytes("one"));
  file.CommitBatch();
  file.Add("two.bmp", Bytes("two, never committed"));
  // Finish writes only committed batches, so two.bmp is absent and one.bmp replaces the old
  // content.
  file.Finish();  // a batch that was not committed stays out
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"a.zip"});
  const auto entries = testing::ReadZipEntries(archive);
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), 1u);
  EXPECT_EQ(entries->at("one.bmp"), Bytes("one"));
}

TEST(Deflater, StoresWhatDeflateCannotShrink) {
  Deflater deflater;
  std::mt19937 noise(3);
  std::vector<uint8_t> random(5000);
  for (auto& byte : random) byte = static_cast<uint8_t>(noise());
  // Random bytes do not deflate smaller, so they are stored and the compressed size equals the
  // input size.
  const PackedEntry stored = deflater.Pack("noise.bin", random);
  EXPECT_EQ(stored.Record.Method, ZipMethod::kStored);
  EXPECT_EQ(stored.Data, random);
  EXPECT_EQ(stored.Record.CompressedSize, random.size());

  const std::vector<uint8_t> flat(5000, 7);
  const PackedEntry deflated = deflater.Pack("flat.bin", flat);
  EXPECT_EQ(deflated.Record.Method, ZipMethod::kDeflated);
  EXPECT_LT(deflated.Record.CompressedSize, 100u);
  EXPECT_EQ(deflated.Record.UncompressedSize, 5000u);

  // Empty input is stored with size 0 rather than deflated.
  const PackedEntry empty = deflater.Pack("empty", {});
  EXPECT_EQ(empty.Record.Method, ZipMethod::kStored);
  EXPECT_EQ(empty.Record.CompressedSize, 0u);
}

}  // namespace
}  // namespace pixtrove

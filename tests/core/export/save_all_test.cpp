#include "export/save_all.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "app/errors.h"
#include "app/program.h"
#include "export/bmp_writer.h"
#include "scan/scan_game.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

class RecordingObserver : public SaveAllObserver {
 public:
  void Progress(int32_t node, int32_t count, const std::string& text) override {
    Nodes.push_back(node);
    Count = count;
    Texts.push_back(text);
  }
  void ProcessEvents() override {}
  bool CancelPressed() override { return CancelAfter > 0 && static_cast<int>(Nodes.size()) >= CancelAfter; }

  std::vector<int32_t> Nodes;
  std::vector<std::string> Texts;
  int32_t Count = 0;
  int CancelAfter = 0;
};

class SaveAllTest : public ::testing::Test {
 protected:
  SaveAllTest() : program(host, dir.Path()) {
    FillCatalog(program.catalog);
    testing::MakeMinimalGameFolder(dir, testing::RequiredPalettes::kReadable);
    program.GamePath = dir.Slashed();
    for (int slot = 54; slot <= 64; ++slot) program.LangText[slot] = "L" + std::to_string(slot);
    ScanGame(program);
    program.SavePath = dir.Slashed() + "out/";
  }
  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

TEST_F(SaveAllTest, WritesEveryGraphicUnderItsNodeText) {
  RecordingObserver observer;
  EXPECT_TRUE(RunSaveAll(program, observer));
  EXPECT_FALSE(program.viewer.SaveAllRunning);
  EXPECT_TRUE(host.Draws.empty());  // nothing is drawn during the run
  EXPECT_EQ(observer.Nodes, (std::vector<int32_t>{6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(observer.Count, 12);
  EXPECT_EQ(observer.Texts.front(), "50 %");   // 6 / 12
  EXPECT_EQ(observer.Texts[3], "75 %");        // 9 / 12
  EXPECT_EQ(observer.Texts.back(), "100 %");
  for (const char* name : {"L58 01.bmp", "L58 06.bmp", "L59 01.bmp"}) {
    EXPECT_EQ(std::filesystem::file_size(dir.Path() / "out" / name), 54u + 328u * 984u) << name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "out"), {}), 7);
}

TEST_F(SaveAllTest, WithPngChosenEveryGraphicIsAPngFileUnderItsNodeText) {
  program.FileFormat = GraphicFileFormat::kPng;
  RecordingObserver observer;
  EXPECT_TRUE(RunSaveAll(program, observer));
  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "out")) {
    ++files;
    EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
    const auto bytes = testing::ReadBytes(entry.path());
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin())) << entry.path();
  }
  EXPECT_EQ(files, 7u);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "out" / "L58 01.png"));
}

TEST_F(SaveAllTest, CancelStopsAfterTheGraphicUnderWay) {
  RecordingObserver observer;
  observer.CancelAfter = 2;
  EXPECT_FALSE(RunSaveAll(program, observer));
  EXPECT_EQ(observer.Nodes.size(), 2u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "out"), {}), 2);
}

TEST_F(SaveAllTest, AFailedWriteIsReportedOnceAndEndsTheRun) {
  program.SavePath = dir.Slashed() + "missing/out/";
  RecordingObserver observer;
  EXPECT_FALSE(RunSaveAll(program, observer));
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, kSaveBitmapCodeSource);
  EXPECT_NE(host.Errors[0].Text.find("missing/out"), std::string::npos);
  EXPECT_EQ(observer.Nodes.size(), 1u);
  EXPECT_FALSE(program.viewer.SaveAllRunning);
}

}  // namespace
}  // namespace pixtrove

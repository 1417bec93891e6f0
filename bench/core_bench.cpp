// Benchmarks of the work a user waits for: the scan of a full-size game, showing
// every graphic once, and the whole export to BMP files. Beside the export
// stands its physical limit: writing the same number of files with the same
// sizes straight from memory. The export's peak memory is measured on the
// small and the full sample, to show it does not grow with the sprite count.
// The ZIP export is set against Info-ZIP's zip adding the same BMP files,
// and its peak memory is measured like the plain export's. The PNG export is
// set against the BMP export, and the PNG encoder's deflate level and row
// filters are compared on every graphic. An animated GIF of 100 sprites of
// the largest archive is timed as the window's Save Animation makes it.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <png.h>

#include <benchmark/benchmark.h>

#include "core/base/host.h"
#include "core/base/messages.h"
#include "core/app/save_commands.h"
#include "core/base/language.h"
#include "core/app/program.h"
#include "core/base/program_places.h"
#include "core/app/read_language.h"
#include "core/export/animation.h"
#include "core/export/archive_pack.h"
#include "core/export/archive_sprites.h"
#include "core/export/bmp_writer.h"
#include "core/export/graphic_file.h"
#include "core/export/graphics_metadata.h"
#include "core/formats/resource_archive.h"
#include "core/scan/game_folder.h"
#include "core/scan/kept_archive.h"
#include "core/scan/render_graphic.h"
#include "core/export/save_all.h"
#include "core/export/sprite_sheet.h"
#include "core/scan/game_data.h"
#include "core/export/zip_archive.h"
#include "core/formats/png_encoder.h"
#include "sample_game/generator/sample_game.h"
#include "core/scan/check_path.h"
#include "core/scan/graphic_tree.h"
#include "core/app/scan_command.h"
#include "bench/gif_bench_work.h"

namespace {

using namespace pixtrove;
namespace fs = std::filesystem;

class QuietHost : public Host {
 public:
  void Yield() override {}
  MessageResult ShowMessage(const std::string&, MessageStyle, const std::string&) override { return MessageResult::kOk; }
  void ShowErrorReport(const ErrorReport& report, const ProgramError&, std::string_view) override {
    fprintf(stderr, "%s\n", ErrorReportText(report).c_str());
  }
  void Beep() override {}
  void CommandStatesChanged() override {}
  void DrawGraphic(bool) override {}
};

class NoProgress : public SaveAllObserver {
 public:
  void Progress(int32_t, int32_t, const std::string&) override {}
  bool CancelPressed() override { return false; }
};

fs::path Scratch() { return fs::temp_directory_path() / "pixtrove-bench"; }

const fs::path& SampleGame(samplegame::Profile profile) {
  static const fs::path full = Scratch() / "full";
  static const fs::path small = Scratch() / "small";
  const fs::path& folder = profile == samplegame::Profile::kFull ? full : small;
  if (!fs::exists(folder / "Data")) {
    fs::remove_all(folder);
    samplegame::GenerateSampleGame(folder, {profile, samplegame::Edition::kTsk, 1});
  }
  return folder;
}

struct ScannedProgram {
  QuietHost host;
  Program program{host, ExecutableFolder(), Scratch() / "Pixtrove.ini"};

  explicit ScannedProgram(const fs::path& game) {
    FillCatalog(program.catalog);
    ReadLanguage(program, "English");
    if (const auto accepted = AcceptGameFolder(program.catalog, game.string())) {
      program.GamePath = accepted->Path;
      program.GameVersion = accepted->Version;
    }
    ScanGame(program);
  }
};

void BM_ScanFullSample(benchmark::State& state) {
  const fs::path& game = SampleGame(samplegame::Profile::kFull);
  for (auto _ : state) {
    ScannedProgram scanned(game);
    benchmark::DoNotOptimize(scanned.program.game.Tree.size());
    state.counters["nodes"] = static_cast<double>(scanned.program.game.Tree.size());
  }
}

void BM_ShowEveryGraphic(benchmark::State& state) {
  ScannedProgram scanned(SampleGame(samplegame::Profile::kFull));
  const auto last = static_cast<int32_t>(scanned.program.game.Tree.size());
  for (auto _ : state) {
    for (int32_t node = 6; node <= last; ++node) NodeClick(ViewOf(scanned.program), node);
  }
  state.counters["graphics"] = last - 5;
}

void BM_ExportFullSample(benchmark::State& state) {
  ScannedProgram scanned(SampleGame(samplegame::Profile::kFull));
  const fs::path out = Scratch() / "export";
  uintmax_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    scanned.program.SavePath = out.string() + "/";
    ::sync();  // the deletions' deferred work must not land on the timed run
    state.ResumeTiming();
    NoProgress progress;
    RunSaveAll(scanned.program, progress);
  }
  for (const auto& entry : fs::directory_iterator(out)) bytes += entry.file_size();
  state.counters["files"] = static_cast<double>(std::distance(fs::directory_iterator(out), {}));
  state.counters["MB"] = static_cast<double>(bytes) / 1048576.0;
}

// CPU seconds of the whole process (user and system, the file system's work
// included): on a machine shared with other work, wall time says more about
// the neighbours than about the export.
double ProcessCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The same for the calling thread alone.
double ThreadCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Writes files of the given sizes into folder from memory, one open, write
// and close each, single thread: what no export of those files can beat.
bool WriteFilesFromMemory(const fs::path& folder, const std::vector<uintmax_t>& sizes, const std::vector<char>& bytes) {
  bool written = true;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const std::string path = (folder / ("file" + std::to_string(i) + ".bmp")).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), sizes[i]) != static_cast<ssize_t>(sizes[i])) written = false;
    if (fd >= 0) ::close(fd);
  }
  return written;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The physical limit: the same files, the same sizes, written from memory.
void BM_WriteSameFilesFromMemory(benchmark::State& state) {
  ScannedProgram scanned(SampleGame(samplegame::Profile::kFull));
  const fs::path reference = Scratch() / "export";
  if (!fs::exists(reference)) {
    scanned.program.SavePath = reference.string() + "/";
    NoProgress progress;
    RunSaveAll(scanned.program, progress);
  }
  std::vector<uintmax_t> sizes;
  uintmax_t largest = 0;
  for (const auto& entry : fs::directory_iterator(reference)) {
    sizes.push_back(entry.file_size());
    largest = std::max(largest, entry.file_size());
  }
  const std::vector<char> bytes(largest, 'x');
  const fs::path out = Scratch() / "limit";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    fs::create_directories(out);
    ::sync();
    state.ResumeTiming();
    if (!WriteFilesFromMemory(out, sizes, bytes)) state.SkipWithError("write");
  }
  state.counters["files"] = static_cast<double>(sizes.size());
}

// In one run, per iteration: the BMP export of the full sample (the reported
// time) and its physical limit, the same files written from memory. Goal:
// limit_ratio (the median of the per-iteration ratios) at most 1.2. The
// export's CPU time (both threads) and its run thread's share say how much
// of it can overlap when the machine's two cores are free.
void BM_BmpExportAgainstPhysicalLimit(benchmark::State& state) {
  ScannedProgram scanned(SampleGame(samplegame::Profile::kFull));
  Program& program = scanned.program;
  const fs::path out = Scratch() / "limit-export";
  const fs::path limit = Scratch() / "limit-files";
  std::vector<double> export_s, limit_s, ratio, export_cpu_s, run_cpu_s;
  std::vector<uintmax_t> sizes;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    program.SavePath = out.string() + "/";
    ::sync();  // the deletions' deferred work must not land on the timed run
    state.ResumeTiming();
    NoProgress progress;
    const double cpu_start = ProcessCpuSeconds();
    const double run_cpu_start = ThreadCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    if (!RunSaveAll(program, progress)) state.SkipWithError("BMP export");
    export_s.push_back(SecondsSince(start));
    run_cpu_s.push_back(ThreadCpuSeconds() - run_cpu_start);
    export_cpu_s.push_back(ProcessCpuSeconds() - cpu_start);
    state.SetIterationTime(export_s.back());

    sizes.clear();
    for (const auto& entry : fs::directory_iterator(out)) sizes.push_back(entry.file_size());
    const std::vector<char> bytes(*std::max_element(sizes.begin(), sizes.end()), 'x');
    fs::remove_all(limit);
    fs::create_directories(limit);
    ::sync();
    start = std::chrono::steady_clock::now();
    if (!WriteFilesFromMemory(limit, sizes, bytes)) state.SkipWithError("write");
    limit_s.push_back(SecondsSince(start));
    ratio.push_back(export_s.back() / limit_s.back());
  }
  state.counters["files"] = static_cast<double>(sizes.size());
  state.counters["export_s"] = Median(export_s);
  state.counters["limit_s"] = Median(limit_s);
  state.counters["limit_ratio"] = Median(ratio);
  state.counters["export_cpu_s"] = Median(export_cpu_s);
  state.counters["run_cpu_s"] = Median(run_cpu_s);
}

// Peak resident memory of `pixtrove-cli export` on a sample, in MB.
// The peak resident memory, in MB, of the command line's command (export
// or sheet) over the sample game, with the options given.
double CommandPeakMemory(samplegame::Profile profile, const char* command, std::vector<std::string> options = {}) {
  const fs::path out = Scratch() / "memory";
  fs::remove_all(out);
  std::vector<std::string> arguments = {PIXTROVE_CLI, command, SampleGame(profile).string(), out.string()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execv(PIXTROVE_CLI, argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ExportPeakMemory(benchmark::State& state) {
  const auto profile = state.range(0) == 0 ? samplegame::Profile::kSmall : samplegame::Profile::kFull;
  double peak = 0;
  for (auto _ : state) peak = CommandPeakMemory(profile, "export");
  state.counters["peak_MB"] = peak;
}

// Runs `zip -q -r <archive> .` inside folder, as a user would.
bool RunInfoZip(const fs::path& folder, const fs::path& archive) {
  const pid_t child = fork();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) _exit(126);
    ::execlp("zip", "zip", "-q", "-r", archive.c_str(), ".", nullptr);
    _exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In one run, per iteration: the ZIP export of the full sample (the reported
// time) and Info-ZIP's zip adding the same graphics, as the plain export
// writes them, in one call. Goal: the ZIP export's time at most 0.45 x zip's
// (zip_ratio, the median of the per-iteration ratios), with an archive no
// larger than zip's.
void BM_ZipExportAgainstInfoZip(benchmark::State& state) {
  ScannedProgram scanned(SampleGame(samplegame::Profile::kFull));
  Program& program = scanned.program;
  const fs::path bmp = Scratch() / "zip-bmp";
  const fs::path zipped = Scratch() / "zip-export";
  const fs::path info = Scratch() / "zip-info.zip";
  std::vector<double> zip_s, info_s, ratio;
  uintmax_t archive_bytes = 0, info_bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const fs::path& path : {bmp, zipped, info}) fs::remove_all(path);
    NoProgress progress;
    program.SavePath = bmp.string() + "/";
    if (!RunSaveAll(program, progress)) state.SkipWithError("BMP export");
    program.SavePath = zipped.string() + "/";
    program.ZipName = "KaM Graphics.zip";
    ::sync();
    state.ResumeTiming();

    auto start = std::chrono::steady_clock::now();
    const auto zip = PrepareZipExport(program);
    if (!zip || !RunSaveAll(program, progress, *zip)) state.SkipWithError("ZIP export");
    zip_s.push_back(SecondsSince(start));
    state.SetIterationTime(zip_s.back());

    start = std::chrono::steady_clock::now();
    if (!RunInfoZip(bmp, info)) state.SkipWithError("zip");
    info_s.push_back(SecondsSince(start));
    ratio.push_back(zip_s.back() / info_s.back());
    archive_bytes = fs::file_size(zipped / "KaM Graphics.zip");
    info_bytes = fs::file_size(info);
  }
  state.counters["files"] = static_cast<double>(std::distance(fs::directory_iterator(bmp), {}));
  state.counters["zip_export_s"] = Median(zip_s);
  state.counters["infozip_s"] = Median(info_s);
  state.counters["zip_ratio"] = Median(ratio);
  state.counters["archive_MB"] = static_cast<double>(archive_bytes) / 1048576.0;
  state.counters["infozip_MB"] = static_cast<double>(info_bytes) / 1048576.0;
}

// Peak resident memory of `pixtrove-cli export --zip` on the full sample, in
// MB: the queue to the compressing thread is bounded, so it stays near the
// plain export's.
void BM_ZipExportPeakMemory(benchmark::State& state) {
  double peak = 0;
  for (auto _ : state) peak = CommandPeakMemory(samplegame::Profile::kFull, "export", {"--zip", "KaM Graphics.zip"});
  state.counters["peak_MB"] = peak;
}

uintmax_t FolderBytes(const fs::path& folder) {
  uintmax_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(folder)) bytes += entry.file_size();
  return bytes;
}

// In one run, one after the other: the whole export as BMP files and as PNG
// files, single thread. Goal: PNG no slower than BMP (png_to_bmp <= 1).
void BM_PngExportAgainstBmpExport(benchmark::State& state) {
  ScannedProgram scanned(SampleGame(samplegame::Profile::kFull));
  Program& program = scanned.program;
  const fs::path bmp = Scratch() / "format-bmp";
  const fs::path png = Scratch() / "format-png";
  std::vector<double> bmp_s, png_s, bmp_cpu_s, png_cpu_s;
  for (auto _ : state) {
    for (const auto& [format, folder, seconds, cpu_seconds] :
         {std::tuple{GraphicFileFormat::kBmp, bmp, &bmp_s, &bmp_cpu_s},
          std::tuple{GraphicFileFormat::kPng, png, &png_s, &png_cpu_s}}) {
      fs::remove_all(folder);
      ::sync();
      program.FileFormat = format;
      program.SavePath = folder.string() + "/";
      NoProgress progress;
      const double cpu_start = ProcessCpuSeconds();
      const auto start = std::chrono::steady_clock::now();
      if (!RunSaveAll(program, progress)) state.SkipWithError("export");
      seconds->push_back(SecondsSince(start));
      cpu_seconds->push_back(ProcessCpuSeconds() - cpu_start);
    }
    state.SetIterationTime(png_s.back());
  }
  state.counters["bmp_export_s"] = Median(bmp_s);
  state.counters["png_export_s"] = Median(png_s);
  state.counters["png_to_bmp"] = Median(png_s) / Median(bmp_s);
  state.counters["bmp_cpu_s"] = Median(bmp_cpu_s);
  state.counters["png_cpu_s"] = Median(png_cpu_s);
  state.counters["png_to_bmp_cpu"] = Median(png_cpu_s) / Median(bmp_cpu_s);
  state.counters["bmp_MB"] = static_cast<double>(FolderBytes(bmp)) / 1048576.0;
  state.counters["png_MB"] = static_cast<double>(FolderBytes(png)) / 1048576.0;
}

// A PNG file's width times height, from its header.
uint64_t PngArea(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(24);
  in.read(reinterpret_cast<char*>(bytes.data()), 24);
  if (in.gcount() < 24) return 0;
  auto be32 = [&](size_t at) {
    return uint64_t{bytes[at]} << 24 | uint64_t{bytes[at + 1]} << 16 | uint64_t{bytes[at + 2]} << 8 | bytes[at + 3];
  };
  return be32(16) * be32(20);
}

// In one run, one after the other: every graphic as PNG files, and the sprite
// sheets of every archive, single thread. Goals: sheets at most 1.5 x the PNG
// export (sheet_to_png; the export's 12,000 graphics are nearly all
// sprites), the sheets' pages at most 1.25 x the sprites' own area
// (packing_ratio).
void BM_SheetExportAgainstPngExport(benchmark::State& state) {
  ScannedProgram scanned(SampleGame(samplegame::Profile::kFull));
  Program& program = scanned.program;
  program.FileFormat = GraphicFileFormat::kPng;
  const fs::path png = Scratch() / "sheet-png";
  const fs::path sheets = Scratch() / "sheet-sheets";
  std::vector<double> png_s, sheet_s;
  for (auto _ : state) {
    for (const fs::path& folder : {png, sheets}) fs::remove_all(folder);
    ::sync();
    NoProgress progress;
    program.SavePath = png.string() + "/";
    auto start = std::chrono::steady_clock::now();
    if (!RunSaveAll(program, progress)) state.SkipWithError("PNG export");
    png_s.push_back(SecondsSince(start));
    ::sync();
    program.SavePath = sheets.string() + "/";
    start = std::chrono::steady_clock::now();
    if (!RunSheetExport(program, SheetOptions{}, progress)) state.SkipWithError("sheets");
    sheet_s.push_back(SecondsSince(start));
    state.SetIterationTime(sheet_s.back());
  }
  uint64_t sprite_area = 0;
  for (const SpriteEntry& sprite : program.game.Sprites) {
    if (sprite.Status != 0) sprite_area += uint64_t(sprite.Width) * uint64_t(sprite.Height);
  }
  uint64_t page_area = 0;
  for (const auto& entry : fs::directory_iterator(sheets)) {
    if (entry.path().extension() == ".png") page_area += PngArea(entry.path());
  }
  state.counters["png_export_s"] = Median(png_s);
  state.counters["sheet_export_s"] = Median(sheet_s);
  state.counters["sheet_to_png"] = Median(sheet_s) / Median(png_s);
  state.counters["packing_ratio"] = static_cast<double>(page_area) / static_cast<double>(sprite_area);
  state.counters["sheets_MB"] = static_cast<double>(FolderBytes(sheets)) / 1048576.0;
}

// In one run, one after the other, for the largest archive of the full
// sample (houses.rx): the archive scanned again (its headers read from the
// file) and each of its sprites rendered and saved as a PNG file under its
// export name, with graphics.json; then a new archive packed from those
// files. Goal: the pack at most 2 x the scan and export (pack_to_export).
void BM_PackAgainstScanAndPngExport(benchmark::State& state) {
  ScannedProgram scanned(SampleGame(samplegame::Profile::kFull));
  const Program& program = scanned.program;
  const GameSource source{program.game, program.catalog, program.GamePath, program.GameVersion};
  const int16_t houses = FindSpriteArchive(program.game, "houses.rx");
  const GameFile& file = program.game.GameFiles[static_cast<size_t>(houses)];
  std::map<int32_t, int32_t> node_of_sprite;
  for (const TreeNode& node : program.game.Tree) {
    const std::optional<NodeKey> key = GraphicKeyOfNode(program.game.Tree, node.Index);
    if (key && key->Kind == GraphicKind::Image) node_of_sprite[key->Index] = node.Index;
  }
  const fs::path pictures = Scratch() / "pack-pictures";
  const fs::path target = Scratch() / "pack-houses.rx";
  std::vector<double> export_s, pack_s;
  for (auto _ : state) {
    fs::remove_all(pictures);
    fs::create_directories(pictures);
    ::sync();
    auto start = std::chrono::steady_clock::now();
    const std::vector<uint8_t> bytes = ReadWholeFile(GameFilePath(program.game, program.catalog, program.GamePath, file));
    ByteReader reader(bytes, file.FileName);
    const std::optional<size_t> count = CountSprites(reader, {});
    benchmark::DoNotOptimize(ReadSpriteHeaders(reader, count.value_or(0), {}).Records.size());
    KeptArchive kept;
    std::vector<GraphicRecord> records;
    for (const auto& [sprite, node] : node_of_sprite) {
      if (program.game.Sprites[static_cast<size_t>(sprite)].FileIndex != houses) continue;
      const NodeKey key{GraphicKind::Image, sprite};
      const Picture picture = *RenderGraphic(source, key, {kStartBrightness, &kept, {}});
      const std::string title = SaveFileTitle(program.game.Tree, node, GraphicFileFormat::kPng);
      const std::vector<uint8_t> png = EncodeGraphic(picture, GraphicFileFormat::kPng);
      const std::span<const uint8_t> pieces[] = {png};
      WriteFileAtomically(pictures / title, pieces);
      records.push_back(DescribeGraphic(source, key, picture, title, false));
    }
    WriteFileAtomically(pictures / kGraphicsJsonName,
                        GraphicsJsonText(records, program.GameVersion, GraphicFileFormat::kPng, false));
    export_s.push_back(SecondsSince(start));
    ::sync();
    start = std::chrono::steady_clock::now();
    PackRequest request;
    request.Archive = houses;
    request.Pictures = pictures;
    request.Target = target;
    request.SpriteLabels = TextInEveryLanguage(program, kSlotImageLabel);
    NoProgress progress;
    if (!PackArchive(source, request, progress).Written) state.SkipWithError("pack");
    pack_s.push_back(SecondsSince(start));
    state.SetIterationTime(pack_s.back());
  }
  state.counters["export_s"] = Median(export_s);
  state.counters["pack_s"] = Median(pack_s);
  state.counters["pack_to_export"] = Median(pack_s) / Median(export_s);
  state.counters["archive_MB"] = static_cast<double>(fs::file_size(target)) / 1048576.0;
}

// The sheets of every archive of the full sample by the command line.
// Goal: at most 64 MB.
void BM_SheetPeakMemory(benchmark::State& state) {
  double peak = 0;
  for (auto _ : state) peak = CommandPeakMemory(samplegame::Profile::kFull, "sheet");
  state.counters["peak_MB"] = peak;
}

// The PNG encoder alone, in memory, over every graphic of the full sample,
// at the deflate level (range 0) and row filters (range 1, PNG_FILTER_*)
// given; the export uses kPngExportCompression.
void BM_PngEncodeEveryGraphic(benchmark::State& state) {
  ScannedProgram scanned(SampleGame(samplegame::Profile::kFull));
  Program& program = scanned.program;
  const PngCompression compression{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  const auto last = static_cast<int32_t>(program.game.Tree.size());
  std::vector<double> seconds, cpu_seconds;
  size_t bytes = 0;
  for (auto _ : state) {
    double run = 0, cpu = 0;
    bytes = 0;
    for (int32_t node = 6; node <= last; ++node) {
      NodeClick(ViewOf(program), node);
      const PngPicture picture = PngPictureOf(program.viewer.CurrentGraphic.Graphic);
      const double cpu_start = ProcessCpuSeconds();
      const auto start = std::chrono::steady_clock::now();
      bytes += EncodePng(picture, compression).size();
      run += SecondsSince(start);
      cpu += ProcessCpuSeconds() - cpu_start;
    }
    seconds.push_back(run);
    cpu_seconds.push_back(cpu);
    state.SetIterationTime(run);
  }
  state.counters["encode_s"] = Median(seconds);
  state.counters["encode_cpu_s"] = Median(cpu_seconds);
  state.counters["png_MB"] = static_cast<double>(bytes) / 1048576.0;
}

// Save Animation of the first 100 sprites of the full sample's largest
// archive into one GIF file, the median of the runs printed as
// "gif 100 frames". Goal: at most 0.5 s.
void BM_GifOfHundredSprites(benchmark::State& state) {
  ScannedProgram scanned(SampleGame(samplegame::Profile::kFull));
  const Program& program = scanned.program;
  const GameSource source{program.game, program.catalog, program.GamePath, program.GameVersion};
  const std::vector<int32_t> nodes = bench::FirstSpritesOfLargestArchive(program.game, bench::kGifBenchFrames);
  const fs::path path = Scratch() / "animation.gif";
  std::vector<double> seconds;
  bench::GifBenchRun run;
  for (auto _ : state) {
    run = bench::TimeGifAnimation(source, nodes, path);
    if (run.End != RunEnd::kDone) state.SkipWithError("Save Animation failed");
    seconds.push_back(run.Seconds);
    state.SetIterationTime(run.Seconds);
  }
  state.counters["frames"] = static_cast<double>(nodes.size());
  if (const auto canvas = AnimationCanvas(program.game, nodes)) {
    state.counters["canvas_w"] = canvas->Width;
    state.counters["canvas_h"] = canvas->Height;
  }
  state.counters["gif_KB"] = static_cast<double>(run.Bytes) / 1024.0;
  std::printf("gif %zu frames: %.3f s\n", nodes.size(), Median(seconds));
  fs::remove(path);
}

BENCHMARK(BM_ScanFullSample)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShowEveryGraphic)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportFullSample)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WriteSameFilesFromMemory)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BmpExportAgainstPhysicalLimit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ExportPeakMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ZipExportAgainstInfoZip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ZipExportPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PngExportAgainstBmpExport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SheetExportAgainstPngExport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PackAgainstScanAndPngExport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SheetPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GifOfHundredSprites)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PngEncodeEveryGraphic)
    ->ArgNames({"level", "filters"})
    ->Args({1, PNG_FILTER_NONE})
    ->Args({2, PNG_FILTER_NONE})
    ->Args({3, PNG_FILTER_NONE})
    ->Args({6, PNG_FILTER_NONE})
    ->Args({1, PNG_FILTER_SUB})
    ->Args({1, PNG_ALL_FILTERS})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

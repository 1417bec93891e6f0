#include "console_progress.h"

#include <iostream>

#include "core/app/program.h"
#include "core/base/platform.h"
#include "core/export/bmp_writer.h"

namespace pixtrove::cli {

namespace {
// The tree's first five nodes are the root and the four kinds; the count a
// user reads starts at the first graphic.
constexpr int32_t kNodesBeforeGraphics = 5;
// Clears what a longer earlier line left to the right of the cursor.
constexpr const char* kClearToEndOfLine = "\033[K";
}  // namespace

ConsoleProgress::ConsoleProgress(const Program& program, bool quiet, const std::atomic<bool>& cancel)
    : program_(program), cancel_(cancel), shown_on_terminal_(!quiet && StandardErrorIsTerminal()) {}

ConsoleProgress::~ConsoleProgress() {
  if (drawn_) std::cerr << "\n";
}

void ConsoleProgress::Progress(int32_t node, int32_t count, const std::string& percent_text) {
  if (!shown_on_terminal_) return;
  const auto now = std::chrono::steady_clock::now();
  // The last graphic is always drawn, so the line ends on the full count.
  if (drawn_ && node != count && now - last_drawn_ < kRedrawInterval) return;
  last_drawn_ = now;
  drawn_ = true;
  const std::string file = SaveFileTitle(program_.game.Tree, node, program_.FileFormat);
  std::cerr << "\rSaving graphic " << node - kNodesBeforeGraphics << " of " << count - kNodesBeforeGraphics << " ("
            << percent_text << "): " << file << kClearToEndOfLine << std::flush;
}

}  // namespace pixtrove::cli

/*
 * Keeps the recent-game list in eight numbered settings: RecentGames reads them back without
 * blanks or repeats, and RememberRecentGame rewrites all eight with the new folder first.
 */
#include "core/app/recent_games.h"

#include <algorithm>

#include "core/base/settings.h"

namespace pixtrove {

namespace {

// Positions are 0-based and keys 1-based: position 0 is RecentGame1.
std::string RecentGameKey(size_t position) { return "RecentGame" + std::to_string(position + 1); }

}  // namespace

std::vector<std::string> RecentGames(const SettingsStore& settings) {
  std::vector<std::string> folders;
  for (size_t position = 0; position < kMostRecentGames; ++position) {
    std::string folder = settings.ReadSetting(RecentGameKey(position));
    // A hand-edited file may repeat a folder or leave gaps.
    if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(std::move(folder));
    }
  }
  return folders;
}

void RememberRecentGame(const SettingsStore& settings, const std::string& folder) {
  std::vector<std::string> folders = RecentGames(settings);
  folders.erase(std::remove(folders.begin(), folders.end(), folder), folders.end());
  folders.insert(folders.begin(), folder);
  folders.resize(std::min(folders.size(), kMostRecentGames));
  for (size_t position = 0; position < kMostRecentGames; ++position) {
    // Every key is written, the ones past the list as empty text, so a shorter list leaves no
    // stale entry behind.
    settings.WriteSetting(RecentGameKey(position), position < folders.size() ? folders[position] : std::string());
  }
}

}  // namespace pixtrove

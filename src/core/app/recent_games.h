#pragma once
// The game folders scanned last, newest first, that the File menu offers
// again. The settings file keeps them as RecentGame1 to RecentGame8.

#include <cstddef>
#include <string>
#include <vector>

namespace pixtrove {

class SettingsStore;

inline constexpr size_t kMostRecentGames = 8;

// The folders as stored, without empty or repeated entries.
std::vector<std::string> RecentGames(const SettingsStore& settings);

// Puts folder first; an earlier mention of it goes, and a ninth folder
// drops out.
void RememberRecentGame(const SettingsStore& settings, const std::string& folder);

}  // namespace pixtrove

#pragma once
// Finding files in a game folder. Installations copied from CDs or other
// systems arrive as DATA/GFX, data/gfx or Data/Gfx, so every path below the
// game folder is resolved one component at a time without regard to letter
// case, and every listing comes back in one fixed order on every machine.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pixtrove {

struct Catalog;
struct GameData;
struct GameFile;

// base / relative, each component of relative matched without regard to
// letter case; an exact-case match wins. Components that match nothing are
// appended as given, so that opening the result fails naturally.
std::filesystem::path ResolveCaseInsensitive(const std::filesystem::path& base,
                                             std::string_view relative);

// "*" matches any run of characters, "?" exactly one; letter case is ignored.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The listing order: names compared character by character after conversion
// to upper case (the order a Windows file system lists them in).
bool ListingOrderLess(std::string_view a, std::string_view b);

// The bare names of the ordinary files in folder that match pattern, in
// listing order. A missing folder lists nothing; a folder that exists but
// cannot be read is an error. Names that match but lead to something that
// is neither an ordinary file nor a folder (a pipe, a device, a socket: a
// game file that nothing can be read from) go to not_files when given.
std::vector<std::string> ListFiles(const std::filesystem::path& folder, std::string_view pattern,
                                   std::vector<std::filesystem::path>* not_files = nullptr);

// The names of the sub-folders of folder, in listing order.
std::vector<std::string> ListFolders(const std::filesystem::path& folder);

// The files of a game-relative pattern such as "Data/Gfx/*.?bm".
std::vector<std::string> ListGameFiles(const std::string& game_path, std::string_view pattern,
                                       std::vector<std::filesystem::path>* not_files = nullptr);

// The full path of a game file: the game folder, its kind's folder (as
// discovery found it, else resolved below game_path), its name.
std::filesystem::path GameFilePath(const GameData& game, const Catalog& catalog, const std::string& game_path,
                                   const GameFile& file);

}  // namespace pixtrove

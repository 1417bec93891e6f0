#pragma once
// The palette pass of a scan: each palette slot's file read and its colour
// map kept in the slot.

#include <cstdint>
#include <string>

namespace pixtrove {

struct Catalog;
struct GameData;

void ReadPalette(GameData& game, const Catalog& catalog, const std::string& game_path, int32_t slot);
void LoadRemainingPalettes(GameData& game, const Catalog& catalog, const std::string& game_path);

}  // namespace pixtrove

#pragma once
// Save all to ZIP: a save-all run whose graphics go straight from memory
// into one ZIP archive in the save folder, together with a short read-me.
// No file of the save folder but the archive is touched: the new archive is
// built under a temporary name beside it and renamed over the chosen name
// as the run's last step, so that name holds, at every moment, either the
// archive that was there before or the complete new one. Graphics are
// committed in batches of 100; a run that ends by Cancel or by a failed
// batch still ends with a valid archive of the batches that went in.

#include <cstdint>
#include <string>
#include <vector>

#include "core/imaging/viewer.h"

namespace pixtrove {

struct Program;

inline constexpr const char* kZipReadMeName = "000_ReadMe.txt";
inline constexpr const char* kZipExportCodeSource = "modZIP_PrepareZipExport";
inline constexpr const char* kStartZipArchiveCodeSource = "modZIP_StartZipArchive";
inline constexpr const char* kAddZipBatchCodeSource = "modZIP_AddZipBatch";
inline constexpr const char* kFinishZipArchiveCodeSource = "modZIP_FinishZipArchive";

// SavePath followed directly by ZipName.
std::string ZipArchivePath(const Program& program);

// The Save all to ZIP command up to the run: when the archive exists, asks
// whether to replace it (No stops, nothing written; Yes deletes nothing:
// the old archive is replaced only by a complete new one); then starts the
// new archive with the read-me. On success ZipRunning is set, the batch is
// empty, and the caller runs the save-all run; on failure the user has been
// told and false comes back.
bool PrepareZipExport(Program& program);

// Creates the save folder's last level when missing, removes what killed
// runs left, and starts the new archive (under its temporary name) with the
// read-me. 0 on success; a failure has been reported.
int32_t StartZipArchive(Program& program);

// Waits until the graphics of the batch are in the archive's file. 0 on
// success; a failure has been reported.
int32_t AddZipBatch(Program& program);

// After the save step has rendered a graphic while ZipRunning is set: hands
// its BMP bytes to the archive under name and commits every full batch of 100.
void ZipBatchStep(Program& program, std::string name, std::vector<uint8_t> bytes);

// After the save-all loop, when it ended normally, by Cancel or by a failed
// save step: commits what the batch still holds and puts the archive under
// its name. False when that failed.
bool FinalZipBatchStep(Program& program);

}  // namespace pixtrove

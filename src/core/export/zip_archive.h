#pragma once
// Save all to ZIP: a save-all run whose BMP files go into one ZIP archive in
// the save folder, in batches of up to 100, together with a short read-me.
// The archive is written with zlib's minizip; after every finished batch it
// is a complete, valid ZIP, and a batch that fails leaves it as it was.

#include <cstdint>
#include <string>

#include "imaging/viewer.h"

namespace pixtrove {

struct Program;

inline constexpr const char* kZipReadMeName = "000_ReadMe.txt";
inline constexpr const char* kZipExportCodeSource = "modZIP_PrepareZipExport";
inline constexpr const char* kStartZipArchiveCodeSource = "modZIP_StartZipArchive";

// SavePath followed directly by ZipName.
std::string ZipArchivePath(const Program& program);

// The Save all to ZIP command up to the run: when the archive exists, asks
// whether to replace it (No stops, nothing written) and deletes it; then
// writes the read-me and creates the archive with it. On success ZipRunning
// is set, the batch is empty, and the caller runs the save-all run; on failure
// the user has been told and false comes back.
bool PrepareZipExport(Program& program);

// Writes the read-me into SavePath (creating its last level) and creates the
// archive with it. 0 on success.
int32_t StartZipArchive(Program& program);

// Adds the first ZipBatchCount paths of ZipBatch to the archive. 0 on success.
int32_t AddZipBatch(Program& program);

// The one place that drives minizip. Adds files[0..count-1] to archive, each
// under its bare file name, deflated, and deletes each file once the archive
// holding it has been closed successfully. With update set the archive is
// created when missing (the read-me's call); a batch adds to the archive that
// is there. Returns 0 when every file is in the archive; on any failure
// nothing is deleted and the archive is put back exactly as it was.
// Nothing escapes as an exception.
int32_t ZipFiles(int16_t count, const std::string& archive, const ZipFileTable& files, bool update);

// After the save step has written the BMP file at path while ZipRunning is
// set: collects the path and adds every full batch of 100.
void ZipBatchStep(Program& program, const std::string& path);

// After the save-all loop, when it ended normally, by Cancel or by a failed
// BMP write: adds what the batch still holds. False when that failed.
bool FinalZipBatchStep(Program& program);

}  // namespace pixtrove

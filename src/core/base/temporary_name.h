#pragma once
// The names of the hidden copies a file is written under before it replaces
// its target (".<name>.part-" and eight random characters, beside the
// target), shared by each system's file code.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace pixtrove {

// Tries at a free temporary name before the folder is taken to be the fault.
inline constexpr int kTemporaryNameTries = 10;

// A fresh temporary name for a file that is to replace path.
std::filesystem::path TemporaryName(const std::filesystem::path& path);

// The length of the target name inside a temporary name; nothing when name
// is not one.
std::optional<size_t> TargetLength(std::string_view name);

// Removes the temporary file at path when no writer holds it any more (its
// lock can be taken) and the name still leads to the file locked; each
// system's file code has its own.
void RemoveIfNoWriterHolds(const std::filesystem::path& path);

}  // namespace pixtrove

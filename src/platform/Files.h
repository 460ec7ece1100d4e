#pragma once
// The app's data folder and whole-file writes that never leave a half-written file behind.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The persistent data folder of the app; empty (the working folder) until the composition root sets it.
const std::filesystem::path& DataFolder();
void SetDataFolder(std::filesystem::path folder);

/// Writes to a temporary file beside the target, syncs it, renames it over the target and syncs the folder.
/// False on any error, which is logged (once for a run of failures of one file); the old file is then
/// untouched and no temporary file is left.
bool WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text);
/// The whole file, or nothing when it cannot be read.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path);
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
/// Removes the temporary files of writes that never finished (the game killed or the power cut between
/// the write and the rename) from the folder and its subfolders; the number removed. Only for a folder
/// no other process writes to, such as the locked data folder.
int RemoveUnfinishedWrites(const std::filesystem::path& folder);

/// A free name to keep a damaged file under beside it: "<name>.damaged-YYYYMMDD-HHMMSS" in local time,
/// with a counter when that name (or its "-wal" companion) is taken.
std::filesystem::path SetAsideName(const std::filesystem::path& path);
/// Renames a damaged file to SetAsideName(path), so that a fresh one can take its place and the old
/// content is never overwritten; the new name, or empty (logged) when it cannot be moved.
std::filesystem::path SetAside(const std::filesystem::path& path);

/// The folder of the shipped assets (balance, palettes, translations, settings...): as set, else the
/// environment's SWARMLINE_ASSETS, else "assets" in the working folder.
const std::filesystem::path& AssetFolder();
void SetAssetFolder(std::filesystem::path folder);

}  // namespace platform

#pragma once
// The desktop data folder: where it is, making sure it exists and is writable, and keeping a second
// instance of the game off it.
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

/// $XDG_DATA_HOME/swarmline, else ~/.local/share/swarmline (HOME from the environment, else the user's
/// entry in the password database).
std::filesystem::path StandardDataFolder();

/// An exclusive lock on a data folder, held while the object lives: the file ".lock" in the folder,
/// locked with flock, holding the owner's process id.
class DataFolderLock {
public:
    static constexpr const char* kLockName = ".lock";

    /// Creates the folder when missing, takes its lock and removes the temporary files of writes a dead run
    /// never finished. On failure returns null and sets error to one
    /// line for the user: the folder cannot be made or written, or another instance holds it.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& Folder() const { return _folder; }

private:
    DataFolderLock(std::filesystem::path folder, int fd) : _folder(std::move(folder)), _fd(fd) {}
    std::filesystem::path _folder;
    int _fd;
};

/// The data folder for this run: dataDir when given (the --data-dir option), else the standard one.
/// Locks it and sets platform::DataFolder(); the caller keeps the lock while the game runs. On failure
/// returns null with the one-line error.
std::unique_ptr<DataFolderLock> OpenDataFolder(const std::filesystem::path& dataDir, std::string& error);

}  // namespace platform

#include "platform/desktop/DataFolderLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/Files.h"

namespace platform {

namespace fs = std::filesystem;

fs::path StandardDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (xdg && *xdg == '/') return fs::path(xdg) / "swarmline";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    return fs::path(home ? home : ".") / ".local" / "share" / "swarmline";
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the data folder " + folder.string() + ": " + ec.message();
        return nullptr;
    }
    fs::path lockPath = folder / kLockName;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Opening the lock file for writing is also the test that the folder is writable; access(2) would
    // answer for the real rather than the effective user.
    if (fd < 0) {
        error = "the data folder " + folder.string() + " is not writable: " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        char pid[32] = {};
        ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        if (err == EWOULDBLOCK) {
            std::string owner = n > 0 ? std::string(pid, static_cast<size_t>(n)) : std::string();
            while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' ')) owner.pop_back();
            error = "the data folder " + folder.string() + " is in use by another instance of the game" +
                    (owner.empty() ? std::string() : " (process " + owner + ")");
        } else {
            error = "cannot lock the data folder " + folder.string() + ": " + std::strerror(err);
        }
        return nullptr;
    }
    // The process id only names the owner in the message above; the lock is the flock. On a full disk the
    // id cannot be written, and the game still starts: it plays on and says what it cannot save.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()) ||
        ::ftruncate(fd, static_cast<off_t>(pid.size())) != 0)
        engine::Log::Warn("cannot note this process in {}: {}", lockPath.string(), std::strerror(errno));
    // With the lock held no other instance writes here: a temporary file left is from a run that died.
    RemoveUnfinishedWrites(folder);
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(folder, fd));
}

DataFolderLock::~DataFolderLock() {
    // The file stays: removing it would race with an instance that has just opened it.
    ::close(_fd);
}

std::unique_ptr<DataFolderLock> OpenDataFolder(const fs::path& dataDir, std::string& error) {
    auto lock = DataFolderLock::Acquire(dataDir.empty() ? StandardDataFolder() : dataDir, error);
    if (lock) SetDataFolder(lock->Folder());
    return lock;
}

}  // namespace platform

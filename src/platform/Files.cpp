/*
 * Writes whole files through a synced temporary file and a rename, reads them back whole, clears
 * temporaries left by interrupted writes and moves damaged files aside. Both public writers go
 * through WriteAtomic, and IsTempName must recognise the names it makes, so the two change
 * together. The data folder, the asset folder and the set of failing paths are process-wide state
 * that a process reset empties.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "platform/WallClock.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path g_dataFolder;
fs::path g_assetFolder;
[[maybe_unused]] const bool kReset = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
    g_dataFolder.clear();
    g_assetFolder.clear();
});

// write may accept fewer bytes than asked, so the loop moves past what was taken: of 10 bytes with
// 4 accepted, 6 go to the next call. A call interrupted by a signal is repeated. On false, errno
// still holds the cause for the caller.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the working folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

/// The files whose last write failed: a run of failures of one file (a full disk, and a record saved
/// every few seconds) is one error line, not one per save.
std::set<std::string>& Failing() {
    // The set is never destroyed, so a write during static destruction at exit can still use it.
    static auto* failing = new std::set<std::string>;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { failing->clear(); });
    return *failing;
}

void Failed(const fs::path& path, const std::string& why) {
    // insert reports true only for a path not yet in the set, so repeated failures stay silent
    // until a successful write erases the entry.
    if (Failing().insert(path.string()).second) engine::Log::Error("cannot write {}: {}", path.string(), why);
}

constexpr std::string_view kTempMark = ".tmp";

/// True for the name WriteAtomic gives its temporary file: "<target>.tmp<pid>-<counter>".
bool IsTempName(std::string_view name) {
    // The last mark counts: "a.tmp.tmp12-3" leaves the tail "12-3" and matches, while "a.tmp"
    // leaves an empty tail and does not. A mark at position 0 has no target name before it and is
    // refused.
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view tail = name.substr(mark + kTempMark.size());
    const size_t dash = tail.find('-');
    auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dash != std::string_view::npos && digits(tail.substr(0, dash)) && digits(tail.substr(dash + 1));
}

bool WriteAtomic(const fs::path& path, const uint8_t* data, size_t size) {
    // The temporary file lives beside the target so that the rename stays within one file system.
    static std::atomic<unsigned> counter{0};
    // The process id keeps processes apart and the counter keeps writes within one process apart;
    // O_EXCL makes the open fail rather than reuse an existing file.
    const fs::path temp = fmt::format("{}{}{}-{}", path.string(), kTempMark, ::getpid(), counter++);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Failed(path, std::strerror(errno));
        return false;
    }
    const char* step = nullptr;
    if (!WriteAll(fd, data, size))
        step = "write";
    else if (::fsync(fd) != 0)
        step = "sync";
    // Saved at once, because the close and unlink below may overwrite errno.
    int err = errno;
    // A close error counts only when no earlier step failed, so the first cause is the one logged.
    if (::close(fd) != 0 && !step) {
        step = "close";
        err = errno;
    }
    // The rename comes after the sync and the close, so the target name never moves to content
    // that has not been flushed; it replaces an existing target in one step.
    if (!step && ::rename(temp.c_str(), path.c_str()) != 0) {
        step = "rename";
        err = errno;
    }
    if (step) {
        ::unlink(temp.c_str());
        Failed(path, fmt::format("{} failed: {}", step, std::strerror(err)));
        return false;
    }
    if (Failing().erase(path.string())) engine::Log::Info("{} written again", path.string());
    // The rename is durable only once the folder's entry is on disk. The new content is in place
    // already, so a failure here is reported but the write stands.
    if (!SyncFolder(path.parent_path()))
        engine::Log::Warn("wrote {} but could not sync its folder: {}", path.string(), std::strerror(errno));
    return true;
}

}  // namespace

const fs::path& DataFolder() { return g_dataFolder; }
void SetDataFolder(fs::path folder) { g_dataFolder = std::move(folder); }

bool WriteFileAtomic(const fs::path& path, const std::vector<uint8_t>& bytes) {
    return WriteAtomic(path, bytes.data(), bytes.size());
}

bool WriteFileAtomic(const fs::path& path, std::string_view text) {
    return WriteAtomic(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

namespace {

// Appends chunks of up to 64 KiB until read returns 0, so the size need not be known beforehand.
// An empty file gives an empty buffer, not nullopt.
template <class Buffer>
std::optional<Buffer> ReadWhole(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Buffer out;
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFile(const fs::path& path) { return ReadWhole<std::vector<uint8_t>>(path); }

std::optional<std::string> ReadTextFile(const fs::path& path) { return ReadWhole<std::string>(path); }

int RemoveUnfinishedWrites(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    // The error-code overloads keep the walk from throwing; a folder that cannot be opened skips
    // the loop and gives 0.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || !IsTempName(it->path().filename().string())) continue;
        std::error_code removeError;
        // remove returns false without an error when the file is already gone, which is neither
        // counted nor warned about.
        if (fs::remove(it->path(), removeError))
            ++removed;
        else if (removeError)
            engine::Log::Warn("cannot remove the unfinished write {}: {}", it->path().string(), removeError.message());
    }
    if (removed > 0) engine::Log::Info("removed {} unfinished writes from {}", removed, folder.string());
    return removed;
}

fs::path SetAsideName(const fs::path& path) {
    auto local = static_cast<time_t>(std::floor(WallClock().LocalSeconds()));
    std::tm tm{};
    gmtime_r(&local, &tm);  // the clock's seconds already hold the local offset
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = fmt::format("{}.damaged-{}", path.string(), stamp);
    fs::path name = base;
    std::error_code ec;
    // The "-wal" suffix is added to a copy, so the candidate itself stays as it is. Candidates run
    // base, base-2, base-3 and so on.
    for (int i = 2; fs::exists(name, ec) || fs::exists(fs::path(name) += "-wal", ec); ++i)
        name = fmt::format("{}-{}", base, i);
    return name;
}

fs::path SetAside(const fs::path& path) {
    const fs::path aside = SetAsideName(path);
    std::error_code ec;
    // Only the named file moves; a "-wal" companion is not touched here.
    fs::rename(path, aside, ec);
    if (ec) {
        engine::Log::Error("cannot set the damaged {} aside: {}", path.string(), ec.message());
        return {};
    }
    return aside;
}

const fs::path& AssetFolder() {
    // Resolved on first use and then kept, so a later change of the environment has no effect
    // until the folder is emptied again. A variable set to an empty text counts as unset.
    if (g_assetFolder.empty()) {
        const char* env = std::getenv("SWARMLINE_ASSETS");
        g_assetFolder = env && *env ? fs::path(env) : fs::path("assets");
    }
    return g_assetFolder;
}

void SetAssetFolder(fs::path folder) { g_assetFolder = std::move(folder); }

}  // namespace platform

#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path g_dataFolder;
fs::path g_assetFolder;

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
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool WriteAtomic(const fs::path& path, const uint8_t* data, size_t size) {
    // The temporary file lives beside the target so that the rename stays within one file system.
    static std::atomic<unsigned> counter{0};
    const fs::path temp = fmt::format("{}.tmp{}-{}", path.string(), ::getpid(), counter++);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::Log::Error("cannot write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    const char* step = nullptr;
    if (!WriteAll(fd, data, size))
        step = "write";
    else if (::fsync(fd) != 0)
        step = "sync";
    int err = errno;
    if (::close(fd) != 0 && !step) {
        step = "close";
        err = errno;
    }
    if (!step && ::rename(temp.c_str(), path.c_str()) != 0) {
        step = "rename";
        err = errno;
    }
    if (step) {
        ::unlink(temp.c_str());
        engine::Log::Error("cannot write {} ({} failed): {}", path.string(), step, std::strerror(err));
        return false;
    }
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

const fs::path& AssetFolder() {
    if (g_assetFolder.empty()) {
        const char* env = std::getenv("SWARMLINE_ASSETS");
        g_assetFolder = env && *env ? fs::path(env) : fs::path("assets");
    }
    return g_assetFolder;
}

void SetAssetFolder(fs::path folder) { g_assetFolder = std::move(folder); }

}  // namespace platform

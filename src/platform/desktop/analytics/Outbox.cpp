/*
 * Appends each record to the vendor's file with plain POSIX calls. Write first rotates a file that
 * would outgrow the cap, then opens it, mends an unfinished last line, writes and closes again. No
 * descriptor is kept between calls, so a file moved or deleted meanwhile is simply created anew.
 * The only memory between calls is _failing, which limits the log to one warning per run of
 * failures.
 */
#include "platform/desktop/analytics/Outbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace platform::desktop {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked, so the rest is sent in another round.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

Outbox::Outbox(std::string vendor, uintmax_t capBytes) : _vendor(std::move(vendor)), _cap(capBytes) {}

fs::path Outbox::Path() const { return DataFolder() / "outbox" / (_vendor + ".jsonl"); }

void Outbox::Write(std::string_view jsonObject) {
    const fs::path path = Path();
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const uintmax_t size = fs::exists(path, ec) ? fs::file_size(path, ec) : 0;
    // The 1 is the line end. With a cap of 100 and 90 bytes in the file, an object of 9 still fits
    // and one of 10 rotates.
    if (!ec && size > 0 && size + jsonObject.size() + 1 > _cap) {
        fs::rename(path, path.parent_path() / (_vendor + ".1.jsonl"), ec);
        if (ec) engine::Log::Warn("outbox: cannot rotate {}: {}", path.string(), ec.message());
    }
    const char* why = nullptr;
    // Read access is needed for the look at the last byte below.
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
    } else {
        struct stat st {};
        const off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
        // A file cut short or overwritten may not end its last line: the new line starts on its own.
        char last = '\n';
        if (before > 0 && ::pread(fd, &last, 1, before - 1) != 1) last = '\n';
        std::string line;
        line.reserve(jsonObject.size() + 2);
        if (last != '\n') line += '\n';
        line.append(jsonObject);
        line += '\n';
        if (!WriteAll(fd, line)) {
            // The reason is fetched before ftruncate, which may change errno.
            why = std::strerror(errno);
            // A line written in part (a full disk) is taken back, so that the file holds whole lines only.
            if (before >= 0) (void)!::ftruncate(fd, before);
        }
        ::close(fd);
    }
    if (why) {
        if (!_failing) engine::Log::Warn("outbox: cannot write {}: {}", path.string(), why);
        _failing = true;
    } else if (_failing) {
        engine::Log::Info("outbox: {} written again", path.string());
        _failing = false;
    }
}

}  // namespace platform::desktop

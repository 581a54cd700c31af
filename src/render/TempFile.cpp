/*
 * Creates files under random unused names and writes whole buffers to them, leaving the cause of a
 * failure in errno, which the picture cache logs.
 */
#include "render/TempFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <random>

namespace platform {

bool TempFile::writeAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t put = ::write(fd, p, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write that returns 0 sets no errno, so the caller would report a stale one.
            if (put == 0) errno = EIO;
            return false;
        }
        p += put;
        size -= size_t(put);
    }
    return true;
}

int TempFile::create(const std::string& dir, const std::string& prefix, const std::string& suffix, std::string& path) {
    thread_local std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char digits[17];
        // Two 32-bit draws fill the 16 digits; the 17th byte is the terminator.
        std::snprintf(digits, sizeof digits, "%016" PRIx64, std::uint64_t(random()) << 32 | random());
        path = dir + "/" + prefix + digits + suffix;
        // O_EXCL refuses any name that is taken, a link's too; O_NOFOLLOW says so again.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a taken name is retried; other errors return at once, errno intact.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace platform

#pragma once
// Files written whole: a new file of its own beside where it will go, named unpredictably
// and made without following a link, written to the last byte, then renamed by the caller.
// The picture cache and the pictures the game keeps (PictureFile) write through it.
#include <cstddef>
#include <string>

namespace platform {

class TempFile {
public:
    // A new empty file in `dir` named prefix, 16 random hex digits and suffix, made only when
    // nothing of that name is there (a link included) and open for writing; -1 (errno set)
    // when it cannot be made. `path` is its path.
    static int create(const std::string& dir, const std::string& prefix, const std::string& suffix, std::string& path);
    // Writes all of it to fd (retrying short writes); false (errno set) when it cannot.
    static bool writeAll(int fd, const void* data, size_t size);
};

}  // namespace platform

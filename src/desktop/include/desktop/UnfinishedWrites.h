#pragma once
// What a run that ended half-way through writing a file left in the data dir: the file of its
// own that a picture is written into before it is renamed into place (".Screenshot.png-
// <16 hex digits>.part", TempFile), left when the game was killed before the rename. Removed
// at the start, once the data dir's lock says that no other game is writing there.
#include <string>

namespace platform {

class UnfinishedWrites {
public:
    // Removes them from `dir` (not from the folders in it); one log line names what went.
    static void removeIn(const std::string& dir);
};

}  // namespace platform

// Pictures written to real files: on a real full disk (a small tmpfs), or where the close
// says the data was lost, every way of writing says it failed and leaves nothing behind or
// the earlier picture as it was; with room each one gives the whole picture; a link is never
// written through.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "SmallDisk.h"
#include "sdl/PictureFile.h"

namespace fs = std::filesystem;
using engine::CaptureFormat;
using platform::PictureFile;

namespace {

// While set, every file under this folder that is closed is closed, and its close says the
// data was lost, as a network file system says so of a write it could not make.
std::atomic<const char*> closesLoseDataUnder{nullptr};

}  // namespace

// The close of this program's own calls, the C library's once the file is checked.
extern "C" int close(int fd) {
    using Close = int (*)(int);
    static const Close next = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "close"));
    const char* under = closesLoseDataUnder.load();
    if (!under) return next(fd);
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target);
    const bool lost = n > 0 && std::string_view(target, static_cast<size_t>(n)).starts_with(under);
    const int closed = next(fd);
    if (!lost) return closed;
    errno = EIO;
    return -1;
}

namespace {

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        dir = fs::temp_directory_path() / ("glimmer-picturefile-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Grain over two colours, so that it packs into hundreds of kilobytes in either format.
        picture = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGB888);
        std::mt19937 rng(7);
        auto* px = static_cast<Uint32*>(picture->pixels);
        for (int i = 0; i < 1920 * 1080; ++i) px[i] = (i % 1920 < 960 ? 0xe61e28u : 0x1e28e6u) ^ (rng() & 0x0f0f0fu);
    }
    void TearDown() override {
        SDL_FreeSurface(picture);
        fs::remove_all(dir);
    }
    // The picture read back from a file, or why not.
    ::testing::AssertionResult holdsThePicture(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return ::testing::AssertionFailure() << file << ": " << IMG_GetError();
        const bool whole = loaded->w == picture->w && loaded->h == picture->h;
        SDL_FreeSurface(loaded);
        if (!whole) return ::testing::AssertionFailure() << file << " is not the whole picture";
        return ::testing::AssertionSuccess();
    }

    fs::path dir;
    SDL_Surface* picture = nullptr;
};

// The three ways: aside (a new file of its own), replacing the folder's earlier picture
// "shot.png", and into the file "named" as it stands.
enum class How { Aside, Replace, Named };
struct Way {
    const char* what;
    CaptureFormat format;
    How how;
};
const Way kWays[] = {
    {"a JPEG written aside", CaptureFormat::Jpeg, How::Aside},
    {"a PNG written aside", CaptureFormat::Png, How::Aside},
    {"a JPEG replacing the earlier picture", CaptureFormat::Jpeg, How::Replace},
    {"a PNG replacing the earlier picture", CaptureFormat::Png, How::Replace},
    {"a JPEG into the file named", CaptureFormat::Jpeg, How::Named},
    {"a PNG into the file named", CaptureFormat::Png, How::Named},
};

// Writes the picture into the folder the way says: the path written, or "" when it said it failed.
std::string writeBy(const Way& way, SDL_Surface* picture, const fs::path& dir, std::string& error) {
    const fs::path file = dir / (way.how == How::Replace ? "shot.png" : "named");
    auto into = [&](const engine::Status& s) {
        error = s.error();
        return s ? file.string() : "";
    };
    switch (way.how) {
        case How::Aside: {
            auto aside = PictureFile::writeAside(picture, dir.string(), "MyScreenshot", way.format);
            error = aside.error();
            return aside ? *aside : "";
        }
        case How::Replace: return into(PictureFile::replace(picture, file.string(), way.format));
        case How::Named: return into(PictureFile::write(picture, file.string(), way.format));
    }
    return "";
}

// Writes the picture into the folder the way says, where the write fails with `error`: it
// says so and leaves nothing behind, the earlier picture "shot.png" as it was.
void expectFailsKeepingTheEarlier(const Way& way, SDL_Surface* picture, const fs::path& folder, int error) {
    SCOPED_TRACE(way.what);
    const std::string earlier = "an earlier picture";
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
    std::ofstream(folder / "shot.png", std::ios::binary) << earlier;
    std::string why;
    EXPECT_EQ(writeBy(way, picture, folder, why), "");
    EXPECT_NE(why.find(std::strerror(error)), std::string::npos) << why;
    // A file named by the caller is the caller's to remove; the others leave nothing.
    std::set<std::string> left = namesIn(folder);
    left.erase("named");
    EXPECT_EQ(left, std::set<std::string>{"shot.png"});
    EXPECT_TRUE(contents(folder / "shot.png") == earlier) << "the earlier picture was written over";
}

}  // namespace

TEST_F(PictureFileTest, OnAFullDiskEveryWriteSaysItFailedAndKeepsNothingCutOff) {
    // 64 KiB: a few pages of any of the pictures, which take hundreds of kilobytes.
    testing_fixtures::SmallDisk disk(dir / "full", 64 << 10);
    if (!disk.ready()) GTEST_SKIP() << disk.why();
    for (const Way& way : kWays) expectFailsKeepingTheEarlier(way, picture, disk.dir(), ENOSPC);
}

TEST_F(PictureFileTest, AWriteLostAtTheCloseSaysItFailedAndKeepsNothingCutOff) {
    const fs::path lost = dir / "lost";
    fs::create_directories(lost);
    closesLoseDataUnder = lost.c_str();
    for (const Way& way : kWays) expectFailsKeepingTheEarlier(way, picture, lost, EIO);
    closesLoseDataUnder = nullptr;
}

TEST_F(PictureFileTest, WithRoomEveryWriteKeepsTheWholePicture) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        fs::remove_all(dir / "room");
        fs::create_directories(dir / "room");
        std::ofstream(dir / "room" / "shot.png", std::ios::binary) << "an earlier picture";
        std::string error;
        const std::string file = writeBy(way, picture, dir / "room", error);
        ASSERT_NE(file, "") << error;
        EXPECT_TRUE(holdsThePicture(file));
        EXPECT_EQ(namesIn(dir / "room").size(), way.how == How::Replace ? 1u : 2u) << "no temporary file is left";
    }
}

TEST_F(PictureFileTest, ATemporaryNameIsNeverGuessedAndALinkIsNeverWrittenThrough) {
    const fs::path outside = dir / "outside.txt";
    std::ofstream(outside) << "not the game's";
    fs::create_directories(dir / "album");
    const auto first = PictureFile::writeAside(picture, (dir / "album").string(), "MyScreenshot", CaptureFormat::Jpeg);
    const auto second = PictureFile::writeAside(picture, (dir / "album").string(), "MyScreenshot", CaptureFormat::Jpeg);
    ASSERT_TRUE(first) << first.error();
    ASSERT_TRUE(second) << second.error();
    EXPECT_NE(*first, *second);
    for (const fs::path& name : {fs::path(*first).filename(), fs::path(*second).filename()})
        EXPECT_EQ(name.string().rfind(".MyScreenshot-", 0), 0u) << name;

    // A picture replacing a link replaces the link.
    fs::create_symlink(outside, dir / "Screenshot.png");
    const engine::Status replaced = PictureFile::replace(picture, (dir / "Screenshot.png").string(),
                                                         CaptureFormat::Png);
    ASSERT_TRUE(replaced) << replaced.error();
    EXPECT_TRUE(contents(outside) == "not the game's") << "written through the link";
    EXPECT_FALSE(fs::is_symlink(dir / "Screenshot.png"));
    EXPECT_TRUE(holdsThePicture(dir / "Screenshot.png"));
}

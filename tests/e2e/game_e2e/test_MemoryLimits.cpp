// Memory that cannot be had: pictures written whole or refused with a word, and no threads.
#include "GameE2E.h"

using namespace gamee2e;

// ---- Memory that cannot be had ----

namespace {

// The address space is what the sanitizers reserve terabytes of: no limit can be set on it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kLimitsApply = false;
#else
constexpr bool kLimitsApply = true;
#endif

constexpr rlim_t kMiB = rlim_t(1) << 20;

// Runs the game in `d` with these arguments as play() does, with the child's address space
// limited to `space` bytes (setrlimit before exec) and, when given, each new thread's stack
// (the default stack size of a thread is the stack's limit) made `stack` bytes.
e2e::RunResult runLimited(const fs::path& d, const std::vector<std::string>& args, rlim_t space, rlim_t stack = 0,
                          const std::vector<std::string>& env = {}) {
    fs::create_directories(d / "data");
    e2e::Started s{-1, d / "stdout.txt", d / "stderr.txt"};
    s.pid = fork();
    if (s.pid == 0) {
        const rlimit as{space, space}, st{stack, stack};
        if (chdir(d.c_str()) != 0 || setrlimit(RLIMIT_AS, &as) != 0 || (stack && setrlimit(RLIMIT_STACK, &st) != 0))
            _exit(126);
        if (!std::freopen(s.outFile.c_str(), "w", stdout) || !std::freopen(s.errFile.c_str(), "w", stderr)) _exit(126);
        e2e::detail::exec(GLIMMER_BINARY, args, env);
    }
    return e2e::finish(s);
}

}  // namespace

// The T key's picture at four times the screen's size needs a few hundred MiB more than the
// menu. Under ever smaller limits on the address space (from 1 GiB, each 15 % below the last,
// down to one the game cannot start under) every run ends by itself, never leaves a part of a
// file behind, and either writes the picture whole or says why not: its pictures' memory could
// not be had, or the capture could not even start (no memory for its band or its workers).
// One malloc arena, so that what a limit leaves is what the game maps, not the 64 MiB glibc
// reserves for each thread that happens to allocate at the same time as another.
TEST_F(GameE2E, UnderAMemoryLimitTheTKeyWritesItsPictureWholeOrIsRefusedWithAWord) {
    if (!kLimitsApply) GTEST_SKIP() << "no limit on the address space under the sanitizers";
    bool written = false, refusedForPictures = false, refusedAtStart = false;
    for (rlim_t limit = 1024 * kMiB; limit >= 64 * kMiB; limit = limit / 100 * 85) {
        SCOPED_TRACE(std::to_string(limit / kMiB) + " MiB");
        const fs::path d = dir_ / std::to_string(limit / kMiB);
        e2e::RunResult r = runLimited(d, gameArgs("menu_capture", d), limit, 0, {"MALLOC_ARENA_MAX=1"});
        ASSERT_GE(r.exitCode, 0) << "it died of a signal:\n" << r.err;
        for (const std::string& name : namesIn(d / "data"))
            EXPECT_EQ(name.find(".part"), std::string::npos) << name << " is left behind";
        if (r.exitCode == 1) {
            // Too little to start with at all: said so, as the last limit tried.
            EXPECT_NE(r.err.find("could not make the offscreen renderer"), std::string::npos) << r.err;
            break;
        }
        ASSERT_EQ(r.exitCode, 0) << r.err;
        if (fs::exists(d / "data" / "Screenshot.png")) {
            Shot capture = shot("Screenshot.png", d / "data");
            ASSERT_TRUE(capture.ok());
            EXPECT_EQ(capture.width(), 4 * 1920);
            EXPECT_EQ(capture.height(), 4 * 1080);
            written = true;
            continue;
        }
        const bool forPictures = r.err.find("Screenshot: not enough memory for its pictures; \"" +
                                            (d / "data" / "Screenshot.png").string() + "\" is not captured") !=
                                 std::string::npos;
        const bool atStart = r.err.find("Capture: cannot draw the picture: ") != std::string::npos;
        EXPECT_TRUE(forPictures || atStart) << "refused without a word:\n" << r.err;
        refusedForPictures = refusedForPictures || forPictures;
        refusedAtStart = refusedAtStart || atStart;
    }
    EXPECT_TRUE(written) << "not even at 1 GiB";
    EXPECT_TRUE(refusedForPictures) << "no limit fell where the pictures' memory runs out";
    EXPECT_TRUE(refusedAtStart) << "no limit fell where the capture cannot start";
}

// The photo album's picture under the same falling limits: every run ends by itself, and the
// album holds either the screen as a run without a limit saves it, or nothing, and then the
// log says the screenshot was not saved. A picture with the screen's pictures missing is never
// kept.
TEST_F(GameE2E, UnderAMemoryLimitThePhotoAlbumGetsTheWholeScreenOrNothing) {
    if (!kLimitsApply) GTEST_SKIP() << "no limit on the address space under the sanitizers";
    auto album = [](const fs::path& d) {
        std::vector<fs::path> out;
        if (fs::exists(d / "pictures" / "MyScreenshotFolder"))
            for (const auto& e : fs::directory_iterator(d / "pictures" / "MyScreenshotFolder")) out.push_back(e.path());
        return out;
    };
    std::vector<std::string> args = {"--scene", "Completed", "--now", "2025-02-03 14:05:09"};
    auto with = [&](const fs::path& d) {
        std::vector<std::string> a = gameArgs("photo_now", d);
        a.insert(a.end(), args.begin(), args.end());
        return a;
    };
    const fs::path free = dir_ / "free";
    ASSERT_EQ(runLimited(free, with(free), RLIM_INFINITY).exitCode, 0);
    ASSERT_EQ(album(free).size(), 1u);
    const Shot whole(album(free)[0]);
    ASSERT_TRUE(whole.ok());
    int kept = 0, refused = 0;
    for (rlim_t limit = 1024 * kMiB; limit >= 64 * kMiB; limit = limit / 100 * 85) {
        SCOPED_TRACE(std::to_string(limit / kMiB) + " MiB");
        const fs::path d = dir_ / std::to_string(limit / kMiB);
        e2e::RunResult r = runLimited(d, with(d), limit, 0, {"MALLOC_ARENA_MAX=1"});
        ASSERT_GE(r.exitCode, 0) << "it died of a signal:\n" << r.err;
        if (r.exitCode == 1) break;  // too little to start with at all
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<fs::path> saved = album(d);
        ASSERT_LE(saved.size(), 1u);
        if (saved.empty()) {
            EXPECT_NE(r.err.find("Photo album: the screenshot was not saved"), std::string::npos)
                << "refused without a word:\n"
                << r.err;
            ++refused;
            continue;
        }
        EXPECT_EQ(saved[0].extension(), ".jpg") << saved[0] << " is a part of a file";
        const Shot picture(saved[0]);
        ASSERT_TRUE(picture.ok());
        EXPECT_LT(picture.meanDifference(whole, {0, 0, 1920, 1080}), 1.0) << "pictures are missing from it";
        ++kept;
    }
    EXPECT_GT(kept, 0) << "not even at 1 GiB";
    std::cout << "album under limits: " << kept << " kept whole, " << refused << " refused\n";
}

// Each thread's stack as big as the address space allowed: no thread can start. The menu is
// drawn all the same (the pictures made on the main thread, as a frame makes what it waits
// for), the promotion descriptor is not asked for, the T key is refused, and each is said once.
TEST_F(GameE2E, WithNoMemoryForAThreadsStackTheGameGoesOnWithoutThreads) {
    if (!kLimitsApply) GTEST_SKIP() << "no limit on the address space under the sanitizers";
    const fs::path free = dir_ / "free", held = dir_ / "held";
    e2e::RunResult control = runLimited(free, gameArgs("menu_descriptor_capture", free), RLIM_INFINITY);
    ASSERT_EQ(control.exitCode, 0) << control.err;
    EXPECT_TRUE(fs::exists(free / "data" / "Screenshot.png")) << control.err;
    e2e::RunResult r = runLimited(held, gameArgs("menu_descriptor_capture", held), 768 * kMiB, 1024 * kMiB);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line : {"Pictures: 0 of ", "Web: no web requests (no thread to load it on: ",
                             "CrossPromo: WWW error: could not start a web request",
                             "Capture: cannot draw the picture: ", "Signals: no thread to wake the game with ("})
        EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
    EXPECT_FALSE(fs::exists(held / "data" / "Screenshot.png"));
    EXPECT_LT(shot("menu.png", held).meanDifference(shot("menu.png", free), {0, 0, 1920, 1080}), 0.5)
        << "the menu is drawn as with threads";
}

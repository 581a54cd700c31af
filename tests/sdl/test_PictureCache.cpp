// Pictures kept on disk between runs: a later run reads them instead of rasterizing, and a
// file that cannot be trusted (cut short, garbage, another drawing) is thrown away with the
// right picture on screen all the same.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

#include "core/Log.h"
#include "core/Resources.h"
#include "render/PictureCache.h"
#include "sdl/RasterPool.h"
#include "sdl/SdlRenderer.h"

namespace fs = std::filesystem;

namespace {

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        dir = fs::temp_directory_path() / ("glimmer-pictures-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "ui");
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGB888);
        sdl = SDL_CreateSoftwareRenderer(surface);
    }
    void TearDown() override {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        fs::remove_all(dir);
    }
    void writeDrawing(const char* fill) {
        std::ofstream(dir / "assets" / "ui" / "pic.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100"><rect x="0" y="0" width="200" height="100" fill=")"
            << fill << R"("/><circle cx="100" cy="50" r="30" fill="#ffffff"/></svg>)";
    }
    std::string cacheDir() const { return (dir / "cache").string(); }
    std::vector<fs::path> cacheFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(cacheDir())) out.push_back(e.path());
        return out;
    }

    // One run of the game: a fresh resource store, cache and renderer draw the picture at
    // 400×200 output pixels (over a fill of `under`, when given). Returns the centre-left pixel
    // and how the picture was made.
    struct Run {
        Uint32 pixel = 0;
        std::uint64_t fromDisk = 0, misses = 0;
    };
    Run run(std::optional<engine::Color> under = std::nullopt) {
        engine::Resources resources((dir / "assets").string());
        auto image = resources.load("ui\\pic");
        EXPECT_TRUE(image);
        auto pool = std::make_shared<platform::RasterPool>(std::make_shared<platform::PictureCache>(cacheDir()));
        platform::SdlRenderer renderer(sdl, platform::SdlRenderer::Output::Kept, pool);
        renderer.beginFrame();
        if (under) renderer.fillRect({0, 0, 1920, 1080}, *under);
        // 640×360 output: the design space is scaled by 1/3.
        if (image) renderer.drawImage(*image, {0, 0, 1200, 600}, 1);
        renderer.endFrame();
        pool->drain();
        Run r;
        r.pixel = static_cast<const Uint32*>(surface->pixels)[100 * surface->pitch / 4 + 20];
        r.fromDisk = renderer.stats().fromDisk;
        r.misses = renderer.stats().imageMisses;
        return r;
    }

    fs::path dir;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
};

constexpr Uint32 kRed = 0xff0000, kBlue = 0x0000ff;
// A cache file's header: magic, version, flags, size, key, check sum, content box and core.
constexpr std::uintmax_t kHeader = 88;

}  // namespace

TEST_F(PictureCacheTest, ALaterRunReadsThePictureAndNeverTrustsABrokenFile) {
    writeDrawing("#ff0000");
    Run first = run();
    EXPECT_EQ(first.pixel & 0xffffff, kRed);
    EXPECT_EQ(first.fromDisk, 0u);
    ASSERT_EQ(cacheFiles().size(), 1u);
    const fs::path file = cacheFiles()[0];
    EXPECT_EQ(fs::file_size(file), kHeader + 400 * 200 * 4);

    Run second = run();
    EXPECT_EQ(second.pixel & 0xffffff, kRed);
    EXPECT_EQ(second.fromDisk, 1u);

    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    };
    const Damage damages[] = {
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"garbage of the right size",
         [](const fs::path& f) {
             std::mt19937 rng(7);
             std::string junk(fs::file_size(f), '\0');
             for (char& c : junk) c = char(rng());
             std::ofstream(f, std::ios::binary | std::ios::trunc) << junk;
         }},
        {"one pixel changed",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(kHeader + 4 * 1234);
             io.put('\x42');
         }},
        {"its content box changed",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(56);
             io.put('\x07');
         }},
        {"the format before this one, whose check sum left out the flags",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(8);
             io.put('\x03');
         }},
        {"empty", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }},
        {"bytes appended", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::app) << "more"; }},
        // Neither is read: a FIFO would hold the reader until something writes into it.
        {"a FIFO in its place",
         [](const fs::path& f) {
             fs::remove(f);
             ASSERT_EQ(mkfifo(f.c_str(), 0644), 0);
         }},
        {"a link to a good copy elsewhere",
         [](const fs::path& f) {
             const fs::path copy = f.parent_path().parent_path() / "elsewhere.px";
             fs::copy_file(f, copy, fs::copy_options::overwrite_existing);
             fs::remove(f);
             fs::create_symlink(copy, f);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply(file);
        engine::Log::Capture log;
        Run after = run();
        EXPECT_EQ(after.pixel & 0xffffff, kRed);
        EXPECT_EQ(after.fromDisk, 0u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("Picture cache: dropped"), std::string::npos) << log.lines()[0];
        EXPECT_EQ(run().fromDisk, 1u) << "written again whole";
    }
    EXPECT_EQ(fs::file_size(dir / "elsewhere.px"), kHeader + 400 * 200 * 4) << "what the link pointed to is left alone";

    // The drawing changed: its old picture is another key and is never shown.
    writeDrawing("#0000ff");
    Run changed = run();
    EXPECT_EQ(changed.pixel & 0xffffff, kBlue);
    EXPECT_EQ(changed.fromDisk, 0u);
    EXPECT_EQ(run().fromDisk, 1u);
}

// A transparent picture whose file says it is opaque would be copied without blending, its
// clear pixels black over what is under it: the header's flags are under the check sum, so
// such a file is dropped with one line and the picture made again. Two dots in opposite
// corners: the pixel looked at is clear, inside the part of the picture that is drawn.
TEST_F(PictureCacheTest, AFileWhoseFlagsWereChangedIsDroppedAndThePictureMadeAgain) {
    std::ofstream(dir / "assets" / "ui" / "pic.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100"><circle cx="5" cy="5" r="4" fill="#ff0000"/>)"
        << R"(<circle cx="195" cy="95" r="4" fill="#ff0000"/></svg>)";
    const engine::Color green{0, 255, 0, 255};
    ASSERT_EQ(run(green).pixel & 0xffffff, 0x00ff00u);
    ASSERT_EQ(cacheFiles().size(), 1u);
    {
        std::fstream io(cacheFiles()[0], std::ios::binary | std::ios::in | std::ios::out);
        io.seekp(12);  // the flags word: 1, opaque
        io.put('\x01');
    }
    engine::Log::Capture log;
    Run forged = run(green);
    EXPECT_EQ(forged.pixel & 0xffffff, 0x00ff00u) << "what is under the picture is hidden";
    EXPECT_EQ(forged.fromDisk, 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Picture cache: dropped"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("check sum"), std::string::npos) << log.lines()[0];
    Run again = run(green);
    EXPECT_EQ(again.fromDisk, 1u) << "written again whole";
    EXPECT_EQ(again.pixel & 0xffffff, 0x00ff00u);
}

// A read gives the picture's content box and opaque core as they were measured when it was
// made, without measuring them again: a clear margin around a soft edge and an opaque block,
// and a small blob inside the margin, too small for a core.
TEST_F(PictureCacheTest, AReadGivesTheContentBoxAndCoreAsMeasured) {
    const struct Shape {
        const char* what;
        int x0, y0, x1, y1;
    } shapes[] = {{"an opaque block", 7, 10, 101, 80}, {"a blob too small for a core", 40, 30, 60, 50}};
    for (const Shape& c : shapes) {
        SCOPED_TRACE(c.what);
        platform::Raster r;
        r.allocate(120, 90);
        std::fill(r.pixels.get(), r.pixels.get() + 120 * 90, 0u);
        for (int y = c.y0; y < c.y1; ++y)
            for (int x = c.x0; x < c.x1; ++x) r.pixels[size_t(y) * 120 + x] = y < c.y0 + 10 ? 0x40112233u : 0xff112233u;
        r.measureContent();
        ASSERT_GT(r.boxX, 0);
        const auto key = platform::PictureCache::keyOf(c.what, 120, 90);
        platform::PictureCache(cacheDir()).write(key, r);
        engine::Log::Capture log;
        platform::Raster back;
        ASSERT_TRUE(platform::PictureCache(cacheDir()).read(key, back)) << log.lines().at(0);
        const std::vector<int> want{r.boxX, r.boxY, r.boxW, r.boxH, r.coreX, r.coreY, r.coreW, r.coreH};
        EXPECT_EQ((std::vector<int>{back.boxX, back.boxY, back.boxW, back.boxH, back.coreX, back.coreY, back.coreW,
                                    back.coreH}),
                  want);
        EXPECT_FALSE(back.opaque);
    }
}

TEST_F(PictureCacheTest, StaysWithinItsBudgetDroppingTheLeastRecentlyUsed) {
    const std::uint64_t entry = kHeader + 100 * 100 * 4;
    platform::PictureCache cache(cacheDir(), entry * 5 + 10);
    platform::Raster r;
    r.allocate(100, 100);
    std::fill(r.pixels.get(), r.pixels.get() + 100 * 100, 0xff336699u);
    auto key = [](int i) { return platform::PictureCache::keyOf("drawing " + std::to_string(i), 100, 100); };
    for (int i = 0; i < 5; ++i) cache.write(key(i), r);
    platform::Raster back;
    ASSERT_TRUE(cache.read(key(0), back));  // 0 is now used more recently than 1 to 4
    EXPECT_EQ(back.pixels[5000], 0xff336699u);
    for (int i = 5; i < 7; ++i) cache.write(key(i), r);
    EXPECT_LE(cache.bytesStored(), entry * 5 + 10);
    EXPECT_TRUE(cache.read(key(0), back));
    EXPECT_TRUE(cache.read(key(6), back));
    EXPECT_FALSE(cache.read(key(1), back));
    // A picture of more than a quarter of the budget is not kept at all.
    platform::Raster big;
    big.allocate(200, 200);
    std::fill(big.pixels.get(), big.pixels.get() + 200 * 200, 0xff000000u);
    cache.write(platform::PictureCache::keyOf("big", 200, 200), big);
    EXPECT_FALSE(cache.read(platform::PictureCache::keyOf("big", 200, 200), back));
}

// The order of use outlives the run in the files' times; a read writes its file's time again
// only when that is over an hour old, so that a start reading the pictures the last one read
// writes nothing to the disk, and a picture unused for long still goes before one in use.
TEST_F(PictureCacheTest, AReadMarksItsFileUsedOnDiskOnlyWhenItsTimeIsOverAnHourOld) {
    platform::Raster r;
    r.allocate(8, 8);
    const struct Case {
        const char* what;
        std::chrono::minutes age;
        bool marked;
    } cases[] = {{"read two hours after it was last marked", std::chrono::minutes(120), true},
                 {"read five minutes after", std::chrono::minutes(5), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto key = platform::PictureCache::keyOf(c.what, 8, 8);
        platform::PictureCache(cacheDir()).write(key, r);
        ASSERT_EQ(cacheFiles().size(), 1u);
        const fs::path file = cacheFiles().front();
        const auto then = fs::file_time_type::clock::now() - c.age;
        fs::last_write_time(file, then);
        platform::PictureCache cache(cacheDir());  // a later run
        platform::Raster back;
        ASSERT_TRUE(cache.read(key, back));
        if (c.marked) {
            EXPECT_GT(fs::last_write_time(file), then + c.age - std::chrono::minutes(1));
        } else {
            EXPECT_EQ(fs::last_write_time(file), then);
        }
        fs::remove(file);
    }
}

// A picture is written to disk after it is handed over, and a game that quits at once, with
// its pictures made but not yet written, still leaves every one of them for the next start.
TEST_F(PictureCacheTest, PicturesMadeJustBeforeTheEndAreStillWritten) {
    writeDrawing("#ff0000");
    engine::Resources resources((dir / "assets").string());
    auto image = resources.load("ui\\pic");
    ASSERT_TRUE(image);
    {
        // One worker, and this thread making pictures too: the writes wait until the pictures
        // waited for are all made.
        platform::RasterPool pool(std::make_shared<platform::PictureCache>(cacheDir()), 1);
        std::vector<platform::RasterPool::Ticket> jobs;
        for (int i = 0; i < 12; ++i) {
            jobs.push_back(std::make_shared<platform::RasterPool::Job>());
            jobs.back()->source.assign(image->text());
            jobs.back()->view = *image->viewBox;
            jobs.back()->w = 400 + 20 * i;
            jobs.back()->h = 200;
            pool.submit(jobs.back(), platform::RasterPool::Priority::Now);
        }
        ASSERT_TRUE(pool.wait(jobs));
        for (auto& j : jobs) j->raster = {};  // taken by the screen
    }
    EXPECT_EQ(cacheFiles().size(), 12u);
    EXPECT_EQ(run().fromDisk, 1u) << "the next start reads the one of its size";
}

TEST_F(PictureCacheTest, AFolderThatCannotBeWrittenCostsOneLine) {
    std::ofstream(dir / "file") << "not a folder";
    platform::PictureCache cache((dir / "file" / "cache").string());
    platform::Raster r;
    r.allocate(4, 4);
    engine::Log::Capture log;
    for (int i = 0; i < 3; ++i) cache.write(platform::PictureCache::keyOf("d" + std::to_string(i), 4, 4), r);
    EXPECT_EQ(log.lines().size(), 1u);
    platform::Raster back;
    EXPECT_FALSE(cache.read(platform::PictureCache::keyOf("d0", 4, 4), back));
}

// A folder written by an older build, whose files are named and checked by another hash: its
// file for a picture is not the one looked for (nothing is read or said of it), the picture is
// written anew, and the old file, used no more, is the first to go for room.
TEST_F(PictureCacheTest, AnOlderBuildsFileIsNotReadAndGoesFirstForRoom) {
    fs::create_directories(cacheDir());
    // The older build's file of drawing "d0" at 4 × 4 pixels, all 0xff336699: its name, then
    // its header (format 1) and pixels.
    const fs::path old = fs::path(cacheDir()) / "358b2930c40772a1e80fdec12402e546-4x4.px";
    {
        std::ofstream out(old, std::ios::binary);
        const char magic[8] = {'G', 'L', 'M', 'P', 'I', 'C', 'T', '\n'};
        const std::uint32_t head[4] = {1, 0, 4, 4};
        const std::uint64_t sums[4] = {0x358b2930c40772a1ull, 0xe80fdec12402e546ull, 0x11818b7061ba714aull,
                                       0xf12e8ba78eb0b40dull};
        out.write(magic, sizeof magic);
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        out.write(reinterpret_cast<const char*>(sums), sizeof sums);
        for (int i = 0; i < 16; ++i) out.write("\x99\x66\x33\xff", 4);
    }
    ASSERT_EQ(fs::file_size(old), 56u + 64);
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));

    const std::uint64_t entry = kHeader + 4 * 4 * 4;
    platform::PictureCache cache(cacheDir(), entry * 3 + 60);
    auto key = [](int i) { return platform::PictureCache::keyOf("d" + std::to_string(i), 4, 4); };
    platform::Raster r;
    r.allocate(4, 4);
    std::fill(r.pixels.get(), r.pixels.get() + 16, 0xff336699u);
    engine::Log::Capture log;
    platform::Raster back;
    EXPECT_FALSE(cache.read(key(0), back)) << "the older build's picture is not looked for";
    EXPECT_TRUE(fs::exists(old));
    cache.write(key(0), r);
    ASSERT_TRUE(cache.read(key(0), back));
    EXPECT_EQ(back.pixels[15], 0xff336699u);
    EXPECT_TRUE(fs::exists(old)) << "kept while there is room";
    for (int i = 1; i < 3; ++i) cache.write(key(i), r);
    EXPECT_FALSE(fs::exists(old)) << "the first to go for room";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(cache.read(key(i), back)) << i;
    EXPECT_LE(cache.bytesStored(), entry * 3 + 60);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
}

TEST(RasterPool, ABigDrawingMadeInBandsLooksLikeOneMadeWhole) {
    engine::Resources resources(GLIMMER_ASSETS_DIR);
    auto image = resources.load("ui\\menubg");
    ASSERT_TRUE(image);
    auto make = [&](unsigned workers) {
        platform::RasterPool pool(nullptr, workers);
        auto job = std::make_shared<platform::RasterPool::Job>();
        job->source.assign(image->text());
        job->view = *image->viewBox;
        job->w = 1280;
        job->h = 720;
        pool.submit(job, platform::RasterPool::Priority::Now);
        pool.wait({job});
        return std::move(job->raster);
    };
    platform::Raster whole = make(1), bands = make(4);
    ASSERT_TRUE(whole.pixels && bands.pixels);
    EXPECT_TRUE(whole.opaque);
    EXPECT_EQ(bands.opaque, whole.opaque);
    long long differ = 0;
    int worst = 0;
    for (size_t i = 0; i < size_t(1280) * 720; ++i) {
        if (whole.pixels[i] == bands.pixels[i]) continue;
        ++differ;
        for (int shift : {0, 8, 16, 24})
            worst = std::max(worst,
                             std::abs(int(whole.pixels[i] >> shift & 255) - int(bands.pixels[i] >> shift & 255)));
    }
    // Only antialiasing at the bands' edges may round differently.
    EXPECT_LT(differ, 1280 * 720 / 100);
    EXPECT_LE(worst, 48);
}

TEST(RasterPool, AWaitHearsOfJobsAsTheyFinishAndEndsWithAllDone) {
    const std::string drawing =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="4" fill="#123456"/></svg>)";
    for (unsigned workers : {1u, 4u}) {
        platform::RasterPool pool(nullptr, workers);
        std::vector<platform::RasterPool::Ticket> jobs;
        for (int i = 0; i < 40; ++i) {
            auto job = std::make_shared<platform::RasterPool::Job>();
            job->source = drawing;
            job->view = {0, 0, 10, 10};
            job->w = job->h = 20 + i;
            pool.submit(job, i % 2 ? platform::RasterPool::Priority::Now : platform::RasterPool::Priority::Ahead);
            jobs.push_back(job);
        }
        size_t calls = 0, lastSeen = 0;
        pool.wait(jobs, [&] {
            ++calls;
            lastSeen = size_t(std::count_if(jobs.begin(), jobs.end(), [](auto& j) { return j->done(); }));
        });
        EXPECT_GE(calls, 1u);
        EXPECT_EQ(lastSeen, jobs.size());
        for (auto& j : jobs) {
            ASSERT_TRUE(j->raster.pixels);
            EXPECT_EQ(j->raster.w, j->w);
            EXPECT_FALSE(j->raster.opaque);  // the corners are clear
        }
    }
}

// The opaque core of a picture is the largest rectangle of opaque pixels (at least 32 on a
// side), checked against every rectangle of small random shapes.
TEST(Raster, TheCoreIsTheLargestOpaqueRectangle) {
    auto largestByHand = [](const platform::Raster& r) {
        // Opaque counts over every rectangle from a table of prefix sums.
        std::vector<long long> sum(size_t(r.w + 1) * size_t(r.h + 1), 0);
        auto at = [&](int x, int y) -> long long& { return sum[size_t(y) * size_t(r.w + 1) + size_t(x)]; };
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) +
                                   ((r.pixels[size_t(y) * r.w + x] >> 24) == 255);
        long long best = 0;
        for (int y0 = 0; y0 < r.h; ++y0)
            for (int y1 = y0 + 32; y1 <= r.h; ++y1)
                for (int x0 = 0; x0 < r.w; ++x0)
                    for (int x1 = x0 + 32; x1 <= r.w; ++x1) {
                        const long long area = 1LL * (x1 - x0) * (y1 - y0);
                        if (area > best && at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) == area) best = area;
                    }
        return best;
    };
    std::mt19937 rng(7);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        platform::Raster r;
        r.allocate(48 + int(rng() % 24), 48 + int(rng() % 24));
        // A few overlapping opaque blocks on a clear ground with soft pixels sprinkled over them.
        for (int i = 0; i < r.w * r.h; ++i) r.pixels[size_t(i)] = 0;
        for (int b = 0; b < 3; ++b) {
            const int x0 = int(rng() % 30), y0 = int(rng() % 30), x1 = x0 + 20 + int(rng() % 40),
                      y1 = y0 + 20 + int(rng() % 40);
            for (int y = y0; y < std::min(y1, r.h); ++y)
                for (int x = x0; x < std::min(x1, r.w); ++x) r.pixels[size_t(y) * r.w + x] = 0xff336699u;
        }
        for (int k = 0; k < 6; ++k) r.pixels[rng() % size_t(r.w * r.h)] = 0x80336699u;
        r.opaque = false;
        r.measureContent();
        EXPECT_EQ(1LL * r.coreW * r.coreH, largestByHand(r));
        for (int y = r.coreY; y < r.coreY + r.coreH; ++y)
            for (int x = r.coreX; x < r.coreX + r.coreW; ++x) ASSERT_EQ(r.pixels[size_t(y) * r.w + x] >> 24, 255u);
    }
    platform::Raster opaque;
    opaque.allocate(10, 8);
    opaque.opaque = true;
    opaque.measureContent();
    EXPECT_EQ(opaque.coreW * opaque.coreH, 80) << "an opaque picture is all core";
}

// A job making the drawing at w × h pixels, submitted ahead of need.
platform::RasterPool::Ticket aheadJob(platform::RasterPool& pool, const engine::Image& image, int w, int h) {
    auto job = std::make_shared<platform::RasterPool::Job>();
    job->source.assign(image.text());
    job->view = *image.viewBox;
    job->w = w;
    job->h = h;
    pool.submit(job, platform::RasterPool::Priority::Ahead);
    return job;
}

// A wait ends at its deadline with the jobs not done yet going on: here the one worker is
// held by a big picture queued ahead of the one waited for.
TEST(RasterPool, AWaitEndsAtItsDeadlineAndTheJobIsMadeAfterwards) {
    engine::Resources resources(GLIMMER_ASSETS_DIR);
    auto image = resources.load("ui\\menubg");
    ASSERT_TRUE(image);
    platform::RasterPool pool(nullptr, 1);
    auto big = aheadJob(pool, *image, 4096, 4096), small = aheadJob(pool, *image, 64, 36);
    EXPECT_FALSE(pool.wait({small}, {}, std::chrono::steady_clock::now() + std::chrono::milliseconds(50)));
    EXPECT_FALSE(small->done());
    EXPECT_TRUE(pool.wait({small}));
    EXPECT_TRUE(small->raster.pixels && big->done());
}

// A job made ahead that a frame now waits for goes before those queued ahead of it (the
// waiting thread makes it itself) instead of after all of them.
TEST(RasterPool, AHurriedJobIsMadeBeforeTheOnesQueuedAheadOfIt) {
    engine::Resources resources(GLIMMER_ASSETS_DIR);
    auto image = resources.load("ui\\menubg");
    ASSERT_TRUE(image);
    platform::RasterPool pool(nullptr, 1);
    std::vector<platform::RasterPool::Ticket> before;
    for (int i = 0; i < 6; ++i) before.push_back(aheadJob(pool, *image, 1280, 720));
    auto hurried = aheadJob(pool, *image, 64, 36);
    pool.hurry(hurried);
    ASSERT_TRUE(pool.wait({hurried}));
    const auto done = std::count_if(before.begin(), before.end(), [](auto& j) { return j->done(); });
    EXPECT_LT(done, 4) << "it waited only for the one the worker was making";
    pool.drain();
}

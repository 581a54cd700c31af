// Pictures kept on disk between runs, as the renderer and its workers use them: a later run
// reads them instead of rasterizing, a file that cannot be trusted (cut short, garbage,
// another drawing) is thrown away with the right picture on screen all the same, and the
// pictures made just before the end are still written. The workers: drawings made in bands,
// waits that hear of each job, end at a deadline or hurry a job ahead of the others.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

#include "PictureCacheFolder.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "render/PictureCache.h"
#include "sdl/RasterPool.h"
#include "sdl/SdlRenderer.h"

namespace fs = std::filesystem;

namespace {

class PictureCacheTest : public testing_fixtures::PictureCacheFolder {
protected:
    void SetUp() override {
        PictureCacheFolder::SetUp();
        SDL_Init(0);
        fs::create_directories(dir / "assets" / "ui");
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGB888);
        sdl = SDL_CreateSoftwareRenderer(surface);
    }
    void TearDown() override {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        PictureCacheFolder::TearDown();
    }
    void writeDrawing(const char* fill) {
        std::ofstream(dir / "assets" / "ui" / "pic.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100"><rect x="0" y="0" width="200" height="100" fill=")"
            << fill << R"("/><circle cx="100" cy="50" r="30" fill="#ffffff"/></svg>)";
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

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
};

constexpr Uint32 kRed = 0xff0000, kBlue = 0x0000ff;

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

namespace {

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

}  // namespace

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

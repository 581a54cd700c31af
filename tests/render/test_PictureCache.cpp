// The disk cache of rasterized pictures on its own: what a read gives back, its budget and
// the order in which it drops files, the times it keeps on disk, a folder it cannot write, an
// older build's files; and the opaque core it measures of a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "PictureCacheFolder.h"
#include "core/Log.h"
#include "render/PictureCache.h"

namespace fs = std::filesystem;

namespace {

class PictureCacheTest : public testing_fixtures::PictureCacheFolder {};

}  // namespace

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

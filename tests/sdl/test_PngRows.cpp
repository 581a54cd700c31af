// The PNG written a band of rows at a time: what it wrote decodes to the rows given, and a
// failed write, rows of another width or a picture left short end in a failure, not a file
// that looks whole.
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "sdl/PngRows.h"

namespace fs = std::filesystem;

namespace {

// w × h rows whose pixel (x, y) is coloured from its place.
SDL_Surface* rowsFrom(int w, int h, int y0) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGB(
                s->format, Uint8(x * 7), Uint8((y + y0) * 13), Uint8(x ^ (y + y0)));
    return s;
}

fs::path tempPng(const char* tag) {
    return fs::temp_directory_path() / ("glimmer-pngrows-" + std::to_string(getpid()) + "-" + tag + ".png");
}

}  // namespace

TEST(PngRows, BandsOfRowsDecodeToThePictureTheyMake) {
    const fs::path file = tempPng("bands");
    const int w = 37, h = 29;
    {
        platform::PngRows png(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), w, h);
        for (int y0 : {0, 10, 20}) {
            SDL_Surface* band = rowsFrom(w, std::min(10, h - y0), y0);
            EXPECT_TRUE(png.add(band));
            SDL_FreeSurface(band);
        }
        EXPECT_TRUE(png.finish().ok());
    }
    SDL_Surface* read = IMG_Load(file.c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    SDL_Surface* got = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB888, 0);
    SDL_Surface* want = rowsFrom(w, h, 0);
    ASSERT_EQ(got->w, w);
    ASSERT_EQ(got->h, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(static_cast<Uint32*>(got->pixels)[y * got->pitch / 4 + x] & 0xFFFFFF,
                      static_cast<Uint32*>(want->pixels)[y * want->pitch / 4 + x] & 0xFFFFFF)
                << x << "," << y;
    SDL_FreeSurface(read);
    SDL_FreeSurface(got);
    SDL_FreeSurface(want);
    fs::remove(file);
}

TEST(PngRows, AFailedWriteOrAPictureNotGivenWholeIsAFailure) {
    struct Case {
        const char* what;
        const char* file;
        int rowsGiven, widthGiven;
        bool addsOk;
    } cases[] = {
        {"a full disk", "/dev/full", 64, 64, false},
        {"rows of another width", nullptr, 64, 32, false},
        {"rows missing at the end", nullptr, 40, 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = c.file ? fs::path(c.file) : tempPng("short");
        platform::PngRows png(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), 64, 64);
        SDL_Surface* band = rowsFrom(c.widthGiven, c.rowsGiven, 0);
        // A full disk may take a few rows before the encoder's buffer is written out.
        const bool added = png.add(band);
        if (c.addsOk) {
            EXPECT_TRUE(added);
        } else if (!c.file) {
            EXPECT_FALSE(added);
        }
        SDL_FreeSurface(band);
        EXPECT_FALSE(png.finish().ok());
        if (!c.file) fs::remove(file);
    }
}

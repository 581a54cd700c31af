/*
 * Encodes a picture as an 8-bit RGB PNG into a file descriptor, a batch of rows at a time, so the
 * caller never needs the whole picture in memory. The constructor writes the header, add()
 * converts surface rows and hands them to libpng, and finish() writes the end, closes the
 * descriptor and reports the outcome. The first failure stays in the shared state and stops
 * further encoding. Batches must come from top to bottom and add up to the declared height.
 */
#include "sdl/PngRows.h"

#include <SDL2/SDL.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "render/TempFile.h"

namespace platform {

struct PngRows::Png {
    int fd = -1;
    int w = 0, h = 0, rowsDone = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;           // the first failure; nothing more is written after it
    std::vector<png_byte> line;  // one row as RGB bytes

    bool failed() const { return !error.empty(); }
};

namespace {

// libpng requires that this never return, so it jumps to the setjmp of the write function now
// running.
void onError(png_structp png, png_const_charp message) {
    auto* p = static_cast<PngRows::Png*>(png_get_error_ptr(png));
    if (p->error.empty()) p->error = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, png_size_t size) {
    auto* p = static_cast<PngRows::Png*>(png_get_io_ptr(png));
    if (!TempFile::writeAll(p->fd, data, size)) {
        // An errno of 0 becomes EIO, so the text always describes a failure.
        if (p->error.empty()) p->error = std::strerror(errno ? errno : EIO);
        png_longjmp(png, 1);
    }
}

void onFlush(png_structp) {}

// The libpng calls that may jump back on a failure, each in a frame of its own that holds
// nothing to destroy.
bool writeHeader(PngRows::Png& p) {
    if (setjmp(png_jmpbuf(p.png))) return false;
    png_set_write_fn(p.png, &p, onWrite, onFlush);
    png_set_IHDR(p.png, p.info, png_uint_32(p.w), png_uint_32(p.h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(p.png, p.info);
    return true;
}

bool writeRow(PngRows::Png& p) {
    // Set anew for each row: a jump point dies with the function that set it.
    if (setjmp(png_jmpbuf(p.png))) return false;
    png_write_row(p.png, p.line.data());
    return true;
}

bool writeEnd(PngRows::Png& p) {
    if (setjmp(png_jmpbuf(p.png))) return false;
    png_write_end(p.png, nullptr);
    return true;
}

}  // namespace

PngRows::PngRows(int fd, int w, int h) : png_(std::make_unique<Png>()) {
    Png& p = *png_;
    p.fd = fd;
    p.w = w;
    p.h = h;
    p.line.resize(size_t(w) * 3);
    p.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &p, onError, onWarning);
    p.info = p.png ? png_create_info_struct(p.png) : nullptr;
    if (!p.info) p.error = "no memory for the encoder";
    else if (w <= 0 || h <= 0) p.error = "a picture of no size";
    else writeHeader(p);
}

PngRows::~PngRows() {
    Png& p = *png_;
    if (p.png) png_destroy_write_struct(&p.png, p.info ? &p.info : nullptr);
    if (p.fd >= 0) ::close(p.fd);
}

bool PngRows::add(SDL_Surface* rows) {
    Png& p = *png_;
    if (p.failed()) return false;
    // Checked before any row is written: with 1000 of 1080 rows done, a batch of 100 is refused
    // whole.
    if (!rows || rows->w != p.w || rows->format->format != SDL_PIXELFORMAT_RGB888 || p.rowsDone + rows->h > p.h) {
        p.error = "rows that do not fit the picture";
        return false;
    }
    for (int y = 0; y < rows->h; ++y) {
        // The pitch counts bytes and may exceed w * 4, so the step is taken on a byte pointer.
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rows->pixels) + y * rows->pitch);
        png_byte* out = p.line.data();
        for (int x = 0; x < p.w; ++x) {
            const Uint32 c = src[x];
            *out++ = png_byte(c >> 16);
            *out++ = png_byte(c >> 8);
            *out++ = png_byte(c);
        }
        if (!writeRow(p)) return false;
        ++p.rowsDone;
    }
    return true;
}

engine::Status PngRows::finish() {
    Png& p = *png_;
    if (!p.failed() && p.rowsDone != p.h) p.error = "the picture was not drawn whole";
    if (!p.failed()) writeEnd(p);
    const int fd = p.fd;
    // Given up before closing, so the destructor cannot close the same number again.
    p.fd = -1;
    if (fd >= 0 && ::close(fd) != 0 && !p.failed()) p.error = std::strerror(errno);
    if (p.failed()) return engine::Failure{p.error};
    return {};
}

}  // namespace platform

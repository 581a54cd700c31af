#include "sdl/PictureFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "render/TempFile.h"

namespace platform {

namespace {

// The stream the encoders write through: straight to the file, and the first failure is
// kept (every later write fails too, so the file never goes on after a hole).
struct Sink {
    int fd = -1;
    int error = 0;
};

Sink& sinkOf(SDL_RWops* rw) { return *static_cast<Sink*>(rw->hidden.unknown.data1); }

size_t SDLCALL sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Sink& sink = sinkOf(rw);
    if (sink.error == 0 && !TempFile::writeAll(sink.fd, data, size * count)) sink.error = errno ? errno : EIO;
    if (sink.error == 0) return count;
    SDL_SetError("%s", std::strerror(sink.error));
    return 0;
}

Sint64 SDLCALL sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    const int how = whence == RW_SEEK_SET ? SEEK_SET : whence == RW_SEEK_CUR ? SEEK_CUR : SEEK_END;
    const off_t at = ::lseek(sinkOf(rw).fd, off_t(offset), how);
    if (at < 0) SDL_SetError("%s", std::strerror(errno));
    return at;
}

Sint64 SDLCALL sinkSize(SDL_RWops* rw) {
    struct stat st {};
    return ::fstat(sinkOf(rw).fd, &st) == 0 ? Sint64(st.st_size) : -1;
}

size_t SDLCALL sinkRead(SDL_RWops*, void*, size_t, size_t) {
    SDL_SetError("a picture being written is not read");
    return 0;
}

int SDLCALL sinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);  // the file is closed by encode(), which looks at the close
    return 0;
}

// Encodes the picture into fd and closes it; a failure when the encoder, any write or the
// close failed.
engine::Status encode(SDL_Surface* surface, int fd, engine::CaptureFormat format) {
    Sink sink{fd};
    bool ok = false;
    std::string error;
    if (SDL_RWops* rw = SDL_AllocRW()) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &sink;
        rw->size = sinkSize;
        rw->seek = sinkSeek;
        rw->read = sinkRead;
        rw->write = sinkWrite;
        rw->close = sinkClose;
        ok = (format == engine::CaptureFormat::Png ? IMG_SavePNG_RW(surface, rw, 0)
                                                   : IMG_SaveJPG_RW(surface, rw, 0, 92)) == 0;
        SDL_RWclose(rw);
        if (sink.error) ok = false, error = std::strerror(sink.error);
        else if (!ok) error = SDL_GetError();
    } else {
        error = SDL_GetError();
    }
    if (::close(fd) != 0 && ok) ok = false, error = std::strerror(errno);
    if (!ok) return engine::Failure{error};
    return {};
}

}  // namespace

engine::Status PictureFile::write(SDL_Surface* surface, const std::string& file, engine::CaptureFormat format) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return engine::Failure{std::strerror(errno)};
    return encode(surface, fd, format);
}

engine::Result<std::string> PictureFile::writeAside(SDL_Surface* surface, const std::string& dir,
                                                    const std::string& hint, engine::CaptureFormat format) {
    std::string temp;
    const int fd = TempFile::create(dir, "." + hint + "-", ".part", temp);
    if (fd < 0) return engine::Failure{std::strerror(errno)};
    if (engine::Status written = encode(surface, fd, format); !written) {
        ::unlink(temp.c_str());
        return std::move(written).failure();
    }
    return temp;
}

engine::Status PictureFile::replace(SDL_Surface* surface, const std::string& file, engine::CaptureFormat format) {
    const std::filesystem::path path(file);
    const std::string dir = path.has_parent_path() ? path.parent_path().string() : ".";
    engine::Result<std::string> temp = writeAside(surface, dir, path.filename().string(), format);
    if (!temp) return std::move(temp).failure();
    // A rename replaces whatever has the name, a link itself rather than what it points to.
    if (::rename(temp->c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp->c_str());
        return engine::Failure{std::strerror(error)};
    }
    return {};
}

}  // namespace platform

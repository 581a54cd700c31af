#pragma once
// A capture bigger than the screen (T on the main menu: four times its size), made while the
// game goes on. The frame is recorded once, as it is when asked for; then, a frame of the game
// at a time, it is drawn one band of rows after the other by a renderer of its own, whose
// pictures are made on workers of its own (never the game's disk cache, so they push out none
// of the pictures the game draws) and never waited for: a band whose pictures are still being
// made is drawn again at the next frame. Each band drawn whole goes to a writer thread that
// encodes it as the next rows of a PNG (PngRows) in a file of its own beside the target, which
// is renamed over it once whole. So the game never stops for it, and neither the picture nor
// its pictures at that size are ever held whole.
#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ports/Renderer.h"
#include "ports/Result.h"
#include "sdl/RasterPool.h"
#include "sdl/SdlRenderer.h"

namespace platform {

class PngRows;

class ScreenCapture {
public:
    using DrawFrame = std::function<void(engine::Renderer&)>;

    ScreenCapture();
    // Draws and writes what is left (waiting for its pictures).
    ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // Records the frame that `draw` draws now, to be captured at w × h pixels into `file`;
    // a failure when a capture is under way or this one cannot start.
    engine::Status start(const DrawFrame& draw, int w, int h, const std::string& file);
    // One frame's share: the next band, when the writer has room for it, drawn with the
    // pictures made so far; kept when none was missing. Never waits for a picture.
    void step();
    // Until the file is written or given up (said in the log).
    bool busy() const { return busy_.load(std::memory_order_acquire); }
    // Draws the bands left, waiting for their pictures, and waits for the writer.
    void finish();

    // The rows a band has: about this many pixels each.
    static constexpr long long kBandPixels = 2'000'000;
    // Bands drawn and not yet written: at most this many wait for the writer.
    static constexpr size_t kBandsQueued = 2;
    // How long the capture waits for its pictures in all before it is given up (at four
    // times the screen's size every picture is made again, at that size).
    static constexpr double kPictureWait = 30;

    // The frame's draw calls in design space, the pictures they draw copied (a recorded
    // frame outlives the screen that drew it).
    class Recording;

private:
    void drawBand(double pictureWait);
    // A band's rows for the writer; null: the end of the picture, whole or not.
    void send(SDL_Surface* rows);
    static int writerMain(void* self);
    void write();
    // Waits for the writer (ending the picture where it stands) and lets go of everything.
    void end();
    void dropDrawing();

    std::unique_ptr<Recording> recording_;
    std::string file_, temp_;
    int w_ = 0, h_ = 0, bandRows_ = 0, nextRow_ = 0;
    int viewRow_ = -1;     // the band the renderer draws through
    Uint64 giveUpAt_ = 0;  // SDL_GetTicks64()
    SDL_Surface* band_ = nullptr;
    SDL_Renderer* soft_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<PngRows> png_;
    SDL_Thread* writer_ = nullptr;
    std::atomic<bool> busy_{false};

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<SDL_Surface*> queue_;  // for the writer
};

}  // namespace platform

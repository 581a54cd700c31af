#pragma once
// engine::Renderer on an SDL_Renderer: the 1920×1080 design space letterboxed into the
// renderer's real output pixels, a clip stack, pictures rasterized at exactly the pixel size
// they are drawn at (so every copy is 1:1) and text set in the game's fonts.
//
// The renderer keeps what it drew. A frame's draw calls are recorded as a display list and
// compared with the last frame's: only the rectangles where the two differ are cleared and
// drawn again, and a frame in which nothing changed draws nothing at all. Pictures a frame
// needs are made on worker threads (RasterPool, with its disk cache), pictures just outside
// the clip are made there ahead of need, and the text meanwhile on this thread. Textures are
// cached and evicted when they go unused.
//
// A group (a subtree drawn as one picture, engine::Renderer::beginGroup) that drew the same
// calls, relative to its place, in the last frame is composed once into a picture of its
// own, kept with the other pictures, and copied whole from then on: a still thumbnail of
// nine layers costs one copy per frame wherever it scrolls. While a group is new, changes
// from one frame to the next (a child moving or fading), is too big or its pictures are
// still being made, its calls are drawn as they are.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ports/Renderer.h"
#include "render/DisplayList.h"
#include "sdl/RasterPool.h"

namespace platform {

// Where the design space lands in the output pixels.
struct Letterbox {
    int outW = 1920, outH = 1080;  // output pixels
    float scale = 1;               // output pixels per design pixel
    float offsetX = 0, offsetY = 0;

    static Letterbox fit(int outW, int outH);
    SDL_Rect toPixels(const engine::Rect& r) const;
    // Where a picture lands: its size rounded on its own, so that a picture moving by
    // fractions of a pixel keeps one size (and one raster) wherever it is.
    SDL_Rect pictureToPixels(const engine::Rect& r) const;
    engine::Vec2 toDesign(float px, float py) const;
    SDL_Rect designArea() const { return toPixels({0, 0, engine::kDesignWidth, engine::kDesignHeight}); }
};

class SdlRenderer final : public engine::Renderer {
public:
    // How the output keeps its pixels from one frame to the next.
    enum class Output {
        Kept,       // an offscreen surface (headless, captures): drawn into directly
        Presented,  // a window, whose buffers are lost at each present: the frame is kept in a
                    // canvas texture that is copied to the window when something changed
    };

    // The pool makes the pictures; without one the renderer starts its own (no disk cache).
    explicit SdlRenderer(SDL_Renderer* renderer, Output output = Output::Kept,
                         std::shared_ptr<RasterPool> pool = nullptr);  // renderer not owned
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Starts recording a frame: reads the output size and resets the clip stack.
    void beginFrame();
    struct FrameResult {
        long long drawnPixels = 0;  // output pixels cleared and drawn again
        unsigned misses = 0;        // pictures the frame had to wait for (not in the texture cache)
        unsigned late = 0;          // of those, the ones still being made when it was drawn
        bool changed = false;       // something new to present
    };
    // How long a frame waits for the pictures it lacks; those not made by then are left out
    // of it and come in a later frame, so that no stuck or slow worker holds the game still.
    static constexpr double kFrameWait = 0.5;
    void setPictureWait(double seconds) { pictureWait_ = seconds; }
    // Makes what the frame lacks, then draws where it differs from the last one. With
    // Output::Presented the canvas is then copied to the window's buffer when `changed`;
    // presenting is the caller's.
    FrameResult endFrame();
    // The next frame is drawn whole (the output's pixels were lost or are not trusted).
    void redrawAll() { full_ = true; }
    // The frame last drawn is drawn again, whole, from the same calls: what a partial redraw
    // left must be exactly this (tests).
    void redrawWhole();
    // The window must be shown again though nothing changed (it was exposed).
    void showAgain() { showAgain_ = true; }

    void drawImage(const engine::Image& image, const engine::Rect& dst, float alpha) override;
    void fillRect(const engine::Rect& dst, engine::Color color) override;
    void drawText(std::string_view text, const engine::Rect& dst, const engine::TextStyle& style, float alpha) override;
    void pushClip(const engine::Rect& r) override;
    void popClip() override;
    bool beginGroup(const engine::Rect& bounds) override;
    void endGroup() override;

    // The textures are gone (SDL_RENDER_TARGETS_RESET / DEVICE_RESET): make them again.
    void dropTextures();

    const Letterbox& letterbox() const { return box_; }
    // The draw calls of the frame last drawn, in order.
    const std::vector<DrawCmd>& lastFrame() const { return last_; }
    SDL_Renderer* sdl() const { return renderer_; }
    RasterPool& pool() { return *pool_; }

    struct Stats {
        std::uint64_t imageHits = 0, imageMisses = 0, textHits = 0, textMisses = 0;
        std::uint64_t madeAhead = 0;  // pictures made before any frame needed them
        std::uint64_t fromDisk = 0;   // pictures read from the disk cache
        std::uint64_t groupsComposed = 0;  // pictures of groups made
        size_t textures = 0, bytes = 0;
    };
    Stats stats() const;
    // Cached textures may take this many bytes before the least recently used go.
    void setCacheBudget(size_t bytes) { budget_ = bytes; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;  // the texture's size
        bool opaque = false;
        size_t bytes = 0;
        std::uint64_t lastUsed = 0;
        std::uint64_t serial = 0;
    };
    // A picture at one pixel size. The image is identified by its address (images are shared
    // and kept by the resource store) with its path and size as a check.
    struct ImageKey {
        const engine::Image* image = nullptr;
        size_t bytes = 0;
        int w = 0, h = 0;
        bool operator==(const ImageKey&) const = default;
    };
    struct ImageKeyHash {
        size_t operator()(const ImageKey& k) const;
    };
    // A picture's texture holds only the part of it that is not transparent, at (offX, offY)
    // in the whole picture of fullW × fullH pixels: less to blend, less memory.
    struct ImageEntry : Entry {
        std::string path;
        int offX = 0, offY = 0, fullW = 0, fullH = 0;
        PixelRect core;  // its opaque rectangle, in the whole picture (Raster::coreX...)
    };
    // How a call of the frame is drawn: its texture, and the part of the output where its
    // pixels are opaque (copied without blending, and hiding what is under it).
    struct Drawing {
        SDL_Texture* texture = nullptr;
        PixelRect core;
    };
    // What a group drew, relative to its place: the key of its kept picture.
    struct GroupKey {
        std::uint64_t a = 0, b = 0;
        int w = 0, h = 0;
        bool operator==(const GroupKey&) const = default;
    };
    struct GroupKeyHash {
        size_t operator()(const GroupKey& k) const { return size_t(k.a); }
    };
    // A group as recorded: its calls are recorded_[first, end), in output pixels.
    struct Group {
        size_t first = 0, end = 0;
        PixelRect dst;      // the group's rectangle: its picture's place and size
        PixelRect visible;  // dst inside the clip around the group; empty when only near
        GroupKey key;
    };
    struct Pending {
        RasterPool::Ticket job;
        std::string path;
        bool wanted = false;  // a frame waited for it
    };
    // A draw call as recorded, before its texture is looked up.
    struct Recorded {
        DrawCmd cmd;
        const engine::Image* image = nullptr;  // pictures
        ImageKey key;
        size_t text = 0, textLength = 0;  // text: its place in textArena_
        int pixelSize = 0;
        engine::Color color;
        engine::TextAlign align = engine::TextAlign::Center;
        bool vcenter = true;
        SDL_Rect box{}, clip{};
        const GroupKey* group = nullptr;  // a group's kept picture (no image)
    };

    ImageKey keyFor(const engine::Image& image, int pw, int ph) const;
    bool nearScreen(const SDL_Rect& px) const;  // within half a screen of the output
    ImageEntry* findImage(const ImageKey& key, const engine::Image& image);
    RasterPool::Ticket request(const ImageKey& key, const engine::Image& image, RasterPool::Priority priority);
    // Turns finished jobs into textures: those a frame waits for, and of those made ahead as
    // many as fit in `aheadBytes` (the rest wait for a later frame, so a screen's first frames
    // do not upload everything that might come into view).
    void collectFinished(size_t aheadBytes);
    void store(const ImageKey& key, const Pending& pending);
    // The text laid out in a box of boxW × boxH output pixels (TextLayout: wrapped, shrunk or
    // cut to stay inside it).
    Entry* textTexture(std::string_view text, int pixelSize, engine::Color color, engine::TextAlign align, int boxW,
                       int boxH);
    std::string textKey(std::string_view text, int pixelSize, engine::Color color, engine::TextAlign align, int boxW,
                        int boxH) const;
    SDL_Texture* upload(const Raster& raster);
    // The picture of a call: an image's, or a group's kept picture; null when it has none
    // yet. pictureOf marks it used; peekPicture only looks.
    ImageEntry* pictureOf(const Recorded& r);
    const ImageEntry* peekPicture(const Recorded& r) const;
    Entry* textOf(const Recorded& r);
    // A recorded call as drawn: where its texture lands and what it covers; false when it
    // draws nothing.
    bool finish(const Recorded& r, Entry* text, DrawCmd& cmd, Drawing& drawing);
    static PixelRect coreOf(const ImageEntry& e, const DrawCmd& c);  // in output pixels, within c.visible
    // Gives the entry the raster's texture, size and measures; false when it cannot be uploaded.
    bool adopt(ImageEntry& e, const Raster& raster);
    GroupKey keyOf(const Group& g);
    // Groups become their kept pictures (made now for those that drew the same last frame,
    // as far as the frame's budget goes) or their calls, cut to where the group shows.
    void resolveGroups();
    bool compose(const Group& g);
    void resolve(FrameResult& result);
    PixelRect reach(const Recorded& r) const;  // the pixels a call can touch at most
    std::optional<PixelRect> opaqueArea(const Recorded& r) const;  // what it covers for sure
    std::vector<char> hiddenCalls() const;  // by call: covered whole by an opaque one above
    void replay(const std::vector<PixelRect>& damage);
    void draw(size_t call, const PixelRect& clip);
    void drawCall(const DrawCmd& c, const Drawing& drawing, const PixelRect& clip);
    bool ensureCanvas();
    // Drops every texture (all), or those unused for long and, over the budget with
    // `incoming` more bytes to come, the least recently used that this frame does not draw.
    void evict(bool all, size_t incoming = 0);
    PixelRect outputRect() const { return {0, 0, box_.outW, box_.outH}; }

    SDL_Renderer* renderer_;
    Output output_;
    std::shared_ptr<RasterPool> pool_;
    Letterbox box_;
    SDL_Texture* canvas_ = nullptr;  // Output::Presented: the frame as kept
    int canvasW_ = 0, canvasH_ = 0;
    bool full_ = true;
    bool showAgain_ = false;
    std::vector<SDL_Rect> clips_;

    std::unordered_map<ImageKey, ImageEntry, ImageKeyHash> images_;
    std::unordered_map<std::string, Entry> texts_;
    std::unordered_map<ImageKey, Pending, ImageKeyHash> pending_;
    std::vector<Drawing> drawings_;  // by call of current_, for drawing it
    std::unordered_map<GroupKey, ImageEntry, GroupKeyHash> groupPictures_;

    std::vector<Group> groups_;
    std::vector<GroupKey> lastGroups_;  // what the last frame's groups drew, sorted
    int groupDepth_ = 0;                // groups inside a group are part of it
    Letterbox outerBox_;                // the mapping around the open group
    std::string groupBytes_;            // scratch: a group's calls, for its key
    bool groupsFailed_ = false;         // no drawing into a texture here: groups stay calls

    std::vector<Recorded> recorded_;
    std::vector<std::pair<const engine::Image*, ImageKey>> ahead_;  // clipped out this frame
    std::string textArena_;
    std::vector<DrawCmd> last_, current_;

    std::uint64_t frame_ = 0;
    std::uint64_t serial_ = 0;
    size_t bytes_ = 0;
    size_t budget_ = size_t(48) << 20;
    double pictureWait_ = kFrameWait;
    Stats stats_;
};

}  // namespace platform

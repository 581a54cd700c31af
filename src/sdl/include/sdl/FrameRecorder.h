#pragma once
// A frame's draw calls as the engine makes them, recorded in output pixels before any
// texture is looked up: the letterbox maps each one, the clip stack cuts it, and a picture
// just outside the clip is noted to be made ahead of need. A group (a subtree drawn as one
// picture) records its calls placed from its own pixel corner and cut to itself, so that
// equal contents give an equal key wherever the group lands and whatever clips it. What is
// drawn scaled (pushScale: a press or hover shown) lands on its scaled pixels but keeps the
// pictures, and a group its key, of its own size: it is drawn from them, stretched.
#include <SDL2/SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ports/Renderer.h"
#include "render/DisplayList.h"
#include "sdl/Letterbox.h"

namespace platform {

// A picture at one pixel size. The image is identified by its address (images are shared and
// kept by the resource store) with its path and size as a check.
struct PictureKey {
    const engine::Image* image = nullptr;
    size_t bytes = 0;
    int w = 0, h = 0;
    bool operator==(const PictureKey&) const = default;
};
struct PictureKeyHash {
    size_t operator()(const PictureKey& k) const;
};

// What a group drew, relative to its place: the key of its kept picture.
struct GroupKey {
    std::uint64_t a = 0, b = 0;  // a hash of its calls
    int w = 0, h = 0;
    bool operator==(const GroupKey&) const = default;
    bool operator<(const GroupKey& o) const;
};
struct GroupKeyHash {
    size_t operator()(const GroupKey& k) const { return size_t(k.a); }
};

// A draw call as recorded.
struct RecordedCall {
    DrawCmd cmd;
    PictureKey key;                   // pictures
    size_t text = 0, textLength = 0;  // text: its place in the frame's text (FrameRecorder::text)
    int pixelSize = 0;
    engine::Color color;
    engine::TextAlign align = engine::TextAlign::Center;
    bool vcenter = true;
    SDL_Rect box{}, clip{};
    const GroupKey* group = nullptr;  // a group's kept picture (no image)
};

// A group as recorded: its calls are calls()[first, end).
struct RecordedGroup {
    size_t first = 0, end = 0;
    PixelRect dst;      // the group's rectangle: its picture's place and size, as its calls are placed
    PixelRect shown;    // where it is drawn: dst, or dst scaled (its calls then stretched to it)
    PixelRect visible;  // shown inside the clip around the group; empty when only near
    GroupKey key;
};

class FrameRecorder {
public:
    // Pictures are never rasterized larger than this on a side; bigger draws are stretched.
    static constexpr int kMaxRaster = 4096;

    // Starts a frame drawn through `box`, with nothing recorded.
    void begin(const Letterbox& box);

    void drawImage(const engine::Image& image, const engine::Rect& dst, float alpha);
    void fillRect(const engine::Rect& dst, engine::Color color);
    void drawText(std::string_view text, const engine::Rect& dst, const engine::TextStyle& style, float alpha);
    void pushClip(const engine::Rect& r);
    void popClip();
    bool beginGroup(const engine::Rect& bounds);
    void endGroup();
    void pushScale(const engine::Rect& around, float factor);
    void popScale();

    std::vector<RecordedCall>& calls() { return calls_; }
    const std::vector<RecordedCall>& calls() const { return calls_; }
    const std::vector<RecordedGroup>& groups() const { return groups_; }
    // Pictures not on screen but near it (an element sliding in, a panel's next rows).
    std::vector<PictureKey>& ahead() { return ahead_; }
    std::string_view text(const RecordedCall& call) const {
        return std::string_view(text_).substr(call.text, call.textLength);
    }

private:
    bool nearScreen(const SDL_Rect& px) const;  // within half a screen of the output
    GroupKey keyOf(const RecordedGroup& g);
    // Pixels as the scales in force show them.
    SDL_Rect scaled(const SDL_Rect& px) const;

    Letterbox box_;       // the mapping in force: the output's, or the open group's
    Letterbox outerBox_;  // the mapping around the open group
    std::vector<SDL_Rect> clips_;
    std::vector<RecordedCall> calls_;
    std::vector<RecordedGroup> groups_;
    int groupDepth_ = 0;  // groups inside a group are part of it
    struct Scale {
        double cx, cy, factor;  // about (cx, cy), in the pixels of the mapping it was pushed under
    };
    std::vector<Scale> scales_;       // outermost first
    std::vector<Scale> outerScales_;  // those around the open group, which its picture is drawn with
    std::vector<PictureKey> ahead_;
    std::string text_;        // every text call's text, one after the other
    std::string groupBytes_;  // scratch: a group's calls, for its key
};

}  // namespace platform

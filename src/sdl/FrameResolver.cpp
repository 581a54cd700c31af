#include "sdl/FrameResolver.h"

#include <algorithm>
#include <chrono>

#include "SdlRects.h"

namespace platform {

const PictureTexture* FrameResolver::pictureOf(const RecordedCall& r) {
    return r.group ? groups_.use(*r.group) : pictures_.use(r.key);
}

const PictureTexture* FrameResolver::peekPicture(const RecordedCall& r) const {
    return r.group ? groups_.peek(*r.group) : pictures_.peek(r.key);
}

PixelRect FrameResolver::reach(const RecordedCall& r) const {
    if (r.cmd.kind != DrawCmd::Kind::Text) return r.cmd.visible;
    return toPixelRect(intersect(r.box, r.clip));  // the text lies inside its box
}

std::optional<PixelRect> FrameResolver::opaqueArea(const RecordedCall& r) const {
    if (r.cmd.alpha != 255) return std::nullopt;
    if (r.cmd.kind == DrawCmd::Kind::Fill) return r.cmd.visible;
    if (r.cmd.kind != DrawCmd::Kind::Picture) return std::nullopt;
    const PictureTexture* e = peekPicture(r);
    if (!e || !e->texture) return std::nullopt;
    const PixelRect core = e->coreAt(r.cmd);
    if (core.empty()) return std::nullopt;
    return core;
}

std::vector<char> FrameResolver::hiddenCalls(const std::vector<RecordedCall>& calls, const PixelRect& output) const {
    // From the top down: a call is hidden when one opaque call above it covers it whole.
    std::vector<char> hidden(calls.size(), 0);
    std::vector<PixelRect> covers;  // the biggest few seen so far
    for (size_t i = calls.size(); i-- > 0;) {
        const PixelRect area = reach(calls[i]);
        hidden[i] = std::any_of(covers.begin(), covers.end(), [&](const PixelRect& c) { return c.contains(area); });
        if (hidden[i]) continue;
        const auto cover = opaqueArea(calls[i]);
        if (!cover || cover->area() * 64 < output.area()) continue;
        if (covers.size() < 8) {
            covers.push_back(*cover);
        } else {
            auto smallest = std::min_element(covers.begin(), covers.end(), [](const PixelRect& a, const PixelRect& b) {
                return a.area() < b.area();
            });
            if (smallest->area() < cover->area()) *smallest = *cover;
        }
    }
    return hidden;
}

FrameResolver::Resolved FrameResolver::resolve(FrameRecorder& frame, FramePainter& painter, const PixelRect& output,
                                               double wait) {
    Resolved result;
    pictures_.collectFinished(kAheadUploadBytes);
    groups_.resolve(frame, pictures_, texts_, output);
    const std::vector<RecordedCall>& calls = frame.calls();
    // The pictures this frame draws: waited for when missing, the workers making them.
    std::vector<RasterPool::Ticket> waitFor;
    std::vector<size_t> fresh;     // calls whose picture is missing and not asked for yet
    std::vector<size_t> underway;  // calls whose picture is being made (ahead, or late for an earlier frame)
    for (size_t i = 0; i < calls.size(); ++i) {
        const RecordedCall& r = calls[i];
        if (r.cmd.kind != DrawCmd::Kind::Picture || r.group) continue;  // a group's picture is at hand
        if (pictures_.use(r.key)) {
            ++hits_;
            continue;
        }
        auto sameKey = [&](size_t f) { return calls[f].key == r.key; };
        auto& list = pictures_.underway(r.key) ? underway : fresh;
        if (std::any_of(list.begin(), list.end(), sameKey)) {
            ++hits_;  // drawn twice in this frame: one picture
            continue;
        }
        list.push_back(i);
    }
    // Pictures just out of sight are kept too (and made, below, if missing).
    std::vector<const PictureKey*> unmade;
    for (const PictureKey& key : frame.ahead())
        if (!pictures_.use(key) && !pictures_.underway(key)) unmade.push_back(&key);
    // Room first, so that a new screen's pictures do not pile up on the last one's: what this
    // frame draws or keeps in reach is marked used by now and stays.
    size_t incoming = 0;
    for (size_t f : fresh) incoming += size_t(calls[f].key.w) * size_t(calls[f].key.h) * 4;
    if (incoming) budget_.makeRoom(incoming);
    // A big new picture above missing ones it may cover whole (an interstitial over a screen)
    // is made first: when it is opaque, what it hides is made ahead rather than waited for.
    std::vector<RasterPool::Ticket> covering;
    std::vector<char> asked(calls.size(), 0), missing(calls.size(), 0);
    for (size_t i : fresh) missing[i] = 1;
    for (size_t i : underway) missing[i] = 1;
    for (size_t f : fresh) {
        const PixelRect area = calls[f].cmd.visible;
        if (area.area() * 4 < output.area() || calls[f].cmd.alpha != 255) continue;
        bool coversSome = false;
        for (size_t j = 0; j < f && !coversSome; ++j) coversSome = missing[j] && area.contains(reach(calls[j]));
        if (!coversSome) continue;
        covering.push_back(pictures_.request(calls[f].key, RasterPool::Priority::Now));
        asked[f] = 1;
    }
    // The text is set here meanwhile: the fonts belong to this thread.
    std::vector<const KeptTexture*> texts;
    for (const RecordedCall& r : calls)
        if (r.cmd.kind == DrawCmd::Kind::Text) texts.push_back(&texts_.use(frame, r));
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(wait));
    auto collect = [this] { pictures_.collectFinished(0); };
    if (!covering.empty()) pictures_.pool().wait(covering, collect, deadline);
    const std::vector<char> hidden = hiddenCalls(calls, output);
    for (size_t u : underway)
        if (!hidden[u]) waitFor.push_back(pictures_.want(calls[u].key));  // else it goes on being made ahead
    for (size_t f : fresh) {
        if (asked[f]) continue;
        if (hidden[f]) pictures_.request(calls[f].key, RasterPool::Priority::Ahead);
        else waitFor.push_back(pictures_.request(calls[f].key, RasterPool::Priority::Now));
    }
    for (const PictureKey* key : unmade)
        if (!pictures_.underway(*key)) pictures_.request(*key, RasterPool::Priority::Ahead);
    // Each picture becomes a texture as soon as it is made, so that its raster is gone
    // before the rest are done.
    if (!waitFor.empty()) pictures_.pool().wait(waitFor, collect, deadline);
    result.misses = static_cast<unsigned>(waitFor.size() + covering.size());
    collect();  // those that came in after the waits ended
    misses_ += waitFor.size() + covering.size();

    // What is hidden under an opaque call is not drawn either.
    painter.startFrame();
    size_t text = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        const RecordedCall& r = calls[i];
        const KeptTexture* textEntry = r.cmd.kind == DrawCmd::Kind::Text ? texts[text++] : nullptr;
        if (hidden[i]) continue;
        DrawCmd cmd;
        FramePainter::Drawing drawing;
        const PictureTexture* picture = r.cmd.kind == DrawCmd::Kind::Picture ? pictureOf(r) : nullptr;
        if (!FramePainter::place(r, picture, textEntry, cmd, drawing)) {
            // A picture with no entry at all is still being made (a broken one has an empty entry).
            result.late += r.cmd.kind == DrawCmd::Kind::Picture && !peekPicture(r);
            continue;
        }
        painter.add(cmd, drawing);
    }
    return result;
}

}  // namespace platform

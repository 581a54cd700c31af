#include "render/DisplayList.h"

// Compiled in (see the CMakeLists.txt of render).
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <unordered_map>

namespace platform {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    const int l = std::max(x, o.x), t = std::max(y, o.y);
    const int r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
}

PixelRect PixelRect::unite(const PixelRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    const int l = std::min(x, o.x), t = std::min(y, o.y);
    const int r = std::max(x + w, o.x + o.w), b = std::max(y + h, o.y + o.h);
    return {l, t, r - l, b - t};
}

bool PixelRect::contains(const PixelRect& o) const {
    return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
}

std::uint64_t DrawCmd::hash() const {
    auto pair = [](int hi, int lo) { return std::uint64_t(std::uint32_t(hi)) << 32 | std::uint32_t(lo); };
    const std::uint64_t flags = std::uint64_t(kind) | std::uint64_t(alpha) << 8 | std::uint64_t(blend) << 16 |
                                std::uint64_t(exact) << 17;
    const std::uint64_t words[6] = {
        flags, source, pair(dst.x, dst.y), pair(dst.w, dst.h), pair(visible.x, visible.y), pair(visible.w, visible.h)};
    return XXH3_64bits(words, sizeof words);
}

namespace {

// Indexes (into `pairs`) of a longest run of pairs whose first members increase; the pairs
// come ordered by their second member, so the run is a common subsequence of both lists.
std::vector<size_t> longestIncreasing(const std::vector<std::pair<size_t, size_t>>& pairs) {
    std::vector<size_t> tails;  // tails[k]: pair ending the best run of length k+1
    std::vector<size_t> prev(pairs.size(), SIZE_MAX);
    for (size_t i = 0; i < pairs.size(); ++i) {
        auto at = std::lower_bound(tails.begin(), tails.end(), pairs[i].first,
                                   [&](size_t t, size_t v) { return pairs[t].first < v; });
        if (at != tails.begin()) prev[i] = *(at - 1);
        if (at == tails.end()) tails.push_back(i);
        else *at = i;
    }
    std::vector<size_t> run;
    for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = prev[i]) run.push_back(i);
    std::reverse(run.begin(), run.end());
    return run;
}

bool overlaps(const PixelRect& a, const PixelRect& b) { return !a.intersect(b).empty(); }

// Two rectangles are drawn as one when they overlap or their box wastes little.
bool worthMerging(const PixelRect& a, const PixelRect& b) {
    return overlaps(a, b) || a.unite(b).area() <= a.area() + b.area() + 4096;
}

}  // namespace

void DisplayList::merge(std::vector<PixelRect>& rects, size_t maxRects) {
    std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
    if (rects.size() > 256) {  // a frame that changed everywhere: one box
        PixelRect all;
        for (const auto& r : rects) all = all.unite(r);
        rects.assign(1, all);
        return;
    }
    for (;;) {
        bool merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                if (worthMerging(rects[i], rects[j])) {
                    rects[i] = rects[i].unite(rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
        if (merged) continue;
        if (rects.size() <= std::max<size_t>(maxRects, 1)) return;
        // Too many: join the two whose box adds the least.
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                long long extra = rects[i].unite(rects[j]).area() - rects[i].area() - rects[j].area();
                if (best < 0 || extra < best) best = extra, bi = i, bj = j;
            }
        rects[bi] = rects[bi].unite(rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

std::vector<PixelRect> DisplayList::damage(const std::vector<DrawCmd>& before, const std::vector<DrawCmd>& after,
                                           const PixelRect& bounds, size_t maxRects) {
    const size_t n = before.size(), m = after.size();
    size_t p = 0;
    while (p < n && p < m && before[p] == after[p]) ++p;
    size_t s = 0;
    while (s < n - p && s < m - p && before[n - 1 - s] == after[m - 1 - s]) ++s;
    if (p + s == n && p + s == m) return {};

    // Pair equal calls of the two middles, each with its first unpaired equal in order.
    std::unordered_map<std::uint64_t, std::vector<size_t>> waiting;
    for (size_t i = p; i < n - s; ++i) waiting[before[i].hash()].push_back(i);
    std::vector<char> pairedBefore(n, 0), pairedAfter(m, 0);
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t j = p; j < m - s; ++j) {
        auto it = waiting.find(after[j].hash());
        if (it == waiting.end()) continue;
        auto& list = it->second;
        auto hit = std::find_if(list.begin(), list.end(), [&](size_t i) { return before[i] == after[j]; });
        if (hit == list.end()) continue;
        pairs.push_back({*hit, j});
        list.erase(hit);
    }
    // The pairs that keep their order are left alone; the others moved in the stacking order.
    for (size_t k : longestIncreasing(pairs)) {
        pairedBefore[pairs[k].first] = 1;
        pairedAfter[pairs[k].second] = 1;
    }
    std::vector<PixelRect> rects;
    for (size_t i = p; i < n - s; ++i)
        if (!pairedBefore[i]) rects.push_back(before[i].visible.intersect(bounds));
    for (size_t j = p; j < m - s; ++j)
        if (!pairedAfter[j]) rects.push_back(after[j].visible.intersect(bounds));
    merge(rects, maxRects);

    // A call that is scaled as it is copied samples its texture by where the copy starts, so
    // it is redrawn whole wherever any of it is redrawn.
    for (int round = 0; round < 4; ++round) {
        bool grew = false;
        for (const DrawCmd& c : after) {
            if (c.exact) continue;
            const PixelRect v = c.visible.intersect(bounds);
            for (PixelRect& r : rects)
                if (overlaps(r, v) && !r.contains(v)) r = r.unite(v), grew = true;
        }
        if (!grew) break;
        merge(rects, maxRects);
    }
    long long total = 0;
    for (const auto& r : rects) total += r.area();
    if (total * 10 >= bounds.area() * 6) return {bounds};
    return rects;
}

}  // namespace platform

// The texture caches under one budget: short of room, the caches give way in their order
// (the renderer's: groups' pictures, text, pictures), each least recently drawn first, down
// to three quarters of the budget, and no texture drawn in the frame being made ever goes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "sdl/TextureBudget.h"
#include "sdl/TextureCache.h"

using Cache = platform::TextureCache<std::string, platform::KeptTexture>;

TEST(TextureBudget, ShortOfRoomTheCachesGiveWayInOrderEachLeastRecentlyDrawnFirst) {
    struct Case {
        size_t incoming;
        std::set<std::string> left;
    };
    const Case cases[] = {
        {0, {"p1", "t1", "g1", "g2", "p2", "t2", "g3"}},  // at the limit: nothing goes
        {10, {"p1", "t1", "g2", "p2", "t2", "g3"}},       // the oldest group's picture is enough
        {400, {"p1", "p2", "t2", "g3"}},                  // every older group's, then the old text
        {800, {"p2", "t2", "g3"}},                        // all but what this frame draws
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("incoming " + std::to_string(c.incoming));
        platform::TextureBudget budget;
        budget.setLimit(1000);
        Cache groups(budget, 300), texts(budget, 300), pictures(budget, 300);
        budget.setOrder({&groups, &texts, &pictures});
        std::map<std::string, size_t> sizes;
        auto keep = [&](Cache& cache, const char* name, size_t bytes) {
            platform::KeptTexture t;
            t.bytes = bytes;
            cache.keep(name, std::move(t));
            sizes[name] = bytes;
        };
        budget.nextFrame();
        keep(pictures, "p1", 100);  // the oldest of all
        budget.nextFrame();
        keep(texts, "t1", 50);
        keep(groups, "g1", 300);
        budget.nextFrame();
        keep(groups, "g2", 300);
        budget.nextFrame();
        keep(pictures, "p2", 100);
        keep(texts, "t2", 50);
        keep(groups, "g3", 100);
        ASSERT_EQ(budget.bytes(), 1000u);

        budget.makeRoom(c.incoming);
        std::set<std::string> left;
        size_t leftBytes = 0;
        for (const auto& [name, bytes] : sizes)
            for (const Cache* cache : {&groups, &texts, &pictures})
                if (cache->peek(name)) left.insert(name), leftBytes += bytes;
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(budget.bytes(), leftBytes);
    }
}

#pragma once
// The store of a player with many looks, for the gallery's benchmarks (bench_gallery, and
// bench_game's idle gallery and `--seed-gallery` for window_idle.sh).
#include <string>

#include "ports/Prefs.h"

namespace bench {

// `count` stored looks made of the catalogue's items, each with up to three stickers, in one
// transaction; false when the store did not keep them.
inline bool seedLooks(engine::Prefs& p, int count) {
    engine::Prefs::Transaction tx(p);
    p.setInt("numOfHero", count);
    for (int n = 1; n <= count; ++n) {
        const std::string r = std::to_string(n);
        // GCC 12 optimizing sees an overlap in std::string's inlined copy that cannot happen (-Wrestrict).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        auto pick = [&](const char* prefix, int of, int salt) { return prefix + std::to_string(1 + (n * salt) % of); };
#pragma GCC diagnostic pop
        p.setString("BODY" + r, pick("body", 6, 1));
        if (n % 3 == 0) {
            p.setString("DRESS" + r, pick("d", 10, 7));
        } else {
            p.setString("SHIRT" + r, pick("sh", 8, 5));
            p.setString("PANT" + r, pick("p", 8, 3));
        }
        p.setString("SHOE" + r, pick("s", 8, 11));
        p.setString("HAIR" + r, pick("h", 10, 13));
        if (n % 2) p.setString("BAG" + r, pick("b", 6, 17));
        if (n % 4 == 1) p.setString("NECKLACE" + r, pick("n", 6, 19));
        p.setString("BG" + r, pick("bk", 6, 23));
        const int extras = n % 4;
        if (extras) p.setInt("EXTRA_CT" + r, extras);
        for (int i = 0; i < extras; ++i) {
            const std::string id = r + "_ID_" + std::to_string(i);
            p.setString("EXTRA_SP" + id, pick("e", 12, 29 + i));
            p.setFloat("EXTRA_POSX" + id, float(100 * i - 300));
            p.setFloat("EXTRA_POSY" + id, float(-80 * i));
            p.setFloat("EXTRA_POSZ" + id, 0);
        }
    }
    return tx.commit();
}

}  // namespace bench

#include "sdl/TextureBudget.h"

namespace platform {

size_t TextureBudget::bytes() const {
    size_t total = 0;
    for (const Cache* c : caches_) total += c->bytes();
    return total;
}

size_t TextureBudget::textures() const {
    size_t total = 0;
    for (const Cache* c : caches_) total += c->count();
    return total;
}

void TextureBudget::sweep() {
    for (Cache* c : caches_) c->sweep();
}

void TextureBudget::makeRoom(size_t incoming) {
    if (bytes() + incoming <= limit_) return;
    sweep();
    size_t total = bytes() + incoming;
    if (total <= limit_) return;
    const size_t goal = limit_ * 3 / 4;
    for (Cache* c : caches_) {
        if (total <= goal) return;
        total -= c->shed(total - goal);
    }
}

void TextureBudget::clear() {
    for (Cache* c : caches_) c->clear();
}

}  // namespace platform

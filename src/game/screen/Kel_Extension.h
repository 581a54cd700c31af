#pragma once
// The scene-controller registry: remembers each screen's controller as that screen starts,
// so that a reward granted from outside a screen (a rewarded video, the review link) can
// reach the character selection through FreeUnlock.
#include <string>

#include "core/Component.h"
#include "core/Context.h"

namespace game {

class Kel_Extension : public engine::ComponentOf<Kel_Extension> {
public:
    static constexpr const char* kTypeName = "Kel_Extension";
    ~Kel_Extension() override;
    static Kel_Extension* Instance() { return instance(); }

    // One slot per screen: the controller found the last time that screen registered.
    // A slot is never cleared; it may name a controller whose screen has been left, so it
    // is only ever compared, never followed, unless it is the current screen's own.
    engine::Component *scMainMenu = nullptr, *scCharSelect = nullptr, *scGarbSelect = nullptr, *scAcceSelect = nullptr,
                      *scCompleted = nullptr, *scGallery = nullptr, *scGetCoin = nullptr, *scShowHero = nullptr;

    void RegisterCurrentScene();
    void FreeUnlock();

    void awake() override;
    void start() override;

private:
    // Kept in the game context: each run has its own.
    static Kel_Extension*& instance() { return engine::Context::current().instance<Kel_Extension>(); }
};

}  // namespace game

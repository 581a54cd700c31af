#pragma once
// The promotion descriptor: a small JSON document fetched once per run from DescriptorUrl,
// whose member "EnableReviewReward" switches the review reward on. While it is on, the review
// button opens the game's page in the app store and grants the character selection's free
// unlock. The run state is the game context's: the download starts when the run's first object
// is created and again only after a failed one.
#include <cstddef>
#include <string>

#include "core/Component.h"
#include "core/Routine.h"
#include "game/rewards/CrossPromoDescriptor.h"
#include "ports/Result.h"

namespace engine {
class Engine;
}

namespace game {

class Kel_ConfigJson : public engine::ComponentOf<Kel_ConfigJson> {
public:
    static constexpr const char* kTypeName = "Kel_ConfigJson";
    static constexpr const char* KEY_ENABLED_REVIEW = "EnableReviewReward";
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    std::string DescriptorUrl;   // the descriptor's address, a setting of the scene data
    double timeoutSeconds = 10;  // the whole request, connection included

    // What every object of the run shares, kept in the game context.
    struct RunState {
        std::string Id = "com.glimmersquad.game";  // the game's identifier in the app store
        std::string urlOverride;                   // an address that replaces DescriptorUrl (--descriptor-url)
        bool AdShown = false;                      // a download was started in this run and has not failed
        bool bCanGotoLink = false;                 // this run's descriptor turned the review reward on
    };
    static RunState& run();

    // The review button: opens the store page and completes the free unlock, while the review
    // reward is on; nothing otherwise. Works in any screen.
    static void GotoLink(engine::Engine& engine);
    // The descriptor in a document, or why not when the text is not a JSON object. The member
    // is read as text (a bare true and "true" alike): "true" or "false" in any letter case,
    // white space around allowed, give that value; any other non-empty text (a number, 0
    // included, or null) gives true; empty text or no member false.
    static engine::Result<CrossPromoDescriptor> ParseResponse(const std::string& json);

    void bind(engine::Binder& b) override;
    void awake() override;
    void onDestroy() override;

private:
    engine::Routine Download();
    void HandleResponse(const std::string& body);
    bool downloading_ = false;
};

}  // namespace game

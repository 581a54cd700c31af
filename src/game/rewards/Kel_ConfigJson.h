#pragma once
// The promotion descriptor: a small JSON document fetched once per run from DescriptorUrl,
// whose member "EnableReviewReward" switches the review reward on. While it is on, the review
// button opens the game's page in the app store and grants the character selection's free
// unlock. The run state is static: the download starts when the first object is created and
// again only after a failed one.
#include <cstddef>
#include <optional>
#include <string>

#include "core/Component.h"
#include "core/Routine.h"
#include "game/rewards/CrossPromoDescriptor.h"

namespace engine { class Engine; }

namespace game {

class Kel_ConfigJson : public engine::ComponentOf<Kel_ConfigJson> {
public:
    static constexpr const char* kTypeName = "Kel_ConfigJson";
    static constexpr const char* KEY_ENABLED_REVIEW = "EnableReviewReward";
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    std::string DescriptorUrl;      // the descriptor's address, a setting of the scene data
    double timeoutSeconds = 10;     // the whole request, connection included
    static std::string Id;          // the game's identifier in the app store
    static std::string urlOverride;  // an address that replaces DescriptorUrl (--descriptor-url)

    // Run state.
    static bool AdShown;       // a download was started in this run and has not failed
    static bool bCanGotoLink;  // this run's descriptor turned the review reward on

    // The review button: opens the store page and completes the free unlock, while the review
    // reward is on; nothing otherwise. Works in any screen.
    static void GotoLink(engine::Engine& engine);
    // The descriptor in a document, or nothing (with `error` saying why) when the text is not
    // a JSON object. The member is read as text (a bare true and "true" alike): "true" or
    // "false" in any letter case, white space around allowed, give that value; any other
    // non-empty text (a number, 0 included, or null) gives true; empty text or no member false.
    static std::optional<CrossPromoDescriptor> ParseResponse(const std::string& json, std::string& error);
    // A new run (tests).
    static void resetRunState();

    void bind(engine::Binder& b) override;
    void awake() override;
    void onDestroy() override;

private:
    engine::Routine Download();
    void HandleResponse(const std::string& body);
    bool downloading_ = false;
};

}  // namespace game

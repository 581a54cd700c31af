#include "game/rewards/Kel_ConfigJson.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "core/Binder.h"
#include "core/Context.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "game/screen/Kel_Extension.h"
#include "ports/Services.h"
#include "ports/WebRequest.h"

namespace game {

using engine::Log;

namespace {


bool flagFromText(const std::string& text) {
    auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    std::string word = first < last ? std::string(first, last) : std::string();
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    if (word == "true") return true;
    if (word == "false") return false;
    return !text.empty();
}

// A member's value read as the text that a JSON reader keeping every value as text gives:
// only a string or a boolean can be "true", "false" or empty; the text of a number, null, an
// array or an object is none of them, so it is true without being written out (which would
// go down a deeply nested value on the stack).
bool flagFromValue(const nlohmann::json& v) {
    if (v.is_string()) return flagFromText(v.get<std::string>());
    if (v.is_boolean()) return v.get<bool>();
    return true;
}

}  // namespace

Kel_ConfigJson::RunState& Kel_ConfigJson::run() { return engine::Context::current().get<RunState>(); }

void Kel_ConfigJson::bind(engine::Binder& b) {
    b.prop("DescriptorUrl", DescriptorUrl, engine::Need::Required);
    b.prop("timeoutSeconds", timeoutSeconds);
    b.prop("Id", run().Id);
    b.handler("GotoLink", [this](engine::Node&) { GotoLink(engine()); });
}

void Kel_ConfigJson::awake() {
    if (!run().AdShown) startRoutine(Download());
}

void Kel_ConfigJson::onDestroy() {
    // A download that ends unanswered with its screen counts as failed: the next object retries.
    if (downloading_) run().AdShown = false;
    downloading_ = false;
}

engine::Routine Kel_ConfigJson::Download() {
    run().AdShown = true;  // before the request goes out: an object made meanwhile starts none
    std::string error, body;
    engine::Services* services = engine().services();
    engine::WebClient* web = services ? services->webClient() : nullptr;
    if (!web) {
        error = "no web requests on this device";
    } else {
        downloading_ = true;
        engine::WebRequestOptions options;
        options.timeoutSeconds = timeoutSeconds;
        options.maxBodyBytes = kMaxBodyBytes;
        const std::string& url = run().urlOverride.empty() ? DescriptorUrl : run().urlOverride;
        std::unique_ptr<engine::WebRequest> request = web->get(url, options);
        while (!request->poll()) co_await engine::nextFrame();
        downloading_ = false;
        error = request->error();
        body = request->text();
    }
    if (!error.empty()) {
        run().AdShown = false;  // the next object made in this run tries again
        Log::line("CrossPromo: WWW error: " + error);
        co_return;
    }
    Log::line("CrossPromo: Descriptor downloaded");
    HandleResponse(body);
}

void Kel_ConfigJson::HandleResponse(const std::string& body) {
    engine::Result<CrossPromoDescriptor> descriptor = ParseResponse(body);
    if (!descriptor) {
        Log::line("CrossPromo: the descriptor could not be read: " + descriptor.error());
        return;
    }
    if (descriptor->EnableReviewReward) run().bCanGotoLink = true;
    Log::line(std::string("EnableReviewReward is ") + (descriptor->EnableReviewReward ? "True" : "False"));
}

engine::Result<CrossPromoDescriptor> Kel_ConfigJson::ParseResponse(const std::string& json) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return engine::Failure{"not valid JSON"};
    if (!doc.is_object()) return engine::Failure{std::string("a JSON ") + doc.type_name() + ", not an object"};
    CrossPromoDescriptor d;
    if (auto it = doc.find(KEY_ENABLED_REVIEW); it != doc.end()) d.EnableReviewReward = flagFromValue(*it);
    return d;
}

void Kel_ConfigJson::GotoLink(engine::Engine& engine) {
    if (!run().bCanGotoLink) return;
    const std::string link = "market://details?id=" + run().Id;
    Log::line(link);
    if (engine::Services* services = engine.services())
        if (const engine::Status opened = services->openUrl(link); !opened) Log::line(opened.error());
    // The unlock does not wait for the store page, nor for a review.
    if (Kel_Extension* ext = Kel_Extension::Instance()) ext->FreeUnlock();
}

}  // namespace game

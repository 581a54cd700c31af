/*
 * Drives a single audio source from two inputs: the clip a scene asks for and the player's on/off
 * choice. playClip() changes the clip, and the public switches all go through switchMusic(), which
 * acts on the source and stores a changed choice. musicOn_ and clipWaiting_ link the two, so a
 * clip chosen in silence starts properly later. The first copy to wake owns the source and stays
 * across scene loads.
 */
#include "game/shell/Kel_MusicControl.h"

#include "core/AudioSourceComponent.h"
#include "core/Binder.h"
#include "core/Engine.h"
#include "game/Automation.h"
#include "ports/Prefs.h"

namespace game {

Kel_MusicControl::~Kel_MusicControl() {
    // A spare copy being destroyed must leave the registered player in place.
    if (instance() == this) instance() = nullptr;
}

void Kel_MusicControl::bind(engine::Binder& b) {
    b.prop("mainMusic", mainMusic, engine::Need::Required);
    b.prop("compMusic", compMusic, engine::Need::Required);
    b.handler("PlayMainMusic", [this](engine::Node&) { PlayMainMusic(); });
    b.handler("PlayCompMusic", [this](engine::Node&) { PlayCompMusic(); });
    b.handler("ToggleMusic", [this](engine::Node&) { ToggleMusic(); });
    b.handler("pauseMusic", [this](engine::Node&) { pauseMusic(); });
    b.handler("UnpauseMusic", [this](engine::Node&) { UnpauseMusic(); });
}

void Kel_MusicControl::awake() {
    if (instance()) return;  // a later copy does nothing
    instance() = this;
    // Without an audio source on the node, source() stays null, and the play and switch calls do
    // nothing.
    audioSource = node().get<engine::AudioSourceComponent>();
    if (audioSource) audioSource->source().setLoop(true);
    engine().dontDestroyOnLoad(node());
    musicOn_ = engine().prefs().getInt(kMusicOnKey, 1) != 0;
}

engine::AudioSource* Kel_MusicControl::source() const { return audioSource ? &audioSource->source() : nullptr; }

void Kel_MusicControl::playClip(const std::string& clip) {
    engine::AudioSource* s = source();
    if (!s || s->clip() == clip) return;  // the same clip goes on (or stays off)
    s->setClip(clip);
    // Say the main music is paused and a screen asks for the other clip: the clip is set but
    // silent, and this flag makes the next switch-on call play() rather than unPause().
    clipWaiting_ = !musicOn_;
    if (musicOn_) s->play();
}

void Kel_MusicControl::PlayMainMusic() { playClip(mainMusic); }
void Kel_MusicControl::PlayCompMusic() { playClip(compMusic); }

void Kel_MusicControl::switchMusic(bool on) {
    engine::AudioSource* s = source();
    if (!s) return;
    if (!on) {
        s->pause();
    } else if (clipWaiting_) {
        // Cleared so that a later off and on resumes the clip where it was paused instead of
        // restarting it.
        clipWaiting_ = false;
        s->play();
    } else {
        s->unPause();
    }
    // The source has been acted on by now even if the choice is unchanged; only the write to the
    // store is skipped.
    if (on == musicOn_) return;
    musicOn_ = on;
    // A store that cannot keep it has said so in the log; the choice holds for this run.
    engine().prefs().setInt(kMusicOnKey, on ? 1 : 0);
}

void Kel_MusicControl::ToggleMusic() {
    engine::AudioSource* s = source();
    // Decided by what the source is doing, not by musicOn_: if the choice is on but nothing plays,
    // a press tries to start the music.
    if (s) switchMusic(!s->isPlaying());
}

void Kel_MusicControl::pauseMusic() { switchMusic(false); }
void Kel_MusicControl::UnpauseMusic() { switchMusic(true); }

void Kel_MusicControl::registerAutomation() {
    Automation::addDumpMember("music", [](engine::Engine&) -> nlohmann::json {
        // Looked up at each dump, so the callback holds no pointer to a player that may be gone.
        const Kel_MusicControl* music = Instance();
        const engine::AudioSource* s = music ? music->source() : nullptr;
        if (!s) return nullptr;
        return {{"clip", s->clip()}, {"playing", s->isPlaying()}, {"on", music->musicOn()}};
    });
}

}  // namespace game

/*
 * Plays music through one looping source that outlives scene loads, and changes the clip only when
 * a different one is asked for, so a track runs on from screen to screen. awake() has to claim the
 * instance and find the source first; until then playback requests do nothing.
 */
#include "game/shell/Kel_MusicControl.h"

#include "core/AudioSourceComponent.h"
#include "core/Binder.h"
#include "core/Engine.h"

namespace game {

Kel_MusicControl::~Kel_MusicControl() {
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
    audioSource = node().get<engine::AudioSourceComponent>();
    if (audioSource) audioSource->source().setLoop(true);
    engine().dontDestroyOnLoad(node());
}

// A later copy leaves awake() before audioSource is set, so its own handlers get null here and
// have no effect.
engine::AudioSource* Kel_MusicControl::source() const { return audioSource ? &audioSource->source() : nullptr; }

void Kel_MusicControl::playClip(const std::string& clip) {
    engine::AudioSource* s = source();
    // Asking for the current clip neither restarts it nor ends a pause, so music paused by the
    // player stays paused when a scene start asks for the same track.
    if (!s || s->clip() == clip) return;  // the same clip goes on (or stays paused)
    s->setClip(clip);
    s->play();
}

void Kel_MusicControl::PlayMainMusic() { playClip(mainMusic); }
void Kel_MusicControl::PlayCompMusic() { playClip(compMusic); }

void Kel_MusicControl::ToggleMusic() {
    engine::AudioSource* s = source();
    if (!s) return;
    if (s->isPlaying()) s->pause();
    else s->unPause();
}

void Kel_MusicControl::pauseMusic() {
    if (auto* s = source()) s->pause();
}

void Kel_MusicControl::UnpauseMusic() {
    if (auto* s = source()) s->unPause();
}

}  // namespace game

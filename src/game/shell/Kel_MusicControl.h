#pragma once
// The one music player: a looping audio source with the main and the completion music.
// Scene starts ask it for the clip that fits; the main menu's music button pauses it.
#include <string>

#include "core/Component.h"
#include "core/Context.h"

namespace engine {
class AudioSource;
class AudioSourceComponent;
}  // namespace engine

namespace game {

class Kel_MusicControl : public engine::ComponentOf<Kel_MusicControl> {
public:
    static constexpr const char* kTypeName = "Kel_MusicControl";
    ~Kel_MusicControl() override;
    static Kel_MusicControl* Instance() { return instance(); }

    std::string mainMusic, compMusic;

    void PlayMainMusic();
    void PlayCompMusic();
    void ToggleMusic();
    void pauseMusic();
    void UnpauseMusic();
    // Null until the player has its audio source.
    engine::AudioSource* source() const;

    void bind(engine::Binder& b) override;
    void awake() override;

private:
    void playClip(const std::string& clip);
    engine::AudioSourceComponent* audioSource = nullptr;
    // Kept in the game context: each run has its own.
    static Kel_MusicControl*& instance() { return engine::Context::current().instance<Kel_MusicControl>(); }
};

}  // namespace game

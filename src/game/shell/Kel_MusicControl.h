#pragma once
// The one music player: a looping audio source with the main and the completion music.
// Scene starts ask it for the clip that fits; the main menu's music button switches it off
// and on. The player's choice is kept in the store under "musicOn" (1 or 0; a store without
// it plays music), so music switched off stays off on every screen and after a restart.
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
    static constexpr const char* kMusicOnKey = "musicOn";
    ~Kel_MusicControl() override;
    static Kel_MusicControl* Instance() { return instance(); }

    std::string mainMusic, compMusic;

    void PlayMainMusic();
    void PlayCompMusic();
    // Switches the music off when it plays, else on; the choice is stored.
    void ToggleMusic();
    void pauseMusic();
    void UnpauseMusic();
    // Null until the player has its audio source.
    engine::AudioSource* source() const;
    // The player's choice: music on (as on a store that holds none) or off.
    bool musicOn() const { return musicOn_; }

    // The dump's "music": the clip and whether it plays.
    static void registerAutomation();

    void bind(engine::Binder& b) override;
    void awake() override;

private:
    void playClip(const std::string& clip);
    void switchMusic(bool on);
    engine::AudioSourceComponent* audioSource = nullptr;
    bool musicOn_ = true;
    // The clip was set while the music was off: switched on, it starts from its beginning.
    bool clipWaiting_ = false;
    // Kept in the game context: each run has its own.
    static Kel_MusicControl*& instance() { return engine::Context::current().instance<Kel_MusicControl>(); }
};

}  // namespace game

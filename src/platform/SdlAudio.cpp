#include "platform/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/Log.h"

namespace platform {

SdlAudio::SdlAudio(std::string assetsDir, bool silent) : assetsDir_(std::move(assetsDir)) {
    if (silent) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::line(std::string("Audio: no audio device, music is silent (") + SDL_GetError() + ")");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        engine::Log::line(std::string("Audio: no audio device, music is silent (") + Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    device_ = true;
}

SdlAudio::~SdlAudio() {
    if (!device_) return;
    Mix_HaltMusic();
    for (auto& [clip, m] : loaded_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<engine::AudioSource> SdlAudio::makeSource() { return std::make_unique<SdlAudioSource>(*this); }

Mix_Music* SdlAudio::music(const std::string& clip) {
    if (auto it = loaded_.find(clip); it != loaded_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS((assetsDir_ + "/" + clip).c_str());
    if (!m) engine::Log::line("Audio: could not load \"" + clip + "\": " + Mix_GetError());
    loaded_[clip] = m;
    return m;
}

void SdlAudio::release(SdlAudioSource* source) {
    if (owner_ != source) return;
    if (device_) Mix_HaltMusic();
    owner_ = nullptr;
}

SdlAudioSource::~SdlAudioSource() { audio_.release(this); }

void SdlAudioSource::setClip(const std::string& clip) {
    if (clip == clip_) return;
    stop();
    clip_ = clip;
}

void SdlAudioSource::play() {
    if (clip_.empty()) return;
    playing_ = true;
    paused_ = false;
    if (!audio_.device_) return;
    Mix_Music* m = audio_.music(clip_);
    if (audio_.owner_ && audio_.owner_ != this) audio_.owner_->playing_ = false;  // the stream is taken
    audio_.owner_ = this;
    if (!m || Mix_PlayMusic(m, loop_ ? -1 : 0) != 0) Mix_HaltMusic();
}

void SdlAudioSource::pause() {
    if (!playing_) return;
    paused_ = true;
    if (owns()) Mix_PauseMusic();
}

void SdlAudioSource::unPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (owns()) Mix_ResumeMusic();
}

void SdlAudioSource::stop() {
    playing_ = paused_ = false;
    audio_.release(this);
}

bool SdlAudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    // A clip played once has ended when the stream has gone quiet.
    if (owns() && !Mix_PlayingMusic()) return false;
    return true;
}

}  // namespace platform

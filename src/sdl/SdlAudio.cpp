/*
 * Plays music through SDL2_mixer, which has a single music stream that all sources share. SdlAudio
 * holds the device, the loaded clips and a pointer to the source that has the stream. A source
 * keeps its own playing and paused flags, takes the stream in play() and gives it back in stop()
 * or when destroyed. Without a device the flags are still kept, but nothing is heard. Sources call
 * back into SdlAudio even from their destructor, so it must outlive them.
 */
#include "sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_loadso.h>
#include <SDL2/SDL_mixer.h>

#include <type_traits>

#include "core/Log.h"

namespace platform {

namespace {

// SDL2_mixer is loaded when a device is wanted, not linked: its decoders pull in a few
// dozen libraries (fluidsynth, pulse, jack, ...) whose loading alone is most of a headless
// start-up. Headless runs and tests never load it.
struct Mixer {
    int (*Init)(int) = nullptr;
    void (*Quit)() = nullptr;
    int (*OpenAudio)(int, Uint16, int, int) = nullptr;
    void (*CloseAudio)() = nullptr;
    Mix_Music* (*LoadMUS_RW)(SDL_RWops*, int) = nullptr;
    void (*FreeMusic)(Mix_Music*) = nullptr;
    int (*PlayMusic)(Mix_Music*, int) = nullptr;
    int (*HaltMusic)() = nullptr;
    void (*PauseMusic)() = nullptr;
    void (*ResumeMusic)() = nullptr;
    int (*PlayingMusic)() = nullptr;
    void* lib = nullptr;

    bool load() {
        if (lib) return true;
        lib = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        if (!lib) return false;
        bool ok = true;
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, name));
            // One missing function fails the whole load, so no caller meets a half-filled table.
            ok = ok && fn;
        };
        get(Init, "Mix_Init");
        get(Quit, "Mix_Quit");
        get(OpenAudio, "Mix_OpenAudio");
        get(CloseAudio, "Mix_CloseAudio");
        get(LoadMUS_RW, "Mix_LoadMUS_RW");
        get(FreeMusic, "Mix_FreeMusic");
        get(PlayMusic, "Mix_PlayMusic");
        get(HaltMusic, "Mix_HaltMusic");
        get(PauseMusic, "Mix_PauseMusic");
        get(ResumeMusic, "Mix_ResumeMusic");
        get(PlayingMusic, "Mix_PlayingMusic");
        if (!ok) {
            SDL_UnloadObject(lib);
            // Cleared so that a later load() tries again instead of returning true at once with
            // null functions.
            lib = nullptr;
        }
        return ok;
    }
};

Mixer mix;

}  // namespace

SdlAudio::SdlAudio(const SdlAssetReader& assets, bool silent) : assets_(assets) {
    if (silent) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::line(std::string("Audio: no audio device, music is silent (") + SDL_GetError() + ")");
        return;
    }
    if (!mix.load()) {
        engine::Log::line(std::string("Audio: SDL2_mixer could not be loaded, music is silent (") + SDL_GetError() +
                          ")");
        // The destructor does nothing while device_ is false, so the subsystem is given back here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix.Init(MIX_INIT_OGG);
    // 2048 frames at 44100 Hz make a buffer of about 46 ms.
    if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        engine::Log::line(std::string("Audio: no audio device, music is silent (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    device_ = true;
}

SdlAudio::~SdlAudio() {
    if (!device_) return;
    mix.HaltMusic();
    // Clips that failed to load are null entries here. The rest are freed while the mixer is still
    // open.
    for (auto& [clip, m] : loaded_)
        if (m) mix.FreeMusic(m);
    mix.CloseAudio();
    mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<engine::AudioSource> SdlAudio::makeSource() { return std::make_unique<SdlAudioSource>(*this); }

Mix_Music* SdlAudio::music(const std::string& clip) {
    if (auto it = loaded_.find(clip); it != loaded_.end()) return it->second;
    // The stream stays open while the music plays; freeing the music closes it.
    SDL_RWops* rw = assets_.open(clip);
    Mix_Music* m = rw ? mix.LoadMUS_RW(rw, 1) : nullptr;
    if (!m) engine::Log::line("Audio: could not load \"" + clip + "\": " + SDL_GetError());
    // A failure is stored too, as null, so a bad clip is logged once and not read again at each
    // play().
    loaded_[clip] = m;
    return m;
}

void SdlAudio::release(SdlAudioSource* source) {
    // A source that has lost the stream must not halt the music of the one that took it.
    if (owner_ != source) return;
    if (device_) mix.HaltMusic();
    owner_ = nullptr;
}

SdlAudioSource::~SdlAudioSource() { audio_.release(this); }

void SdlAudioSource::setClip(const std::string& clip) {
    // Setting the same clip again leaves it playing without a restart.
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
    // -1 repeats without end, 0 plays once. On failure the halt silences whatever the previous
    // holder left running.
    if (!m || mix.PlayMusic(m, loop_ ? -1 : 0) != 0) mix.HaltMusic();
}

void SdlAudioSource::pause() {
    if (!playing_) return;
    paused_ = true;
    if (owns()) mix.PauseMusic();
}

void SdlAudioSource::unPause() {
    // A source whose stream was taken has playing_ false, so it cannot resume another's music; it
    // needs play() again.
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (owns()) mix.ResumeMusic();
}

void SdlAudioSource::stop() {
    playing_ = paused_ = false;
    audio_.release(this);
}

bool SdlAudioSource::isPlaying() const {
    // The mixer counts paused music as playing, so the pause is judged by the flag.
    if (!playing_ || paused_) return false;
    // A clip played once has ended when the stream has gone quiet.
    if (owns() && !mix.PlayingMusic()) return false;
    return true;
}

}  // namespace platform

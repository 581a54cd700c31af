#pragma once
// Music on SDL2_mixer. There is one music stream; the source that played last owns it.
// Without an audio device (or headless) every source keeps its state silently.
#include <map>
#include <memory>
#include <string>

#include "ports/Services.h"
#include "sdl/SdlAssetReader.h"

typedef struct _Mix_Music Mix_Music;

namespace platform {

class SdlAudioSource;

class SdlAudio {
public:
    // Opens the audio device unless `silent`; a failure to open is one log line. Clips are
    // read from `assets`, which must outlive this.
    SdlAudio(const SdlAssetReader& assets, bool silent);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return device_; }
    std::unique_ptr<engine::AudioSource> makeSource();

private:
    friend class SdlAudioSource;
    Mix_Music* music(const std::string& clip);  // loaded once per clip; null (logged) when missing
    void release(SdlAudioSource* source);

    const SdlAssetReader& assets_;
    bool device_ = false;
    std::map<std::string, Mix_Music*> loaded_;
    SdlAudioSource* owner_ = nullptr;  // the source whose clip the stream is playing
};

class SdlAudioSource final : public engine::AudioSource {
public:
    explicit SdlAudioSource(SdlAudio& audio) : audio_(audio) {}
    ~SdlAudioSource() override;

    void setClip(const std::string& clip) override;
    const std::string& clip() const override { return clip_; }
    void setLoop(bool loop) override { loop_ = loop; }
    bool loop() const override { return loop_; }
    void play() override;
    void pause() override;
    void unPause() override;
    void stop() override;
    bool isPlaying() const override;

private:
    friend class SdlAudio;
    bool owns() const { return audio_.device_ && audio_.owner_ == this; }
    SdlAudio& audio_;
    std::string clip_;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace platform

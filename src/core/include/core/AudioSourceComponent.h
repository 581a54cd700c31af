#pragma once
// The engine's audio source on a node: a clip, a loop flag, play, pause and resume, over the
// device's audio (or a silent source that keeps the same state when there is none).
#include <memory>
#include <string>

#include "core/Component.h"
#include "ports/Services.h"

namespace engine {

// Keeps an audio source's state without making a sound: for tests and for machines
// without an audio device.
class SilentAudioSource : public AudioSource {
public:
    void setClip(const std::string& clip) override {
        clip_ = clip;
        playing_ = paused_ = false;
    }
    const std::string& clip() const override { return clip_; }
    void setLoop(bool loop) override { loop_ = loop; }
    bool loop() const override { return loop_; }
    void play() override {
        playing_ = !clip_.empty();
        paused_ = false;
        ++plays_;
    }
    void pause() override {
        if (playing_) paused_ = true;
    }
    void unPause() override { paused_ = false; }
    void stop() override { playing_ = paused_ = false; }
    bool isPlaying() const override { return playing_ && !paused_; }
    // How often play() started the clip from its beginning (tests).
    int plays() const { return plays_; }

private:
    std::string clip_;
    bool loop_ = false, playing_ = false, paused_ = false;
    int plays_ = 0;
};

class AudioSourceComponent : public ComponentOf<AudioSourceComponent> {
public:
    static constexpr const char* kTypeName = "AudioSource";
    AudioSourceComponent() = default;
    AudioSourceComponent(const AudioSourceComponent& o)
        : ComponentOf(o), clip_(o.clip_), loop_(o.loop_), playOnAwake_(o.playOnAwake_) {}

    void bind(Binder& b) override;
    void awake() override;
    void onDestroy() override;

    AudioSource& source();

private:
    std::string clip_;
    bool loop_ = false;
    bool playOnAwake_ = false;
    std::unique_ptr<AudioSource> source_;
};

}  // namespace engine

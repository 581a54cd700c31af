#include "core/AudioSourceComponent.h"

#include "core/Binder.h"
#include "core/Engine.h"

namespace engine {

void AudioSourceComponent::bind(Binder& b) {
    b.prop("clip", clip_);
    b.prop("loop", loop_);
    b.prop("playOnAwake", playOnAwake_);
}

AudioSource& AudioSourceComponent::source() {
    if (!source_) {
        if (node().engine() && engine().services()) source_ = engine().services()->makeAudioSource();
        if (!source_) source_ = std::make_unique<SilentAudioSource>();
        source_->setClip(clip_);
        source_->setLoop(loop_);
    }
    return *source_;
}

void AudioSourceComponent::awake() {
    source();
    if (playOnAwake_) source_->play();
}

void AudioSourceComponent::onDestroy() {
    if (source_) source_->stop();
}

}  // namespace engine

#pragma once
// What the game needs from the device beyond drawing and input: an audio source, a
// screen capture, opening an address with the desktop's handler, and where data lives.
// The SDL backend implements these; tests use recording stand-ins.
#include <memory>
#include <string>

#include "ports/Result.h"

namespace engine {

class AdSdk;
class JavaBridge;
class WebClient;
class DeviceServices;

// One music player: a clip, a loop flag, play from the start, pause, resume.
// Without an audio device it keeps the same state silently.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // A clip by path inside assets/ ("audio/main.ogg"); the empty text clears it.
    virtual void setClip(const std::string& clip) = 0;
    virtual const std::string& clip() const = 0;
    virtual void setLoop(bool loop) = 0;
    virtual bool loop() const = 0;
    virtual void play() = 0;  // from the start
    virtual void pause() = 0;
    virtual void unPause() = 0;  // resume where it was paused
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

enum class CaptureFormat { Png, Jpeg };

class Services {
public:
    virtual ~Services() = default;
    virtual std::unique_ptr<AudioSource> makeAudioSource() = 0;
    // Draws the current frame at factor × the screen's pixel size into a file; a failure
    // says why, for the caller to log.
    virtual Status captureScreen(const std::string& file, int factor, CaptureFormat format) = 0;
    // Opens the address with the device's handler; a failure says why, for the caller to log.
    virtual Status openUrl(const std::string& url) = 0;
    virtual const std::string& dataDir() const = 0;
    virtual const std::string& picturesDir() const = 0;
    // Ends the game as closing its window does: the frame loop ends after this frame, and
    // what is done as the game quits is done.
    virtual void quit() = 0;
    // Whether Back on the game's home screen leaves the game at once, as a phone's back key
    // leaves an app there (Android), rather than asking first (the desktop).
    virtual bool backAtHomeLeaves() const { return false; }

    // Advertising, the Java bridge (the notification plug-in) and web requests: null where
    // the device has none.
    virtual AdSdk* adSdk() { return nullptr; }
    virtual JavaBridge* javaBridge() { return nullptr; }
    virtual WebClient* webClient() { return nullptr; }
    // The device-services layer (photo album, e-mail, pickers, dialogs, notifications,
    // location), or null where there is none.
    virtual DeviceServices* devices() { return nullptr; }
};

}  // namespace engine

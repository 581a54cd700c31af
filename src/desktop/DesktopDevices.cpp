#include "desktop/DesktopDevices.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "core/Clock.h"
#include "core/Log.h"
#include "desktop/DesktopNotifications.h"
#include "desktop/PlainText.h"
#include "desktop/ProgramLauncher.h"
#include "desktop/SdlServices.h"
#include "sdl/PictureFile.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// A file or folder name the game passes: one plain name, never a path.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// A failure text as the device-services layer hands it to the game.
std::string failed(const std::string& reason) { return "failed: " + reason; }

// The bytes of the file, or nothing when it could not be read.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return s.str();
}

// The program that shows a file picker here, with its arguments, or nothing.
std::vector<std::string> pickerCommand() {
    if (ProgramLauncher::onPath("zenity"))
        return {"zenity", "--file-selection", "--title=Pick a picture",
                "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"};
    if (ProgramLauncher::onPath("kdialog")) {
        const char* home = std::getenv("HOME");
        return {"kdialog",
                "--title",
                "Pick a picture",
                "--getopenfilename",
                home && *home ? home : "/",
                "image/png image/jpeg"};
    }
    return {};
}

}  // namespace

DesktopDevices::DesktopDevices(SdlServices& services, ProgramLauncher& launcher, bool headless)
    : services_(services), launcher_(launcher), headless_(headless) {}

std::string DesktopDevices::screenshotName(const std::string& fileName, int year, int month, int day, int hour,
                                           int minute, int second) {
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d_%02d-%02d-%02d", hour12, minute, second, day, month, year % 100);
    return fileName + "_" + stamp;
}

engine::Result<std::string> DesktopDevices::publish(const std::string& temp, const std::string& dir,
                                                    const std::string& base, const std::string& ext) {
    for (int n = 1; n < 10000; ++n) {
        const std::string path = dir + "/" + base + (n > 1 ? "-" + std::to_string(n) : "") + ext;
        // Never over an earlier picture: the move fails when the name is taken.
        if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return path;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) break;
        // A file system that cannot refuse a rename: a hard link is refused the same way.
        if (link(temp.c_str(), path.c_str()) == 0) {
            unlink(temp.c_str());
            return path;
        }
        if (errno != EEXIST) break;
    }
    engine::Failure failure{"Photo album: could not keep \"" + temp + "\" in \"" + dir + "\": " + std::strerror(errno)};
    unlink(temp.c_str());
    return failure;
}

engine::Status DesktopDevices::saveScreenshot(const std::string& fileName, const std::string& albumName,
                                              const std::string& fileType, const engine::Rect& area) {
    auto fail = [&](const std::string& reason) {
        post([this, text = failed(reason)] { screenshotSaved.notify(text); });
        return engine::Failure{"Photo album: the screenshot was not saved: " + reason};
    };
    engine::CaptureFormat format;
    std::string ext;
    if (fileType == "jpeg" || fileType == "jpg") format = engine::CaptureFormat::Jpeg, ext = ".jpg";
    else if (fileType == "png") format = engine::CaptureFormat::Png, ext = ".png";
    else return fail("\"" + fileType + "\" is not a picture type this computer writes");
    if (!plainName(fileName) || !plainName(albumName))
        return fail("\"" + albumName + "/" + fileName + "\" is not a plain name");
    if (!area.empty())
        engine::Log::line("Photo album: a part of the screen cannot be captured here; the whole screen is saved");

    const std::string pictures = services_.picturesDir();
    if (pictures.empty()) return fail("this computer has no pictures folder");
    const std::string album = pictures + "/" + albumName;
    std::error_code ec;
    fs::create_directories(album, ec);
    if (ec) return fail("could not make the folder \"" + album + "\": " + ec.message());

    const engine::DateTime t = engine::Clock::get().now();
    const std::string base = screenshotName(fileName, t.year, t.month, t.day, t.hour, t.minute, t.second);
    // Written aside first, so the picture appears whole under its name or not at all.
    const engine::Result<std::string> temp = services_.captureAside(album, base, 1, format);
    if (!temp) {
        engine::Log::line(temp.error());
        return fail("the screen could not be captured into \"" + album + "\"");
    }
    const engine::Result<std::string> path = publish(*temp, album, base, ext);
    if (!path) {
        engine::Log::line(path.error());
        return fail("could not keep the picture in \"" + album + "\"");
    }
    post([this, path = *path] { screenshotSaved.notify(path); });
    return {};
}

void DesktopDevices::sendEmail(const std::string& subject, const std::string& body, const std::string& attachment,
                               const std::string& to, const std::string& cc, const std::string& bcc,
                               EmailNotOpened notOpened) {
    auto fail = [this, notOpened](const std::string& reason) {
        engine::Log::line("E-mail: the composer could not be opened (" + reason + ")");
        if (notOpened) post([notOpened, reason] { notOpened(reason); });
    };
    std::vector<std::string> argv = {"xdg-email"};
    // Each value follows its option, where xdg-email takes it as it stands; the recipient is
    // the one free-standing argument, so it may not look like an option.
    if (!cc.empty()) argv.insert(argv.end(), {"--cc", cc});
    if (!bcc.empty()) argv.insert(argv.end(), {"--bcc", bcc});
    argv.insert(argv.end(), {"--subject", subject, "--body", plainText(body)});
    if (!attachment.empty()) argv.insert(argv.end(), {"--attach", attachment});
    if (!to.empty()) {
        if (to[0] == '-') return fail("\"" + to + "\" is not an address");
        argv.push_back(to);
    }
    const bool started = launcher_.start(argv, [fail](const ProgramLauncher::Ended& e) {
        // 3: xdg-email found no mail program to hand the message to.
        if (e.exitCode == 3) fail("no e-mail program is set up: xdg-email ended with 3");
        else if (e.exitCode != 0) fail("xdg-email ended with " + std::to_string(e.exitCode));
    });
    // A headless run starts nothing on purpose; anywhere else, nothing started means no xdg-email.
    if (!started && !launcher_.headless()) fail("xdg-email could not be started");
}

void DesktopDevices::saveImage(const engine::Image* image, const std::string& fileName, const std::string& fileType) {
    auto fail = [&](const std::string& reason) {
        engine::Log::line("Photo album: the picture was not saved: " + reason);
        post([this, text = failed(reason)] { imageSaved.notify(text); });
    };
    if (!image || image->bytes.empty()) return fail("there is no picture to save");
    if (fileType != "png") return fail("\"" + fileType + "\" is not a picture type this computer writes");
    if (!plainName(fileName)) return fail("\"" + fileName + "\" is not a plain name");
    const std::string pictures = services_.picturesDir();
    std::error_code ec;
    fs::create_directories(pictures, ec);
    if (pictures.empty() || ec) return fail("this computer has no pictures folder");

    SDL_RWops* rw = SDL_RWFromConstMem(image->bytes.data(), static_cast<int>(image->bytes.size()));
    SDL_Surface* surface = nullptr;
    if (image->format == engine::ImageFormat::Svg)
        surface = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(std::ceil(image->width))),
                                      std::max(1, static_cast<int>(std::ceil(image->height))));
    else surface = IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!surface) return fail(std::string("the picture could not be drawn: ") + IMG_GetError());
    const engine::Result<std::string> temp = PictureFile::writeAside(surface, pictures, fileName,
                                                                     engine::CaptureFormat::Png);
    SDL_FreeSurface(surface);
    if (!temp) return fail("could not write into \"" + pictures + "\": " + temp.error());
    const engine::Result<std::string> path = publish(*temp, pictures, fileName, ".png");
    if (!path) {
        engine::Log::line(path.error());
        return fail("could not keep the picture in \"" + pictures + "\"");
    }
    post([this, path = *path] { imageSaved.notify(path); });
}

void DesktopDevices::pickImage() {
    auto fail = [this](const std::string& reason) {
        post([this, text = failed(reason)] { imagePicked.notify(nullptr, text); });
    };
    const std::vector<std::string> argv = pickerCommand();
    if (argv.empty()) return fail("no picture picker (zenity or kdialog) is installed");
    if (picking_) return fail("a picker is already open");
    const bool started = launcher_.start(argv, [this](const ProgramLauncher::Ended& e) {
        picking_ = false;
        std::string path = e.output;
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
        if (e.exitCode != 0 || path.empty()) {
            post([this] { imagePicked.notify(nullptr, failed("no picture was picked")); });
            return;
        }
        const std::optional<std::string> bytes = readFile(path);
        auto image = std::make_shared<engine::Image>();
        image->name = fs::path(path).stem().string();
        if (bytes) image->bytes.assign(bytes->begin(), bytes->end());
        SDL_RWops* rw = SDL_RWFromConstMem(image->bytes.data(), static_cast<int>(image->bytes.size()));
        image->format = IMG_isJPG(rw) ? engine::ImageFormat::Jpeg : engine::ImageFormat::Png;
        SDL_Surface* surface = !image->bytes.empty() ? IMG_Load_RW(rw, 0) : nullptr;
        SDL_RWclose(rw);
        if (!surface) {
            post([this, text = failed("\"" + path + "\" is not a picture")] { imagePicked.notify(nullptr, text); });
            return;
        }
        image->width = static_cast<float>(surface->w);
        image->height = static_cast<float>(surface->h);
        SDL_FreeSurface(surface);
        post([this, image, path] { imagePicked.notify(image, path); });
    });
    if (started) picking_ = true;
    else fail(launcher_.headless() ? "no picker is shown in a headless run" : "the picker could not be started");
}

void DesktopDevices::takeCameraShot() {
    post([this] { cameraShotComplete.notify(nullptr, failed("this computer has no camera")); });
}

void DesktopDevices::pickContact() {
    post([this] { contactPicked.notify(failed("this computer has no contact list"), "", ""); });
}

int DesktopDevices::messageBox(const std::string& title, const std::string& message,
                               const std::vector<Button>& buttons) {
    if (headless_) {
        std::vector<std::string> texts = {title, message};
        for (const Button& b : buttons) texts.push_back(b.text);
        engine::Log::line("Headless, dialog not shown: " + ProgramLauncher::describe(texts));
        return -1;
    }
    std::vector<SDL_MessageBoxButtonData> data;
    for (const Button& b : buttons) {
        Uint32 flags = (b.onReturn ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0) |
                       (b.onEscape ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0);
        data.push_back({flags, b.id, b.text.c_str()});
    }
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION,    nullptr,     title.c_str(), message.c_str(),
                                    static_cast<int>(data.size()), data.data(), nullptr};
    int pressed = -1;
    // A native box is modal: it runs its own loop until the player answers.
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        engine::Log::line(std::string("Dialog: could not be shown: ") + SDL_GetError());
        return -1;
    }
    return pressed;
}

void DesktopDevices::showAlert(const std::string& title, const std::string& message, DialogAnswer answer,
                               const std::string& button) {
    const int pressed = messageBox(title, message, {{1, button, true, true}});
    if (pressed == 1 && answer) post([answer] { answer(true); });
}

void DesktopDevices::showConfirm(const std::string& title, const std::string& message, DialogAnswer answer,
                                 const std::string& positive, const std::string& negative) {
    const int pressed = messageBox(title, message, {{1, positive, true, false}, {0, negative, false, true}});
    // Closing the box without a button is no answer: nothing is called.
    if ((pressed == 0 || pressed == 1) && answer) post([answer, yes = pressed == 1] { answer(yes); });
}

void DesktopDevices::rateApp(const std::string& title, const std::string& message, const std::string& positive,
                             const std::string& neutral, const std::string& negative, const std::string&,
                             RateAnswer answer) {
    const std::vector<Button> buttons = {
        {2, positive, true, false}, {1, neutral, false, true}, {0, negative, false, false}};
    const int pressed = messageBox(title, message, buttons);
    for (const Button& b : buttons)
        if (b.id == pressed && answer) post([answer, text = b.text] { answer(text); });
}

void DesktopDevices::notifyNow(const engine::LocalNotification& n) {
    launcher_.start(DesktopNotifications::notifySendArgs(n.title, n.message));
}

void DesktopDevices::scheduleLocalNotification(const engine::LocalNotification& n) {
    if (n.delayMinutes <= 0) {
        notifyNow(n);
        return;
    }
    // A later one is shown while the game runs, when it falls due.
    std::erase_if(pending_, [&](const Pending& p) { return p.n.id == n.id; });
    pending_.push_back({engine::Clock::get().gameTime() + n.delayMinutes * 60.0, n});
}

void DesktopDevices::clearLocalNotifications() {
    pending_.clear();
    engine::Log::line("Notifications: those not yet shown are cleared; the desktop keeps the ones already shown");
}

float DesktopDevices::longitude() { return std::numeric_limits<float>::quiet_NaN(); }
float DesktopDevices::latitude() { return std::numeric_limits<float>::quiet_NaN(); }

void DesktopDevices::poll() {
    launcher_.poll();
    const double now = engine::Clock::get().gameTime();
    std::vector<engine::LocalNotification> due;
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.due > now) return false;
        due.push_back(p.n);
        return true;
    });
    for (const auto& n : due) notifyNow(n);
}

double DesktopDevices::nextPollIn() const {
    // A program still running (a picker, a composer that may yet fail) is looked at ten times
    // a second; a notification when it falls due.
    double due = launcher_.running() > 0 ? 0.1 : std::numeric_limits<double>::infinity();
    const double now = engine::Clock::get().gameTime();
    for (const Pending& p : pending_) due = std::min(due, std::max(0.0, p.due - now));
    return due;
}

}  // namespace platform

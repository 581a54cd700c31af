#include "GameHarness.h"

#include <unistd.h>

#include <algorithm>

#include "app/InputDriver.h"
#include "app/TargetResolver.h"
#include "desktop/SqlitePrefs.h"
#include "game/Game.h"
#include "game/rewards/Kel_ConfigJson.h"
#include "game/state/eTypeItem.h"
#include "sdl/SdlPlatform.h"
#include "ui/ScrollPanel.h"
#include "ui/Sprite.h"
#include "ui/UiComponents.h"

namespace gametest {

std::unique_ptr<engine::AudioSource> RecordingServices::makeAudioSource() {
    auto s = std::make_unique<engine::SilentAudioSource>();
    audio.push_back(s.get());
    return s;
}

engine::Status RecordingDevices::saveScreenshot(const std::string& fileName, const std::string& albumName,
                                                const std::string& fileType, const engine::Rect& area) {
    screenshots.push_back({fileName, albumName, fileType, area});
    if (atCapture) atCapture();
    const std::string text = screenshotWorks ? albumName + "/" + fileName + ".jpg" : "failed: recorded failure";
    post([this, text] { screenshotSaved.notify(text); });
    if (!screenshotWorks) return engine::Failure{"Photo album: the screenshot was not saved: recorded failure"};
    return {};
}

namespace {

// Every folder freshDir() made, removed when the test's process ends (a test may hand its
// folder from one harness to the next, so none of them owns it). A forked child removes only
// the folders it made itself, and leaves its parent's to the parent.
class MadeDirs {
public:
    void add(const std::filesystem::path& dir) { dirs_.push_back({dir, ::getpid()}); }
    ~MadeDirs() {
        for (const auto& [dir, maker] : dirs_) {
            if (maker != ::getpid()) continue;
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }

private:
    std::vector<std::pair<std::filesystem::path, pid_t>> dirs_;
};

MadeDirs& madeDirs() {
    static MadeDirs dirs;
    return dirs;
}

}  // namespace

std::string freshDir(const std::string& tag) {
    std::string name = tag;
    std::replace(name.begin(), name.end(), '/', '_');  // a parameterized test's name is "Name/Case"
    auto dir = std::filesystem::temp_directory_path() / ("glimmer-game-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    madeDirs().add(dir);
    return dir.string();
}

GameHarness::GameHarness(Store store, std::string dataDir) : dataDir_(std::move(dataDir)) {
    if (dataDir_.empty()) dataDir_ = freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    prefs_ = store == Store::Memory ? std::make_unique<StoreDouble>() : engine::openSqlitePrefs(dataDir_);
    boot();
}

GameHarness::GameHarness(std::unique_ptr<engine::Prefs> prefs)
    : dataDir_(freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name())), prefs_(std::move(prefs)) {
    boot();
}

void GameHarness::boot() {
    engine::ui::registerUiComponents();
    game::registerGame();
    resources_ = std::make_unique<engine::Resources>(GLIMMER_ASSETS_DIR);
    services_ = std::make_unique<RecordingServices>(dataDir_);
    engine_ = std::make_unique<engine::Engine>(*resources_, *prefs_);
    input_ = std::make_unique<app::InputDriver>(*engine_, [this] {
        engine_->step(1.0f / 60);
        return true;
    });
    services_->ads = platform::HouseAdSdk::install(*engine_, platform::HouseAdSdk::Fill::Empty);
    game::attachServices(*engine_, *services_);
}

GameHarness::~GameHarness() { engine_.reset(); }

bool GameHarness::load(const std::string& scene) {
    if (const engine::Status loaded = engine_->loadSceneNow(scene); !loaded) {
        engine::Log::line(loaded.error());
        return false;
    }
    frames(1);
    return true;
}

void GameHarness::frames(int n) { input_->runFrames(n); }

void GameHarness::wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

void GameHarness::tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    input_->tap(node->worldRect().center());
}

engine::Node* GameHarness::target(const std::string& name) {
    const engine::Result<engine::Node*> found = app::TargetResolver(*engine_).resolve(name);
    return found ? *found : nullptr;
}

engine::Node* GameHarness::buttonFor(const std::string& handler) { return target("handler:" + handler); }

bool GameHarness::press(const std::string& handler) {
    engine::Node* n = buttonFor(handler);
    if (!n) return false;
    tap(n);
    return true;
}

void GameHarness::key(const std::string& name, bool ctrl, bool shift) {
    const std::optional<engine::Key> key = platform::SdlPlatform::keyNamed(name);
    ASSERT_TRUE(key) << "SDL has no key \"" << name << "\"";
    input_->key(*key, ctrl, false, shift);
}

engine::Component* GameHarness::controller() { return engine_->activeController(); }

engine::Node* GameHarness::field(const std::string& name) {
    engine::Component* c = controller();
    return c ? c->fieldNode(name) : nullptr;
}

}  // namespace gametest

namespace gametest {

void GameHarness::chooseCharacter(int id) {
    if (scene() != "CharSelect") {
        ASSERT_TRUE(load("CharSelect"));
    }
    wait(0.5);
    tap(target("char:" + std::to_string(id)));
    frames(1);
}

void GameHarness::toGarments(int character) {
    ASSERT_TRUE(load("MainMenu"));
    chooseCharacter(character);
    ASSERT_EQ(scene(), "GarbSelect");
    wait(1.0);
}

void GameHarness::toAccessories() {
    toGarments();
    ASSERT_TRUE(press("OnButtonNext"));
    frames(2);
    ASSERT_EQ(scene(), "AcceSelect");
    wait(1.0);
}

void GameHarness::toCompleted() {
    if (scene() != "AcceSelect") toAccessories();
    ASSERT_TRUE(press("OnButtonNext"));
    frames(2);
    ASSERT_EQ(scene(), "Completed");
    wait(1.0);
}

void GameHarness::drag(engine::Node* n, engine::Vec2 by) {
    ASSERT_NE(n, nullptr);
    input_->drag(n->worldRect().center(), by);
}

void GameHarness::dragTo(engine::Node* n, engine::Vec3 at) {
    ASSERT_NE(n, nullptr);
    const engine::Vec3 now = n->worldPosition();
    drag(n, {at.x - now.x, at.y - now.y});
}

engine::Node* GameHarness::item(const char* type, int index) {
    return target(std::string("item:") + type + ":" + std::to_string(index));
}

engine::Node* GameHarness::cancel(const char* type) { return target(std::string("cancel:") + type); }

namespace {
// The category button that slides a panel holding this item button onto the screen.
std::string panelHandler(const std::string& type) {
    const auto t = game::typeFromName(type);
    return "OnButton_" + std::string(t ? game::categoryOf(*t)->word : "BG");
}
bool onScreen(engine::Node* n) {
    engine::Rect r = n->worldRect().intersect({0, 0, 1920, 1080});
    return r.w >= n->worldRect().w * 0.99f && r.h > 0;
}
}  // namespace

// Slides the item's panel onto the screen and rolls the wheel over it until the item is
// in view, as a player would.
void GameHarness::reveal(engine::Node* n, const char* type) {
    if (!onScreen(n)) {
        ASSERT_TRUE(press(panelHandler(type)));
        wait(0.6);
    }
    engine::ui::ScrollPanel* panel = nullptr;
    for (engine::Node* p = n->parent(); p && !panel; p = p->parent()) panel = p->get<engine::ui::ScrollPanel>();
    if (!panel) return;
    for (int step = 0; step < 40; ++step) {
        engine::Rect view = panel->node().worldRect(), r = n->worldRect();
        if (r.y >= view.y && r.y + r.h <= view.y + view.h) return;
        input_->scroll(view.center(), r.y < view.y ? 1.0f : -1.0f);
    }
    FAIL() << "could not scroll " << n->path() << " into view";
}

void GameHarness::pick(const char* type, int index) {
    engine::Node* n = item(type, index);
    ASSERT_NE(n, nullptr) << type << " " << index;
    reveal(n, type);
    tap(n);
}

void GameHarness::pickCancel(const char* type) {
    engine::Node* n = cancel(type);
    ASSERT_NE(n, nullptr) << type;
    reveal(n, type);
    tap(n);
}

std::string GameHarness::shown(const std::string& holder) {
    engine::Node* n = field(holder);
    auto* s = n ? n->get<engine::ui::Sprite>() : nullptr;
    return s ? s->imageName() : "<no holder>";
}

}  // namespace gametest

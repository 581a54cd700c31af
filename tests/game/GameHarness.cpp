#include "GameHarness.h"

#include <unistd.h>

#include <algorithm>

#include <functional>

#include "core/MemoryPrefs.h"
#include "desktop/SqlitePrefs.h"
#include "game/Automation.h"
#include "game/Game.h"
#include "game/dressup/ItemData.h"
#include "ui/Button.h"
#include "ui/ScrollPanel.h"
#include "ui/Sprite.h"
#include "ui/UiComponents.h"

namespace gametest {

std::unique_ptr<engine::AudioSource> RecordingServices::makeAudioSource() {
    auto s = std::make_unique<engine::SilentAudioSource>();
    audio.push_back(s.get());
    return s;
}

bool RecordingDevices::saveScreenshot(const std::string& fileName, const std::string& albumName,
                                      const std::string& fileType, const engine::Rect& area) {
    screenshots.push_back({fileName, albumName, fileType, area});
    if (atCapture) atCapture();
    const std::string text = screenshotWorks ? albumName + "/" + fileName + ".jpg" : "failed: recorded failure";
    post([this, text] { screenshotSaved.notify(text); });
    return screenshotWorks;
}

namespace {

// Every folder freshDir() made, removed when the test's process ends (a test may hand its
// folder from one harness to the next, so none of them owns it).
class MadeDirs {
public:
    void add(const std::filesystem::path& dir) { dirs_.push_back(dir); }
    ~MadeDirs() {
        if (::getpid() != maker_) return;  // a forked child leaves them to its parent
        for (const auto& dir : dirs_) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }

private:
    std::vector<std::filesystem::path> dirs_;
    pid_t maker_ = ::getpid();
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
    prefs_ = store == Store::Memory ? engine::makeMemoryPrefs() : engine::openSqlitePrefs(dataDir_);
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
    services_->ads = platform::HouseAdSdk::install(*engine_, platform::HouseAdSdk::Fill::Empty);
    game::attachServices(*engine_, *services_);
}

GameHarness::~GameHarness() { engine_.reset(); }

bool GameHarness::load(const std::string& scene) {
    if (!engine_->loadSceneNow(scene)) return false;
    frames(1);
    return true;
}

void GameHarness::frames(int n) {
    for (int i = 0; i < n; ++i) engine_->step(1.0f / 60);
}

void GameHarness::wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

void GameHarness::tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::Vec2 c = node->worldRect().center();
    auto& in = engine_->input();
    in.pointer = c;
    in.pointerDown = true;
    in.pressed = true;
    frames(1);
    in.pointerDown = false;
    in.released = true;
    frames(1);
}

engine::Node* GameHarness::buttonFor(const std::string& handler) {
    std::function<engine::Node*(engine::Node&)> search = [&](engine::Node& n) -> engine::Node* {
        if (!n.activeSelf()) return nullptr;
        if (auto* b = n.get<engine::ui::Button>())
            for (const auto& name : b->handlerNames())
                if (name == handler) return &n;
        for (auto& ch : n.children())
            if (auto* f = search(*ch)) return f;
        return nullptr;
    };
    return engine_->sceneRoot() ? search(*engine_->sceneRoot()) : nullptr;
}

bool GameHarness::press(const std::string& handler) {
    engine::Node* n = buttonFor(handler);
    if (!n) return false;
    tap(n);
    return true;
}

void GameHarness::key(const std::string& name, bool ctrl) {
    auto& in = engine_->input();
    in.keysDown.insert(name);
    in.ctrl = ctrl;
    frames(1);
    in.ctrl = false;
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
    tap(*game::resolveTarget(*engine_, "char:" + std::to_string(id)));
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
    engine::Vec2 start = n->worldRect().center();
    auto& in = engine_->input();
    in.pointer = start;
    in.pointerDown = in.pressed = true;
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        in.pointer = start + by * (i / 10.0f);
        frames(1);
    }
    in.pointerDown = false;
    in.released = true;
    frames(1);
}

engine::Node* GameHarness::item(const char* type, int index) {
    auto n = game::resolveTarget(*engine_, std::string("item:") + type + ":" + std::to_string(index));
    return n ? *n : nullptr;
}

engine::Node* GameHarness::cancel(const char* type) {
    auto n = game::resolveTarget(*engine_, std::string("cancel:") + type);
    return n ? *n : nullptr;
}

namespace {
// The category button that slides a panel holding this item button onto the screen.
std::string panelHandler(const std::string& type) {
    if (type == "DRESS") return "OnButton_Dress";
    if (type == "SHIRT") return "OnButton_Shirt";
    if (type == "PANT") return "OnButton_Pant";
    if (type == "SHOE") return "OnButton_Shoe";
    if (type == "HAIR") return "OnButton_Hair";
    if (type == "BAG") return "OnButton_Bag";
    if (type == "NECKLACE") return "OnButton_Necklace";
    if (type == "EXTRA") return "OnButton_Extra";
    return "OnButton_BG";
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
    auto& in = engine_->input();
    for (int step = 0; step < 40; ++step) {
        engine::Rect view = panel->node().worldRect(), r = n->worldRect();
        if (r.y >= view.y && r.y + r.h <= view.y + view.h) return;
        in.pointer = view.center();
        in.wheel = r.y < view.y ? 1.0f : -1.0f;
        frames(1);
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

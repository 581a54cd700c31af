#pragma once
// What every screen of the game shares: it takes over the UI animation package when it is
// created, moves its elements in when it starts, holds groups of buttons back for a moment
// after a press, toggles its bars, lets Back (Esc, the Android back button, a controller's
// east button) press its Back or Home, and asks its Yes / No questions in the scene's
// ConfirmPopup; it gives the engine the UI toolkit's focus, so every screen plays from the
// keyboard and controllers. Each screen controller derives from it and names its own elements.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Routine.h"
#include "game/screen/ConfirmPopup.h"

namespace engine {
class Binder;
class Node;
struct Input;
}  // namespace engine

namespace game {

class ScreenController : public engine::Component {
public:
    bool isSceneController() const override { return true; }

    // Switches off every button on GO and its descendants at once, then on again after
    // DisableTime seconds of game time (0: the next frame).
    void DisableButtonForSeconds(engine::Node* GO, float DisableTime);

    // The bar buttons; the screens that have a bar override its toggle and handler.
    virtual void OnButton_LeftBar() {}
    virtual void OnButton_TopBar() {}
    virtual void OnButton_BottomBar() {}
    virtual void OnButton_RightBar() {}
    virtual void ToggleLeftBar() {}
    virtual void ToggleTopBar() {}
    virtual void ToggleBottomBar() {}
    virtual void ToggleRightBar() {}

    // While a popup is open, its close (or No) button, which Back presses (the glyph goes on it).
    engine::Node* backButton() const override { return popupCloseButton(); }

    void awake() override;
    // Esc. A screen's update() reacts to input only, so it is not stepped while the game is
    // idle: a screen that does timed work in its update() says so in updateDueIn() (or,
    // better, waits in a routine).
    void update(float dt) override;
    double updateDueIn() const override { return kNever; }

protected:
    // Binds the four bar handlers; each screen's bind() calls it first.
    void bindChrome(engine::Binder& b);
    // Plays move in on each element by itself, in order.
    static void playEntrance(std::initializer_list<engine::Node*> elements);
    // Inverts the flag; moves the elements in (each with its children) when it was set,
    // out when it was not.
    static void toggleBar(bool& flag, std::initializer_list<engine::Node*> elements);
    // The button Esc presses on this screen (its Back, else its Home), or null.
    virtual engine::Node* escapeButton() const { return nullptr; }
    // What Back does while no popup is open: presses escapeButton().
    virtual void back();
    // Asks the question in the scene's Yes / No popup; Yes runs `yes`. A scene whose data has
    // no such popup runs it at once, and the log says so.
    void ask(const ConfirmPopup::Question& q, std::function<void()> yes);
    // The close (or No) button of the popup open on this screen, or null while none is open.
    // While one is open, Esc presses it instead of escapeButton() and the screen's other keys
    // do nothing. The Yes / No popup's No comes before it.
    virtual engine::Node* modalCloseButton() const { return nullptr; }
    // The screen's own keys (Ctrl+Z, T), read each frame while no popup is open.
    virtual void screenKeys(const engine::Input&) {}
    // The button Back presses while a popup is open (the Yes / No question's No, else
    // modalCloseButton()); null while none is.
    engine::Node* popupCloseButton() const;
    // The first active button under popup bound to handler, while popup is open; else null.
    static engine::Node* closeButtonOf(engine::Node* popup, std::string_view handler);
    // Presses a screen button as the player would: nothing when it is hidden or switched off.
    static void pressButton(engine::Node* button);
    // Sets the text of the label on a node, if it has one.
    static void setLabel(engine::Node* label, const std::string& text);
    // The coin screen, which returns to this screen by its name.
    void openCoinScreen();

private:
    engine::Routine debounce(engine::Node* GO, float seconds);
};

// Implements typeName() and clone() for a screen controller built on Base.
template <class Derived, class Base = ScreenController> class ScreenControllerOf : public Base {
public:
    using Base::Base;
    std::string_view typeName() const override { return Derived::kTypeName; }
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace game

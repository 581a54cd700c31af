#pragma once
// The Yes / No question a screen asks before it does what the player may not have meant (give
// up a look, leave the game). Each screen that asks includes the one prefab that holds it and
// finds it in its scene. The focus starts on No, Back answers No, and only Yes does the thing
// asked about.
#include <functional>
#include <string>

#include "core/Component.h"

namespace game {

class ConfirmPopup : public engine::ComponentOf<ConfirmPopup> {
public:
    static constexpr const char* kTypeName = "ConfirmPopup";

    struct Question {
        std::string title;    // on the header: the question itself
        std::string detail;   // under it: what Yes does
        std::string picture;  // beside the detail (a resource name, "ui\\quit")
    };

    engine::Node* pnConfirm = nullptr;  // the backdrop with the panel; off while no question is asked
    engine::Node* panel = nullptr;      // what moves in
    engine::Node *uiTitle = nullptr, *uiDetail = nullptr, *spPicture = nullptr;
    engine::Node *btnYes = nullptr, *btnNo = nullptr;

    // Shows the question; Yes closes the popup, then runs `yes`. A question asked while one is
    // open takes its place.
    void ask(const Question& q, std::function<void()> yes);
    bool isOpen() const;
    // While the popup is open: the button Back presses (No), and Yes. Else null.
    engine::Node* noButton() const;
    engine::Node* yesButton() const;

    void OnButtonConfirmYes();
    void OnButtonConfirmNo();

    void bind(engine::Binder& b) override;
    void start() override;

private:
    void close();
    std::function<void()> yes_;
};

}  // namespace game

/*
 * Puts one question at a time on a shared panel and holds the asker's action until a button
 * answers it. The action waits in yes_ between ask() and the answer: Yes takes it out and runs it,
 * No drops it. Whether a question is open is read from the backdrop's active state, so hiding the
 * backdrop is what closes the popup.
 */
#include "game/screen/ConfirmPopup.h"

#include <utility>

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/UIAnimator.h"

namespace game {

void ConfirmPopup::bind(engine::Binder& b) {
    b.field("pnConfirm", pnConfirm);
    b.field("panel", panel);
    b.field("uiTitle", uiTitle);
    b.field("uiDetail", uiDetail);
    b.field("spPicture", spPicture);
    b.field("btnYes", btnYes);
    b.field("btnNo", btnNo);
    b.handler("OnButtonConfirmYes", [this](engine::Node&) { OnButtonConfirmYes(); });
    b.handler("OnButtonConfirmNo", [this](engine::Node&) { OnButtonConfirmNo(); });
}

void ConfirmPopup::start() {
    // A backdrop already showing is left alone, so a question asked before start() ran stays up.
    if (!isOpen()) close();
}

void ConfirmPopup::ask(const Question& q, std::function<void()> yes) {
    yes_ = std::move(yes);
    engine::Log::line("Confirm: " + q.title);
    if (auto* l = uiTitle ? uiTitle->get<engine::ui::Label>() : nullptr) l->setText("[b]" + q.title + "[/b]");
    if (auto* l = uiDetail ? uiDetail->get<engine::ui::Label>() : nullptr) l->setText(q.detail);
    // An empty name sets a null image, so the previous question's picture does not linger.
    if (auto* s = spPicture ? spPicture->get<engine::ui::Sprite>() : nullptr)
        s->setImage(q.picture.empty() ? nullptr : engine().resources().load(q.picture));
    if (pnConfirm) pnConfirm->setActive(true);
    if (panel) engine::ui::UIAnimator::moveIn(*panel, engine::ui::Children::Alone);
}

bool ConfirmPopup::isOpen() const { return pnConfirm && pnConfirm->activeInHierarchy(); }

engine::Node* ConfirmPopup::noButton() const { return isOpen() ? btnNo : nullptr; }
engine::Node* ConfirmPopup::yesButton() const { return isOpen() ? btnYes : nullptr; }

void ConfirmPopup::close() {
    if (pnConfirm) pnConfirm->setActive(false);
}

void ConfirmPopup::OnButtonConfirmYes() {
    // yes_ is emptied and the popup closed before the action runs, because the action may ask a
    // new question; closing afterwards would hide that one.
    std::function<void()> yes = std::exchange(yes_, nullptr);
    close();
    if (yes) yes();
}

void ConfirmPopup::OnButtonConfirmNo() {
    yes_ = nullptr;
    close();
}

}  // namespace game

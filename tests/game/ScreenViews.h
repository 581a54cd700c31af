#pragma once
// The screens, popups and ads the player looks at, each with the way to it from a fresh
// start, for the tests that look at every one of them.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameHarness.h"

namespace legibility {

// One thing the player looks at: how to get there from a fresh start, and where its texts
// are (the open popup or ad, else the whole screen).
struct View {
    const char* name;
    std::function<void(gametest::GameHarness&)> open;
    std::function<engine::Node*(gametest::GameHarness&)> front;    // null: the screen's every label
    std::function<std::unique_ptr<gametest::GameHarness>()> make;  // null: a harness on an in-memory store
};
void PrintTo(const View& v, std::ostream* os);

// Every screen with text, every popup and both ads.
const std::vector<View>& screenViews();

// The ways there, for views of one's own: the node a target names, a press of a handler's
// button then `settle` seconds, a scene loaded and its entrance over, the finished look
// saved by the save popup's button `handler`.
engine::Node* target(gametest::GameHarness& h, const std::string& t);
void press(gametest::GameHarness& h, const char* handler, double settle = 0.8);
void load(gametest::GameHarness& h, const char* scene);
void savedVia(gametest::GameHarness& h, const char* handler);

}  // namespace legibility

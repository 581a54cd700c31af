#pragma once
// A page turn (PagePrev, PageNext: Page Up/Down, the shoulders) scrolls the focused item's
// panel (else the first that scrolls with an item that can take the focus: never one under a
// popup) a panel's length, and the focus goes to the item the new page shows nearest to where
// the focused one would be a page on (its column first), or to the page's first item when the
// focus was not in the panel.
namespace engine {
class Component;
}

namespace engine::ui {

class FocusReach;

// Turns the page by `pages` (-1 or 1) from `focused` (may be null): where the focus goes, or
// null when no panel could turn or its new page shows nothing that can take the focus.
Component* turnPage(const FocusReach& reach, const Component* focused, int pages);

}  // namespace engine::ui

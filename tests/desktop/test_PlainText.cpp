// The words of an e-mail's HTML body, as the desktop's composer is handed them.
#include "desktop/PlainText.h"

#include <gtest/gtest.h>

// Runs each HTML body of a table through plainText and compares the result with the text expected.
// Tags vanish, block ends and br become line breaks, and runs of blanks shrink to one space.
TEST(PlainText, AnHtmlBodyReachesTheComposerAsItsWords) {
    // Entities are decoded once: &amp;lt; gives &lt; and not a bare <, and an unknown name stays
    // as written.
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<html><body><b>This is an email sent from my App!</b></body></html>", "This is an email sent from my App!"},
        {"<p>First</p><p>Second</p>", "First\nSecond"},
        {"one<br>two<BR/><br>three", "one\ntwo\n\nthree"},
        {"<div><p>In a block</p></div><ul><li>one</li><li>two</li></ul>", "In a block\none\ntwo"},
        {"  lots \n\t of   <i>space</i>  ", "lots of space"},
        {"Tom &amp; Jerry &lt;3&gt; &quot;hi&quot; &apos;x&#39;&nbsp;!", "Tom & Jerry <3> \"hi\" 'x' !"},
        {"&amp;lt; caf&#233; &unknown; & &amp", "&lt; caf&#233; &unknown; & &amp"},
        {"a<b", "a"},
        {"Plain words", "Plain words"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::plainText(c.html), c.text) << c.html;
}

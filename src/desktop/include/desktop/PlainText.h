#pragma once
// The words of an HTML text as the plain text a desktop e-mail composer shows, which takes
// the body as plain text.
#include <string>
#include <string_view>

namespace platform {

// No tags, a line break for <br> and between blocks (<p>, <div>, ...), the common named
// entities decoded (&amp; &lt; &gt; &quot; &apos; &#39; &nbsp;), runs of spaces and line ends
// of the source as one space. Any other entity stands as written; a tag cut off at the end
// ends the text.
std::string plainText(std::string_view html);

}  // namespace platform

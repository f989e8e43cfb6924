#pragma once

namespace app {

// Bold Chinese text is drawn from the regular face of its font, made bold by the font
// engine, rather than from a bold face of its own: the counter's first page shows bold
// Chinese (the checkout button, the grid's headings), and a second CJK face costs the start
// some megabytes of memory for a look the emboldened regular face gives within a hair.
// Latin bold keeps its own face. To be called before the application object is made (the
// program's app::Application does); a font set-up that cannot be read leaves the system's as
// it is.
void DrawChineseBoldFromRegularFaces();

}  // namespace app

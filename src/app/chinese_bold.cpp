#include "app/chinese_bold.h"

#include <fontconfig/fontconfig.h>

namespace app {

namespace {

// The system's and the user's font set-up, with the bold faces of Chinese fonts left out of
// the fonts offered: asked for bold, the text engine takes the regular face and emboldens it.
const char RegularFacesOnly[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <selectfont>
    <rejectfont>
      <pattern>
        <patelt name="lang"><string>zh-cn</string></patelt>
        <patelt name="weight"><const>bold</const></patelt>
      </pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)";

}  // namespace

void DrawChineseBoldFromRegularFaces() {
  FcConfig *config = FcInitLoadConfig();
  if (config == nullptr) return;
  if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(RegularFacesOnly),
                                     FcFalse) &&
      FcConfigBuildFonts(config)) {
    FcConfigSetCurrent(config);
  }
  // The current set-up holds its own reference.
  FcConfigDestroy(config);
}

}  // namespace app

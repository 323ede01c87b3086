#include "platform/qt/liberation_sans.h"

#include <fontconfig/fontconfig.h>

namespace qx::qt {

namespace {

// Font files are chosen by name as fontconfig scans them: those in a
// "liberation2" folder are taken, any other file of Liberation Sans (by the
// name every version gives its files) is passed over. A rule on the family
// instead would be checked after the files, so nothing could exempt version 2.
constexpr char kOnlyVersion2[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <acceptfont><glob>*/liberation2/*</glob></acceptfont>
    <rejectfont><glob>*/LiberationSans-*</glob></rejectfont>
  </selectfont>
</fontconfig>
)";

}  // namespace

void useLiberationSans2() {
    // The system's configuration, with the rule added before any font is read.
    FcConfig* config = FcInitLoadConfig();
    if (!config) return;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kOnlyVersion2), FcTrue) &&
        FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    // Once current, the configuration holds a reference of its own.
    FcConfigDestroy(config);
}

}  // namespace qx::qt

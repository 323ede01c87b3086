#pragma once

namespace qx::qt {

// Debian has Liberation Sans twice: version 2 (fonts-liberation2), whose
// metrics the layouts and the committed pictures were made with, and the
// older 1.07 (fonts-liberation), which browsers and office suites pull in.
// Both call their family "Liberation Sans", so which one a program gets by
// name is up to the order fontconfig happens to find them in. Called before
// the Qt application is made, this hides every Liberation Sans file but the
// version-2 ones from this process, so that "Arial" and "Liberation Sans"
// draw with the same glyphs on every machine. Leaves the fonts as they are
// when fontconfig cannot load its configuration.
void useLiberationSans2();

}  // namespace qx::qt

#!/usr/bin/env bash
# Runs the browser suite (browser.test.mjs) in Debian's Chromium against the
# built site. Exits 77 (skipped) only when Chromium cannot start here.
#
#   run_browser.sh [--install-only] SOURCE_DIR SITE_DIR NPM_DIR
#
# --install-only installs the suite's npm packages (npm ci, from package-lock.json) and runs nothing (for the benchmark).
set -uo pipefail
install_only=
if [ "${1:-}" = --install-only ]; then install_only=1; shift; fi
source_dir=$1 site=$2 npm_dir=$3

install_npm() {
    # The npm packages of package.json, at the versions package-lock.json
    # holds, every one of them, installed once into the build folder.
    if ! cmp -s "$source_dir/tests/web/package.json" "$npm_dir/package.json" ||
            ! cmp -s "$source_dir/tests/web/package-lock.json" "$npm_dir/package-lock.json" ||
            [ ! -d "$npm_dir/node_modules/puppeteer-core" ]; then
        mkdir -p "$npm_dir"
        cp "$source_dir/tests/web/package.json" "$source_dir/tests/web/package-lock.json" "$npm_dir/"
        (cd "$npm_dir" && npm ci --no-audit --no-fund --silent) || { echo "npm could not install the suite's packages"; exit 1; }
    fi
}
if [ -n "$install_only" ]; then install_npm; exit 0; fi

if [ ! -x /usr/bin/chromium ]; then
    echo "skipped: /usr/bin/chromium is not installed (./qx test installs Debian's chromium)"
    exit 77
fi
if ! timeout 60 /usr/bin/chromium --headless --no-sandbox --disable-gpu --dump-dom about:blank >/dev/null 2>&1; then
    echo "skipped: Chromium cannot start here: $(timeout 60 /usr/bin/chromium --headless --no-sandbox --disable-gpu \
          --dump-dom about:blank 2>&1 | tail -1)"
    exit 77
fi
install_npm
export SOURCE_DIR=$source_dir SITE=$site NPM_DIR=$npm_dir SHOTS_DIR=${SHOTS_DIR:-$npm_dir/../screenshots}
exec node --test "$source_dir/tests/web/browser.test.mjs"

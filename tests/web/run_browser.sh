#!/usr/bin/env bash
# Runs the browser suite (browser.test.mjs) in Debian's Chromium, or with
# --firefox in Debian's Firefox, against the built site. Exits 77 (skipped)
# only when the browser cannot start here.
#
#   run_browser.sh [--install-only | --firefox] SOURCE_DIR SITE_DIR NPM_DIR
#
# --install-only installs the suite's npm packages (npm ci, from package-lock.json) and runs nothing (for the benchmark).
set -uo pipefail
install_only= firefox=
if [ "${1:-}" = --install-only ]; then install_only=1; shift; fi
if [ "${1:-}" = --firefox ]; then firefox=1; shift; fi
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

if [ -n "$firefox" ]; then
    if [ ! -x /usr/bin/firefox-esr ]; then
        echo "skipped: /usr/bin/firefox-esr is not installed (./qx test installs Debian's firefox-esr)"
        exit 77
    fi
    profile=$(mktemp -d)
    trap 'rm -rf "$profile"' EXIT
    if ! timeout 60 /usr/bin/firefox-esr --headless --no-remote --profile "$profile" \
            --screenshot "$profile/blank.png" about:blank >"$profile/start.log" 2>&1; then
        echo "skipped: Firefox cannot start here: $(tail -1 "$profile/start.log")"
        exit 77
    fi
    install_npm
    export SOURCE_DIR=$source_dir SITE=$site NPM_DIR=$npm_dir BROWSER=firefox
    node --test "$source_dir/tests/web/browser.test.mjs"
    exit
fi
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

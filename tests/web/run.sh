#!/usr/bin/env bash
# The web build and its browser tests: builds the libraries (first time or
# new versions), the site with the driver's scripts, and runs
# tests/web/web_test.py on it in headless Chromium. Run by .ci/run after
# ./test (the screenshot comparison uses the native game it built).
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/deps.sh
kagi_ensure_packages "$KAGI_WEB_PACKAGES"
site="$(tools/web/build_site.sh --with-scripts)"
exec /usr/bin/python3 tests/web/web_test.py "$site"

#!/bin/sh
# The page's tests in Chromium: page_tests.sh WEB_DIR RUN_PROGRAM TEST_FILE...
# Skipped (77) where ./dev web has not made the page's folder or npm has not installed the
# page's packages; run from web/, where node finds them.
set -eu
web_dir=$1
run_program=$2
shift 2
here=$(dirname "$0")
web=$(cd "$here/../../web" && pwd)
if [ ! -f "$web_dir/index.html" ] || [ ! -f "$web_dir/vivorazuv.js" ]; then
    echo "no page in $web_dir: ./dev web makes it" >&2
    exit 77
fi
if [ ! -d "$web/node_modules/puppeteer-core" ]; then
    echo "no puppeteer-core in $web/node_modules: npm ci in web/ installs it" >&2
    exit 77
fi
cd "$web"
VIVO_WEB_DIR=$web_dir VIVO_RUN=$run_program exec node --test "$@"

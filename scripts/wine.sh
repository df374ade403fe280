# SPDX-License-Identifier: MIT
# Wine for the Windows builds' tests. Sourced by the other scripts.
#
# wine_up PREFIX makes the Wine prefix PREFIX once (the first start of Wine
# takes a few seconds more), then keeps one wine server and Wine's own
# services running until wine_down. Started by the first Windows program,
# the services would hold that program's output open until the server ends:
# a test run by ctest, or the discovery of a test program's tests at build
# time, would wait that long. Started here, they hold /dev/null.
wine_up() {
    export WINEPREFIX=$1 WINEDEBUG=-all
    mkdir -p "$(dirname "$WINEPREFIX")"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine: making the prefix $WINEPREFIX"
        wineboot -i </dev/null >/dev/null 2>&1
    fi
    # A server still running (making the prefix leaves one for a few
    # seconds) would keep the persistent one from starting: the prefix is
    # the build's own, so whatever runs in it is ended first.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w
    wineserver -p </dev/null >/dev/null 2>&1
    wine cmd /c exit </dev/null >/dev/null 2>&1
}

wine_down() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
}

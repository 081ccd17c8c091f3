#!/bin/sh
# Starts a wine server that stays up for the tests after this one, and makes the prefix ready,
# so that each test's runs start at once and print nothing of wine's own. A server left from
# an earlier run of the prefix may not be a persistent one, so it goes first. Nothing of theirs
# reaches CTest: a server holding CTest's pipe would keep CTest waiting, and a new prefix
# announces itself on standard error.
set -e
mkdir -p "$WINEPREFIX"  # where the server runs from
wineserver -k </dev/null >/dev/null 2>&1 || true
wineserver -w </dev/null >/dev/null 2>&1
wineserver -p </dev/null >/dev/null 2>&1
wine wineboot </dev/null >/dev/null 2>&1

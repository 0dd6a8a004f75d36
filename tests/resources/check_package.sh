#!/usr/bin/env bash
# check_package.sh BUILD-DIR: builds the Debian package with CPack and checks that it holds the
# program (in /usr/games, where Debian puts games) with its desktop files, manual page and
# Debian documents, that lintian finds neither error, warning nor informational tag, that the
# program carries every hardening feature Debian builds its own packages with, that this system
# can satisfy its dependencies, that dpkg installs it (into a scratch root) and that the
# installed program starts and opens a window.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(echo "$work"/out/*.deb)
[ -f "$deb" ] || fail "no .deb written"
echo "package: $(basename "$deb")"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for path in ./usr/games/pelvar \
            ./usr/share/applications/org.example.pelvar.desktop \
            ./usr/share/man/man6/pelvar.6.gz \
            ./usr/share/doc/pelvar/copyright ./usr/share/doc/pelvar/changelog.gz \
            ./usr/share/metainfo/org.example.pelvar.metainfo.xml \
            ./usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,256x256}/apps/org.example.pelvar.png; do
    grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done

# Debian's own checker: no error, no warning, no informational tag such as a missing hardening
# flag (it also checks that the desktop entry's command is in the package).
lintian -I --fail-on error,warning,info --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log"; fail "lintian"; }
grep -E '^[EWI]: ' "$work/lintian.log" && fail "lintian reports the lines above"

dpkg-deb -x "$deb" "$work/unpacked"

# Built as Debian builds its own programs (hardening=+all): PIE, stack protector, fortified
# libc calls, full RELRO with immediate binding. Its exit status decides, as "fortify: unknown"
# passes only when no unprotected libc call is found. Control-flow protection is compiled in
# but cannot show: Debian 12's C start files (Scrt1.o, crti.o, crtn.o of libc6-dev) carry no
# IBT/SHSTK marking, and their _init lacks the endbr64 that the marking would promise, so the
# linker rightly leaves every program of this release unmarked (/bin/ls included).
hardening-check --nocfprotection "$work/unpacked/usr/games/pelvar" >"$work/hardening.log" 2>&1 \
    || { cat "$work/hardening.log"; fail "hardening-check"; }

# The desktop entry and each of its actions start the program by a name found in Debian's PATH:
# the one installed, with options it takes (it answers a bad one with status 2).
entry="$work/unpacked/usr/share/applications/org.example.pelvar.desktop"
[ "$(grep -c '^Exec=' "$entry")" -ge 2 ] || fail "the desktop entry has no action"
while read -r command options; do
    [ "$command" = pelvar ] || [ "$command" = /usr/games/pelvar ] || fail "the desktop entry starts '$command'"
    if [ -n "$options" ]; then
        # shellcheck disable=SC2086 # the options as the desktop splits them
        "$work/unpacked/usr/games/pelvar" $options --help >/dev/null || fail "pelvar refuses '$options'"
    fi
done < <(sed -n 's/^Exec=//p' "$entry")

# Every library the program links directly comes from a package it depends on.
depends=$(dpkg-deb --field "$deb" Depends)
libraries=$(ldd "$work/unpacked/usr/games/pelvar")
grep -q 'not found' <<<"$libraries" && fail "unresolved libraries: $libraries"
for needed in $(readelf -d "$work/unpacked/usr/games/pelvar" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    case "$needed" in libasan*|libubsan*|libgcc_s*|libm.so*) continue ;; esac # the toolchain's own
    library=$(awk -v name="$needed" '$1 == name {print $3}' <<<"$libraries")
    owner=$(dpkg -S "$library" 2>/dev/null || dpkg -S "$(readlink -f "$library")" 2>/dev/null) || fail "no package owns $library"
    owner=$(head -n1 <<<"$owner" | cut -d: -f1)
    sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends" | grep -qxF "$owner" \
        || fail "$needed comes from $owner, not among: $depends"
done

apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "dependencies cannot be met"; }
grep -q '^Inst pelvar' "$work/apt.log" || { cat "$work/apt.log"; fail "apt would not install the package"; }

mkdir -p "$work/root/var/lib/dpkg/info" "$work/root/var/lib/dpkg/updates"
touch "$work/root/var/lib/dpkg/status"
dpkg --root="$work/root" --force-depends --force-not-root --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 \
    || { cat "$work/dpkg.log"; fail "dpkg could not install the package"; }
program="$work/root/usr/games/pelvar"
[ -x "$program" ] || fail "the installed program is missing"

# Start it on a private X server and wait for its first window (the name prompt). The server
# must not reset when the poll below leaves it before the program has connected: a connection
# that arrives during a reset is dropped.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb "$program" >"$work/pelvar.log" 2>&1 &
pelvar=$!
pids+=("$pelvar")
for _ in $(seq 200); do
    if xdotool search --all --pid "$pelvar" --onlyvisible --name '.' >/dev/null 2>&1; then
        echo "the installed program opened a window"
        exit 0
    fi
    kill -0 "$pelvar" 2>/dev/null || { cat "$work/pelvar.log" "$work/xvfb.log"; fail "the installed program ended at start"; }
    sleep 0.1
done
cat "$work/pelvar.log"
fail "the installed program showed no window within 20 s"

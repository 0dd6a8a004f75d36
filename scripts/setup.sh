#!/usr/bin/env bash
# setup.sh [play]: installs the Debian packages the game needs to build and run (`play`), or
# those and everything its tests and benchmarks need (the default). Quick when everything is
# already there: apt is only called for what is missing.
set -euo pipefail

packages=(
    # build and run the game
    cmake ninja-build g++ pkg-config qt6-base-dev libjpeg-dev libx11-dev
    # Qt's own Swedish texts, embedded into the program
    qt6-translations-l10n
    # the dialogs' Tahoma
    fonts-wine
)
if [ "${1:-}" != play ]; then
    packages+=(
        # benchmarks
        libbenchmark-dev hyperfine
        # the fonts the pixel tests measure text with
        fonts-dejavu-core fonts-noto-mono
        # tests: X server, window manager, driving and reading the screen
        python3 xvfb xauth openbox xdotool x11-utils x11-xserver-utils wmctrl imagemagick valgrind
        # a small XSETTINGS manager: the desktop's double-click time and cursor blink
        xsettingsd
        # a Wayland desktop without a screen: weston, its Xwayland and Qt's Wayland plugin
        weston xwayland qt6-wayland
        # the screen-reader test: a private session bus, the AT-SPI bus and its Python client
        dbus at-spi2-core python3-pyatspi
        # random play switches Qt's accessibility on, as a screen reader's bridge does, through
        # Qt's platform interface; the command-line test asks the running Qt for its own options
        qt6-base-private-dev
        # the real screen reader, speaking Swedish through speech-dispatcher (Orca brings it)
        orca locales
        # the desktop's high-contrast setting as GNOME keeps it (dconf, gsettings) and the
        # settings portal that passes it on
        xdg-desktop-portal xdg-desktop-portal-gtk dconf-service dconf-gsettings-backend libglib2.0-bin
        # the desktop themes players have: Qt's GTK theme plugin, which Debian installs with Qt
        # (libqt6gui6 recommends it), and qt6ct, the usual way to theme Qt outside GNOME and KDE
        qt6-gtk-platformtheme qt6ct
        # resource checks; qemu runs the picture generator as an older processor
        binutils-mingw-w64-x86-64 desktop-file-utils appstream libxml2-utils qemu-user
        # the Debian package: dpkg-shlibdeps finds its dependencies, lintian checks it,
        # hardening-check (devscripts) checks the program's hardening
        dpkg-dev lintian devscripts
    )
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing with apt-get: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

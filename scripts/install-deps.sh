#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Kulörkoll needs.
# Idempotent: packages already present are left alone, and the package lists are
# refreshed only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache lld
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libuemf-dev
  clang libclang-rt-14-dev clang-tidy-22 clang-format
  xvfb xauth xdotool x11-utils imagemagick openbox
  sway wtype grim qt6-wayland libwayland-dev
  kwin-wayland kwin-style-breeze plasma-wayland-protocols libxkbcommon-dev python3-dbus
  libgl1-mesa-dri libegl-mesa0 mutter libmutter-11-dev
  fonts-urw-base35 fonts-liberation2 fonts-dejavu-core fontconfig
  python3
  dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi desktop-file-utils appstream dpkg-dev fakeroot valgrind
  qt6-translations-l10n locales lintian groff-base man-db
)

# The Swedish locale, for the test that the toolkit's own texts follow it.
locale_ready() { locale -a 2>/dev/null | grep -qix 'sv_SE\.utf-\?8'; }

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  [ ${#sudo[@]} -eq 0 ] || command -v sudo >/dev/null ||
    { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  echo "install-deps: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale_ready; then
  [ ${#sudo[@]} -eq 0 ] || command -v sudo >/dev/null ||
    { echo "install-deps: need root or sudo to generate the sv_SE.UTF-8 locale" >&2; exit 1; }
  echo "install-deps: generating the sv_SE.UTF-8 locale"
  "${sudo[@]}" sed -i 's/^# *\(sv_SE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'sv_SE\.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'sv_SE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen >/dev/null
fi

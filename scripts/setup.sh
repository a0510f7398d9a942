#!/usr/bin/env bash
# Installs what building and testing Trazalin needs on Debian; does nothing when all is there.
set -euo pipefail
pkgs=(g++ cmake make ccache qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth locales)
# The desktop tests: the window managers they run under, window-system input,
# window inspection and screenshots; and the X11 client library the program
# sets window hints through.
pkgs+=(openbox icewm metacity xfwm4 xfconf dbus-daemon xdotool x11-utils imagemagick libxcb1-dev)
# marco needs the MATE settings' schemas; twm follows none of the window-system standards.
pkgs+=(marco mate-settings-daemon-common fluxbox twm)
# KWin with its default window decoration, and mutter with the desktop's settings schemas.
pkgs+=(kwin-x11 kwin-style-breeze mutter gsettings-desktop-schemas)
# i3 tiles windows and iconifies none; awesome and fvwm with their own defaults.
pkgs+=(i3-wm awesome fvwm)
# A panel with its own defaults (at the screen's foot), which narrows the work area.
pkgs+=(tint2)
# The conversion fuzz target: clang with libFuzzer's runtime and the sanitizers'.
pkgs+=(clang libclang-rt-14-dev)
# Free faces of the widths the windows were laid out in, for the faces they name.
pkgs+=(fonts-liberation)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
# A comma-decimal locale lets the tests check that project numbers ignore the locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null || true
  fi
fi

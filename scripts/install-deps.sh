#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Idempotent: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  # the linker of the build (CMakeLists.txt), five times quicker than ld here
  mold
  # the linker of the group-open benchmark tool (bench/CMakeLists.txt)
  lld
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libxml2-dev libcairo2-dev libfontconfig-dev libfreetype-dev libjpeg-dev libxlsxwriter-dev zlib1g-dev
  libpoppler-glib-dev
  libstorm-dev
  fonts-liberation fonts-dejavu-core adwaita-icon-theme
  # ghostscript's fonts, which fontconfig takes for Times and Courier: the
  # print tests show that the program's faces keep their own fonts beside them
  fonts-urw-base35
  poppler-utils qpdf
  libreoffice-calc-nogui libreoffice-writer-nogui unzip libxml2-utils
  xdg-utils cups-client
  libsecret-1-dev gnome-keyring dbus-daemon openssl
  # the traced tests (tests/trace): the file system calls of the tests that
  # reach a group, with their stacks, checked by a script
  strace python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need (only what is missing),
# then checks that a CMake configure of the project finds everything it requires.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libqt6opengl6-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev libsqlite3-dev
  libsodium-dev libxlsxwriter-dev libzip-dev zlib1g-dev mdbtools-dev qtkeychain-qt6-dev
  libfreexl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk xvfb xauth poppler-utils dbus-daemon gnome-keyring
  postgresql postgresql-contrib postgresql-client libpq-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A package that is present can still miss what CMake looks for (a recommended package that
# --no-install-recommends left out, say): configure the project into a scratch folder and name
# the Debian package that provides what was not found.
debian_package() {
  case "$1" in
    Qt6OpenGL*|Qt6OpenGLWidgets*) echo libqt6opengl6-dev ;;
    Qt6Charts*) echo qt6-charts-dev ;;
    Qt6Svg*) echo qt6-svg-dev ;;
    Qt6LinguistTools*|Qt6Tools*|Qt6UiTools*) echo qt6-tools-dev ;;
    Qt6Keychain*|Qt6keychain*) echo qtkeychain-qt6-dev ;;
    Qt6*) echo qt6-base-dev ;;
    GTest*|gtest*) echo libgtest-dev ;;
    GMock*|gmock*) echo libgmock-dev ;;
    benchmark*) echo libbenchmark-dev ;;
    SQLite3*|sqlite3*) echo libsqlite3-dev ;;
    libsodium*|sodium*) echo libsodium-dev ;;
    OpenGL*|GL*) echo libgl-dev ;;
    PkgConfig*|pkg-config*) echo pkg-config ;;
    xlsxwriter*) echo libxlsxwriter-dev ;;
    libzip*) echo libzip-dev ;;
    ZLIB*|zlib*) echo zlib1g-dev ;;
    *) echo "" ;;
  esac
}
scratch=$(mktemp -d /tmp/virel-deps.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
if ! cmake -S . -B "$scratch" -G Ninja >"$scratch/configure.log" 2>&1; then
  echo "deps.sh: the CMake configure of the project failed after the packages were installed." >&2
  # "Could not find a package configuration file provided by "X"", "Could NOT find X",
  # pkg-config's "Package 'x', required by ..., not found" and "No package 'x' found".
  mapfile -t wanted < <(grep -oE 'provided by "[^"]+"|Could NOT find [A-Za-z0-9_]+|No package '"'"'[^'"'"']+'"'"' found|Package '"'"'[^'"'"']+'"'"', required by' \
    "$scratch/configure.log" | sed -E 's/^provided by "([^"]+)"$/\1/; s/^Could NOT find //; s/^No package .(.+). found$/\1/; s/^Package .(.+)., required by$/\1/' | sort -u)
  for name in "${wanted[@]}"; do
    pkg=$(debian_package "$name")
    if [ -n "$pkg" ]; then
      echo "deps.sh: CMake cannot find $name: add the Debian package $pkg to scripts/deps.sh." >&2
    else
      echo "deps.sh: CMake cannot find $name: add the Debian package that provides it to scripts/deps.sh (apt-file search ${name}Config.cmake)." >&2
    fi
  done
  echo "----- CMake output -----" >&2
  grep -v '^--' "$scratch/configure.log" | head -40 >&2
  exit 1
fi

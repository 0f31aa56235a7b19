# shellcheck shell=bash
# Sourced by the scripts: the Debian packages of the build, and one way to
# install those that are missing.

# What scripts/setup needs to build everything and run the tests.
# shellcheck disable=SC2034 # read by the scripts that source this file
elcal_build_packages=(g++ cmake make pkg-config qt6-base-dev qt6-base-dev-tools libgtest-dev libcli11-dev
  qt6-charts-dev libqt6opengl6-dev poppler-utils
  fonts-liberation2)

# Installs those of the named packages that are not installed yet (through
# sudo unless run as root); does nothing when all are there.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

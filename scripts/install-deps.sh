#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test the console.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PKGS=(
  cmake g++ make pkg-config clang-format
  qt6-base-dev qt6-webengine-dev qt6-charts-dev qt6-svg-dev qt6-base-dev-tools
  libqt6sql6-sqlite libqt6sql6-odbc libqt6opengl6-dev
  libmosquitto-dev mosquitto mosquitto-clients
  libsqlite3-dev sqlite3 unixodbc-dev libsqliteodbc
  libcurl4-openssl-dev libsodium-dev libcrypt-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core fonts-liberation2
  # a session bus of the test run's own (dbus-run-session)
  dbus
  # time-zone rules, for the chart tests across daylight-saving changes
  tzdata
  # the fuzz target: clang with libFuzzer and the sanitizer run-times
  clang libclang-rt-dev
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the tools need.
# Idempotent: packages already present are left alone, and nothing is
# fetched when everything is there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  clang-14 libclang-rt-14-dev lld ccache clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg62-turbo-dev zlib1g-dev libopenjp2-7-dev libpng-dev
  util-linux
  iproute2 iputils-ping net-tools tcpdump python3-sysv-ipc
  python3-pyftpdlib vsftpd openssl tshark
  libsdl2-dev
  libcairo2-dev
  libxml2-dev
  libosmesa6-dev
  xvfb xdotool imagemagick
  gdal-data python-matplotlib-data
  python3 python3-skimage libjpeg-turbo-progs libopenjp2-tools
  libtcd-dev xtide-data python3-ephem python3-shapely
  python3-nmea2 python3-pil gpsd-clients
  hunspell hunspell-fr hunspell-es hunspell-de-de hunspell-it
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Another package manager at work (an automatic update on a fresh machine)
# holds the lock: wait for it, up to ten minutes, instead of failing.
lock=(-o DPkg::Lock::Timeout=600)
$SUDO apt-get "${lock[@]}" update -qq
$SUDO apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"

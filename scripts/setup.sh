#!/usr/bin/env bash
# Installs what the build needs: Debian packages that are missing, then the
# pinned npm packages (blst sources, Node-API headers, TypeScript) from the
# lockfile: development dependencies, which the packed package does not carry.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config libssl-dev
  libcurl4-openssl-dev nlohmann-json3-dev libtbb-dev libhowardhinnant-date-dev
  libicu-dev libgtest-dev libgmock-dev libbenchmark-dev libb2-dev python3 ccache clang)
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --include=dev --ignore-scripts --no-audit --no-fund
fi

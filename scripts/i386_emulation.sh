#!/usr/bin/env bash
# User-mode emulation of 32-bit x86 programs, for machines whose kernel runs
# none ("Exec format error"): QEMU's qemu-i386 registered with the kernel's
# binfmt_misc, so that wine's 32-bit loader (and the install scripts of the
# wine32 package) run through it.
#
#   i386_emulation.sh setup     as root, by scripts/setup.sh: where the
#                               machine runs no 32-bit program, mounts
#                               binfmt_misc, installs qemu-i386 and registers
#                               it; says what it did. Exit 0 when 32-bit
#                               programs run afterwards, else 1 with the reason.
#   i386_emulation.sh emulator  prints the emulator that runs 32-bit programs
#                               here (an enabled binfmt_misc entry), with its
#                               version; exit 1 where there is none.
#
# Debian 12's qemu 7.2 cannot start wine in reasonable time (a fresh prefix
# took over 7 minutes and crashed), bookworm-backports' qemu 10 makes one in
# about 20 s; so on Debian 12 the emulator comes from bookworm-backports.
set -euo pipefail
here=$(dirname "$0")
binfmt=/proc/sys/fs/binfmt_misc
entry=$binfmt/qemu-i386
# An ELF executable or shared object for i386 (as Debian's qemu packages
# register it for the other architectures).
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
i386_magic=7f454c4601010100000000000000000002000300

say() { echo "i386 emulation: $*" >&2; }

major_version() {  # major_version QEMU: the major version of that emulator, or 0
  local v
  v=$("$1" --version 2>/dev/null | sed -n '1s/^.* version \([0-9][0-9]*\)\..*/\1/p') || true
  echo "${v:-0}"
}

# The installed emulator with the highest version, or nothing.
installed_emulator() {
  local q best="" best_v=0 v
  for q in /usr/bin/qemu-i386 /usr/bin/qemu-i386-static; do
    [ -x "$q" ] || continue
    v=$(major_version "$q")
    if [ "$v" -gt "$best_v" ]; then best=$q best_v=$v; fi
  done
  echo "$best"
}

# The interpreter of an enabled binfmt_misc entry for i386 programs.
registered_emulator() {
  local e
  [ -e "$binfmt/status" ] || return 1
  for e in "$binfmt"/*; do
    case ${e##*/} in register | status) continue ;; esac
    if [ -f "$e" ] && grep -qx enabled "$e" && grep -qx "magic $i386_magic" "$e"; then
      sed -n 's/^interpreter //p' "$e"
      return 0
    fi
  done
  return 1
}

apt_updated=0
apt_install() {  # apt_install [OPTIONS] PACKAGE...: quietly, after one apt-get update
  if [ "$apt_updated" = 0 ]; then
    apt-get update -qq || return 1
    apt_updated=1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

# Installs qemu-i386: on Debian 12 qemu-user from bookworm-backports (whose
# packages apt installs only when asked for by name), elsewhere, or where that
# fails, the distribution's qemu-user-static.
install_emulator() {
  local codename="" sources=/etc/apt/sources.list.d/debian-backports.sources
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}") || true
  if [ "$codename" = bookworm ]; then
    if ! grep -rqs 'bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d/; then
      printf '%s\n' 'Types: deb' 'URIs: http://deb.debian.org/debian' \
        'Suites: bookworm-backports' 'Components: main' \
        'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' >"$sources"
      say "added Debian's bookworm-backports to apt's sources ($sources)"
    fi
    if apt_install -t bookworm-backports qemu-user; then
      say "installed qemu-user $(dpkg-query -W -f='${Version}' qemu-user) from bookworm-backports"
      return 0
    fi
    echo "warning: qemu-user could not be installed from bookworm-backports;" \
         "trying Debian 12's qemu-user-static, under which wine is very slow" >&2
  fi
  if apt_install qemu-user-static; then
    say "installed qemu-user-static $(dpkg-query -W -f='${Version}' qemu-user-static)"
    return 0
  fi
  return 1
}

setup() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "only root can set up the emulation of 32-bit programs"
    return 1
  fi
  local why qemu registered
  # Programs that run without it, and no entry of ours: nothing to do.
  if [ ! -e "$entry" ] && "$here/can_run_i386.sh" >/dev/null; then return 0; fi
  if [ ! -e "$binfmt/register" ]; then
    if ! why=$(mount -t binfmt_misc binfmt_misc "$binfmt" 2>&1); then
      echo "binfmt_misc cannot be mounted on $binfmt (${why##*: })"
      return 1
    fi
    say "mounted binfmt_misc on $binfmt"
  fi
  qemu=$(installed_emulator)
  if [ -z "$qemu" ] || [ "$(major_version "$qemu")" -lt 8 ]; then
    if ! install_emulator; then
      echo "qemu-i386 could not be installed"
      return 1
    fi
    qemu=$(installed_emulator)
  fi
  [ -n "$qemu" ] || { echo "no qemu-i386 after installing it"; return 1; }
  if [ -e "$entry" ]; then
    registered=$(sed -n 's/^interpreter //p' "$entry")
    if ! grep -qx enabled "$entry"; then
      say "the entry $entry is disabled; left as it is (echo 1 > $entry enables it)"
    elif [ "$registered" != "$qemu" ]; then
      echo -1 >"$entry"
      say "removed the entry $entry for $registered"
    fi
  fi
  if [ ! -e "$entry" ]; then
    # F: the kernel opens the emulator now, so it serves every mount namespace.
    echo ":qemu-i386:M::$magic:$mask:$qemu:F" >"$binfmt/register"
    say "registered $qemu (qemu $(major_version "$qemu")) for 32-bit x86 programs in $entry"
  fi
  if ! why=$("$here/can_run_i386.sh"); then
    echo "$why"
    return 1
  fi
}

case ${1:-} in
  setup) setup ;;
  emulator)
    qemu=$(registered_emulator) || exit 1
    echo "$qemu $(major_version "$qemu")"
    ;;
  *)
    echo "usage: $0 setup|emulator" >&2
    exit 2
    ;;
esac

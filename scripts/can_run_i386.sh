#!/usr/bin/env bash
# Tells whether this machine executes 32-bit x86 programs, by trying: it writes
# a static i386 Linux program of 96 bytes that only exits with 0, and runs it
# (so no 32-bit package is needed to ask). Exit 0 when it ran; otherwise exit 1
# with the reason on stdout. Some kernels (or virtual machines) run no 32-bit
# code at all: there even wine's 32-bit loader fails with "Exec format error".
set -euo pipefail

dir=$(mktemp -d "${TMPDIR:-/tmp}/gnx-i386-probe.XXXXXX")
trap 'rm -rf "$dir"' EXIT

# ELF header: 32-bit, little endian, executable, i386, entry 0x08048054, one
# program header right after it.
elf='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
elf+='\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00'
elf+='\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'
# Program header: the whole file loaded read+execute at 0x08048000.
elf+='\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08'
elf+='\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
# mov eax, 1 (exit); xor ebx, ebx; int 0x80; padding to 96 bytes.
elf+='\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80\x90\x90\x90'
printf "$elf" >"$dir/probe"
chmod +x "$dir/probe"

if out=$("$dir/probe" 2>&1); then
  exit 0
fi
reason=$(sed -e 's/^.*: //' <<<"$out" | tail -1)
# A place that executes nothing says nothing about 32-bit code.
cp /bin/true "$dir/native"
if ! "$dir/native" 2>/dev/null; then
  echo "cannot tell: $dir executes no programs at all (set TMPDIR to a place that does)"
  exit 1
fi
echo "this machine cannot execute 32-bit programs (a static i386 program: ${reason:-exit status not 0})"
exit 1

#!/bin/sh
# fetch-debian-source.sh PACKAGE DEST: unpacks the newest downloadable version of a Debian source
# package (patches applied) into DEST/src. apt runs on a private configuration in DEST/apt whose
# deb-src entries mirror the Debian archives the system already uses; the system's own apt
# sources, lists and caches stay untouched.
set -eu
[ $# -eq 2 ] || { echo "usage: $0 PACKAGE DEST" >&2; exit 2; }
pkg=$1
dest=$2
for tool in apt-get apt-cache dpkg-source; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (install apt and dpkg-dev)" >&2; exit 1; }
done

apt_dir=$dest/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Created-By: Packages' 'Origin: Debian' | sort -u | sed 's/^/deb-src /' >"$apt_dir/sources.list"
if [ ! -s "$apt_dir/sources.list" ]; then
  echo "$0: apt knows no Debian archive yet; run apt-get update first" >&2
  exit 1
fi
cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
APT::Sandbox::User "$(id -un)";
CONF
export APT_CONFIG="$apt_dir/apt.conf"
apt-get update -qq

# Every version the archives offer, newest first.
versions=$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -u)
ordered=
for v in $versions; do
  placed=
  out=
  for o in $ordered; do
    if [ -z "$placed" ] && dpkg --compare-versions "$v" gt "$o"; then out="$out $v"; placed=1; fi
    out="$out $o"
  done
  [ -n "$placed" ] || out="$out $v"
  ordered=$out
done
[ -n "$ordered" ] || { echo "$0: no source package $pkg in the archives" >&2; exit 1; }

work=$dest/download
log=$dest/fetch.log
: >"$log"
# The newest, or the one before it when the newest is listed but cannot be downloaded.
for v in $(echo $ordered | cut -d' ' -f1-2); do
  rm -rf "$work"
  mkdir -p "$work"
  if (cd "$work" && apt-get source -qq "$pkg=$v" >>"$log" 2>&1); then
    unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1)
    rm -rf "$dest/src"
    mv "$unpacked" "$dest/src"
    echo "$pkg $v" >"$dest/src/.debian-source-version"
    rm -rf "$work"
    echo "$pkg $v unpacked into $dest/src"
    exit 0
  fi
  echo "$pkg $v is listed but could not be downloaded"
done
echo "$0: no version of $pkg could be fetched:" >&2
cat "$log" >&2
exit 1

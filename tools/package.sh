#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian package quintara_VERSION_ARCH.deb in the repository's top
# folder: a release of the two programs with Debian's hardening flags, built
# in build-package/, installed system-wide:
#   /usr/lib/games/quintara/   the programs and their data, side by side
#   /usr/games/quintara        the command, a link to the game program
#   /usr/share/...             menu entry, AppStream data, icons, manual page,
#                              copyright and changelog
# The dependencies come from the binaries through dpkg-shlibdeps.
# QUINTARA_WERROR=ON makes every compiler warning an error, for the project's
# own checks.
set -euo pipefail
cd "$(dirname "$0")/.."
QUINTARA_PACKAGE=1 bash tools/setup-debian.sh

top=$PWD
build=$top/build-package
stage=$build/stage
game_dir=usr/lib/games/quintara

# dpkg-buildflags with every hardening feature; CMake takes no CPPFLAGS, so
# the preprocessor flags go with the compiler's.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
    -DBUILD_TESTING=OFF -DQUINTARA_WERROR="${QUINTARA_WERROR:-OFF}" >/dev/null
cmake --build "$build" --target QUINTAR quintar-player -j"$(nproc)"

version=$(sed -n 's/^project(Quintara VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)

rm -rf "$stage"
install -d "$stage/$game_dir" "$stage/usr/games"
for program in QUINTAR 'QUINTAR!'; do
    install -m 755 "$build/$program" "$stage/$game_dir/"
    strip --strip-unneeded --remove-section=.comment --remove-section=.note "$stage/$game_dir/$program"
done
install -m 644 data/QUINTAR.INI data/QUINTAR.00[1-8] "$stage/$game_dir/"
ln -s "../lib/games/quintara/QUINTAR" "$stage/usr/games/quintara"

# The menu entry starts the command and names the themed icon.
install -d "$stage/usr/share/applications"
sed -e 's|@QUINTARA_EXEC@|quintara|' -e 's|@QUINTARA_PROGRAM@|quintara|' \
    -e "s|@QUINTARA_DIR@|/$game_dir|" -e 's|@QUINTARA_ICON@|quintara|' \
    data/quintara.desktop >"$stage/usr/share/applications/quintara.desktop"
chmod 644 "$stage/usr/share/applications/quintara.desktop"
install -D -m 644 packaging/org.example.quintara.Quintara.metainfo.xml \
    "$stage/usr/share/metainfo/org.example.quintara.Quintara.metainfo.xml"

# The 96 x 96 icon as drawn, the other sizes scaled from it without time
# stamps, so every build makes the same files.
install -D -m 644 data/quintara.png "$stage/usr/share/icons/hicolor/96x96/apps/quintara.png"
for size in 16 22 24 32 48 64 128 256; do
    icon_dir=$stage/usr/share/icons/hicolor/${size}x${size}/apps
    install -d "$icon_dir"
    convert data/quintara.png -resize "${size}x${size}" -strip \
        -define png:exclude-chunks=date,time "$icon_dir/quintara.png"
    chmod 644 "$icon_dir/quintara.png"
done

install -d "$stage/usr/share/man/man6" "$stage/usr/share/doc/quintara"
gzip -9n <packaging/quintara.6 >"$stage/usr/share/man/man6/quintara.6.gz"
install -m 644 packaging/copyright "$stage/usr/share/doc/quintara/copyright"
sed "s/@VERSION@/$version/" packaging/changelog | gzip -9n >"$stage/usr/share/doc/quintara/changelog.gz"
chmod 644 "$stage/usr/share/man/man6/quintara.6.gz" "$stage/usr/share/doc/quintara/changelog.gz"

# dpkg-shlibdeps reads the source package's control file; a minimal one
# beside the staged tree serves.
install -d "$build/debian" "$stage/DEBIAN"
printf 'Source: quintara\n\nPackage: quintara\nArchitecture: any\n' >"$build/debian/control"
depends=$(cd "$build" && dpkg-shlibdeps -O "$stage/$game_dir/QUINTAR" "$stage/$game_dir/QUINTAR!" |
    sed -n 's/^shlibs:Depends=//p')
built_using="vgabios (= $(dpkg-query -W -f='${source:Version}' vgabios))"
size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" \
    -e "s/@DEPENDS@/$depends/" -e "s/@BUILT_USING@/$built_using/" \
    packaging/control >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

# Every file carries the time of the last commit, so the same sources make
# the same package.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
package=quintara_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$top/$package" >/dev/null
echo "$package"

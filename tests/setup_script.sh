#!/bin/sh
# The set-up script's paths, run against stand-ins for the system's commands: nothing here
# installs, builds or reaches the network.
#   sh setup_script.sh <source folder>
set -u
src=$(cd -- "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
passed=0

check() { # name, condition...
    what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $what" >&2
        sed 's/^/    /' "$tmp/out" >&2
    fi
}

# Only these commands are on PATH, so a sudo on the machine is not found.
bin=$tmp/bin
mkdir "$bin"
for t in sh grep sed dirname nproc cat env pwd mktemp tee rm tr; do
    ln -s "$(command -v "$t")" "$bin/$t"
done
stub() { # folder, name, body
    printf '#!/bin/sh\n%s\n' "$3" >"$1/$2"
    chmod +x "$1/$2"
}
stub "$bin" id 'case $* in -un) echo jo ;; *) echo "${UID_STUB:-1000}" ;; esac'
# Every package is missing unless MISSING names the missing ones. dpkg still lists a package
# in KEPT, removed with its configuration kept, and answers for it without an error.
stub "$bin" dpkg-query 'pwd >"$LOG.cwd"
for package; do :; done
case " ${KEPT-} " in *" $package "*) echo "deinstall ok config-files"; exit 0 ;; esac
case " ${MISSING-all} " in " all " | *" $package "*) exit 1 ;; esac
echo "install ok installed"'
# apt speaks the user's language unless told to speak English.
stub "$bin" apt-get 'echo "${VIA_SUDO:+sudo }apt-get $*" >>"$LOG"
[ "${LC_ALL:-}" = C ] || { echo "E: Fehler"; exit 100; }
case $1 in
update) printf "%b" "${UPDATE_OUT:-}"; exit "${UPDATE_RC:-0}" ;;
install) printf "%b" "${INSTALL_OUT:-}"; exit "${INSTALL_RC:-0}" ;;
esac'
stub "$bin" apt-cache 'exit "${SHOW_RC:-0}"'
# A connection to HOST PORT, as the display check makes it, opens where LISTENING names
# HOST:PORT; no address is reached. TIMEOUT_RC stands for the time running out.
stub "$bin" timeout 'echo "timeout $1" >>"$LOG"; shift
[ -z "${TIMEOUT_RC:-}" ] || exit "$TIMEOUT_RC"
exec "$@"'
stub "$bin" bash 'echo "connect $4 $5" >>"$LOG"
case " ${LISTENING-} " in *" $4:$5 "*) exit 0 ;; esac
exit 1'
# cmake says CONFIGURED when it configures and BUILT when it builds, and ends with BUILD_RC.
stub "$bin" cmake 'echo "cmake $*" >>"$LOG"
[ "$1" != --build ] || [ -z "${SUBMAKE:-}" ] || exec make -f "$SUBMAKE"
[ "$1" = --build ] || { printf "%b" "${CONFIGURED:-}"; exit 0; }
printf "%b" "${BUILT:-}"
# Where GO names a pipe, the rest waits until the test, having seen what came before, writes to it.
[ -z "${GO:-}" ] || { read -r _ <"$GO"; printf "%b" "${BUILT_LATER:-}"; }
exit "${BUILD_RC:-0}"'
# sudo is on PATH only where a row adds this folder.
sudobin=$tmp/sudobin
mkdir "$sudobin"
stub "$sudobin" sudo 'VIA_SUDO=1 exec "$@"'

run() { # folder to stand in, then the environment and the command, as env takes them
    where=$1
    shift
    : >"$tmp/log"
    rm -f "$tmp/log.cwd" "$tmp/log.program"
    (cd "$where" && env -i PATH="$bin" LOG="$tmp/log" "$@") >"$tmp/out" 2>&1
}
configure() { run "$tmp" "$@" sh "$src/ampwright.sh" configure; }
has() { grep -q -- "$1" "$tmp/out"; }
called() { grep -q -- "$1" "$tmp/log"; }
last_lines_say() { # text; and the very last line says what to do
    tail -n 3 "$tmp/out" | grep -q -- "$1" && tail -n 1 "$tmp/out" | grep -q "run this again"
}

# A user without sudo is told first, and given the command to run as root.
configure UID_STUB=1000
rc=$?
check "no sudo: refused" [ "$rc" -eq 1 ]
check "no sudo: says it cannot install" has "cannot be installed without root or sudo"
check "no sudo: names the command" has "ampwright.sh deps"
check "no sudo: says nothing of installing" sh -c "! grep -q Installing '$tmp/out'"
check "no sudo: apt-get untouched" sh -c "! grep -q . '$tmp/log'"

# The command given runs as given, from a folder whose name the shell would split or end.
for folder in "my clone" "Jo's clone"; do
    mkdir "$tmp/$folder"
    cp "$src/ampwright.sh" "$tmp/$folder/"
    run "$tmp" UID_STUB=1000 sh "$tmp/$folder/ampwright.sh" deps
    hint=$(sed -n 's/^    sh /sh /p' "$tmp/out")
    : >"$tmp/log"
    (eval "env -i PATH=\"\$bin\" LOG=\"\$tmp/log\" UID_STUB=0 $hint") >"$tmp/out" 2>&1
    check "$folder: the command given installs" called "apt-get install"
done

# Only the missing packages are installed, and nothing when none is missing; by root itself,
# sudo or not, and by a user through sudo. A package removed with its configuration kept is
# missing too.
configure UID_STUB=1000 MISSING=
rc=$?
check "all present: goes on" [ "$rc" -eq 0 ]
check "all present: apt untouched" sh -c "! grep -q apt '$tmp/log'"
check "all present: says nothing" sh -c "! grep -q . '$tmp/out'"
installs_row() { # name, what apt-get runs under ("" or "sudo "), environment...
    name=$1 via=$2
    shift 2
    configure MISSING="qtbase5-dev socat" KEPT=socat "$@"
    rc=$?
    check "$name: installs" [ "$rc" -eq 0 ]
    check "$name: fetches the lists" grep -q -x "${via}apt-get update" "$tmp/log"
    check "$name: installs the missing ones" \
        grep -q -x "${via}apt-get install -y --no-install-recommends qtbase5-dev socat" "$tmp/log"
    check "$name: says what it installs" has "^Installing: qtbase5-dev socat$"
}
installs_row "root" "" PATH="$bin:$sudobin" UID_STUB=0
installs_row "root without sudo" "" UID_STUB=0
installs_row "user with sudo" "sudo " PATH="$bin:$sudobin" UID_STUB=1000

# When apt fails, the script's own words come last: what failed, and what to do. The lists
# that could not be fetched stop it before the install, whose errors would fill pages.
mirror=http://deb.debian.org/debian
resolving="Err:1 $mirror bookworm InRelease\n  Temporary failure resolving 'deb.debian.org'\n"
apt_row() { # name, what failed, cause, whether the install starts, environment...
    name=$1 step=$2 cause=$3 starts=$4
    shift 4
    configure UID_STUB=0 "$@"
    rc=$?
    check "$name: refused" [ "$rc" -eq 1 ]
    check "$name: names what failed" last_lines_say "^$step failed: "
    check "$name: names the cause" last_lines_say "$cause"
    if [ "$starts" = yes ]; then
        check "$name: said it was installing" has "^Installing: "
    else
        check "$name: installs nothing" sh -c "! grep -q 'install' '$tmp/log'"
        check "$name: says nothing of installing" sh -c "! grep -q Installing '$tmp/out'"
    fi
}
apt_row "update fails" "Fetching the package lists" "apt sources" no UPDATE_RC=100 \
    UPDATE_OUT="E: The repository '$mirror bookworm Release' does not have a Release file.\n"
apt_row "no network, lists kept" "Fetching the package lists" "network" no \
    UPDATE_OUT="${resolving}W: Some index files failed to download.\n"
apt_row "no network while installing" "Installing the packages" "network" yes INSTALL_RC=100 \
    INSTALL_OUT="${resolving}E: Failed to fetch $mirror/pool/main/c/cmake.deb\n"
# Each of apt's words for a network that is missing, alone in its row.
ip="[IP: 192.0.2.1 80]"
for said in "Could not resolve 'deb.debian.org'" \
    "Could not connect to deb.debian.org:80 (192.0.2.1) - connect (111: Connection refused)" \
    "Unable to connect to deb.debian.org:http:" \
    "Cannot initiate the connection to deb.debian.org:80 - connect (101: Network is unreachable)" \
    "Cannot initiate the connection to deb.debian.org:80 - connect (113: No route to host)" \
    "Connection timed out $ip" "Connection failed $ip"; do
    apt_row "no network: $said" "Fetching the package lists" "network" no \
        UPDATE_OUT="Err:1 $mirror bookworm InRelease\n  $said\nW: Some index files failed.\n"
done
apt_row "lists out of date" "Installing the packages" "apt sources" yes INSTALL_RC=100 \
    INSTALL_OUT="Err:1 $mirror bookworm/main cmake\n  404  Not Found\n"
apt_row "apt busy" "Installing the packages" "another program" yes INSTALL_RC=100 \
    INSTALL_OUT="E: Could not get lock /var/lib/dpkg/lock-frontend.\n"
apt_row "dpkg fails" "Installing the packages" "reason above" yes INSTALL_RC=100 \
    INSTALL_OUT="E: Sub-process /usr/bin/dpkg returned an error code (1)\n"

# Lists fetched but holding none of the packages: the sources name no Debian 12.
configure UID_STUB=0 SHOW_RC=100
rc=$?
check "lists empty: refused" [ "$rc" -eq 1 ]
check "lists empty: names the sources" has "apt sources name Debian 12"
check "lists empty: installs nothing" sh -c "! grep -q 'apt-get install' '$tmp/log'"
configure UID_STUB=0
check "lists fetched: installs" called "apt-get install -y --no-install-recommends cmake"

# run: the display is asked before anything is installed or built, and what is missing said
# in one line. The clone's X sockets and the kernel's list of sockets are moved into the test.
clone=$tmp/clone
mkdir -p "$clone/build" "$tmp/user" "$tmp/.x11" "$tmp/xdg"
sed -e "s|/tmp/.X11-unix|$tmp/.x11|g" -e "s|/proc/net/unix|$tmp/net_unix|g" \
    "$src/ampwright.sh" >"$clone/ampwright.sh"
: >"$tmp/out"
check "display: the stand-in sockets are the script's" grep -q "$tmp/.x11" "$clone/ampwright.sh"
stub "$clone/build" ampwright 'pwd >"$LOG.program"; printf "%s\n" "$@" >>"$LOG.program"
echo "QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-}" >>"$LOG.program"'
: >"$tmp/.x11/X7"
: >"$tmp/xdg/wayland-1"
echo "0000000000000000: 00000002 00000000 00010000 0001 01 4242 @$tmp/.x11/X55" >"$tmp/net_unix"

refused_row() { # name, what it says, environment...
    name=$1 says=$2
    shift 2
    run "$tmp/user" UID_STUB=0 "$@" sh "$clone/ampwright.sh" run
    rc=$?
    check "$name: refused" [ "$rc" -eq 1 ]
    check "$name: says what is missing" has "The program needs a display: .*$says"
    check "$name: in one line" [ "$(grep -c . "$tmp/out")" -eq 1 ]
    check "$name: offers no invisible window" sh -c "! grep -q offscreen '$tmp/out'"
    check "$name: before anything else" sh -c "! grep -q -e apt -e cmake '$tmp/log'"
}
refused_row "no display" "neither DISPLAY nor WAYLAND_DISPLAY"
refused_row "display empty" "neither DISPLAY nor WAYLAND_DISPLAY" DISPLAY=
refused_row "X server gone" "DISPLAY=:42 names no running X server (no socket $tmp/.x11/X42)" \
    DISPLAY=:42
refused_row "X server gone, with Wayland" "DISPLAY=:4 names" DISPLAY=:4 \
    WAYLAND_DISPLAY=wayland-1 XDG_RUNTIME_DIR="$tmp/xdg"
refused_row "X server whose number begins another's" "DISPLAY=:5 names" DISPLAY=:5
refused_row "X server gone, screen" "DISPLAY=:42.0 names no running X server" DISPLAY=:42.0
# X reads the number in decimal whatever zeros lead it: :042 is 42, not octal 34.
refused_row "X server gone, leading zero" \
    "DISPLAY=:042 names no running X server (no socket $tmp/.x11/X42)" DISPLAY=:042
refused_row "local socket gone" "DISPLAY=unix:42 names no running X server" DISPLAY=unix:42
refused_row "local socket gone, by protocol" "DISPLAY=unix/:42 names no running X server" \
    DISPLAY=unix/:42
# X's library on Debian 12 reads no socket's path as a display, there or not.
path_said="is the path of a socket, which the X library does not read: set DISPLAY"
refused_row "socket path" "DISPLAY=$tmp/.x11/X7 $path_said=:7\\.$" DISPLAY="$tmp/.x11/X7"
refused_row "socket path, screen" "DISPLAY=$tmp/.x11/X7.1 $path_said=:7\\.1\\.$" \
    DISPLAY="$tmp/.x11/X7.1"
refused_row "socket path gone" "DISPLAY=$tmp/.x11/X42 $path_said=:42\\.$" DISPLAY="$tmp/.x11/X42"
refused_row "socket path of no number" "DISPLAY=$tmp/.x11/Xa $path_said=:NUMBER\\.$" \
    DISPLAY="$tmp/.x11/Xa"
refused_row "forwarded display gone" \
    "DISPLAY=localhost:93 names an X server at localhost, port 6093, that does not answer\.$" \
    DISPLAY=localhost:93 LISTENING=localhost:6010
check "forwarded display gone: asked for a few seconds at most" grep -q -x "timeout 5" "$tmp/log"
refused_row "other host silent" "at far.example, port 6010, that does not answer" \
    DISPLAY=far.example:10.0 LISTENING=far.example:6000
refused_row "other host by protocol silent" "at far.example, port 6002," \
    DISPLAY=tcp/far.example:2
refused_row "IPv6 host silent" "at ::1, port 6003," DISPLAY=[::1]:3
for name in foo 7 :x :0. :0.x :0.0.0 : :123456 far.example ipx/host:0 inet/:4 tcp/:4; do
    refused_row "no display name $name" "DISPLAY=$name is no display name" DISPLAY="$name"
done
# The real connection, to this machine alone: a port where no server listens.
real=$tmp/realbin
mkdir "$real"
for t in "$bin"/*; do ln -s "$t" "$real/"; done
rm "$real/bash" "$real/timeout"
ln -s "$(command -v bash)" "$real/bash"
ln -s "$(command -v timeout)" "$real/timeout"
refused_row "no server at the port" "at 127.0.0.1, port 6059, that does not answer" \
    PATH="$real" DISPLAY=127.0.0.1:59
starts_row() { # name, the platform Qt is given, environment...
    name=$1 platform=$2
    shift 2
    run "$tmp/user" MISSING= "$@" sh "$clone/ampwright.sh" run "my design.kwd"
    rc=$?
    check "$name: starts" [ "$rc" -eq 0 ]
    check "$name: with the platform" grep -q -x "QT_QPA_PLATFORM=$platform" "$tmp/log.program"
}
starts_row "X server" "" DISPLAY=:7
starts_row "X server, screen" "" DISPLAY=:7.0
starts_row "X server, leading zero" "" DISPLAY=:07
starts_row "X server, six digits with leading zeros" "" DISPLAY=:000007.0
starts_row "local socket" "" DISPLAY=unix:7
starts_row "local socket by protocol" "" DISPLAY=unix/:7
starts_row "X server, socket of no file" "" DISPLAY=:55
starts_row "local socket of no file" "" DISPLAY=unix:55.1
starts_row "forwarded display" "" DISPLAY=localhost:10.0 LISTENING=localhost:6010
starts_row "forwarded display, leading zero" "" DISPLAY=localhost:010.0 LISTENING=localhost:6010
starts_row "forwarded display, not octal" "" DISPLAY=localhost:094 LISTENING=localhost:6094
starts_row "X server on another host" "" DISPLAY=far.example:10.0 LISTENING=far.example:6010
starts_row "other host by protocol" "" DISPLAY=tcp/far.example:2 LISTENING=far.example:6002
starts_row "IPv6 host" "" DISPLAY=[::1]:3 LISTENING=::1:6003
starts_row "Wayland" wayland WAYLAND_DISPLAY=wayland-1 XDG_RUNTIME_DIR="$tmp/xdg"
starts_row "Wayland by its path" wayland WAYLAND_DISPLAY="$tmp/xdg/wayland-1"

# The program starts where the user stands, with FILE as given, spaces and all.
check "run: starts where the user stands" [ "$(head -n 1 "$tmp/log.program")" = "$tmp/user" ]
check "run: passes the file on" [ "$(sed -n 2p "$tmp/log.program")" = "my design.kwd" ]

# The X server itself is asked, where perl is there as on every Debian: a stand-in server
# answers the connection set-up as each row needs, and notes the cookie each client sent.
perlbin=$tmp/perlbin
mkdir "$perlbin"
ln -s "$(command -v perl)" "$perlbin/perl"
mkdir -p "$clone/tools" "$tmp/home"
cp "$src/tools/x_connect.pl" "$clone/tools/"
servers=""
trap 'for p in $servers; do kill "$p" 2>/dev/null; done; rm -rf "$tmp"' EXIT
serve() { # where, answer[, argument]: the stand-in's log is $tmp/served.<its socket's name>
    served=$tmp/served.$(basename -- "$1")
    perl "$src/tests/fake_x_server.pl" "$tmp/server.pid" "$served" "$@" || exit 1
    servers="$servers $(cat "$tmp/server.pid")"
}
sent() { # display number; what its server was sent, the last connection's
    tail -n 1 "$tmp/served.X$1" 2>/dev/null
}
host=$(uname -n)
cookie=00112233445566778899aabbccddeeff
# An authority file of entries family:address:number:cookie, as X's own tools write them.
authority() { # file, entries...
    perl -e 'open(my $o, ">:raw", shift) or die;
        for (@ARGV) {
            my ($family, $address, $number, $hex) = split /:/;
            print $o pack("n (n/a*)4", $family, $address, $number, "MIT-MAGIC-COOKIE-1",
                pack("H*", $hex));
        }' "$@"
}
serve "$tmp/.x11/X20" accept
serve "@$tmp/.x11/X21" accept
serve "$tmp/.x11/X22" refuse "No protocol specified"
serve "$tmp/.x11/X23" authenticate "Authorization required"
serve "$tmp/.x11/X24" cookie "$cookie"
serve "$tmp/.x11/X25" hangup
serve "tcp:$tmp/port.accept" accept
serve "tcp:$tmp/port.refuse" refuse "Invalid MIT-MAGIC-COOKIE-1 key"
serve "tcp:$tmp/port.cookie" cookie "$cookie"
port_accept=$(cat "$tmp/port.accept") port_refuse=$(cat "$tmp/port.refuse")
port_cookie=$(cat "$tmp/port.cookie")

starts_row "asked: lets in" "" PATH="$bin:$perlbin" DISPLAY=:20
check "asked: lets in: sent no cookie it has not" [ "$(sent 20)" = none ]
starts_row "asked: lets in, leading zero" "" PATH="$bin:$perlbin" DISPLAY=:020
starts_row "asked: lets in, abstract socket" "" PATH="$bin:$perlbin" DISPLAY=unix:21.0
starts_row "asked: lets in over TCP" "" PATH="$bin:$perlbin" \
    DISPLAY=127.0.0.1:$((port_accept - 6000))
refusal="refused the connection"
allow_local="run this as the desktop's user, give it that user's XAUTHORITY, or let this user\
 in by running xhost +SI:localuser:jo in the desktop session\\.$"
allow_remote="run this as the user whose display it is, or give it that user's XAUTHORITY\\.$"
refused_row "asked: refuses" \
    "the X server of DISPLAY=:22 $refusal (No protocol specified): $allow_local" \
    PATH="$bin:$perlbin" DISPLAY=:22
refused_row "asked: asks for more" "DISPLAY=:23 $refusal (Authorization required): " \
    PATH="$bin:$perlbin" DISPLAY=:23
refused_row "asked: refuses over TCP" "DISPLAY=localhost:$((port_refuse - 6000)) $refusal\
 (Invalid MIT-MAGIC-COOKIE-1 key): $allow_remote" PATH="$bin:$perlbin" \
    DISPLAY=localhost:$((port_refuse - 6000))
refused_row "asked: hangs up" "DISPLAY=:25 names no X server: what answers there does not speak X" \
    PATH="$bin:$perlbin" DISPLAY=:25
refused_row "asked: a file, no socket" "DISPLAY=:7 names no running X server (nothing answers at\
 $tmp/.x11/X7)" PATH="$bin:$perlbin" DISPLAY=:7
refused_row "asked: no socket" "DISPLAY=:42 names no running X server (no socket $tmp/.x11/X42)" \
    PATH="$bin:$perlbin" DISPLAY=:42
refused_row "asked: no port" "DISPLAY=127.0.0.1:59 names an X server at 127.0.0.1, port 6059, that\
 does not answer" PATH="$bin:$perlbin" DISPLAY=127.0.0.1:59
refused_row "asked: no answer in time" "DISPLAY=:20 names no running X server (nothing answers" \
    PATH="$bin:$perlbin" DISPLAY=:20 TIMEOUT_RC=124
check "asked: no answer in time: asked for a few seconds at most" grep -q -x "timeout 5" "$tmp/log"
# Where perl cannot ask, the socket is looked for as without it.
mkdir "$tmp/brokenperl"
stub "$tmp/brokenperl" perl 'exit 2'
starts_row "asked: perl cannot ask" "" PATH="$bin:$tmp/brokenperl" DISPLAY=:7

# The cookie sent is the one X's libraries pick from XAUTHORITY (or ~/.Xauthority): an entry of
# this machine's name or of any address, for this display or for any; the first that matches.
wrong=ffeeddccbbaa99887766554433221100
cookie_row() { # name, whether the server lets it in (yes or no), authority entries...
    name=$1 lets_in=$2
    shift 2
    authority "$tmp/authority" "$@"
    run "$tmp/user" MISSING= PATH="$bin:$perlbin" DISPLAY=:24 XAUTHORITY="$tmp/authority" \
        sh "$clone/ampwright.sh" run
    rc=$?
    if [ "$lets_in" = yes ]; then
        check "$name: starts" [ "$rc" -eq 0 ]
        check "$name: sends the cookie" [ "$(sent 24)" = "MIT-MAGIC-COOKIE-1 $cookie" ]
    else
        check "$name: refused" [ "$rc" -eq 1 ]
        check "$name: says so" has "refused the connection"
    fi
}
cookie_row "cookie of this machine" yes "256:$host:24:$cookie"
cookie_row "cookie of any address" yes "65535::24:$cookie"
cookie_row "cookie of any display" yes "256:$host::$cookie"
cookie_row "cookie after others" yes "256:$host:7:$wrong" "256:other-host:24:$wrong" \
    "0:abcd:24:$wrong" "256:$host:24:$cookie"
cookie_row "the first cookie that matches" no "256:$host:24:$wrong" "256:$host:24:$cookie"
cookie_row "wrong cookie" no "256:$host:24:$wrong"
check "wrong cookie: says the server's reason" has "(Invalid MIT-MAGIC-COOKIE-1 key)"
cookie_row "cookie of another display" no "256:$host:240:$cookie"
check "cookie of another display: sends none" [ "$(sent 24)" = none ]
cookie_row "cookie of another machine" no "256:$host-2:24:$cookie"
cookie_row "no cookie" no
check "no cookie: says the server's reason" \
    has "(Authorization required, but no authorization protocol specified)"
# A file cut short or of other bytes gives no cookie, and the check still answers.
printf '\001\000\000\377abc' >"$tmp/cut"
run "$tmp/user" PATH="$bin:$perlbin" DISPLAY=:24 XAUTHORITY="$tmp/cut" sh "$clone/ampwright.sh" run
check "authority cut short: refused" has "refused the connection"
run "$tmp/user" PATH="$bin:$perlbin" DISPLAY=:24 XAUTHORITY=/dev/zero sh "$clone/ampwright.sh" run
check "authority of a device: refused" has "refused the connection"
# ~/.Xauthority where XAUTHORITY is not set.
authority "$tmp/home/.Xauthority" "256:$host:24:$cookie"
starts_row "cookie from the home folder" "" PATH="$bin:$perlbin" DISPLAY=:24 HOME="$tmp/home"
# Over TCP to this machine, the entry of this machine's name serves.
authority "$tmp/authority" "256:$host:$((port_cookie - 6000)):$cookie"
starts_row "cookie over TCP to this machine" "" PATH="$bin:$perlbin" \
    XAUTHORITY="$tmp/authority" DISPLAY=localhost:$((port_cookie - 6000))

# A platform named in QT_QPA_PLATFORM is checked as it draws: xcb on an X server, wayland through
# a compositor, offscreen and minimal on nothing; of a list, one that can start is enough.
refused_row "xcb without DISPLAY" "QT_QPA_PLATFORM=xcb draws on an X server, and DISPLAY is\
 not set\\.$" QT_QPA_PLATFORM=xcb
refused_row "xcb, any case" "QT_QPA_PLATFORM=XCB draws on an X server" QT_QPA_PLATFORM=XCB
refused_row "xcb refused" "DISPLAY=:22 $refusal" PATH="$bin:$perlbin" QT_QPA_PLATFORM=xcb \
    DISPLAY=:22
refused_row "xcb, display gone" "DISPLAY=:42 names no running X server" QT_QPA_PLATFORM=xcb \
    DISPLAY=:42 WAYLAND_DISPLAY=wayland-1 XDG_RUNTIME_DIR="$tmp/xdg"
refused_row "wayland without a compositor" "QT_QPA_PLATFORM=wayland draws through a Wayland\
 compositor, and none runs (no $tmp/xdg/wayland-0)" QT_QPA_PLATFORM=wayland \
    XDG_RUNTIME_DIR="$tmp/xdg" DISPLAY=:20
refused_row "none of a list" "QT_QPA_PLATFORM=wayland;xcb draws through" \
    "QT_QPA_PLATFORM=wayland;xcb" DISPLAY=:42
refused_row "an empty list" "QT_QPA_PLATFORM=; names no platform" "QT_QPA_PLATFORM=;"
starts_row "xcb" xcb PATH="$bin:$perlbin" QT_QPA_PLATFORM=xcb DISPLAY=:20
starts_row "offscreen" offscreen QT_QPA_PLATFORM=offscreen
starts_row "minimal, with options" minimal:enable_fonts QT_QPA_PLATFORM=minimal:enable_fonts
starts_row "wayland" wayland QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$tmp/xdg" \
    WAYLAND_DISPLAY=wayland-1
starts_row "one of a list" "wayland;xcb" PATH="$bin:$perlbin" "QT_QPA_PLATFORM=wayland;xcb" \
    DISPLAY=:20

# CMake's and make's words on their own progress are left out: a build says what it builds and
# where, then what it compiles, and one that fails says why and stops.
configured="-- Configuring done (0.1s)\n-- Generating done (0.0s)\n-- Build files have been \
written to: /clone/build\n"
nothing="[  0%] Automatic MOC and UIC for target ampwright_lib\n[  0%] Built target \
ampwright_lib_autogen\n[  2%] Built target ampwright_threadwatch\nConsolidate compiler \
generated dependencies of target ampwright_lib\n[100%] Built target ampwright_lib\n[100%] \
Built target ampwright\n"
compiled="[  1%] Automatic MOC and UIC for target ampwright_lib\n[ 50%] Building CXX object \
CMakeFiles/ampwright_lib.dir/app/main.cpp.o\n[ 52%] Automatic RCC for KestLinear/parts.qrc\n\
[ 99%] Linking CXX executable ampwright\n"
broken="app/main.cpp:3:1: error: expected ';' before '}' token\n"
build_row() { # name, what it shows, status, environment...
    name=$1 shows=$2 status=$3
    shift 3
    run "$tmp/user" MISSING= DISPLAY=:7 CONFIGURED="$configured" "$@" sh "$clone/ampwright.sh" run
    rc=$?
    check "$name: ends as the build does" [ "$rc" -eq "$status" ]
    check "$name: shows what it shows" [ "$(cat "$tmp/out")" = "$(printf "%b" "$shows")" ]
}
building="Building the program in build ...\n"
build_row "nothing to build" "$building" 0 BUILT="$nothing"
build_row "a file to compile" "$building[ 50%] Building CXX object CMakeFiles/ampwright_lib.dir/\
app/main.cpp.o\n[ 99%] Linking CXX executable ampwright" 0 BUILT="$nothing$compiled"
build_row "the build fails" "${building}app/main.cpp:3:1: error: expected ';' before '}' token" 2 \
    BUILT="$nothing$broken" BUILD_RC=2
check "the build fails: the program is not started" [ ! -e "$tmp/log.program" ]
mkdir "$clone/my build"
cp "$clone/build/ampwright" "$clone/my build/"
build_row "build folder named" "Building the program in my build ..." 0 BUILT="$nothing" \
    BUILD="my build"
run "$tmp/user" MISSING= CONFIGURED="$configured" BUILT="$nothing" sh "$clone/ampwright.sh" build
check "build: says what it builds" \
    [ "$(cat "$tmp/out")" = "Building the program, its tests and benchmarks in build ..." ]

# Each line of the build is passed on as it comes, not kept until a buffer fills: the build
# goes on only once the test has read the line it compiles.
mkfifo "$tmp/go" "$tmp/shown"
(cd "$tmp/user" && env -i PATH="$bin" LOG="$tmp/log" MISSING= DISPLAY=:7 GO="$tmp/go" \
    BUILT="$nothing[ 50%] Building CXX object main.cpp.o\n" \
    BUILT_LATER="[ 99%] Linking CXX executable ampwright\n" \
    sh "$clone/ampwright.sh" run) >"$tmp/shown" 2>&1 &
exec 3<"$tmp/shown"
# A line held back would leave both sides waiting: the read gives up after a minute.
shown=$(timeout 60 sh -c 'read -r said <&3 && read -r said <&3 && echo "$said"')
timeout 60 sh -c 'echo >"$1"' go "$tmp/go"
cat <&3 >/dev/null
exec 3<&-
wait
check "a line as it comes" [ "$shown" = "[ 50%] Building CXX object main.cpp.o" ]

# The build type is RelWithDebInfo unless BUILD_TYPE names another.
configure UID_STUB=0 MISSING=
check "build type: RelWithDebInfo" called "^cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo$"
configure UID_STUB=0 MISSING= BUILD_TYPE=Debug BUILD="my build"
check "build type: as named" called "^cmake -S . -B my build -G Ninja -DCMAKE_BUILD_TYPE=Debug$"

# A build folder that an older checkout configured for make is configured anew for Ninja; one
# configured for Ninja keeps its cache.
mkdir -p "$tmp/old build/CMakeFiles" "$tmp/ninja build"
echo 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles' >"$tmp/old build/CMakeCache.txt"
echo 'CMAKE_GENERATOR:INTERNAL=Ninja' >"$tmp/ninja build/CMakeCache.txt"
configure UID_STUB=0 MISSING= BUILD="$tmp/old build"
check "make's build folder: configured anew" [ ! -e "$tmp/old build/CMakeCache.txt" ]
configure UID_STUB=0 MISSING= BUILD="$tmp/ninja build"
check "Ninja's build folder: kept" [ -e "$tmp/ninja build/CMakeCache.txt" ]

# The script works in its own folder even where CDPATH names a folder holding another clone.
mkdir -p "$tmp/here/clone" "$tmp/other/clone"
cp "$src/ampwright.sh" "$tmp/here/clone/"
cp "$src/ampwright.sh" "$tmp/other/clone/"
run "$tmp/here" MISSING= CDPATH="$tmp/other" sh clone/ampwright.sh deps
check "CDPATH: stays in its own folder" [ "$(cat "$tmp/log.cwd")" = "$tmp/here/clone" ]

if command -v make >/dev/null 2>&1; then
    mkdir -p "$tmp/mk/my build" "$tmp/mk/my" "$tmp/mk/build"
    cp "$src/Makefile" "$src/ampwright.sh" "$tmp/mk/"
    # make clean removes the build folder it names, spaces and all, and nothing else.
    make -s -C "$tmp/mk" clean BUILD="my build" >"$tmp/out" 2>&1
    check "make clean: the named folder goes" [ ! -e "$tmp/mk/my build" ]
    check "make clean: others stay" test -d "$tmp/mk/my" -a -d "$tmp/mk/build"
    # make build says no more than the build it runs, which is a make of its own.
    ln -s "$(command -v make)" "$bin/make"
    printf 'all:\n\t@sh -c "echo built"\n' >"$tmp/submake"
    run "$tmp/mk" MISSING= SUBMAKE="$tmp/submake" make build
    check "make build: only the build's output" [ "$(cat "$tmp/out")" = "Building the program, \
its tests and benchmarks in build ...
built" ]
fi

echo "setup script: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

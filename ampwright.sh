#!/bin/sh
# ./ampwright.sh run [FILE] - install what is missing, build the program alone, start it (with
#                              the design file FILE, found from where you stand)
# ./ampwright.sh test       - install what is missing, build everything, run every test
# (also: deps, configure, build)
#
# Plain POSIX sh on a bare Debian 12: only dpkg-query, apt-get, coreutils, grep, sed and perl
# (every Debian has them; perl asks the X server in tools/x_connect.pl) are needed to start, so
# the commands work before make or a compiler is there. The Makefile calls this script, which
# keeps the package list and the steps in one place.
# BUILD (build directory, default build), BUILD_TYPE (CMake's build type, default
# RelWithDebInfo) and JOBS (parallel jobs, default nproc) may be set.
set -eu
# The program starts where the user stands, so that a design file named from there is found.
here=$(pwd)
# CDPATH would send cd to a folder of that name elsewhere, another clone for one.
CDPATH='' cd -- "$(dirname -- "$0")"

BUILD=${BUILD:-build}
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}
JOBS=${JOBS:-$(nproc)}
PACKAGES="cmake ninja-build g++ pkg-config qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev
          libqcustomplot-dev fonts-dejavu-core socat locales"

installed() { # package
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# A word as the shell reads it back: quoted when it holds more than plain characters.
shell_word() {
    case $1 in
    *[!A-Za-z0-9_./=-]*) printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")" ;;
    *) printf '%s' "$1" ;;
    esac
}

# Runs a command with its output shown and kept in $log; returns the command's status.
logged() {
    { status=0; "$@" 2>&1 || status=$?; echo "$status" >"$log.rc"; } | tee "$log"
    return "$(cat "$log.rc")"
}

# What apt says when it cannot reach its mirror, when another program holds its lock, and when
# the sources name files their mirror does not have or cannot vouch for.
offline='Temporary failure resolving|Could not resolve|Could not connect|Unable to connect'
offline="$offline|Network is unreachable|No route to host|Connection timed out|Connection failed"
locked='Could not get lock|Unable to acquire the dpkg'
unsourced='404 +Not Found|Hash Sum mismatch|File has unexpected size|Release file|not signed'
unsourced="$unsourced|NO_PUBKEY"

# Ends the script after a failed step of apt, whose messages in $log name the cause: after
# apt's pages of errors, the last lines say what failed and what to do.
apt_failed() { # the step
    if grep -q -E "$offline" "$log"; then
        echo "$1 failed: apt could not reach its mirror over the network." >&2
        echo "Connect this machine to the network (or give apt its proxy), then run this again." >&2
    elif grep -q -E "$locked" "$log"; then
        echo "$1 failed: another program is installing packages." >&2
        echo "Wait until it has finished (an automatic update, say), then run this again." >&2
    elif grep -q -E "$unsourced" "$log"; then
        echo "$1 failed: the apt sources name files their mirror does not serve." >&2
        echo "Check the sources in /etc/apt/sources.list and /etc/apt/sources.list.d, then" >&2
        echo "run this again." >&2
    else
        echo "$1 failed: apt-get gives the reason above." >&2
        echo "Put that right, then run this again." >&2
    fi
    exit 1
}

deps() {
    missing=""
    for p in $PACKAGES; do
        installed "$p" || missing="$missing $p"
    done
    [ -n "$missing" ] || return 0
    install="apt-get install -y --no-install-recommends$missing"
    if [ "$(id -u)" -eq 0 ]; then
        sudo=""
    elif command -v sudo >/dev/null 2>&1; then
        sudo=sudo
    else
        # Said before anything is tried. Only the packages are installed as root: a build made
        # as root would leave a build folder this user cannot write.
        echo "Missing packages:$missing" >&2
        echo "They cannot be installed without root or sudo. Install them once as root with" >&2
        echo "    sh $(shell_word "$0") deps" >&2
        echo "or: apt-get update && $install" >&2
        exit 1
    fi
    log=$(mktemp)
    trap 'rm -f "$log" "$log.rc"' EXIT
    # apt in English, whose messages apt_failed reads.
    apt="$sudo env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get"
    # Without the network apt-get update only warns and keeps the old lists, from which the
    # install would then fail on every package: a list that was not fetched stops here.
    # shellcheck disable=SC2086 # sudo, env and apt-get, one word each
    logged $apt update || apt_failed "Fetching the package lists"
    if grep -q -E '^(Err:|[WE]: Failed to fetch)' "$log"; then
        apt_failed "Fetching the package lists"
    fi
    unknown=""
    for p in $missing; do
        apt-cache show "$p" >/dev/null 2>&1 || unknown="$unknown $p"
    done
    if [ -n "$unknown" ]; then
        echo "No package list holds:$unknown." >&2
        echo "Check that the apt sources name Debian 12 (bookworm) main, then run this again." >&2
        exit 1
    fi
    echo "Installing:$missing"
    # shellcheck disable=SC2086 # one word per package
    logged $apt install -y --no-install-recommends $missing || apt_failed "Installing the packages"
    rm -f "$log" "$log.rc"
    trap - EXIT
}

# The program opens a window, and Qt aborts with a message about reinstalling it when no
# display lets it in: said here in one line, before anything is installed or built.
need_display() {
    if [ -n "${QT_QPA_PLATFORM:-}" ]; then
        named_platform
    elif [ -n "${DISPLAY:-}" ]; then
        x_server_answers
    elif [ -n "${WAYLAND_DISPLAY:-}" ]; then
        compositor_runs "WAYLAND_DISPLAY=$WAYLAND_DISPLAY names no running compositor"
        # Qt chooses X unless told otherwise.
        export QT_QPA_PLATFORM=wayland
    else
        no_display "neither DISPLAY nor WAYLAND_DISPLAY is set: start it in a desktop session"
    fi
}

no_display() { # what is missing
    echo "The program needs a display: $1." >&2
    exit 1
}

# QT_QPA_PLATFORM names Qt's platform, its options after a colon, or a list of platforms that
# Qt tries in turn ("wayland;xcb"): one that can start is enough, and where none can, the
# first one's want is said.
named_platform() {
    first="" rest="$QT_QPA_PLATFORM;"
    while [ -n "$rest" ]; do
        platform=${rest%%;*} rest=${rest#*;}
        [ -n "$platform" ] || continue
        # Each in a shell of its own, which no_display ends.
        why=$(platform_can_start "${platform%%:*}" 2>&1) && return 0
        first=${first:-$why}
    done
    [ -n "$first" ] || no_display "QT_QPA_PLATFORM=$QT_QPA_PLATFORM names no platform"
    echo "$first" >&2
    exit 1
}

platform_can_start() { # a platform's name, whose case Qt ignores
    case $(printf '%s' "$1" | tr '[:upper:]' '[:lower:]') in
    xcb)
        [ -n "${DISPLAY:-}" ] || no_display \
            "QT_QPA_PLATFORM=$QT_QPA_PLATFORM draws on an X server, and DISPLAY is not set"
        x_server_answers
        ;;
    wayland*)
        compositor_runs "QT_QPA_PLATFORM=$QT_QPA_PLATFORM draws through a Wayland compositor, and" \
            "none runs"
        ;;
    # offscreen and minimal draw on no display; the others Qt itself judges.
    esac
}

# A compositor is there when its socket is: WAYLAND_DISPLAY's, wayland-0 where it is unset.
compositor_runs() { # what is said when none is
    wayland=${WAYLAND_DISPLAY:-wayland-0}
    case $wayland in
    /*) socket=$wayland ;;
    *) socket=${XDG_RUNTIME_DIR:-}/$wayland ;;
    esac
    [ -e "$socket" ] || no_display "$* (no $socket)"
    # Debian ships Qt's Wayland plugin apart.
    installed qtwayland5 ||
        no_display "Wayland alone needs Qt's Wayland plugin: install the package qtwayland5"
}

# Reads DISPLAY as X's libraries do, [PROTOCOL/]HOST:NUMBER[.SCREEN], and asks the server it
# names whether it lets this user in, with what every Debian has before any package is
# installed: no X tool is needed.
x_server_answers() {
    case $DISPLAY in
    /*)
        # A socket's own path, with a screen number after it or not (a dot in a folder's name,
        # /tmp/.X11-unix, begins none): Debian 12's X library reads no path as a display, and
        # Qt would abort.
        socket=$DISPLAY screen=''
        case ${DISPLAY##*.} in
        '' | *[!0-9]*) ;;
        *) socket=${DISPLAY%.*} screen=.${DISPLAY##*.} ;;
        esac
        case ${socket##*/} in
        X | X*[!0-9]*) name=:NUMBER ;;
        X*) name=:${socket##*/X}$screen ;;
        *) name=:NUMBER ;;
        esac
        no_display "DISPLAY=$DISPLAY is the path of a socket, which the X library does not read:\
 set DISPLAY=$name"
        ;;
    */*) protocol=${DISPLAY%/*} name=${DISPLAY##*/} ;;
    *) protocol='' name=$DISPLAY ;;
    esac
    case $name in *:*) ;; *) not_a_display ;; esac
    host=${name%:*}
    number=${name##*:}
    case $number in
    *.*)
        screen=${number#*.}
        number=${number%%.*}
        case $screen in '' | *[!0-9]*) not_a_display ;; esac
        ;;
    esac
    case $number in '' | *[!0-9]*) not_a_display ;; esac
    # X reads the number in decimal, leading zeros and all (:094 is 94, socket X94), where the
    # shell's arithmetic would take it for octal.
    number=${number#"${number%%[!0]*}"}
    number=${number:-0}
    # Five digits at most: a port number stays below 65536.
    case $number in ??????*) not_a_display ;; esac
    case $protocol in '' | unix | tcp | inet | inet6) ;; *) not_a_display ;; esac
    # An IPv6 address stands in brackets.
    case $host in \[*\]) host=${host#[} host=${host%]} ;; esac
    if [ "$protocol" = unix ] || [ "$host" = unix ] || [ -z "$protocol$host" ]; then
        # A local server listens on a socket named after its number, in the abstract namespace
        # (seen where /tmp is not shared, in a container say) or in the file system, where X's
        # libraries look in that order.
        x_socket=/tmp/.X11-unix/X$number
        if [ -e "$x_socket" ]; then
            silent="DISPLAY=$DISPLAY names no running X server (nothing answers at $x_socket)"
        else
            silent="DISPLAY=$DISPLAY names no running X server (no socket $x_socket)"
        fi
        x_asked "$silent" unix "$number" "@$x_socket" "$x_socket" && return 0
        [ -e "$x_socket" ] || grep -q " @$x_socket\$" /proc/net/unix 2>/dev/null ||
            no_display "DISPLAY=$DISPLAY names no running X server (no socket $x_socket)"
        return 0
    fi
    # X's library reaches no port without a host to reach it on.
    [ -n "$host" ] || not_a_display
    # A server elsewhere, as ssh's forwarding gives (localhost:10): a connection to its port,
    # given a few seconds, as a host that drops what is sent to it would hold the start.
    port=$((6000 + number))
    silent="DISPLAY=$DISPLAY names an X server at $host, port $port, that does not answer"
    x_asked "$silent" tcp "$number" "$host" "$port" && return 0
    # bash is on every Debian; elsewhere without it the display is taken on trust.
    command -v bash >/dev/null 2>&1 || return 0
    timeout 5 bash -c ': <"/dev/tcp/$1/$2"' probe "$host" "$port" 2>/dev/null ||
        no_display "$silent"
}

not_a_display() {
    no_display "DISPLAY=$DISPLAY is no display name (:0, :0.0, unix:0, host:10.0)"
}

# A server may take the connection and still refuse this user: the desktop's own refuses root,
# or a user of another session, without the desktop's cookie. It is asked itself, with X's
# connection set-up, by tools/x_connect.pl in perl, which every Debian has. Returns 1 where
# perl cannot ask, for the checks that do without it; otherwise ends the script unless the
# server lets this user in.
x_asked() { # what is said when nothing answers; then x_connect.pl's arguments
    silent=$1
    shift
    command -v perl >/dev/null 2>&1 || return 1
    status=0
    answer=$(timeout 5 perl tools/x_connect.pl "$@" 2>/dev/null) || status=$?
    case $status in
    0) return 0 ;;
    10)
        if [ "$1" = unix ]; then
            allow="run this as the desktop's user, give it that user's XAUTHORITY, or let this"
            allow="$allow user in by running xhost +SI:localuser:$(id -un) in the desktop session"
        else
            allow="run this as the user whose display it is, or give it that user's XAUTHORITY"
        fi
        no_display "the X server of DISPLAY=$DISPLAY refused the connection\
 (${answer:-no reason given}): $allow"
        ;;
    11 | 124) no_display "$silent" ;;
    12) no_display "DISPLAY=$DISPLAY names no X server: what answers there does not speak X" ;;
    *) return 1 ;;
    esac
}

# A build step with what it does (files compiled, programs linked) and what goes wrong shown,
# and CMake's and the build tool's words on their own progress left out. Each line is passed on as it
# comes, as a step's output piped to a file would otherwise arrive in bursts. Returns the
# step's status.
progress='^-- |^\[ *[0-9]+(%|/[0-9]+)\] (Built target|Automatic (MOC|UIC|RCC))'
progress="$progress|^Consolidate compiler generated dependencies"
quiet() {
    rc=$(mktemp)
    { status=0; "$@" 2>&1 || status=$?; echo "$status" >"$rc"; } |
        { grep --line-buffered -v -E "$progress" || :; }
    status=$(cat "$rc")
    rm -f "$rc"
    return "$status"
}

# A build with nothing to do says nothing of its own for a minute: what is built, and where,
# is said before it starts.
configure() { # what the build that follows builds
    deps
    [ $# -eq 0 ] || echo "Building $1 in $BUILD ..."
    # Ninja builds, which finds a build with nothing to do at once; a folder configured for
    # another generator (by an older checkout) is configured anew.
    if [ -f "$BUILD/CMakeCache.txt" ] &&
        ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$BUILD/CMakeCache.txt"; then
        rm -rf -- "$BUILD/CMakeCache.txt" "$BUILD/CMakeFiles"
    fi
    quiet cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE"
}

case "${1:-}" in
deps) deps ;;
configure) configure ;;
build)
    configure "the program, its tests and benchmarks"
    quiet cmake --build "$BUILD" -j "$JOBS"
    ;;
run)
    # The program alone: the tests and benchmarks are built by test and build.
    need_display
    configure "the program"
    quiet cmake --build "$BUILD" -j "$JOBS" --target ampwright
    shift
    case $BUILD in
    /*) program=$BUILD/ampwright ;;
    *) program=$(pwd)/$BUILD/ampwright ;;
    esac
    # Where the user stands, as if started there: FILE is found from there, and the program
    # keeps its preferences.txt there.
    cd -- "$here"
    exec "$program" "$@"
    ;;
test)
    configure "the program, its tests and benchmarks"
    quiet cmake --build "$BUILD" -j "$JOBS"
    cd "$BUILD"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS"
    ;;
*)
    echo "usage: $0 run [FILE] | test | build | configure | deps" >&2
    exit 2
    ;;
esac

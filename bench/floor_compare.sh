#!/usr/bin/env bash
# The game against the floor (a bare Qt 6 Widgets window of the same shape),
# run alternately in one private X server so that both see the same machine:
#   start-up  exec to the main window mapped (the X MapNotify, no polling)
#   memory    peak RSS (VmHWM) two seconds after the map
#   click     a click (XTest) to the first changed pixel of the spot it must
#             change, grabbed with XGetImage in a loop of 0.2 ms steps: the
#             game's stock after a deal (the waste gets its first card), the
#             floor's "Neu" (its labels change their pixmaps)
#   help      the game only: a click on "Hilfe" to the help window mapped and
#             painted as it then stays (grabbed whole until it is unchanged
#             for half a second); beside it stands the floor's click
#   floor_compare.sh GAME_PROGRAM [FLOOR] [RUNS]
# With ALSO_LANGUAGE=en the game is also run in that language (--language en)
# in every round, and its figures are set against the German game's.
# GAME_PROGRAM is the game in a program folder of a Release build; the folder
# is copied so that its best-time file stays untouched. FLOOR is the floor's
# folder, built here into a temporary folder, or its program already built;
# without it, FLOOR_DIR or ../shared/bench/floor beside the project.
set -euo pipefail
[ -n "${TRACE:-}" ] && set -x
game=$1 runs=${3:-9}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tools/xtests/lib.sh"
source "$here/floor.sh"
tmp=$(mktemp -d)
trap 'cleanup; rm -rf "$tmp"' EXIT
floor=$(floor_program "${2:-}" "$tmp/floor-build")

# The probe: "probe map CMD..." starts CMD, waits for its 822x520 window to be
# mapped and prints "ms pid window"; "probe click WIN X Y RX RY RW RH" clicks
# and prints the ms until the region RX,RY,RW,RH of WIN changes.
cat >"$tmp/probe.c" <<'C'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
int XTestFakeButtonEvent(Display*, unsigned, Bool, unsigned long);
int XTestFakeMotionEvent(Display*, int, int, int, unsigned long);
static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
int main(int argc, char** argv) {
    Display* d = XOpenDisplay(NULL);
    if (!d || argc < 3) return 2;
    Window root = DefaultRootWindow(d);
    if (strcmp(argv[1], "map") == 0) {
        XSelectInput(d, root, SubstructureNotifyMask);
        XSync(d, False);
        double t0 = now_ms();
        pid_t pid = fork();
        if (pid == 0) {
            /* The program must not hold the pipe that reads the probe's answer. */
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execv(argv[2], argv + 2);
            _exit(127);
        }
        for (;;) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != MapNotify) continue;
            XWindowAttributes a;
            if (XGetWindowAttributes(d, e.xmap.window, &a) && a.width == 822 && a.height == 520) {
                printf("%.2f %d %lu\n", now_ms() - t0, (int)pid, e.xmap.window);
                return 0;
            }
        }
    }
    if (strcmp(argv[1], "show") == 0 && argc >= 7) {
        /* "probe show WIN X Y W H": clicks at X,Y of WIN and prints the ms
           until a new W x H window is mapped and painted as it then stays
           (its picture unchanged for half a second). */
        Window w = strtoul(argv[2], NULL, 0);
        int ww = atoi(argv[5]), wh = atoi(argv[6]);
        Window child;
        int sx, sy;
        XTranslateCoordinates(d, w, root, atoi(argv[3]), atoi(argv[4]), &sx, &sy, &child);
        XSelectInput(d, root, SubstructureNotifyMask);
        XTestFakeMotionEvent(d, -1, sx, sy, 0);
        XSync(d, False);
        usleep(100000);
        double t0 = now_ms();
        XTestFakeButtonEvent(d, 1, True, 0);
        XTestFakeButtonEvent(d, 1, False, 0);
        XFlush(d);
        Window shown = 0;
        while (!shown) {
            XEvent e;
            XNextEvent(d, &e);
            XWindowAttributes a;
            if (e.type == MapNotify && XGetWindowAttributes(d, e.xmap.window, &a) &&
                a.width == ww && a.height == wh)
                shown = e.xmap.window;
        }
        XImage* last = NULL;
        double changed = now_ms(), seen = changed;
        while (seen - changed < 500 && seen - t0 < 10000) {
            XImage* im = XGetImage(d, shown, 0, 0, ww, wh, AllPlanes, ZPixmap);
            seen = now_ms();
            if (!last || memcmp(im->data, last->data, (size_t)im->bytes_per_line * wh) != 0) {
                changed = seen;
                if (last) XDestroyImage(last);
                last = im;
            } else {
                XDestroyImage(im);
            }
            usleep(200);
        }
        printf("%.2f\n", changed - t0);
        return 0;
    }
    Window w = strtoul(argv[2], NULL, 0);
    int x = atoi(argv[3]), y = atoi(argv[4]);
    int rx = atoi(argv[5]), ry = atoi(argv[6]), rw = atoi(argv[7]), rh = atoi(argv[8]);
    XImage* before = XGetImage(d, w, rx, ry, rw, rh, AllPlanes, ZPixmap);
    Window child;
    int sx, sy;
    XTranslateCoordinates(d, w, root, x, y, &sx, &sy, &child);
    XTestFakeMotionEvent(d, -1, sx, sy, 0);
    XSync(d, False);
    usleep(100000);
    double t0 = now_ms();
    XTestFakeButtonEvent(d, 1, True, 0);
    XTestFakeButtonEvent(d, 1, False, 0);
    XFlush(d);
    size_t n = (size_t)before->bytes_per_line * rh;
    while (now_ms() - t0 < 5000) {
        XImage* im = XGetImage(d, w, rx, ry, rw, rh, AllPlanes, ZPixmap);
        int same = memcmp(im->data, before->data, n) == 0;
        XDestroyImage(im);
        if (!same) {
            printf("%.2f\n", now_ms() - t0);
            return 0;
        }
        usleep(200);
    }
    return 1;
}
C
cc -O2 -o "$tmp/probe" "$tmp/probe.c" -lX11 -l:libXtst.so.6

# One server for both programs (started with -noreset by lib.sh).
start_x
gamecopy="$tmp/game"
cp -r "$(dirname "$game")" "$gamecopy"
gameexe="$gamecopy/$(basename "$game")"

fail() { echo "floor_compare: $*" >&2; exit 1; }

# True once the process has ended (a zombie counts: the probe that started it
# is gone, and not every container's first process reaps orphans at once).
ended() { [ ! -e "/proc/$1" ] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }

# One run of one program: "map_ms rss_kib click_ms".
run_one() {
  local kind=$1 program out map pid win rss click help box i
  local args=()
  program=$floor
  [ "$kind" != floor ] && program=$gameexe && rm -f "$gamecopy/highscore.scr"
  [ "$kind" = other ] && args=(--language "$ALSO_LANGUAGE")
  out=$(cd / && "$tmp/probe" map "$program" "${args[@]}") || fail "$kind: no window mapped (probe exit $?)"
  read -r map pid win <<<"$out"
  sleep 2
  rss=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  if [ "$kind" != floor ]; then
    # Deal: Enter on "neues Spiel", Enter on "Ja"; then click the stock. awk,
    # not head, takes the first window: it reads to the end, so xdotool never
    # writes into a closed pipe.
    xdotool windowfocus --sync "$win" key Return
    box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Doppelpatience$' | awk 'NR == 1')
    [ -n "$box" ] || fail "game: the question \"Neues Spiel?\" did not come"
    xdotool windowfocus --sync "$box" key Return
    sleep 0.5
    click=$("$tmp/probe" click "$win" 700 56 744 8 72 96) || fail "game: the click changed nothing"
    # "Hilfe": the click to the help window painted as it stays.
    help=$("$tmp/probe" show "$win" 280 504 668 444) || fail "game: no help window"
  else
    click=$("$tmp/probe" click "$win" 60 485 10 10 71 96) || fail "floor: the click changed nothing"
    help=$click
  fi
  # The next run starts only once this program is gone.
  kill "$pid" 2>/dev/null || true
  for i in $(seq 100); do ended "$pid" && break; sleep 0.05; done
  ended "$pid" || fail "$kind: still running five seconds after it was told to end"
  echo "$map $rss $click $help"
}

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

run_one game >/dev/null   # warm-up: page cache, fonts, X server
run_one floor >/dev/null
: >"$tmp/game.txt"; : >"$tmp/floor.txt"; : >"$tmp/other.txt"
[ -n "${ALSO_LANGUAGE:-}" ] && run_one other >/dev/null
for i in $(seq "$runs"); do
  run_one game >>"$tmp/game.txt"
  run_one floor >>"$tmp/floor.txt"
  [ -n "${ALSO_LANGUAGE:-}" ] && run_one other >>"$tmp/other.txt"
done
printf '%-28s %10s %10s %7s %7s\n' measure game floor ratio target
row() {
  local name=$1 col=$2 target=$3 g f
  local mine=${4:-$tmp/game.txt} theirs=${5:-$tmp/floor.txt}
  g=$(awk "{print \$$col}" "$mine" | median)
  f=$(awk "{print \$$col}" "$theirs" | median)
  # The ratio pair by pair: run i of the game against run i of the floor.
  r=$(paste "$mine" "$theirs" | awk -v c="$col" '{print $c / $(c+4)}' | median)
  printf '%-28s %10s %10s %7.2f %7s\n' "$name" "$g" "$f" "$r" "$target"
}
row "exec to window mapped (ms)" 1 1.2
row "peak RSS after 2 s (KiB)" 2 1.3
row "click to repaint (ms)" 3 1.2
# The floor has no help window: its figure is its own click to repaint.
row "Hilfe to help painted (ms)" 4 "16 ms"
echo "runs: $runs each after one warm-up, medians; ratio = median of game/floor per pair"
if [ -n "${ALSO_LANGUAGE:-}" ]; then
  printf '\n%-28s %10s %10s %7s %7s\n' measure "$ALSO_LANGUAGE" de ratio target
  row "exec to window mapped (ms)" 1 1.05 "$tmp/other.txt" "$tmp/game.txt"
  row "peak RSS after 2 s (KiB)" 2 "" "$tmp/other.txt" "$tmp/game.txt"
  row "click to repaint (ms)" 3 "" "$tmp/other.txt" "$tmp/game.txt"
  echo "the game in $ALSO_LANGUAGE against the German game, run for run"
fi

/* Starts a command on the current X display and reports, in milliseconds
 * from just before it was started, when its top-level window was mapped,
 * when the first pixels were drawn into that window, and when it became
 * visually complete: the last drawing before a quiet spell of QUIET_MS.
 * Drawing is seen through X DAMAGE events, so the command needs no help.
 * At SAMPLE_MS after the start it reads the command's private memory from
 * smaps_rollup (Private_Dirty + Private_Hugetlb: what only this process
 * holds and cannot be dropped; and Private_Clean: file pages only it maps,
 * mostly its own executable), its peak RSS (VmHWM) and the processor time
 * all its threads have had (schedstat), then ends it.
 *
 *   window_timeline QUIET_MS SAMPLE_MS COMMAND [ARGS...]
 *
 * Prints one line:
 *   map_ms first_pixels_ms complete_ms private_dirty_kib private_clean_kib peak_kib cpu_ms
 * (-1 for what was not seen). The top-level window is the first window
 * mapped among those created as children of the root by a client other than
 * the ones present before the start (the window manager, this program).
 * Input-only windows (a session bus launcher makes one, say) are skipped: they
 * have no pixels. X errors about other clients' windows (one destroyed before
 * it could be watched) are ignored rather than ending the measurement.
 *
 * The command runs in a process group of its own; at the end the whole group
 * is ended, helpers the command started included, so nothing is left behind. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xlibint.h> /* the display's resource id mask */
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* The command's process group, ended on the way out whatever the way. */
static pid_t child_group;

enum { kMaxKnownClients = 64, kMaxWatched = 64 };

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* X resource ids of one client share the bits outside the server's id mask. */
static unsigned long id_mask;
static unsigned long known_clients[kMaxKnownClients];
static int known_count;

static unsigned long client_of(Window window) { return window & ~id_mask; }

static int is_known_client(Window window) {
  for (int i = 0; i < known_count; ++i)
    if (known_clients[i] == client_of(window)) return 1;
  return 0;
}

static void remember_client(Window window) {
  if (is_known_client(window) || known_count == kMaxKnownClients) return;
  known_clients[known_count++] = client_of(window);
}

static Window watched[kMaxWatched];
static int watched_count;

static int is_watched(Window window) {
  for (int i = 0; i < watched_count; ++i)
    if (watched[i] == window) return 1;
  return 0;
}

/* Other clients' windows come and go while this one looks at them; an error
 * about one of them (BadWindow, BadMatch, BadDrawable) only means it is gone. */
static int ignore_x_error(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

/* Ends the command's process group: asked first, then told. */
static void end_group(void) {
  if (child_group <= 0) return;
  pid_t group = child_group;
  child_group = 0;
  if (kill(-group, SIGTERM) != 0) {
    waitpid(group, NULL, WNOHANG);
    return;
  }
  /* The leader is this program's child: wait for it, up to 3 s. */
  int reaped = 0;
  for (int i = 0; i < 300 && !reaped; ++i) {
    pid_t done = waitpid(group, NULL, WNOHANG);
    if (done == group || done < 0)
      reaped = 1;
    else {
      struct timespec pause = {0, 10 * 1000 * 1000};
      nanosleep(&pause, NULL);
    }
  }
  /* Whatever of the group is still there (a leader that did not end, a
   * helper that outlived it) is killed. */
  kill(-group, SIGKILL);
  if (!reaped) waitpid(group, NULL, 0);
}

static void end_group_on_signal(int signal_number) {
  end_group();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

static long read_kib(const char* path, const char* const* keys) {
  FILE* file = fopen(path, "r");
  if (!file) return -1;
  char line[256];
  long total = 0;
  int found = 0;
  while (fgets(line, sizeof line, file)) {
    for (const char* const* key = keys; *key; ++key) {
      size_t length = strlen(*key);
      if (strncmp(line, *key, length) == 0) {
        total += atol(line + length);
        found = 1;
      }
    }
  }
  fclose(file);
  return found ? total : -1;
}

/* Time on a processor of all threads of a process, in milliseconds. */
static double cpu_ms(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
  DIR* tasks = opendir(path);
  if (!tasks) return -1;
  double total = 0;
  for (struct dirent* task; (task = readdir(tasks));) {
    if (task->d_name[0] == '.') continue;
    char stat_path[512];
    snprintf(stat_path, sizeof stat_path, "%s/%s/schedstat", path, task->d_name);
    FILE* file = fopen(stat_path, "r");
    unsigned long long ns = 0;
    if (file && fscanf(file, "%llu", &ns) == 1) total += ns / 1e6;
    if (file) fclose(file);
  }
  closedir(tasks);
  return total;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: window_timeline QUIET_MS SAMPLE_MS COMMAND [ARGS...]\n");
    return 2;
  }
  const double quiet_ms = atof(argv[1]);
  const double sample_ms = atof(argv[2]);
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "window_timeline: no display\n");
    return 2;
  }
  int damage_event, damage_error;
  if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
    fprintf(stderr, "window_timeline: the X server has no DAMAGE extension\n");
    return 2;
  }
  XSetErrorHandler(ignore_x_error);
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);

  /* The clients that own windows now: the window manager and this program. */
  id_mask = ((struct _XDisplay*)display)->resource_mask;
  Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  remember_client(probe);
  Window root_return, parent_return, *children = NULL;
  unsigned int child_count = 0;
  if (XQueryTree(display, root, &root_return, &parent_return, &children, &child_count)) {
    for (unsigned int i = 0; i < child_count; ++i) remember_client(children[i]);
    XFree(children);
  }
  XSync(display, False);

  double start = now_ms();
  pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  /* Set on both sides, so the group exists before either goes on. */
  setpgid(child, child);
  child_group = child;
  atexit(end_group);
  signal(SIGTERM, end_group_on_signal);
  signal(SIGINT, end_group_on_signal);
  signal(SIGHUP, end_group_on_signal);

  Window window = None;
  double map_ms = -1, first_ms = -1, last_draw_ms = -1, complete_ms = -1;
  long dirty_kib = -1, clean_kib = -1, peak_kib = -1;
  double cpu = -1;
  int exited = 0, sampled = 0;
  for (;;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      double at = now_ms() - start;
      if (event.type == CreateNotify && window == None && watched_count < kMaxWatched &&
          event.xcreatewindow.parent == root && !event.xcreatewindow.override_redirect &&
          !is_known_client(event.xcreatewindow.window)) {
        /* A program may make helper windows that never map: watch each
         * that can show pixels and still exists. */
        Window created = event.xcreatewindow.window;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, created, &attributes) || attributes.class == InputOnly)
          continue;
        watched[watched_count++] = created;
        XSelectInput(display, created, StructureNotifyMask);
        XDamageCreate(display, created, XDamageReportRawRectangles);
        if (attributes.map_state != IsUnmapped) {
          window = created;
          map_ms = at;
        }
      } else if (event.type == MapNotify && window == None && is_watched(event.xmap.window)) {
        window = event.xmap.window;
        map_ms = at;
      } else if (event.type == damage_event + XDamageNotify &&
                 ((XDamageNotifyEvent*)&event)->drawable == window && map_ms >= 0) {
        if (first_ms < 0) first_ms = at;
        last_draw_ms = at;
      }
    }
    double now = now_ms() - start;
    if (complete_ms < 0 && last_draw_ms >= 0 && now - last_draw_ms >= quiet_ms)
      complete_ms = last_draw_ms;
    if (!exited && !sampled && now >= sample_ms) {
      sampled = 1;
      char path[64];
      static const char* const dirty_keys[] = {"Private_Dirty:", "Private_Hugetlb:", NULL};
      static const char* const clean_keys[] = {"Private_Clean:", NULL};
      static const char* const peak_keys[] = {"VmHWM:", NULL};
      snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)child);
      dirty_kib = read_kib(path, dirty_keys);
      clean_kib = read_kib(path, clean_keys);
      snprintf(path, sizeof path, "/proc/%d/status", (int)child);
      peak_kib = read_kib(path, peak_keys);
      cpu = cpu_ms(child);
    }
    if (now >= sample_ms && (complete_ms >= 0 || now >= sample_ms + 20000)) break;
    if (!exited && waitpid(child, NULL, WNOHANG) == child) exited = 1;
    struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 1);
  }
  if (exited) {
    /* The leader is gone; helpers of its group may not be. */
    kill(-child, SIGKILL);
    child_group = 0;
  } else {
    end_group();
  }
  printf("%.2f %.2f %.2f %ld %ld %ld %.2f\n", map_ms, first_ms, complete_ms, dirty_kib, clean_kib,
         peak_kib, cpu);
  return map_ms < 0 || complete_ms < 0;
}
